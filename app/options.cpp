#include "options.h"

#include <getopt.h>

#include <string_view>

#include "console_err.h"
#include "console_out.h"

Options run_options = {false, nullptr};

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
      "  -h, --help             print this help and exit\n"
      "  -V, --version          print the version and exit\n"
      "\n"
      "Exit status: 0 if all went well, 1 if memory ran out or the input or the\n"
      "output failed, 2 if the command line was wrong.\n";

constexpr std::string_view TEXT_VERSION = "bst-postorder " BST_VERSION "\n";

constexpr std::string_view TEXT_TRY_HELP = "Try 'bst-postorder --help' for more information.";

const option LONG_OPTIONS[] = {
    {"quiet", no_argument, nullptr, 'q'},
    {"silent", no_argument, nullptr, 'q'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// A leading ':' has getopt tell a missing argument apart from an unknown
// option; it prints nothing itself.
constexpr const char* SHORT_OPTIONS = ":qhV";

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

}  // namespace

OptionsVerdict options_parse(int argc, char** argv, Options& options)
{
    opterr = 0;
    for (int c; (c = getopt_long(argc, argv, SHORT_OPTIONS, LONG_OPTIONS, nullptr)) != -1;) {
        switch (c) {
        case 'q':
            options.quiet = true;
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
    if (optind < argc)
        options.file = argv[optind++];
    if (optind < argc) {
        err_line({"extra operand '", argv[optind], "'"});
        return misused();
    }
    return OPTIONS_RUN;
}
