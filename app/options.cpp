#include "options.h"

#include <getopt.h>

#include <string_view>

#include "console_err.h"
#include "console_out.h"
#include "tree_draw.h"

Options run_options = {false, nullptr, false, false, false, 0};

namespace {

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
      "  -w, --width=N          draw within N columns, 30 to 1000 (the terminal's\n"
      "                         width, or 80)\n"
      "  -t, --trace            before the values, show the walk step by step: what\n"
      "                         each step did and the path from the root after it\n"
      "      --dot              print the tree as a Graphviz graph instead of the\n"
      "                         values, and nothing else on standard output:\n"
      "                           bst-postorder --dot numbers.txt | dot -Tsvg > tree.svg\n"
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

// The value that getopt_long gives for an option with no short form.
constexpr int OPTION_DOT = 256;

const option LONG_OPTIONS[] = {
    {"quiet", no_argument, nullptr, 'q'},
    {"silent", no_argument, nullptr, 'q'},
    {"draw", no_argument, nullptr, 'd'},
    {"width", required_argument, nullptr, 'w'},
    {"trace", no_argument, nullptr, 't'},
    {"dot", no_argument, nullptr, OPTION_DOT},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// A leading ':' has getopt tell a missing argument apart from an unknown
// option; it prints nothing itself.
constexpr const char* SHORT_OPTIONS = ":qdw:thV";

// Tells on standard error what is wrong with the option getopt_long has just
// refused, as getopt itself would, but naming the program, not argv[0].
void tell_refused(int c, const char* arg)
{
    const std::string_view given = arg;
    const char short_name[] = {static_cast<char>(optopt), '\0'};
    if (given.starts_with("--")) {
        const std::string_view name = given.substr(0, given.find('='));
        if (c == ':')
            err_line({"option '", name, "' requires an argument"});
        else if (optopt != 0)
            err_line({"option '", name, "' doesn't allow an argument"});
        else
            err_line({"unrecognized option '", given, "'"});
    } else if (c == ':') {
        err_line({"option requires an argument -- '", short_name, "'"});
    } else {
        err_line({"invalid option -- '", short_name, "'"});
    }
}

OptionsVerdict misused()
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
    for (int c; (c = getopt_long(argc, argv, SHORT_OPTIONS, LONG_OPTIONS, nullptr)) != -1;) {
        switch (c) {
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
        case 'w':
            options.width = width_of(optarg);
            if (!options.width) {
                err_line({"invalid width '", optarg, "': not a whole number from 30 to 1000"});
                return misused();
            }
            break;
        case 'h':
            out_text(TEXT_HELP);
            return OPTIONS_DONE;
        case 'V':
            out_text(TEXT_VERSION);
            return OPTIONS_DONE;
        default:
            tell_refused(c, argv[optind - 1]);
            return misused();
        }
    }
    if (options.dot && (options.draw || options.trace)) {
        err_line({"--dot prints the graph alone: not with --draw or --trace"});
        return misused();
    }
    // The graph is for a program to read: nothing else goes with it.
    options.quiet = options.quiet || options.dot;
    if (optind < argc)
        options.file = argv[optind++];
    if (optind < argc) {
        err_line({"extra operand '", argv[optind], "'"});
        return misused();
    }
    return OPTIONS_RUN;
}
