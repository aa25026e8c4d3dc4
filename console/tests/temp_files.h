// Temporary files and pipes for the tests and the fuzz target, with the few
// calls that differ between platforms: on POSIX systems and on Windows alike.
#pragma once

#include <string>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#endif

#include "platform.h"

// A file that is gone once closed, open for reading and writing; -1 when
// none can be made.
inline int test_temp_file()
{
#ifdef _WIN32
    char folder[MAX_PATH];
    char name[MAX_PATH];
    if (!GetTempPathA(MAX_PATH, folder) || !GetTempFileNameA(folder, "bst", 0, name))
        return -1;
    return _open(name, _O_RDWR | _O_BINARY | _O_TEMPORARY);
#else
    char name[] = "/tmp/bst-test-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0)
        unlink(name);
    return fd;
#endif
}

// A pipe: fds[0] to read from, fds[1] to write into. False when none can be
// made.
inline bool test_pipe(int (&fds)[2])
{
#ifdef _WIN32
    return _pipe(fds, 64 * 1024, _O_BINARY) == 0;
#else
    return pipe(fds) == 0;
#endif
}

// How many bytes written into the pipe at fd, its reading end, are not read
// yet; -1 when that cannot be told.
inline long test_pipe_unread(int fd)
{
#ifdef _WIN32
    DWORD waiting = 0;
    if (!PeekNamedPipe(
            reinterpret_cast<HANDLE>(_get_osfhandle(fd)), nullptr, 0, nullptr, &waiting, nullptr))
        return -1;
    return static_cast<long>(waiting);
#else
    int waiting = 0;
    return ioctl(fd, FIONREAD, &waiting) == 0 ? waiting : -1;
#endif
}

inline long test_write(int fd, std::string_view bytes)
{
#ifdef _WIN32
    return _write(fd, bytes.data(), static_cast<unsigned int>(bytes.size()));
#else
    return write(fd, bytes.data(), bytes.size());
#endif
}

// All of the file at fd, read from its start; the offset is left at its end.
inline std::string test_contents(int fd)
{
    std::string text;
    char block[4096];
#ifdef _WIN32
    _lseek(fd, 0, SEEK_SET);
    for (int got; (got = _read(fd, block, sizeof block)) > 0;)
        text.append(block, static_cast<std::size_t>(got));
#else
    lseek(fd, 0, SEEK_SET);
    for (ssize_t got; (got = read(fd, block, sizeof block)) > 0;)
        text.append(block, static_cast<std::size_t>(got));
#endif
    return text;
}

// Puts the offset of the file at fd back at its start.
inline void test_rewind(int fd)
{
#ifdef _WIN32
    _lseek(fd, 0, SEEK_SET);
#else
    lseek(fd, 0, SEEK_SET);
#endif
}

inline void test_close(int fd)
{
    if (fd >= 0)
        platform_close(fd);
}
