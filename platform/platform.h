// What the program asks of the operating system: the streams and the
// command line for the console, and the blocks of memory for the tree, the
// pictures and this layer itself. The one place in the program that is
// written for each platform, POSIX (Linux, macOS and the other Unix systems,
// emscripten) in platform_posix.cpp and Windows in platform_windows.cpp.
// Everything above works through these.
#pragma once

#include <cstddef>
#include <string_view>

// The standard streams.
inline constexpr int PLATFORM_STDIN = 0;
inline constexpr int PLATFORM_STDOUT = 1;
inline constexpr int PLATFORM_STDERR = 2;

// platform_start() readies the standard streams before anything is read or
// written: on Windows it puts them in binary mode, so that bytes go in and
// out as they are, no carriage return added before a line feed and no 0x1A
// taken for the end of a file. Elsewhere there is nothing to do.
void platform_start();

// platform_arguments(argc, argv) returns the command line's words as UTF-8:
// argv itself where they come so, and on Windows, where argv holds them in
// the code page of the system, the words of the command line as typed,
// each in a block of the heap that lives as long as the process; argv when
// the heap refuses them.
char** platform_arguments(int argc, char** argv);

// platform_input_ready(fd) tells whether a read of fd would return at once,
// with bytes, the end of input or an error: a file always does; a pipe, a
// terminal or a console only once something has been written or typed.
bool platform_input_ready(int fd);

// platform_read(fd, data, size) reads up to size bytes into data, waiting
// for them when fd came to the program in non-blocking mode. Returns their
// count, 0 at the end of input, or -1 with errno set. At a Windows console a
// Ctrl-Z ends the input, as Ctrl-D does at a Unix terminal: the bytes before
// it are read, and the end comes next.
long platform_read(int fd, unsigned char* data, std::size_t size);

// platform_write(fd, data, size) writes some of the size bytes at data,
// waiting when fd came in non-blocking mode. Returns how many, or -1 with
// errno set: EPIPE on every platform for a pipe whose reader has gone.
long platform_write(int fd, const char* data, std::size_t size);

// platform_terminal_columns(fd) returns the width in columns of the
// terminal or console fd is, or 0 when it is none or does not tell.
int platform_terminal_columns(int fd);

// An error as the platform tells it: an errno, or on Windows the negative
// of a system error code that no errno stands for, so that it can be told
// in the system's own words.
//
// platform_reason(error, reason) returns what error is, as words for a
// message with no full stop or line break after them: for an errno
// strerror's, which are the same on every platform, and for a system error
// of Windows its own message in UTF-8, written in reason.
struct PlatformReason {
    char text[1024];
};
std::string_view platform_reason(int error, PlatformReason& reason);

// platform_open_input(name, fd) opens the file name, in UTF-8, for reading
// into fd. Returns 0, or the error of why it cannot be read: EISDIR for a
// directory, ENOENT for a name that is not there and EACCES for one that may
// not be read, on every platform; on Windows a name that Windows refuses,
// or cannot open for a reason of its own, is its own error, and a device
// that is not a console (AUX, NUL, COM1), whose read may never end, is
// refused as ERROR_BAD_DEVICE, nothing read.
int platform_open_input(const char* name, int& fd);

// platform_close(fd) closes fd.
void platform_close(int fd);

// platform_block(bytes, alignment) returns bytes of memory starting at a
// multiple of alignment, a power of two; null when the system refuses them,
// which is how running out of memory is told: never an exception, never an
// end of the process. platform_block_free(block) gives back what
// platform_block returned, or nothing for null.
void* platform_block(std::size_t bytes, std::size_t alignment);
void platform_block_free(void* block);

// platform_huge_page_bytes() returns the size of a huge page where the
// system can be asked to back memory with them, 0 where it cannot.
// platform_huge_pages(block, bytes) asks for the whole huge pages of the
// bytes at block, which starts on a huge page, to be huge pages; a system
// that has none left keeps small ones, and nothing else changes.
std::size_t platform_huge_page_bytes();
void platform_huge_pages(void* block, std::size_t bytes);
