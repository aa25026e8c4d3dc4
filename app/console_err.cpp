#include "console_err.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

// Longer than any line the program writes: a file name of PATH_MAX would
// be cut, which still names it well enough.
constexpr std::size_t ERR_LINE_MAX = 512;

int err_fd = STDERR_FILENO;

// Writes the parts and a line break as one line on standard error, after the
// program's name when named.
void write_line(bool named, std::initializer_list<std::string_view> parts)
{
    char line[ERR_LINE_MAX];
    std::size_t used = 0;
    auto add = [&](std::string_view text) {
        std::size_t n = std::min(text.size(), sizeof line - 1 - used);
        std::memcpy(line + used, text.data(), n);
        used += n;
    };
    if (named) {
        add(PROGRAM_NAME);
        add(": ");
    }
    for (std::string_view part : parts)
        add(part);
    line[used++] = '\n';
    // Nobody is left to tell if standard error fails too.
    (void)!write(err_fd, line, used);
}

}  // namespace

void err_attach(int fd)
{
    err_fd = fd;
}

void err_line(std::initializer_list<std::string_view> parts)
{
    write_line(true, parts);
}

void err_text(std::string_view text)
{
    write_line(false, {text});
}
