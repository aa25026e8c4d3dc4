#include "options.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "console_err.h"
#include "console_out.h"
#include "tree_draw.h"

namespace {

// The help, in parts about the least and the most width a picture takes.
constexpr std::string_view TEXT_HELP
    = "Usage: bst-postorder [OPTION]... [FILE]\n"
      "Read whole numbers into a binary search tree and print its values in post-order.\n"
      "\n"
      "The numbers come from FILE, or from standard input when FILE is - or absent.\n"
      "Each is asked for with a prompt; 0 or the end of the input ends them, and a\n"
      "number already in the tree is refused.\n"
      "\n"
      "  -q, --quiet, --silent  print the values alone, on one line: no prompts and\n"
      "                         no messages on standard output; an item that is not\n"
      "                         a number is told on standard error\n"
      "  -d, --draw             after the values, draw the tree: top down when it\n"
      "                         fits the width, otherwise sideways, one node a line\n"
      "  -w, --width=N          draw within N columns, ";
constexpr std::string_view TEXT_HELP_WIDTH_TO = " to ";
constexpr std::string_view TEXT_HELP_REST
    = " (the terminal's\n"
      "                         width, or 80)\n"
      "  -t, --trace            before the values, show the walk step by step: what\n"
      "                         each step did and the path from the root after it\n"
      "      --dot              print the tree as a Graphviz graph instead of the\n"
      "                         values, and nothing else on standard output:\n"
      "                           bst-postorder --dot numbers.txt | dot -Tsvg > tree.svg\n"
      "      --html             write one HTML page instead of the values, and\n"
      "                         nothing else on standard output: it plays the tree\n"
      "                         growing and the walk step by step, with its stack:\n"
      "                           bst-postorder --html numbers.txt > walk.html\n"
      "  -h, --help             print this help and exit\n"
      "  -V, --version          print the version and exit\n"
      "\n"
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
      "\n"
      "Exit status: 0 if all went well; 1 if memory ran out, the input or the\n"
      "output failed, or --html was given more numbers than a page takes; 2 if\n"
      "the command line was wrong, FILE cannot be opened, or --draw is to fit a\n"
      "terminal narrower than 30 columns.\n";

constexpr std::string_view TEXT_VERSION = "bst-postorder " BST_VERSION "\n";

constexpr std::string_view TEXT_TRY_HELP = "Try 'bst-postorder --help' for more information.";

// What an option of the command line asks for.
enum OptionName {
    OPTION_QUIET,
    OPTION_DRAW,
    OPTION_WIDTH,
    OPTION_TRACE,
    OPTION_DOT,
    OPTION_HTML,
    OPTION_HELP,
    OPTION_VERSION,
};

struct OptionSpec {
    std::string_view name;  // the long name, after "--"
    char letter;            // the short one, after "-"; 0 for none
    bool takes_argument;
    OptionName asks;
};

// Every option, in the order an ambiguous abbreviation lists them.
constexpr OptionSpec OPTIONS[] = {
    {"quiet", 'q', false, OPTION_QUIET},
    {"silent", 0, false, OPTION_QUIET},
    {"draw", 'd', false, OPTION_DRAW},
    {"width", 'w', true, OPTION_WIDTH},
    {"trace", 't', false, OPTION_TRACE},
    {"dot", 0, false, OPTION_DOT},
    {"html", 0, false, OPTION_HTML},
    {"help", 'h', false, OPTION_HELP},
    {"version", 'V', false, OPTION_VERSION},
};

// What came of an option: go on, stop with what was asked printed, or stop
// with what was wrong told.
enum OptionOutcome { OPTION_GO_ON, OPTION_DONE, OPTION_WRONG };

void print_help()
{
    out_text(TEXT_HELP);
    out_number(DRAW_WIDTH_MIN);
    out_text(TEXT_HELP_WIDTH_TO);
    out_number(DRAW_WIDTH_MAX);
    out_text(TEXT_HELP_REST);
}

OptionsVerdict try_help()
{
    err_text(TEXT_TRY_HELP);
    return OPTIONS_MISUSED;
}

// The width text names, when it is a whole number of columns that a picture
// can be drawn to; otherwise 0.
int width_of(std::string_view text)
{
    int width = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || width > DRAW_WIDTH_MAX)
            return 0;
        width = width * 10 + (c - '0');
    }
    return width >= DRAW_WIDTH_MIN && width <= DRAW_WIDTH_MAX ? width : 0;
}

