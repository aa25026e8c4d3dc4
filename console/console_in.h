// Standard input, read in large blocks.
//
// Before a read that would have to wait for more input, whatever the program
// has printed is written out, so the user sees the prompt that asks. A read
// that need not wait (more input is already there) writes nothing.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t IN_BUFFER_SIZE = 64 * 1024;

struct ConsoleIn {
    int fd;
    int error;   // errno of the read that failed; 0 when none did
    bool ended;  // no more bytes: end of input, a read error, or lost output
    std::size_t next;
    std::size_t filled;
    unsigned char buffer[IN_BUFFER_SIZE];
};

// The process's standard input.
extern ConsoleIn console_in;

// in_attach(fd) takes all further input from fd, forgetting what is buffered.
// The input starts out on standard input.
void in_attach(int fd);

// in_open(name) takes all further input from the file name, opened for
// reading. Returns 0, or the error of why it cannot be read, as
// platform_open_input tells it (platform_reason words it).
int in_open(const char* name);

// in_refill() reads the next block and returns its first byte, or -1 once the
// input has ended. The input also ends when a read fails (the failure is kept
// in console_in.error) and when the output has failed, since then nobody
// sees the prompts any more.
int in_refill();

// in_byte() returns the next byte of input, or -1 once the input has ended.
inline int in_byte()
{
    ConsoleIn& in = console_in;
    if (in.next < in.filled)
        return in.buffer[in.next++];
    return in_refill();
}
