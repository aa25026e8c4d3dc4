// Standard error: one line at a time, for what goes wrong at the run's edges
// and, in quiet mode, for the items refused.
//
// Lines are kept in a buffer of their own and go out when it is full, when
// standard output goes out (out_flush, which comes first before the program
// waits for input) and at the end of the run: a million refused items cost
// a few hundred writes, and where the two streams meet, on a terminal, every
// line still stands where it was told.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "decimal.h"
#include "text_shown.h"

inline constexpr std::string_view PROGRAM_NAME = "bst-postorder";

// Room for the digits of any count a line tells.
inline constexpr std::size_t ERR_DECIMAL_MAX = DECIMAL_MAX;

// err_decimal(value, digits) returns value's decimal digits, written into
// digits, for a part of a line.
std::string_view err_decimal(std::int64_t value, char (&digits)[ERR_DECIMAL_MAX]);

// err_attach(fd) writes out the lines told so far and sends all further
// lines to fd; they start out on standard error.
void err_attach(int fd);

// err_line(parts) tells "bst-postorder: " and the parts as one line on
// standard error, without touching the heap, which may be what failed. A
// line too long for its buffer is cut; text from outside is shown through
// text_shown, so that no line is.
void err_line(std::initializer_list<std::string_view> parts);

// err_text(text) tells text and a line break on standard error as it stands,
// for a line that names no program.
void err_text(std::string_view text);

// err_flush() writes out the lines told so far, each whole. Nobody is left
// to tell when standard error fails, so a failure is not kept.
void err_flush();
