#include "options.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string_view>

#include "console_err.h"
#include "console_out.h"
#include "decimal.h"
#include "option_table.h"
#include "path_stack.h"
#include "tree_draw.h"

namespace {

// The help: what stands above the options and what follows them. The
// options' lines are the table's.
constexpr std::string_view TEXT_HELP_HEAD
    = "Usage: bst-postorder [OPTION]... [FILE]\n"
      "Read whole numbers into a binary search tree and print its values in post-order.\n"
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

constexpr std::string_view TEXT_VERSION = "bst-postorder " BST_VERSION "\n";

constexpr std::string_view TEXT_TRY_HELP = "Try 'bst-postorder --help' for more information.";

// What came of an option: go on, stop with what was asked printed, or stop
// with what was wrong told.
enum OptionOutcome { OPTION_GO_ON, OPTION_DONE, OPTION_WRONG };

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

void print_help()
{
    out_text(TEXT_HELP_HEAD);
    for (const OptionRow& row : OPTION_ROWS)
        out_row(row);
    out_text(TEXT_HELP_EXAMPLE);
    out_filled(TEXT_HELP_EXIT, 0, 0);
}

OptionsVerdict try_help()
{
    err_text(TEXT_TRY_HELP);
    return OPTIONS_MISUSED;
}

// Reads text as a whole number from least to most into number; returns
// false, leaving number as it was, when it is not one.
bool number_of(std::string_view text, int least, int most, int& number)
{
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || value > most)
            return false;
        value = value * 10 + (c - '0');
    }
    if (text.empty() || value < least || value > most)
        return false;
    number = static_cast<int>(value);
    return true;
}

// Tells on standard error that name, as the user gave it, is wrong: quoted,
// after the words before it.
void tell_name(std::string_view before, std::string_view name)
{
    TextShown shown;
    err_line({before, text_shown(name, false, SHOWN_QUOTED, shown)});
}

// Does what row asks, with its argument if it takes one.
OptionOutcome take_option(const OptionRow& row, std::string_view argument, Options& options)
{
    switch (row.kind) {
    case OPTION_FLAG:
        options.*row.flag = true;
        return OPTION_GO_ON;
    case OPTION_NUMBER: {
        if (number_of(argument, row.least, row.most, options.*row.number))
            return OPTION_GO_ON;
        TextShown shown;
        char least[ERR_DECIMAL_MAX];
        char most[ERR_DECIMAL_MAX];
        err_line({"invalid ",
            row.names[0],
            " ",
            text_shown(argument, false, SHOWN_QUOTED, shown),
            ": not a whole number from ",
            err_decimal(row.least, least),
            " to ",
            err_decimal(row.most, most)});
        return OPTION_WRONG;
    }
    case OPTION_HELP:
        print_help();
        return OPTION_DONE;
    case OPTION_VERSION:
        out_text(TEXT_VERSION);
        return OPTION_DONE;
    }
    return OPTION_GO_ON;
}

// The words of an ambiguous long option: before it, after it, and around
// each possibility.
constexpr std::string_view TEXT_AMBIGUOUS_BEFORE = "option ";
constexpr std::string_view TEXT_AMBIGUOUS_AFTER = " is ambiguous; possibilities:";
constexpr std::string_view POSSIBILITY_BEFORE = " '--";
constexpr std::string_view POSSIBILITY_AFTER = "'";

// The most bytes the possibilities of an ambiguous long option take: every
// long name of the table as one.
constexpr std::size_t possibilities_size()
{
    std::size_t size = 0;
    for (const OptionRow& row : OPTION_ROWS) {
        for (std::string_view long_name : row.names)
            size += POSSIBILITY_BEFORE.size() + long_name.size() + POSSIBILITY_AFTER.size();
    }
    return size;
}

// The row whose long name is name, as getopt_long finds it: the one of that
// name, else the only one with a name it begins; null, having told why,
// when it begins none, or the names of several rows.
const OptionRow* long_option(std::string_view name, std::string_view word)
{
    const OptionRow* found = nullptr;
    bool ambiguous = false;
    for (const OptionRow& row : OPTION_ROWS) {
        for (std::string_view long_name : row.names) {
            if (long_name == name)
                return &row;
            if (name.empty() || !long_name.starts_with(name))
                continue;
            ambiguous = ambiguous || (found && found != &row);
            found = found ? found : &row;
        }
    }
    if (!found) {
        tell_name("unrecognized option ", word);
        return nullptr;
    }
    if (!ambiguous)
        return found;
    // "option '--d' is ambiguous; possibilities: '--draw' '--dot'"
    TextShown shown;
    char line[TEXT_AMBIGUOUS_BEFORE.size() + sizeof shown.text + TEXT_AMBIGUOUS_AFTER.size()
        + possibilities_size()];
    std::size_t used = 0;
    auto add = [&](std::string_view text) {
        assert(text.size() <= sizeof line - used);
        std::memcpy(line + used, text.data(), text.size());
        used += text.size();
    };
    add(TEXT_AMBIGUOUS_BEFORE);
    add(text_shown(word, false, SHOWN_QUOTED, shown));
    add(TEXT_AMBIGUOUS_AFTER);
    for (const OptionRow& row : OPTION_ROWS) {
        for (std::string_view long_name : row.names) {
            if (long_name.starts_with(name)) {
                add(POSSIBILITY_BEFORE);
                add(long_name);
                add(POSSIBILITY_AFTER);
            }
        }
    }
    err_line({std::string_view(line, used)});
    return nullptr;
}

