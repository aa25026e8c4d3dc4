// Standard output, written in large blocks.
//
// Everything the program prints goes through here. The buffer goes out when
// it is full, when the input is about to wait for the user (console_in), and
// at the end of the run, so a prompt is always on the screen before the
// program waits, yet a batch run costs one write per buffer, not one per
// prompt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr std::size_t OUT_BUFFER_SIZE = 64 * 1024;

struct ConsoleOut {
    int fd;
    int error;  // errno of the first write that failed; 0 while all went out
    std::size_t used;
    char buffer[OUT_BUFFER_SIZE];
};

// The process's standard output.
extern ConsoleOut console_out;

// out_attach(fd) sends all further output to fd, starting with an empty
// buffer and no error. The output starts out on standard output.
void out_attach(int fd);

// out_text(text) prints text; out_number(value) prints value in decimal, a
// minus sign before a negative one, and out_value(value) a blank and then
// the same. Once a write has failed all drop what they are given: the output
// is lost and nothing more is tried.
void out_text(std::string_view text);
void out_number(std::int32_t value);
void out_value(std::int32_t value);

// out_flush() writes out all that is buffered, after the lines told on
// standard error so far (err_flush), which were told before it went out. A
// write that fails is kept in console_out.error; it is the caller at the end
// of the run that reports it.
void out_flush();

// out_terminal_columns() returns the width of the terminal the output goes
// to, or 0 when it goes to none.
int out_terminal_columns();

inline bool out_failed()
{
    return console_out.error != 0;
}
