// bst-postorder: reads whole numbers into an unbalanced binary search tree
// and prints them in post-order.
#include <string_view>

#include "console_err.h"
#include "console_in.h"
#include "console_out.h"
#include "options.h"
#include "path_stack.h"
#include "platform.h"
#include "session.h"
#include "tree.h"

namespace {

// The exit status of a command line that is wrong, or names a file that
// cannot be read, as other tools have it.
constexpr int STATUS_MISUSED = 2;

// Tells the failures of the run's edges on standard error, and writes out
// all that was told there; returns the exit status: 1 if the input, the
// output or the heap failed, or the output asked for was not whole, 0
// otherwise.
int finish(const SessionEnd& end = {false, true})
{
    PlatformReason reason;
    if (console_in.error)
        err_line({"read error: ", platform_reason(console_in.error, reason)});
    if (console_out.error)
        err_line({"write error: ", platform_reason(console_out.error, reason)});
    err_flush();
    return console_in.error || console_out.error || end.out_of_memory || !end.whole ? 1 : 0;
}

// The exit of a run that read nothing, having said why on standard error.
int exit_misused()
{
    err_flush();
    return STATUS_MISUSED;
}

// Opens the file the numbers are to come from, "-" being standard input.
// Returns false, having said why on standard error, when it cannot be read.
bool open_input(const char* file)
{
    if (!file || std::string_view(file) == "-")
        return true;
    const int error = in_open(file);
    if (error) {
        TextShown name;
        PlatformReason reason;
        err_line(
            {text_shown(file, false, SHOWN_PLAIN, name), ": ", platform_reason(error, reason)});
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    platform_start();
    Options options = {};
    switch (options_parse(argc, platform_arguments(argc, argv), options)) {
    case OPTIONS_DONE:
        out_flush();
        return finish();
    case OPTIONS_MISUSED:
        return exit_misused();
    case OPTIONS_RUN:
        break;
    }
    if (!options_resolve(options, out_terminal_columns()) || !open_input(options.file))
        return exit_misused();
    // The run's tree, whose blocks go back when main returns.
    Tree tree;
    PathStack stack = {{}, -1, options.slots};
    return finish(session_run(options, tree, stack));
}
