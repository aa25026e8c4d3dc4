/*
 * Answers platform.h with POSIX calls. Reads and writes are tried first and wait in fd_ready only
 * when the descriptor would block, then are tried again, so the caller sees a count or an error
 * other than an interruption. Blocks come from malloc or posix_memalign by their alignment, and
 * one free takes back both.
 */
#include "platform.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Whether fd is ready to be read (or written): at once, or, when wait is
// set, once it is, for as long as that takes. select, not poll, since poll
// does not work on the terminals of macOS.
bool fd_ready(int fd, bool for_reading, bool wait)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    timeval zero = {0, 0};
    for (;;) {
        const int ready = select(fd + 1,
            for_reading ? &set : nullptr,
            for_reading ? nullptr : &set,
            nullptr,
            wait ? nullptr : &zero);
        // A signal only restarts the call; a timeout gives 0 and other errors -1, so both answer
        // false.
        if (ready >= 0 || errno != EINTR)
            return ready > 0;
    }
}

}  // namespace

void platform_start() { }

char** platform_arguments(int, char** argv)
{
    return argv;
}

bool platform_input_ready(int fd)
{
    return fd_ready(fd, true, false);
}

long platform_read(int fd, unsigned char* data, std::size_t size)
{
    for (;;) {
        const ssize_t got = read(fd, data, size);
        if (got >= 0)
            return got;
        // Another reader may take the bytes between the wait and the read, so the loop reads again
        // rather than trusting readiness.
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            fd_ready(fd, true, true);  // fd came to us in non-blocking mode
        else if (errno != EINTR)
            return -1;
    }
}

long platform_write(int fd, const char* data, std::size_t size)
{
    for (;;) {
        const ssize_t done = write(fd, data, size);
        if (done >= 0)
            return done;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            fd_ready(fd, false, true);
        else if (errno != EINTR)
            return -1;
    }
}

int platform_terminal_columns(int fd)
{
    winsize size;
    if (!isatty(fd) || ioctl(fd, TIOCGWINSZ, &size) != 0)
        return 0;
    return size.ws_col;
}

std::string_view platform_reason(int error, PlatformReason&)
{
    return std::strerror(error);
}

int platform_open_input(const char* name, int& fd)
{
    fd = open(name, O_RDONLY | O_CLOEXEC);
    struct stat st;
    // Opening a directory for reading succeeds, so fstat has to tell it apart. The error is kept
    // before close can overwrite errno.
    const int error = fd < 0  ? errno
        : fstat(fd, &st) != 0 ? errno
        : S_ISDIR(st.st_mode) ? EISDIR
                              : 0;
    if (error && fd >= 0)
        close(fd);
    return error;
}

void platform_close(int fd)
{
    close(fd);
}

void* platform_block(std::size_t bytes, std::size_t alignment)
{
    // malloc already aligns this far; a larger power of two is also a multiple of a pointer's
    // size, which posix_memalign demands.
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(bytes);
    void* block = nullptr;
    return posix_memalign(&block, alignment, bytes) == 0 ? block : nullptr;
}

void platform_block_free(void* block)
{
    std::free(block);
}

#ifdef MADV_HUGEPAGE
std::size_t platform_huge_page_bytes()
{
    return std::size_t{2} * 1024 * 1024;
}

void platform_huge_pages(void* block, std::size_t bytes)
{
    const std::size_t page = platform_huge_page_bytes();
    // Rounds down to whole huge pages: 5 MiB asks for 4 MiB. A refusal is ignored, as the memory
    // stays usable.
    madvise(block, bytes / page * page, MADV_HUGEPAGE);
}
#else
std::size_t platform_huge_page_bytes()
{
    return 0;
}

void platform_huge_pages(void*, std::size_t) { }
#endif
