#include "options.h"

#include <getopt.h>

#include <algorithm>
#include <string_view>

#include "console_err.h"
#include "console_out.h"
#include "tree_draw.h"

namespace {

// The help, in parts about the least and the most width a picture takes.
constexpr std::string_view TEXT_HELP
    = "Usage: bst-postorder [OPTION]... [FILE]\n"
      "Read whole numbers into a binary search tree and print its values in post-order.\n"
      "\n"
      "The numbers come from FILE, or from standard input when FILE is - or absent.\n"
      "Each is asked for with a prompt; 0 or the end of the input ends them, and a\n"
      "number already in the tree is refused.\n"
      "\n"
      "  -q, --quiet, --silent  print the values alone, on one line: no prompts and\n"
      "                         no messages on standard output; an item that is not\n"
      "                         a number is told on standard error\n"
      "  -d, --draw             after the values, draw the tree: top down when it\n"
      "                         fits the width, otherwise sideways, one node a line\n"
      "  -w, --width=N          draw within N columns, ";
constexpr std::string_view TEXT_HELP_WIDTH_TO = " to ";
constexpr std::string_view TEXT_HELP_REST
    = " (the terminal's\n"
      "                         width, or 80)\n"
      "  -t, --trace            before the values, show the walk step by step: what\n"
      "                         each step did and the path from the root after it\n"
      "      --dot              print the tree as a Graphviz graph instead of the\n"
      "                         values, and nothing else on standard output:\n"
      "                           bst-postorder --dot numbers.txt | dot -Tsvg > tree.svg\n"
      "      --html             write one HTML page instead of the values, and\n"
      "                         nothing else on standard output: it plays the tree\n"
      "                         growing and the walk step by step, with its stack:\n"
      "                           bst-postorder --html numbers.txt > walk.html\n"
      "  -h, --help             print this help and exit\n"
      "  -V, --version          print the version and exit\n"
      "\n"
      "Example: 50 30 70 20 40 make the tree that --draw draws as\n"
      "\n"
      "       _50\n"
      "      /   \\\n"
      "     _30  70\n"
      "    /   \\\n"
      "    20  40\n"
      "\n"
      "and print 20 40 30 70 50, which --trace shows the walk find:\n"
      "\n"
      "    step  what the walk did             path, bottom to top\n"
      "       1  arrive at 50, the root\n"
      "       2  push 50                       50\n"
      "       3  step down left to 30          50\n"
      "       4  push 30                       50 30\n"
      "       5  step down left to 20          50 30\n"
      "       6  print 20, a leaf              50 30\n"
      "       ...\n"
      "      22  pop 50, side root\n"
      "\n"
      "Exit status: 0 if all went well, 1 if memory ran out or the input or the\n"
      "output failed, 2 if the command line was wrong.\n";

constexpr std::string_view TEXT_VERSION = "bst-postorder " BST_VERSION "\n";

constexpr std::string_view TEXT_TRY_HELP = "Try 'bst-postorder --help' for more information.";

// The values that getopt_long gives for the options with no short form.
constexpr int OPTION_DOT = 256;
constexpr int OPTION_HTML = 257;

const option LONG_OPTIONS[] = {
    {"quiet", no_argument, nullptr, 'q'},
    {"silent", no_argument, nullptr, 'q'},
    {"draw", no_argument, nullptr, 'd'},
    {"width", required_argument, nullptr, 'w'},
    {"trace", no_argument, nullptr, 't'},
    {"dot", no_argument, nullptr, OPTION_DOT},
    {"html", no_argument, nullptr, OPTION_HTML},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// A leading '-' has getopt hand back each operand in its turn (as option 1)
// rather than permute them to the end, which it would stop doing when
// POSIXLY_CORRECT is set: the command line means the same whatever the
// environment holds. The ':' after it has getopt tell a missing argument
// apart from an unknown option; it prints nothing itself.
constexpr const char* SHORT_OPTIONS = "-:qdw:thV";

// What getopt_long returns for an operand, with SHORT_OPTIONS as it is.
constexpr int OPTION_OPERAND = 1;

// Whether value is what a known option gives; getopt refuses none of these
// as a short option, so a refusal that names one refused a long option.
bool is_known(int value)
{
    for (const option& known : LONG_OPTIONS) {
        if (known.name && known.val == value)
            return true;
    }
    return false;
}

// Tells on standard error what is wrong with the option getopt_long has just
// refused, as getopt itself would, but naming the program, not argv[0].
// getopt's own state tells which option it was, not the word before optind,
// for in a cluster such as -xq getopt has not moved on from its word yet:
// optopt holds the letter of a short option, the value of a long one, or 0
// for a long one it does not know. A missing argument can only be the last
// letter of the last word, and getopt has passed that word.
void tell_bad_option(int c, char** argv)
{
    const char short_name[] = {static_cast<char>(optopt), '\0'};
    const std::string_view word = argv[optind - 1];
    const bool long_one = c == ':' ? word.starts_with("--") : optopt == 0 || is_known(optopt);
    if (!long_one) {
        err_line({c == ':' ? "option requires an argument -- '" : "invalid option -- '",
            short_name,
            "'"});
        return;
    }
    const NameShown name = err_name_shown(word.substr(0, word.find('=')));
    if (c == ':')
        err_line({"option '", name.head, name.cut, "' requires an argument"});
    else if (optopt != 0)
        err_line({"option '", name.head, name.cut, "' doesn't allow an argument"});
    else {
        const NameShown given = err_name_shown(word);
        err_line({"unrecognized option '", given.head, given.cut, "'"});
    }
}

void print_help()
{
    out_text(TEXT_HELP);
    out_number(DRAW_WIDTH_MIN);
    out_text(TEXT_HELP_WIDTH_TO);
    out_number(DRAW_WIDTH_MAX);
    out_text(TEXT_HELP_REST);
}

OptionsVerdict try_help()
{
    err_text(TEXT_TRY_HELP);
    return OPTIONS_MISUSED;
}

// The width text names, when it is a whole number of columns that a picture
// can be drawn to; otherwise 0.
int width_of(std::string_view text)
{
    int width = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || width > DRAW_WIDTH_MAX)
            return 0;
        width = width * 10 + (c - '0');
    }
    return width >= DRAW_WIDTH_MIN && width <= DRAW_WIDTH_MAX ? width : 0;
}

}  // namespace