// Tells on standard error that name, as the user gave it, is wrong: quoted,
// after the words before it.
void tell_name(std::string_view before, std::string_view name)
{
    TextShown shown;
    err_line({before, text_shown(name, false, SHOWN_QUOTED, shown)});
}

// Does what the option asks, with its argument if it takes one.
OptionOutcome take_option(const OptionSpec& option, std::string_view argument, Options& options)
{
    switch (option.asks) {
    case OPTION_QUIET:
        options.quiet = true;
        break;
    case OPTION_DRAW:
        options.draw = true;
        break;
    case OPTION_TRACE:
        options.trace = true;
        break;
    case OPTION_DOT:
        options.dot = true;
        break;
    case OPTION_HTML:
        options.html = true;
        break;
    case OPTION_WIDTH: {
        options.width = width_of(argument);
        if (options.width)
            break;
        TextShown shown;
        char least[ERR_DECIMAL_MAX];
        char most[ERR_DECIMAL_MAX];
        err_line({"invalid width ",
            text_shown(argument, false, SHOWN_QUOTED, shown),
            ": not a whole number from ",
            err_decimal(DRAW_WIDTH_MIN, least),
            " to ",
            err_decimal(DRAW_WIDTH_MAX, most)});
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

// The option a long name stands for, as getopt_long finds it: the one of
// that name, else the only one it begins; null, having told why, when it
// begins none, or several that ask for different things.
const OptionSpec* long_option(std::string_view name, std::string_view word)
{
    const OptionSpec* found = nullptr;
    bool ambiguous = false;
    for (const OptionSpec& option : OPTIONS) {
        if (option.name == name)
            return &option;
        if (name.empty() || !option.name.starts_with(name))
            continue;
        if (found && (found->asks != option.asks || found->takes_argument != option.takes_argument))
            ambiguous = true;
        found = found ? found : &option;
    }
    if (!found) {
        tell_name("unrecognized option ", word);
        return nullptr;
    }
    if (!ambiguous)
        return found;
    // "option '--d' is ambiguous; possibilities: '--draw' '--dot'"
    TextShown shown;
    char line[sizeof shown.text + 256];
    std::size_t used = 0;
    auto add = [&](std::string_view text) {
        const std::size_t n = std::min(text.size(), sizeof line - used);
        std::memcpy(line + used, text.data(), n);
        used += n;
    };
    add("option ");
    add(text_shown(word, false, SHOWN_QUOTED, shown));
    add(" is ambiguous; possibilities:");
    for (const OptionSpec& option : OPTIONS) {
        if (option.name.starts_with(name)) {
            add(" '--");
            add(option.name);
            add("'");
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
    const OptionSpec* option = long_option(body.substr(0, equals), word);
    if (!option)
        return OPTION_WRONG;
    const std::string_view full = option->name;
    if (equals != std::string_view::npos) {
        if (!option->takes_argument) {
            err_line({"option '--", full, "' doesn't allow an argument"});
            return OPTION_WRONG;
        }
        return take_option(*option, body.substr(equals + 1), options);
    }
    if (!option->takes_argument)
        return take_option(*option, {}, options);
    if (!next) {
        err_line({"option '--", full, "' requires an argument"});
        return OPTION_WRONG;
    }
    taken = true;
    return take_option(*option, next, options);
}

// Reads the cluster of short options in word, "-qd" or "-w40", as read_long
// reads a long one.
OptionOutcome read_short(std::string_view word, const char* next, bool& taken, Options& options)
{
    for (std::size_t i = 1; i < word.size(); ++i) {
        const OptionSpec* option = nullptr;
        for (const OptionSpec& known : OPTIONS) {
            if (known.letter && known.letter == word[i])
                option = &known;
        }
        if (!option) {
            tell_name("invalid option -- ", word.substr(i, 1));
            return OPTION_WRONG;
        }
        if (!option->takes_argument) {
            const OptionOutcome outcome = take_option(*option, {}, options);
            if (outcome != OPTION_GO_ON)
                return outcome;
            continue;
        }
        // The rest of the word is the argument, or else the next word.
        if (i + 1 < word.size())
            return take_option(*option, word.substr(i + 1), options);
        if (!next) {
            tell_name("option requires an argument -- ", word.substr(i, 1));
            return OPTION_WRONG;
        }
        taken = true;
        return take_option(*option, next, options);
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
