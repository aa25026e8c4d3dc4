#include "console_write.h"

#include <cerrno>

#include "platform.h"

int console_write_all(int fd, const char* data, std::size_t n)
{
    while (n > 0) {
        const long done = platform_write(fd, data, n);
        if (done > 0) {
            data += done;
            n -= static_cast<std::size_t>(done);
        } else if (done == 0) {
            return EIO;  // a device that takes nothing would make this spin
        } else {
            return errno;
        }
    }
    return 0;
}
