// One line of a picture of the walk or the tree, built in place and then
// printed whole: the trace, the drawing and the graph each print line by line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "decimal.h"

// Room for the widest line any of them prints: a drawing's width and the
// widest value beyond it.
inline constexpr std::size_t OUT_LINE_MAX = 1024;

// The most columns a value takes: "-2147483648".
inline constexpr int LABEL_MAX = 11;

struct OutLine {
    char text[OUT_LINE_MAX];
    std::size_t used;
};

// line_add(line, text) appends text; what does not fit is cut.
void line_add(OutLine& line, std::string_view text);

// line_number(line, number) appends number in decimal, written in place.
void line_number(OutLine& line, std::int64_t number);

// line_pad(line, column) appends blanks up to column.
void line_pad(OutLine& line, std::size_t column);

// line_put(line, column, c) puts c at column, blanks before it if the line
// is shorter.
void line_put(OutLine& line, std::size_t column, char c);

// line_out(line) prints the line without its trailing blanks and with a
// line break, and empties it for the next.
void line_out(OutLine& line);

// line_out_within(line, width) prints the line as line_out does, broken at
// blanks into lines of at most width columns, and empties it. A word wider
// than width stands on a line of its own.
void line_out_within(OutLine& line, std::size_t width);
