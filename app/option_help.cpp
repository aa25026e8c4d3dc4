#include "option_help.h"

#include <cstddef>
#include <string_view>

#include "console_out.h"
#include "decimal.h"
#include "option_table.h"

namespace {

// The help: what stands between its usage line and the options, and what
// follows them. The usage line and the options' lines are the table's.
constexpr std::string_view TEXT_HELP_HEAD
    = "Read whole numbers into a binary search tree and print its values in post-order.\n"
      "\n"
      "The numbers come from FILE, or from standard input when FILE is - or absent.\n"
      "Each is asked for with a prompt; 0 or the end of the input ends them, and a\n"
      "number already in the tree is refused.\n"
      "\n";
constexpr std::string_view TEXT_HELP_EXAMPLE
    = "\n"
      "Example: 50 30 70 20 40 make the tree that --draw draws as\n"
      "\n"
      "       _50\n"
      "      /   \\\n"
      "     _30  70\n"
      "    /   \\\n"
      "    20  40\n"
      "\n"
      "and print 20 40 30 70 50, which --trace shows the walk find:\n"
      "\n"
      "    step  what the walk did             path, bottom to top\n"
      "       1  arrive at 50, the root\n"
      "       2  push 50                       50\n"
      "       3  step down left to 30          50\n"
      "       4  push 30                       50 30\n"
      "       5  step down left to 20          50 30\n"
      "       6  print 20, a leaf              50 30\n"
      "       ...\n"
      "      22  pop 50, side root\n"
      "\n";
// Filled into lines as an option's words are, each @NAME@ a limit's value.
constexpr std::string_view TEXT_HELP_EXIT
    = "Exit status: 0 if all went well; 1 if memory ran out, the input or the output failed, or "
      "--html was given more than @PAGE_ITEMS_MAX@ items, refused ones counted; 2 if the "
      "command line was wrong, FILE cannot be opened, or --draw is to fit a terminal narrower "
      "than @DRAW_WIDTH_MIN@ columns.";

// The help's columns: an option's names from the third, its words from the
// 26th, filled into lines of at most HELP_FILL_WIDTH columns, and an example
// two columns further in, as it stands. No line is wider than HELP_WIDTH_MAX.
constexpr int HELP_NAMES_COLUMN = 2;
constexpr int HELP_WORDS_COLUMN = 25;
constexpr int HELP_EXAMPLE_COLUMN = 27;
constexpr int HELP_FILL_WIDTH = 76;
constexpr int HELP_WIDTH_MAX = 80;

// The place in OPTION_LIMITS of the limit that name names; -1 when it
// names none. (A place, not a pointer: with the sanitizer's guards around
// globals, GCC cannot compare their addresses while it compiles.)
constexpr int limit_at(std::string_view name)
{
    for (std::size_t i = 0; i < std::size(OPTION_LIMITS); ++i) {
        if (OPTION_LIMITS[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// Calls put(part) with each part of text as the help shows it, in order:
// its own text, and in place of each @NAME@ the digits of that limit.
template <typename Put> void shown_parts(std::string_view text, Put put)
{
    for (;;) {
        const std::size_t at = text.find('@');
        const std::size_t end = at == std::string_view::npos ? at : text.find('@', at + 1);
        if (end == std::string_view::npos) {
            put(text);
            return;
        }
        put(text.substr(0, at));
        const int limit = limit_at(text.substr(at + 1, end - at - 1));
        char digits[DECIMAL_MAX];
        put(std::string_view(
            digits, decimal_put(digits, limit >= 0 ? OPTION_LIMITS[limit].value : 0) - digits));
        text = text.substr(end + 1);
    }
}

// Whether every @NAME@ in text names a limit, so that the help shows each.
constexpr bool limits_known(std::string_view text)
{
    for (std::size_t at = text.find('@'); at != std::string_view::npos;) {
        const std::size_t end = text.find('@', at + 1);
        if (end == std::string_view::npos)
            return true;
        if (limit_at(text.substr(at + 1, end - at - 1)) < 0)
            return false;
        at = text.find('@', end + 1);
    }
    return true;
}

// Whether the rows' words and examples can be shown as the help's columns
// have them: every limit known, and every example within the width.
constexpr bool rows_shown_whole()
{
    for (const OptionRow& row : OPTION_ROWS) {
        if (!limits_known(row.help) || HELP_EXAMPLE_COLUMN + row.example.size() > HELP_WIDTH_MAX)
            return false;
    }
    return limits_known(TEXT_HELP_EXIT);
}
static_assert(rows_shown_whole(),
    "a limit the help shows is not in OPTION_LIMITS, "
    "or an example is wider than the help");

void out_blanks(int count)
{
    for (int i = 0; i < count; ++i)
        out_text(" ");
}

// Prints words, blank-separated, from column on, filled into lines of at
// most HELP_FILL_WIDTH columns (but a word wider than a line, which has one
// to itself), the lines after the first indented by indent; ends the last
// line.
void out_filled(std::string_view words, int column, int indent)
{
    bool first = true;
    while (!words.empty()) {
        const std::size_t blank = words.find(' ');
        const std::string_view word = words.substr(0, blank);
        words = blank == std::string_view::npos ? std::string_view() : words.substr(blank + 1);
        if (word.empty())
            continue;
        int width = 0;
        shown_parts(word, [&](std::string_view part) { width += static_cast<int>(part.size()); });
        if (!first && column + 1 + width > HELP_FILL_WIDTH) {
            out_text("\n");
            out_blanks(indent);
            column = indent;
        } else if (!first) {
            out_text(" ");
            ++column;
        }
        shown_parts(word, [](std::string_view part) { out_text(part); });
        column += width;
        first = false;
    }
    out_text("\n");
}

// Prints text and returns how many columns it took.
int out_counted(std::string_view text)
{
    out_text(text);
    return static_cast<int>(text.size());
}

// Prints the help's lines for row: its names, "-w, --width=N", then its
// words beside them (below them when the names reach past their column),
// and its example.
void out_row(const OptionRow& row)
{
    out_blanks(HELP_NAMES_COLUMN);
    int column = HELP_NAMES_COLUMN;
    if (row.letter) {
        const char letter[] = {'-', row.letter};
        column += out_counted(std::string_view(letter, 2));
        column += out_counted(", ");
    } else {
        column += out_counted("    ");
    }
    for (std::size_t i = 0; i < row.names.size(); ++i) {
        column += out_counted(i ? ", --" : "--");
        column += out_counted(row.names[i]);
    }
    if (!row.argument.empty()) {
        column += out_counted("=");
        column += out_counted(row.argument);
    }
    if (column + 2 > HELP_WORDS_COLUMN) {
        out_text("\n");
        column = 0;
    }
    out_blanks(HELP_WORDS_COLUMN - column);
    out_filled(row.help, HELP_WORDS_COLUMN, HELP_WORDS_COLUMN);
    if (!row.example.empty()) {
        out_blanks(HELP_EXAMPLE_COLUMN);
        out_text(row.example);
        out_text("\n");
    }
}

}  // namespace

void help_out()
{
    out_text(OPTION_USAGE);
    out_text("\n");
    out_text(TEXT_HELP_HEAD);
    for (const OptionRow& row : OPTION_ROWS)
        out_row(row);
    out_text(TEXT_HELP_EXAMPLE);
    out_filled(TEXT_HELP_EXIT, 0, 0);
}
