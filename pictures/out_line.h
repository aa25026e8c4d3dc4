// One line of a picture of the walk or the tree, built in place and then
// printed whole: the trace, the drawing and the graph each print line by line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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

// line_add_cut(line, text) appends what of text fits, the rest cut: the
// way of line_add for a text longer than the room left.
void line_add_cut(OutLine& line, std::string_view text);

// line_add(line, text) appends text; what does not fit is cut. Inline, as
// the pictures' lines are made of many short texts, most of them known when
// compiled: a copy of a known size is a few moves, where a call is dozens
// of instructions.
[[gnu::always_inline]] inline void line_add(OutLine& line, std::string_view text)
{
    if (text.size() > OUT_LINE_MAX - line.used) [[unlikely]] {
        line_add_cut(line, text);
        return;
    }
    std::memcpy(line.text + line.used, text.data(), text.size());
    line.used += text.size();
}

// line_number(line, number) appends number in decimal, written in place. A
// 32-bit value is converted as one, which takes fewer steps than a 64-bit
// one, and so is a 64-bit one that fits.
void line_number(OutLine& line, std::int32_t number);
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
