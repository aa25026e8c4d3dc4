// Standard error: one line at a time, for what goes wrong at the run's edges.
#pragma once

#include <initializer_list>
#include <string_view>

inline constexpr std::string_view PROGRAM_NAME = "bst-postorder";

// err_attach(fd) sends all further lines to fd; they start out on standard
// error.
void err_attach(int fd);

// err_line(parts) writes "bst-postorder: " and the parts as one line on
// standard error, in one write and without touching the heap, which may be
// what failed. A line too long for its buffer is cut.
void err_line(std::initializer_list<std::string_view> parts);

// err_text(text) writes text and a line break on standard error as it stands,
// in one write, for a line that names no program.
void err_text(std::string_view text);
