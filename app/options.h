// The command line: what the entry reads from argv and passes down. Each
// option is a row of app/options.cmake, which names the field it sets here.
#pragma once

struct Options {
    bool quiet;        // the values alone on standard output; refusals on standard error
    const char* file;  // where the numbers come from; null for standard input
    bool draw;         // a picture of the tree after the values
    bool trace;        // the walk step by step before the values
    bool dot;          // a Graphviz graph of the tree instead of the values, and quiet
    bool html;  // a page that plays the tree growing and the walk, instead of the values, and quiet
    int width;  // the pictures' width in columns: 0 until options_resolve settles it,
                // DRAW_WIDTH_MIN to DRAW_WIDTH_MAX after
    int slots;  // the walk's stack slots: 0 until options_resolve settles it, 1 to
                // PATH_STACK_SIZE after
};

enum OptionsVerdict {
    OPTIONS_RUN,      // the options are in place: run
    OPTIONS_DONE,     // --help or --version has printed what was asked: exit
    OPTIONS_MISUSED,  // the command line is wrong and standard error says why: exit 2
};

// The two steps from the command line to the options a session runs with:
// what the command line says, then what it leaves open, settled by where the
// program runs.

// options_parse(argc, argv, options) fills options, all false and null to
// begin with, which is the dialogue as it always was, from the command line,
// by the rows and the conflicts of the options' table (app/options.cmake).
// The parser is the program's own (options_read, option_parser.h), with
// getopt_long's rules and words on every platform: options may come before
// or after the one operand, a long one may be cut to any part no other
// begins with, and "--" ends them. The width is that of -w, or 0 when none
// is given, and the slots those of --slots, or 0; --dot and --html make the
// run quiet. --help and --version print on standard output; a wrong command
// line is told on standard error, with a pointer to --help, and nothing is
// printed on standard output.
OptionsVerdict options_parse(int argc, char** argv, Options& options);

// options_resolve(options, terminal_columns) gives options parsed all of the
// path stack's slots when --slots was not given, and a width in range when
// none was given: the terminal's, terminal_columns, when
// standard output is one (0 when it is not), up to DRAW_WIDTH_MAX, and
// DRAW_WIDTH_DEFAULT otherwise. A picture narrower than DRAW_WIDTH_MIN
// would not be read right, and one as wide as the terminal would be broken
// by it, so --draw on a narrower terminal is refused: returns false, having
// said so on standard error. Any other picture takes the least width there.
bool options_resolve(Options& options, int terminal_columns);
