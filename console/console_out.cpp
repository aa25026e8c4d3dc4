#include "console_out.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "console_err.h"

ConsoleOut console_out = {STDOUT_FILENO, 0, 0, {}};

namespace {

// Waits until fd takes more output; only reached when fd was handed to the
// program in non-blocking mode.
void wait_writable(int fd)
{
    pollfd p = {fd, POLLOUT, 0};
    while (poll(&p, 1, -1) < 0 && errno == EINTR) { }
}

}  // namespace

int out_write_all(int fd, const char* data, std::size_t n)
{
    while (n > 0) {
        ssize_t done = write(fd, data, n);
        if (done > 0) {
            data += done;
            n -= static_cast<std::size_t>(done);
        } else if (done == 0) {
            return EIO;  // a device that takes nothing would make this spin
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            wait_writable(fd);
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

void out_attach(int fd)
{
    console_out.fd = fd;
    console_out.error = 0;
    console_out.used = 0;
}

void out_flush()
{
    ConsoleOut& out = console_out;
    err_flush();
    if (out.used > 0 && !out_failed())
        out.error = out_write_all(out.fd, out.buffer, out.used);
    out.used = 0;
}

void out_text(std::string_view text)
{
    ConsoleOut& out = console_out;
    if (out_failed())
        return;
    // Texts are a few dozen bytes, far below the buffer's size.
    if (text.size() > OUT_BUFFER_SIZE - out.used) {
        out_flush();
        if (out_failed())
            return;
    }
    std::memcpy(out.buffer + out.used, text.data(), text.size());
    out.used += text.size();
}

void out_number(std::int32_t value)
{
    char text[11];  // "-2147483648"
    // Eleven characters hold every int32, so the conversion cannot fail.
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    out_text(std::string_view(text, static_cast<std::size_t>(end - text)));
}

void out_value(std::int32_t value)
{
    char text[12];  // " -2147483648"
    text[0] = ' ';
    // Eleven characters hold every int32, so the conversion cannot fail.
    char* end = std::to_chars(text + 1, text + sizeof text, value).ptr;
    out_text(std::string_view(text, static_cast<std::size_t>(end - text)));
}
