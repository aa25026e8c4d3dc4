// bst-postorder: reads whole numbers into an unbalanced binary search tree
// and prints them in post-order.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
#include "tree_draw.h"

namespace {

// The exit status of a command line that is wrong, or names a file that
// cannot be read, as other tools have it.
constexpr int STATUS_MISUSED = 2;

// Tells the failures of the run's edges on standard error, and writes out
// all that was told there; returns the exit status: 1 if the input, the
// output or the heap failed, or the output asked for was not whole, 0
// otherwise.
int finish(bool whole = true)
{
    if (console_in.error)
        err_line({"read error: ", std::strerror(console_in.error)});
    if (console_out.error)
        err_line({"write error: ", std::strerror(console_out.error)});
    err_flush();
    return console_in.error || console_out.error || memory_ran_out() || !whole ? 1 : 0;
}

// The exit of a run that read nothing, having said why on standard error.
int misused()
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
    int fd = open(file, O_RDONLY | O_CLOEXEC);
    struct stat st;
    int error = fd < 0 ? errno : fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    if (error) {
        if (fd >= 0)
            close(fd);
        const NameShown name = err_name_shown(file);
        err_line({name.head, name.cut, ": ", std::strerror(error)});
        return false;
    }
    in_attach(fd);
    return true;
}

// Settles the width of the picture, when one is asked for and no width was
// told: the terminal's when standard output is one, DRAW_WIDTH_DEFAULT
// otherwise. A picture narrower than DRAW_WIDTH_MIN would not be read right,
// and one as wide would be broken by the terminal, so a narrower terminal
// is refused: returns false, having said so on standard error.
bool settle_width(Options& options)
{
    if (!options.draw || options.width)
        return true;
    winsize size;
    if (!isatty(console_out.fd) || ioctl(console_out.fd, TIOCGWINSZ, &size) != 0
        || size.ws_col == 0) {
        options.width = DRAW_WIDTH_DEFAULT;
        return true;
    }
    if (size.ws_col >= DRAW_WIDTH_MIN) {
        options.width = std::min<int>(size.ws_col, DRAW_WIDTH_MAX);
        return true;
    }
    char columns[ERR_DECIMAL_MAX];
    char least[ERR_DECIMAL_MAX];
    err_line({"the terminal is ",
        err_decimal(size.ws_col, columns),
        " columns wide: --draw needs ",
        err_decimal(DRAW_WIDTH_MIN, least),
        " or more (-w N draws to N columns)"});
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options = {false, nullptr, false, false, false, false, 0};
    switch (options_parse(argc, argv, options)) {
    case OPTIONS_DONE:
        out_flush();
        return finish();
    case OPTIONS_MISUSED:
        return misused();
    case OPTIONS_RUN:
        break;
    }
    if (!settle_width(options) || !open_input(options.file))
        return misused();
    PathStack stack = {{}, -1};
    return finish(session_run(options, stack));
}
