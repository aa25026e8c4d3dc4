#include "option_parser.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "console_err.h"
#include "text_shown.h"

namespace {

// What came of an option: go on, stop at a row that does something, or stop
// with what was wrong told.
enum OptionOutcome { OPTION_GO_ON, OPTION_DONE, OPTION_WRONG };

// The most bytes of a message the parser tells, beyond a word of the user's
// as text_shown shows it: the words around it and every long name of a
// table. Past it a message is cut, as err_line cuts a line.
constexpr std::size_t MESSAGE_WORDS_MAX = 1024;

// A message built in parts, as many as a table's names make.
struct Message {
    char text[sizeof(TextShown) + MESSAGE_WORDS_MAX];
    std::size_t used;
};

void message_add(Message& message, std::string_view text)
{
    const std::size_t n = std::min(text.size(), sizeof message.text - message.used);
    std::memcpy(message.text + message.used, text.data(), n);
    message.used += n;
}

void message_tell(const Message& message)
{
    err_line({std::string_view(message.text, message.used)});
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
    case OPTION_VERSION:
        return OPTION_DONE;
    }
    return OPTION_GO_ON;
}

// Tells that word, a long option whose name is name, begins the names of
// several rows, with each name it begins:
// "option '--d' is ambiguous; possibilities: '--draw' '--dot'".
void tell_ambiguous(std::span<const OptionRow> rows, std::string_view name, std::string_view word)
{
    Message message = {{}, 0};
    TextShown shown;
    message_add(message, "option ");
    message_add(message, text_shown(word, false, SHOWN_QUOTED, shown));
    message_add(message, " is ambiguous; possibilities:");
    for (const OptionRow& row : rows) {
        for (std::string_view long_name : row.names) {
            if (long_name.starts_with(name)) {
                message_add(message, " '--");
                message_add(message, long_name);
                message_add(message, "'");
            }
        }
    }
    message_tell(message);
}

// The row whose long name is name, as getopt_long finds it: the one of that
// name, else the only one with a name it begins; null, having told why,
// when it begins none, or the names of several rows.
const OptionRow* long_option(
    std::span<const OptionRow> rows, std::string_view name, std::string_view word)
{
    const OptionRow* found = nullptr;
    bool ambiguous = false;
    for (const OptionRow& row : rows) {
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
    if (ambiguous) {
        tell_ambiguous(rows, name, word);
        return nullptr;
    }
    return found;
}

// The reading of one word of options: the word after it, which an option's
// argument may be, whether it was taken, and the row that asked to stop.
struct WordRead {
    const char* next;  // null when the word is the last
    bool taken;
    const OptionRow* done;
};

// Does what row asks, as take_option does, keeping the row in read when it
// asks to stop.
OptionOutcome take(
    const OptionRow& row, std::string_view argument, Options& options, WordRead& read)
{
    const OptionOutcome outcome = take_option(row, argument, options);
    if (outcome == OPTION_DONE)
        read.done = &row;
    return outcome;
}

// Reads the long option in word, "--name" or "--name=argument", the next
// word being its argument when it takes one and has none after "=".
OptionOutcome read_long(
    std::span<const OptionRow> rows, std::string_view word, WordRead& read, Options& options)
{
    const std::string_view body = word.substr(2);
    const std::size_t equals = body.find('=');
    const OptionRow* row = long_option(rows, body.substr(0, equals), word);
    if (!row)
        return OPTION_WRONG;
    const bool takes_argument = !row->argument.empty();
    const std::string_view full = row->names[0];
    if (equals != std::string_view::npos) {
        if (!takes_argument) {
            err_line({"option '--", full, "' doesn't allow an argument"});
            return OPTION_WRONG;
        }
        return take(*row, body.substr(equals + 1), options, read);
    }
    if (!takes_argument)
        return take(*row, {}, options, read);
    if (!read.next) {
        err_line({"option '--", full, "' requires an argument"});
        return OPTION_WRONG;
    }
    read.taken = true;
    return take(*row, read.next, options, read);
}

// The row whose short name is letter; null for none.
const OptionRow* short_option(std::span<const OptionRow> rows, char letter)
{
    for (const OptionRow& row : rows) {
        if (row.letter && row.letter == letter)
            return &row;
    }
    return nullptr;
}

// Reads the cluster of short options in word, "-qd" or "-w40", as read_long
// reads a long one.
OptionOutcome read_short(
    std::span<const OptionRow> rows, std::string_view word, WordRead& read, Options& options)
{
    for (std::size_t i = 1; i < word.size(); ++i) {
        const OptionRow* row = short_option(rows, word[i]);
        if (!row) {
            tell_name("invalid option -- ", word.substr(i, 1));
            return OPTION_WRONG;
        }
        if (row->argument.empty()) {
            const OptionOutcome outcome = take(*row, {}, options, read);
            if (outcome != OPTION_GO_ON)
                return outcome;
            continue;
        }
        // The rest of the word is the argument, or else the next word.
        if (i + 1 < word.size())
            return take(*row, word.substr(i + 1), options, read);
        if (!read.next) {
            tell_name("option requires an argument -- ", word.substr(i, 1));
            return OPTION_WRONG;
        }
        read.taken = true;
        return take(*row, read.next, options, read);
    }
    return OPTION_GO_ON;
}

// Whether the options set conflict's option alone and one it goes without.
bool conflicts(
    std::span<const OptionRow> rows, const OptionConflict& conflict, const Options& options)
{
    if (!(options.*rows[conflict.alone].flag))
        return false;
    for (std::size_t other : conflict.not_with) {
        if (options.*rows[other].flag)
            return true;
    }
    return false;
}

// Tells conflict by the options' first long names:
// "--html writes the page alone: not with --dot, --draw or --trace".
void tell_conflict(std::span<const OptionRow> rows, const OptionConflict& conflict)
{
    Message message = {{}, 0};
    message_add(message, "--");
    message_add(message, rows[conflict.alone].names[0]);
    message_add(message, " ");
    message_add(message, conflict.words);
    message_add(message, ": not with ");
    const std::size_t count = conflict.not_with.size();
    for (std::size_t i = 0; i < count; ++i) {
        message_add(message, i == 0 ? "--" : i + 1 < count ? ", --" : " or --");
        message_add(message, rows[conflict.not_with[i]].names[0]);
    }
    message_tell(message);
}

}  // namespace

OptionsRead options_read(const OptionTable& table, int argc, char** argv, Options& options)
{
    // An operand past the first is told only once every option has been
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
        WordRead read = {i + 1 < argc ? argv[i + 1] : nullptr, false, nullptr};
        const OptionOutcome outcome = word.starts_with("--")
            ? read_long(table.rows, word, read, options)
            : read_short(table.rows, word, read, options);
        if (outcome == OPTION_DONE)
            return {OPTIONS_DONE, read.done};
        if (outcome == OPTION_WRONG)
            return {OPTIONS_MISUSED, nullptr};
        i += read.taken;
    }
    for (const OptionConflict& conflict : table.conflicts) {
        if (conflicts(table.rows, conflict, options)) {
            tell_conflict(table.rows, conflict);
            return {OPTIONS_MISUSED, nullptr};
        }
    }
    if (extra) {
        tell_name("extra operand ", extra);
        return {OPTIONS_MISUSED, nullptr};
    }
    return {OPTIONS_RUN, nullptr};
}