// Reads the long option in word, "--name" or "--name=argument", the one
// after it in next (null for none) being its argument when it takes one and
// has none after "="; sets taken when it took next.
OptionOutcome read_long(std::string_view word, const char* next, bool& taken, Options& options)
{
    const std::string_view body = word.substr(2);
    const std::size_t equals = body.find('=');
    const OptionRow* row = long_option(body.substr(0, equals), word);
    if (!row)
        return OPTION_WRONG;
    const bool takes_argument = !row->argument.empty();
    const std::string_view full = row->names[0];
    if (equals != std::string_view::npos) {
        if (!takes_argument) {
            err_line({"option '--", full, "' doesn't allow an argument"});
            return OPTION_WRONG;
        }
        return take_option(*row, body.substr(equals + 1), options);
    }
    if (!takes_argument)
        return take_option(*row, {}, options);
    if (!next) {
        err_line({"option '--", full, "' requires an argument"});
        return OPTION_WRONG;
    }
    taken = true;
    return take_option(*row, next, options);
}

// Reads the cluster of short options in word, "-qd" or "-w40", as read_long
// reads a long one.
OptionOutcome read_short(std::string_view word, const char* next, bool& taken, Options& options)
{
    for (std::size_t i = 1; i < word.size(); ++i) {
        const OptionRow* row = nullptr;
        for (const OptionRow& known : OPTION_ROWS) {
            if (known.letter && known.letter == word[i])
                row = &known;
        }
        if (!row) {
            tell_name("invalid option -- ", word.substr(i, 1));
            return OPTION_WRONG;
        }
        if (row->argument.empty()) {
            const OptionOutcome outcome = take_option(*row, {}, options);
            if (outcome != OPTION_GO_ON)
                return outcome;
            continue;
        }
        // The rest of the word is the argument, or else the next word.
        if (i + 1 < word.size())
            return take_option(*row, word.substr(i + 1), options);
        if (!next) {
            tell_name("option requires an argument -- ", word.substr(i, 1));
            return OPTION_WRONG;
        }
        taken = true;
        return take_option(*row, next, options);
    }
    return OPTION_GO_ON;
}

}  // namespace

OptionsVerdict options_parse(int argc, char** argv, Options& options)
{
    // Options and operands may come in any order, and "--" ends the
    // options; the environment changes nothing, POSIXLY_CORRECT included.
    // An operand past the one FILE is told only once every option has been
    // read, so that a wrong option is what is told first wherever it stands.
    const char* extra = nullptr;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (options_ended || word == "-" || !word.starts_with('-')) {
            if (!options.file)
                options.file = argv[i];
            else if (!extra)
                extra = argv[i];
            continue;
        }
        if (word == "--") {
            options_ended = true;
            continue;
        }
        bool taken = false;
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        const OptionOutcome outcome = word.starts_with("--")
            ? read_long(word, next, taken, options)
            : read_short(word, next, taken, options);
        if (outcome == OPTION_DONE)
            return OPTIONS_DONE;
        if (outcome == OPTION_WRONG)
            return try_help();
        i += taken;
    }
    if (options.dot && (options.draw || options.trace)) {
        err_line({"--dot prints the graph alone: not with --draw or --trace"});
        return try_help();
    }
    if (options.html && (options.dot || options.draw || options.trace)) {
        err_line({"--html writes the page alone: not with --dot, --draw or --trace"});
        return try_help();
    }
    // The graph is for a program to read, and the page for a browser:
    // nothing else goes with either.
    options.quiet = options.quiet || options.dot || options.html;
    if (extra) {
        tell_name("extra operand ", extra);
        return try_help();
    }
    return OPTIONS_RUN;
}

bool options_resolve(Options& options, int terminal_columns)
{
    if (!options.slots)
        options.slots = PATH_STACK_SIZE;
    if (options.width)
        return true;
    if (terminal_columns == 0) {
        options.width = DRAW_WIDTH_DEFAULT;
        return true;
    }
    if (terminal_columns >= DRAW_WIDTH_MIN || !options.draw) {
        options.width = std::clamp(terminal_columns, DRAW_WIDTH_MIN, DRAW_WIDTH_MAX);
        return true;
    }
    char columns[ERR_DECIMAL_MAX];
    char least[ERR_DECIMAL_MAX];
    err_line({"the terminal is ",
        err_decimal(terminal_columns, columns),
        terminal_columns == 1 ? " column wide: --draw needs " : " columns wide: --draw needs ",
        err_decimal(DRAW_WIDTH_MIN, least),
        " or more (-w N draws to N columns)"});
    return false;
}
