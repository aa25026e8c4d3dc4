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

inline constexpr std::string_view PROGRAM_NAME = "bst-postorder";

// The most bytes of a name from outside (a file, an option, an operand) that
// a line shows: a longer one is cut there and marked, so that the line keeps
// room for the reason that follows the name.
inline constexpr std::size_t ERR_NAME_SHOWN_MAX = 200;

// Room for a name as a line shows it, the cut mark "..." included.
struct NameShown {
    char text[ERR_NAME_SHOWN_MAX + 3];
};

// err_name_shown(name, shown) returns name as a line shows it, written in
// shown: each character as it stands but a control character, and each byte
// that is not UTF-8, as \xHH, so that no name can move the terminal; when
// more than ERR_NAME_SHOWN_MAX bytes would be shown, cut before the
// character or the escape that passes them, and "..." after.
std::string_view err_name_shown(std::string_view name, NameShown& shown);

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
// line too long for its buffer is cut; names from outside are shown through
// err_name_shown, so that no line is.
void err_line(std::initializer_list<std::string_view> parts);

// err_text(text) tells text and a line break on standard error as it stands,
// for a line that names no program.
void err_text(std::string_view text);

// err_flush() writes out the lines told so far, each whole. Nobody is left
// to tell when standard error fails, so a failure is not kept.
void err_flush();
