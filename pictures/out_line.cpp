/*
 * Builds text in a fixed buffer and prints it a line at a time. Additions go in at line.used, and
 * what would pass OUT_LINE_MAX is cut or dropped, so the buffer cannot overflow. Printing sets
 * used back to 0, which leaves the same OutLine ready for the next line.
 */
#include "out_line.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>

#include "console_out.h"

void line_add_cut(OutLine& line, std::string_view text)
{
    const std::size_t n = std::min(text.size(), OUT_LINE_MAX - line.used);
    std::memcpy(line.text + line.used, text.data(), n);
    line.used += n;
}

namespace {

// Appends number, written in the line itself while it has room for any
// number, which it has but at its very end.
template <std::integral Integer> void number_add(OutLine& line, Integer number)
{
    if (OUT_LINE_MAX - line.used >= DECIMAL_MAX) {
        line.used
            = static_cast<std::size_t>(decimal_put(line.text + line.used, number) - line.text);
        return;
    }
    char digits[DECIMAL_MAX];
    line_add_cut(line,
        std::string_view(digits, static_cast<std::size_t>(decimal_put(digits, number) - digits)));
}

}  // namespace

void line_number(OutLine& line, std::int32_t number)
{
    number_add(line, number);
}

void line_number(OutLine& line, std::int64_t number)
{
    if (number >= INT32_MIN && number <= INT32_MAX)
        number_add(line, static_cast<std::int32_t>(number));
    else
        number_add(line, number);
}

void line_pad(OutLine& line, std::size_t column)
{
    column = std::min(column, OUT_LINE_MAX);
    if (line.used < column) {
        std::memset(line.text + line.used, ' ', column - line.used);
        line.used = column;
    }
}

void line_put(OutLine& line, std::size_t column, char c)
{
    if (column >= OUT_LINE_MAX)
        return;
    // Padding to column + 1 counts the character's own place as used: with 3 used and column 5,
    // blanks fill 3 to 5 and c then replaces the last.
    line_pad(line, column + 1);
    line.text[column] = c;
}

void line_out(OutLine& line)
{
    while (line.used > 0 && line.text[line.used - 1] == ' ')
        --line.used;
    // The newline needs a byte of its own, so a completely full line loses its last character to
    // it.
    const std::size_t used = std::min(line.used, OUT_LINE_MAX - 1);
    line.text[used] = '\n';
    out_text(std::string_view(line.text, used + 1));
    line.used = 0;
}

void line_out_within(OutLine& line, std::size_t width)
{
    const std::string_view text(line.text, line.used);
    OutLine part = {{}, 0};
    std::size_t at = 0;
    while (at < text.size()) {
        // The words that fit, or the first word alone when it is wider.
        std::size_t end = std::min(text.size(), at + width);
        if (end < text.size() && text[end] != ' ') {
            // With width 4, "ab cde f" breaks at the blank at 2, then at 6, giving "ab", "cde" and
            // "f". A blank before at belongs to an earlier part and must not be taken, or end
            // would fall behind at.
            const std::size_t blank = text.rfind(' ', end);
            if (blank != std::string_view::npos && blank > at)
                end = blank;
            else
                end = std::min(text.size(), text.find(' ', end));
        }
        line_add(part, text.substr(at, end - at));
        line_out(part);
        // Blanks at a break are dropped; when nothing else follows, npos ends the loop.
        at = text.find_first_not_of(' ', end);
    }
    line.used = 0;
}
