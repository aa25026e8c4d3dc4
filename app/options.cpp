#include "options.h"

#include <string_view>

#include "console_err.h"
#include "console_out.h"
#include "option_help.h"
#include "option_parser.h"
#include "option_table.h"

namespace {

constexpr std::string_view TEXT_VERSION = "bst-postorder " BST_VERSION "\n";

constexpr std::string_view TEXT_TRY_HELP = "Try 'bst-postorder --help' for more information.";

// Whether every conflict of the table is between flags, which are what the
// parser reads a conflict by.
constexpr bool conflicts_of_flags()
{
    for (const OptionConflict& conflict : OPTION_CONFLICTS) {
        if (OPTION_ROWS[conflict.alone].kind != OPTION_FLAG)
            return false;
        for (std::size_t other : conflict.not_with) {
            if (OPTION_ROWS[other].kind != OPTION_FLAG)
                return false;
        }
    }
    return true;
}
static_assert(conflicts_of_flags(), "a conflict between options that are not flags");

}  // namespace

OptionsVerdict options_parse(int argc, char** argv, Options& options)
{
    const OptionsRead read = options_read({OPTION_ROWS, OPTION_CONFLICTS}, argc, argv, options);
    switch (read.verdict) {
    case OPTIONS_DONE:
        if (read.done->kind == OPTION_HELP)
            help_out();
        else
            out_text(TEXT_VERSION);
        return OPTIONS_DONE;
    case OPTIONS_MISUSED:
        err_text(TEXT_TRY_HELP);
        return OPTIONS_MISUSED;
    case OPTIONS_RUN:
        break;
    }
    // The graph is for a program to read, and the page for a browser:
    // nothing else goes with either.
    options.quiet = options.quiet || options.dot || options.html;
    return OPTIONS_RUN;
}
