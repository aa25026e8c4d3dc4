// bst-postorder: reads whole numbers into an unbalanced binary search tree
// and prints them in post-order.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "console_err.h"
#include "console_in.h"
#include "console_out.h"
#include "memory.h"
#include "options.h"
#include "path_stack.h"
#include "session.h"

namespace {

// The exit status of a command line that is wrong, or names a file that
// cannot be read, as other tools have it.
constexpr int STATUS_MISUSED = 2;

// Tells the failures of the run's edges on standard error; returns the exit
// status: 1 if the input, the output or the heap failed, 0 otherwise.
int finish()
{
    if (console_in.error)
        err_line({"read error: ", std::strerror(console_in.error)});
    if (console_out.error)
        err_line({"write error: ", std::strerror(console_out.error)});
    return console_in.error || console_out.error || memory_ran_out() ? 1 : 0;
}

// Opens the file the numbers are to come from, "-" being standard input.
// Returns false, having said why on standard error, when it cannot be read.
bool open_input(const char* file)
{
    if (!file || std::string_view(file) == "-")
        return true;
    int fd = open(file, O_RDONLY | O_CLOEXEC);
    struct stat st;
    int error = fd < 0 ? errno : fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    if (error) {
        if (fd >= 0)
            close(fd);
        err_line({file, ": ", std::strerror(error)});
        return false;
    }
    in_attach(fd);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    switch (options_parse(argc, argv, run_options)) {
    case OPTIONS_DONE:
        out_flush();
        return finish();
    case OPTIONS_MISUSED:
        return STATUS_MISUSED;
    case OPTIONS_RUN:
        break;
    }
    if (!open_input(run_options.file))
        return STATUS_MISUSED;
    PathStack stack = {{}, -1};
    session_run(stack);
    return finish();
}
