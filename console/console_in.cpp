#include "console_in.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "console_out.h"

ConsoleIn console_in = {STDIN_FILENO, 0, false, 0, 0, {}};

namespace {

// Whether a read of fd would return at once: with bytes, the end of input or
// an error. Regular files always do; a terminal or a pipe only once something
// has been typed or written.
bool input_ready(int fd)
{
    pollfd p = {fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0;
}

void wait_readable(int fd)
{
    pollfd p = {fd, POLLIN, 0};
    while (poll(&p, 1, -1) < 0 && errno == EINTR) { }
}

// Reads up to size bytes into data. Returns their count, 0 at end of input,
// or -1 with errno set.
ssize_t read_some(int fd, unsigned char* data, std::size_t size)
{
    for (;;) {
        ssize_t got = read(fd, data, size);
        if (got >= 0)
            return got;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            wait_readable(fd);  // fd came to us in non-blocking mode
        else if (errno != EINTR)
            return -1;
    }
}

}  // namespace

void in_attach(int fd)
{
    console_in.fd = fd;
    console_in.error = 0;
    console_in.ended = false;
    console_in.next = 0;
    console_in.filled = 0;
}

int in_refill()
{
    ConsoleIn& in = console_in;
    if (in.ended)
        return -1;
    if (!input_ready(in.fd))
        out_flush();
    if (out_failed()) {
        in.ended = true;
        return -1;
    }
    ssize_t got = read_some(in.fd, in.buffer, sizeof in.buffer);
    if (got <= 0) {
        in.error = got < 0 ? errno : 0;
        in.ended = true;
        return -1;
    }
    in.filled = static_cast<std::size_t>(got);
    in.next = 1;
    return in.buffer[0];
}
