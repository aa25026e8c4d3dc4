#include "console_write.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Waits until fd takes more output; only reached when fd was handed to the
// program in non-blocking mode.
void wait_writable(int fd)
{
    pollfd p = {fd, POLLOUT, 0};
    while (poll(&p, 1, -1) < 0 && errno == EINTR) { }
}

}  // namespace

int console_write_all(int fd, const char* data, std::size_t n)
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
