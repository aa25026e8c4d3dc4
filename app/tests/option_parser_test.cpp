// The parser over a table of rows of its own, unlike the program's: a long
// name that begins another, a row of two names, two names that begin alike,
// a range from 0, a row that does something, and conflicts naming one, two
// and three options. Each case is a command line, what the parser comes to,
// the options it leaves and the one line it tells on standard error.
#include "option_parser.h"

#include <cstring>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console_err.h"
#include "platform.h"
#include "temp_files.h"

namespace {

// "ab" is both a whole name and the start of "abc", so --ab must settle on this row by its whole
// name, while --a fits two rows and is refused.
constexpr std::string_view NAMES_AB[] = {"ab"};
constexpr std::string_view NAMES_ABC[] = {"abc"};
// Two names of one row: --trac begins both and is still no ambiguity, since what counts is how
// many rows fit. Messages tell the first name, so --tr= is reported as '--trace'.
constexpr std::string_view NAMES_TRACE[] = {"trace", "tracing"};
// Shares "wid" with the next row's name and parts from it at the fourth letter: --wid fits both
// rows, --widt this one alone.
constexpr std::string_view NAMES_WIDTH[] = {"width"};
constexpr std::string_view NAMES_WIDE[] = {"wide"};
// Shares its first letter with "help", so --h is ambiguous although -h is the help row's own
// letter.
constexpr std::string_view NAMES_HTML[] = {"html"};
constexpr std::string_view NAMES_COUNT[] = {"count"};
constexpr std::string_view NAMES_HELP[] = {"help"};

// The rows' places, which the conflicts name them by.
enum Row { AB, ABC, TRACE, WIDTH, WIDE, HTML, COUNT, HELP };

// The order must match the enum Row, since the conflicts and the expected done pointers index this
// array by it. Rows with 0 for the letter are reached by long name alone in the cases. The two
// numbers after the field pointers are the least and the most a number may be, both allowed. WIDE
// and COUNT borrow the fields dot and slots of the program's Options.
constexpr OptionRow ROWS[] = {
    {NAMES_AB, 'a', "", OPTION_FLAG, &Options::quiet, nullptr, 0, 0, "", ""},
    {NAMES_ABC, 'b', "", OPTION_FLAG, &Options::draw, nullptr, 0, 0, "", ""},
    {NAMES_TRACE, 't', "", OPTION_FLAG, &Options::trace, nullptr, 0, 0, "", ""},
    {NAMES_WIDTH, 'w', "N", OPTION_NUMBER, nullptr, &Options::width, 3, 7, "", ""},
    {NAMES_WIDE, 0, "", OPTION_FLAG, &Options::dot, nullptr, 0, 0, "", ""},
    {NAMES_HTML, 0, "", OPTION_FLAG, &Options::html, nullptr, 0, 0, "", ""},
    {NAMES_COUNT, 0, "K", OPTION_NUMBER, nullptr, &Options::slots, 0, 9, "", ""},
    {NAMES_HELP, 'h', "", OPTION_HELP, nullptr, nullptr, 0, 0, "", ""},
};

// The three lists differ in length so that each way of joining names is told: "--ab, --abc or
// --trace" for three, "--ab" for one, "--abc or --html" for two.
constexpr std::size_t WIDE_NOT_WITH[] = {AB, ABC, TRACE};
constexpr std::size_t HTML_NOT_WITH[] = {AB};
// Names HTML, while HTML's own list does not name TRACE: a conflict written on one side is found
// whichever option comes first, and is told from the side that holds it.
constexpr std::size_t TRACE_NOT_WITH[] = {ABC, HTML};

// The order counts: with -t --html -a --wide every row here applies, and WIDE's line is the one
// told because it stands first.
constexpr OptionConflict CONFLICTS[] = {
    {WIDE, "draws it wide", WIDE_NOT_WITH},
    {HTML, "goes alone", HTML_NOT_WITH},
    {TRACE, "traces alone", TRACE_NOT_WITH},
};

constexpr OptionTable TABLE = {ROWS, CONFLICTS};

// The options a case expects, each field by name; the rest as they start.
struct Expected {
    bool quiet = false;
    bool draw = false;
    bool trace = false;
    // Compared with Options::dot, the field that the WIDE row sets.
    bool wide = false;
    bool html = false;
    int width = 0;
    // Compared with Options::slots, the field that the COUNT row sets. Its starting value is 0 as
    // well, so for --count=0 it is the verdict that shows the number was accepted.
    int count = 0;
    // Null when the case expects no operand to be kept.
    const char* file = nullptr;
};

// One command line with what it must lead to. The trailing done may be left out, which then
// expects that no row ended the reading.
struct Case {
    const char* what;
    // The words after the program's name, which expect_case puts in front.
    std::vector<std::string> words;
    OptionsVerdict verdict;
    Expected options;
    // Empty when nothing at all may be written to standard error.
    std::string told;  // the line on standard error, after the program's name
    // Compared by address, so it must point into ROWS, the same array that TABLE hands to the
    // parser.
    const OptionRow* done = nullptr;
};

// Puts each word in brackets, so that an empty word or one with spaces can still be made out in a
// failure message.
std::ostream& operator<<(std::ostream& out, const Case& c)
{
    out << c.what << ":";
    for (const std::string& word : c.words)
        out << " [" << word << "]";
    return out;
}

// The case as SCOPED_TRACE tells it.
std::string traced(const Case& c)
{
    std::ostringstream out;
    out << c;
    return out.str();
}

// Standard error on a file of its own for each case.
class OptionParser : public ::testing::Test {
protected:
    // Standard error is attached again before the file is closed, so that nothing told later goes
    // to a closed descriptor.
    void TearDown() override
    {
        err_attach(PLATFORM_STDERR);
        test_close(err_fd_);
    }
    void expect(std::initializer_list<Case> cases);
    void expect_case(const Case& c);
    // Sends what is told from now on to a new file.
    void err_anew()
    {
        // Leaves the previous case's file before closing it. A new file for each case keeps the
        // lines of one case out of the next one's comparison.
        err_attach(PLATFORM_STDERR);
        test_close(err_fd_);
        err_fd_ = test_temp_file();
        ASSERT_GE(err_fd_, 0);
        err_attach(err_fd_);
    }
    std::string told()
    {
        // What is still held back has to reach the file before the file is read, or the line would
        // seem to be missing.
        err_flush();
        return test_contents(err_fd_);
    }

private:
    int err_fd_ = -1;
};

// Reads each case's command line and checks what the parser came to.
void OptionParser::expect(std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        // The checks in expect_case are shared by all the cases, so a failing line there does not
        // tell which case failed; this adds its description and words to the message.
        SCOPED_TRACE(traced(c));
        expect_case(c);
    }
}