OptionsVerdict options_parse(int argc, char** argv, Options& options)
{
    opterr = 0;
    // An operand past the one FILE is told only once every option has been
    // read, so that a wrong option is what is told first wherever it stands.
    const char* extra = nullptr;
    for (int c; (c = getopt_long(argc, argv, SHORT_OPTIONS, LONG_OPTIONS, nullptr)) != -1;) {
        switch (c) {
        case OPTION_OPERAND:
            if (!options.file)
                options.file = optarg;
            else if (!extra)
                extra = optarg;
            break;
        case 'q':
            options.quiet = true;
            break;
        case 'd':
            options.draw = true;
            break;
        case 't':
            options.trace = true;
            break;
        case OPTION_DOT:
            options.dot = true;
            break;
        case OPTION_HTML:
            options.html = true;
            break;
        case 'w': {
            options.width = width_of(optarg);
            if (!options.width) {
                const NameShown given = err_name_shown(optarg);
                char least[ERR_DECIMAL_MAX];
                char most[ERR_DECIMAL_MAX];
                err_line({"invalid width '",
                    given.head,
                    given.cut,
                    "': not a whole number from ",
                    err_decimal(DRAW_WIDTH_MIN, least),
                    " to ",
                    err_decimal(DRAW_WIDTH_MAX, most)});
                return try_help();
            }
            break;
        }
        case 'h':
            print_help();
            return OPTIONS_DONE;
        case 'V':
            out_text(TEXT_VERSION);
            return OPTIONS_DONE;
        default:
            tell_bad_option(c, argv);
            return try_help();
        }
    }
    if (options.dot && (options.draw || options.trace)) {
        err_line({"--dot prints the graph alone: not with --draw or --trace"});
        return try_help();
    }
    if (options.html && (options.dot || options.draw || options.trace)) {
        err_line({"--html writes the page alone: not with --dot, --draw or --trace"});
        return try_help();
    }
    // The graph is for a program to read, and the page for a browser:
    // nothing else goes with either.
    options.quiet = options.quiet || options.dot || options.html;
    // What follows "--" is operands only.
    for (; optind < argc && !extra; ++optind) {
        if (!options.file)
            options.file = argv[optind];
        else
            extra = argv[optind];
    }
    if (extra) {
        const NameShown given = err_name_shown(extra);
        err_line({"extra operand '", given.head, given.cut, "'"});
        return try_help();
    }
    return OPTIONS_RUN;
}

bool options_resolve(Options& options, int terminal_columns)
{
    if (options.width)
        return true;
    if (terminal_columns == 0) {
        options.width = DRAW_WIDTH_DEFAULT;
        return true;
    }
    if (terminal_columns >= DRAW_WIDTH_MIN || !options.draw) {
        options.width = std::clamp(terminal_columns, DRAW_WIDTH_MIN, DRAW_WIDTH_MAX);
        return true;
    }
    char columns[ERR_DECIMAL_MAX];
    char least[ERR_DECIMAL_MAX];
    err_line({"the terminal is ",
        err_decimal(terminal_columns, columns),
        " columns wide: --draw needs ",
        err_decimal(DRAW_WIDTH_MIN, least),
        " or more (-w N draws to N columns)"});
    return false;
}
