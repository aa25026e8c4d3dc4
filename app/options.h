// The command line: what the entry reads from argv and passes down.
#pragma once

struct Options {
    bool quiet;        // the values alone on standard output; refusals on standard error
    const char* file;  // where the numbers come from; null for standard input
    bool draw;         // a picture of the tree after the values
    bool trace;        // the walk step by step before the values
    bool dot;          // a Graphviz graph of the tree instead of the values, and quiet
    bool html;  // a page that plays the tree growing and the walk, instead of the values, and quiet
    int width;  // the picture's width in columns; 0 until the entry settles it
};

enum OptionsVerdict {
    OPTIONS_RUN,      // the options are in place: run
    OPTIONS_DONE,     // --help or --version has printed what was asked: exit
    OPTIONS_MISUSED,  // the command line is wrong and standard error says why: exit 2
};

// options_parse(argc, argv, options) fills options, all false and null to
// begin with, which is the dialogue as it always was, from the command line,
// with getopt_long and the GNU conventions: options may come before or
// after the one operand, and "--" ends them. --help and --version print on
// standard output; a wrong command line is told on standard error, with a
// pointer to --help, and nothing is printed on standard output.
OptionsVerdict options_parse(int argc, char** argv, Options& options);