// Builds an argument list as main would get it, runs the parser on fresh Options and compares the
// verdict, the row that ended the reading and the text told, then, for a command line that may
// run, the options too.
void OptionParser::expect_case(const Case& c)
{
    err_anew();
    // The lines told are expected to start with "bst-postorder: " and not with this word, so the
    // name in them does not come from the argument list.
    std::vector<std::string> words = {"program"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    // These pointers lead into the strings of words, which must therefore not be added to or
    // changed from here until the last check: options.file is compared below while it may still
    // point there.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // Ends the list as main's ends. The count passed on is that of words, which leaves this null
    // out.
    argv.push_back(nullptr);
    Options options = {};
    const OptionsRead read
        = options_read(TABLE, static_cast<int>(words.size()), argv.data(), options);
    EXPECT_EQ(read.verdict, c.verdict);
    EXPECT_EQ(read.done, c.done);
    // The whole text is compared, line break included, so a second message after the right one
    // fails the case too.
    EXPECT_EQ(told(), c.told.empty() ? "" : "bst-postorder: " + c.told + "\n");
    // OPTIONS_DONE returns here as well, which is why the cases with --help list no options even
    // when -a comes before it.
    if (c.verdict != OPTIONS_RUN)
        return;  // what a wrong command line leaves is no one's to read
    const Expected& e = c.options;
    EXPECT_EQ(options.quiet, e.quiet);
    EXPECT_EQ(options.draw, e.draw);
    EXPECT_EQ(options.trace, e.trace);
    EXPECT_EQ(options.dot, e.wide);
    EXPECT_EQ(options.html, e.html);
    EXPECT_EQ(options.width, e.width);
    EXPECT_EQ(options.slots, e.count);
    // A null pointer cannot go through the text comparison with a meaning of its own, so its case
    // is checked apart: an operand kept where none was given fails.
    if (e.file)
        EXPECT_STREQ(options.file, e.file);
    else
        EXPECT_EQ(options.file, nullptr);
}

// A long name is matched up to its equals sign: --widt=5 looks up "widt" and gives 5 to the width.
// The messages about ambiguous names quote the word as typed, "=5" included, and list the rows
// that fit in table order. In the last case the single byte 0x1b must come out as the four
// characters \x1b, so that text from the command line cannot act on the terminal.
TEST_F(OptionParser, NamesWholeAndCut)
{
    expect({
        {"a name whole is its row's, though it begins another",
            {"--ab"},
            OPTIONS_RUN,
            {.quiet = true},
            ""},
        {"the longer name whole", {"--abc"}, OPTIONS_RUN, {.draw = true}, ""},
        {"a part that begins two rows' names",
            {"--a"},
            OPTIONS_MISUSED,
            {},
            "option '--a' is ambiguous; possibilities: '--ab' '--abc'"},
        {"a part that begins two names of one row", {"--trac"}, OPTIONS_RUN, {.trace = true}, ""},
        {"a row's second name, cut", {"--traci"}, OPTIONS_RUN, {.trace = true}, ""},
        {"two names that begin alike, cut before they part",
            {"--wid"},
            OPTIONS_MISUSED,
            {},
            "option '--wid' is ambiguous; possibilities: '--width' '--wide'"},
        {"two names that begin alike, cut where they part",
            {"--wide"},
            OPTIONS_RUN,
            {.wide = true},
            ""},
        {"one past where they part", {"--widt=5"}, OPTIONS_RUN, {.width = 5}, ""},
        {"an ambiguous part with an argument",
            {"--wi=5"},
            OPTIONS_MISUSED,
            {},
            "option '--wi=5' is ambiguous; possibilities: '--width' '--wide'"},
        {"a name no row has", {"--abcd"}, OPTIONS_MISUSED, {}, "unrecognized option '--abcd'"},
        {"no name at all", {"--=5"}, OPTIONS_MISUSED, {}, "unrecognized option '--=5'"},
        {"a letter no row has", {"-z"}, OPTIONS_MISUSED, {}, "invalid option -- 'z'"},
        {"a letter no row has, after one that is",
            {"-az"},
            OPTIONS_MISUSED,
            {},
            "invalid option -- 'z'"},
        {"a name from outside, shown as text from outside",
            {"--\x1b"},
            OPTIONS_MISUSED,
            {},
            "unrecognized option '--\\x1b'"},
    });
}

// A letter that takes an argument takes the rest of its word: in -abw5 the letters a and b are
// flags and w gets "5". When nothing is left it takes the next word whatever that looks like, so
// -w -a complains of the width '-a' and does not set the flag. An equals sign with nothing after
// it still counts as an argument, which a flag refuses. Messages about a name that was cut give it
// in full: --widt is told as '--width'.
TEST_F(OptionParser, ArgumentsGluedAndApart)
{
    expect({
        {"glued to the letter", {"-w5"}, OPTIONS_RUN, {.width = 5}, ""},
        {"apart from the letter", {"-w", "5"}, OPTIONS_RUN, {.width = 5}, ""},
        {"after letters that take none",
            {"-abw5"},
            OPTIONS_RUN,
            {.quiet = true, .draw = true, .width = 5},
            ""},
        {"the next word, after letters that take none",
            {"-aw", "5"},
            OPTIONS_RUN,
            {.quiet = true, .width = 5},
            ""},
        {"after the equals sign", {"--width=5"}, OPTIONS_RUN, {.width = 5}, ""},
        {"apart from the name", {"--width", "5"}, OPTIONS_RUN, {.width = 5}, ""},
        {"the next word whatever it is",
            {"-w", "-a"},
            OPTIONS_MISUSED,
            {},
            "invalid width '-a': not a whole number from 3 to 7"},
        {"the next word, though it is a double dash",
            {"--width", "--"},
            OPTIONS_MISUSED,
            {},
            "invalid width '--': not a whole number from 3 to 7"},
        {"none after the letter",
            {"-w"},
            OPTIONS_MISUSED,
            {},
            "option requires an argument -- 'w'"},
        {"none after the name",
            {"--width"},
            OPTIONS_MISUSED,
            {},
            "option '--width' requires an argument"},
        {"none after a name cut",
            {"--widt"},
            OPTIONS_MISUSED,
            {},
            "option '--width' requires an argument"},
        {"one given to a flag",
            {"--ab=1"},
            OPTIONS_MISUSED,
            {},
            "option '--ab' doesn't allow an argument"},
        {"one given to a flag cut",
            {"--tr="},
            OPTIONS_MISUSED,
            {},
            "option '--trace' doesn't allow an argument"},
    });
}

// Both ends of a range are accepted and their neighbours refused, for 3 to 7 and for 0 to 9.
// Digits alone make a number: a sign is refused even where the value would fit, as in +5, and so
// is an empty argument, while leading zeros are fine. The long number is 2^64 + 5, which would
// come out as 5, inside the range, if the parser let 64-bit arithmetic wrap.
TEST_F(OptionParser, NumbersAtEachEndOfTheirRangeAndOnePast)
{
    expect({
        {"the least", {"-w3"}, OPTIONS_RUN, {.width = 3}, ""},
        {"one below the least",
            {"-w2"},
            OPTIONS_MISUSED,
            {},
            "invalid width '2': not a whole number from 3 to 7"},
        {"the most", {"-w7"}, OPTIONS_RUN, {.width = 7}, ""},
        {"one above the most",
            {"-w8"},
            OPTIONS_MISUSED,
            {},
            "invalid width '8': not a whole number from 3 to 7"},
        {"a least of 0", {"--count=0"}, OPTIONS_RUN, {.count = 0}, ""},
        {"one below a least of 0",
            {"--count=-1"},
            OPTIONS_MISUSED,
            {},
            "invalid count '-1': not a whole number from 0 to 9"},
        {"one above a most of one digit",
            {"--count=10"},
            OPTIONS_MISUSED,
            {},
            "invalid count '10': not a whole number from 0 to 9"},
        {"leading zeros", {"-w007"}, OPTIONS_RUN, {.width = 7}, ""},
        {"a sign",
            {"-w+5"},
            OPTIONS_MISUSED,
            {},
            "invalid width '+5': not a whole number from 3 to 7"},
        {"no digits",
            {"--width="},
            OPTIONS_MISUSED,
            {},
            "invalid width '': not a whole number from 3 to 7"},
        {"digits past 64 bits that wrap to the range",
            {"-w18446744073709551621"},
            OPTIONS_MISUSED,
            {},
            "invalid width '18446744073709551621': not a whole number from 3 to 7"},
    });
}

// Options are still read after an operand, until a double dash makes every later word an operand,
// a second double dash among them. One operand is kept, and a further one is an error told after
// the options have been read: with one two --zz it is --zz that is reported.
TEST_F(OptionParser, OperandsAndTheDoubleDash)
{
    expect({
        {"options after the operand",
            {"file", "-a"},
            OPTIONS_RUN,
            {.quiet = true, .file = "file"},
            ""},
        {"a lone dash is an operand", {"-", "-a"}, OPTIONS_RUN, {.quiet = true, .file = "-"}, ""},
        {"a double dash ends the options", {"--", "-a"}, OPTIONS_RUN, {.file = "-a"}, ""},
        {"a second double dash is an operand",
            {"-a", "--", "--"},
            OPTIONS_RUN,
            {.quiet = true, .file = "--"},
            ""},
        {"an operand past the first", {"one", "two"}, OPTIONS_MISUSED, {}, "extra operand 'two'"},
        {"an operand past the first, past a double dash",
            {"--", "one", "-a"},
            OPTIONS_MISUSED,
            {},
            "extra operand '-a'"},
        {"a wrong option told before an operand too many",
            {"one", "two", "--zz"},
            OPTIONS_MISUSED,
            {},
            "unrecognized option '--zz'"},
    });
}

// Reading stops at the help row, so the wrong --zz after it goes unnoticed, while a wrong option
// before it is reported first. Conflicts wait until the reading is over, so --wide -a -h ends in
// help although --wide and -a exclude each other.
TEST_F(OptionParser, ARowThatDoesSomething)
{
    expect({
        {"a row that does something stops the reading where it stands",
            {"-a", "--help", "--zz"},
            OPTIONS_DONE,
            {},
            "",
            &ROWS[HELP]},
        {"a row that does something is not reached past a wrong option",
            {"--zz", "--help"},
            OPTIONS_MISUSED,
            {},
            "unrecognized option '--zz'"},
        {"a row that does something, by its letter in a cluster",
            {"-ah"},
            OPTIONS_DONE,
            {},
            "",
            &ROWS[HELP]},
        {"a row that does something, cut", {"--he"}, OPTIONS_DONE, {}, "", &ROWS[HELP]},
        {"a row that does something, cut to what begins another row's name",
            {"--h"},
            OPTIONS_MISUSED,
            {},
            "option '--h' is ambiguous; possibilities: '--html' '--help'"},
        {"a row that does something, before a conflict",
            {"--wide", "-a", "-h"},
            OPTIONS_DONE,
            {},
            "",
            &ROWS[HELP]},
    });
}

// Wrong options are told first, then conflicts, then an operand too many, one line in all. A
// conflict's line lists every option its row excludes, not just the one given, and uses long names
// even for options typed as letters: --wide -t names --ab, --abc and --trace. The last case holds
// because neither WIDE nor HTML lists the other.
TEST_F(OptionParser, ConflictsToldByTheOptionsNames)
{
    expect({
        {"a conflict with one of three",
            {"--wide", "-t"},
            OPTIONS_MISUSED,
            {},
            "--wide draws it wide: not with --ab, --abc or --trace"},
        {"a conflict with one of one",
            {"-a", "--html"},
            OPTIONS_MISUSED,
            {},
            "--html goes alone: not with --ab"},
        {"a conflict with one of two",
            {"--html", "-t"},
            OPTIONS_MISUSED,
            {},
            "--trace traces alone: not with --abc or --html"},
        {"two conflicts at once, the first in the table's order told",
            {"-t", "--html", "-a", "--wide"},
            OPTIONS_MISUSED,
            {},
            "--wide draws it wide: not with --ab, --abc or --trace"},
        {"a conflict told once every option is read",
            {"--wide", "-a", "--zz"},
            OPTIONS_MISUSED,
            {},
            "unrecognized option '--zz'"},
        {"a conflict told before an operand too many",
            {"one", "two", "--html", "-a"},
            OPTIONS_MISUSED,
            {},
            "--html goes alone: not with --ab"},
        {"no conflict, with the options it goes with",
            {"--wide", "--html", "-w3"},
            OPTIONS_RUN,
            {.wide = true, .html = true, .width = 3},
            ""},
    });
}

}  // namespace
