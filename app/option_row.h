// A row of the options' table: one option of the command line as the parser
// and --help know it, and one conflict between options. The rows themselves,
// OPTION_ROWS and OPTION_CONFLICTS, the limits their words show,
// OPTION_LIMITS, and the help's usage line, OPTION_USAGE, are made by the
// build from app/options.cmake into option_table.h, with the man page's
// SYNOPSIS and OPTIONS beside them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "options.h"

// What an option does when it is given.
enum OptionKind {
    OPTION_FLAG,     // sets its flag
    OPTION_NUMBER,   // sets its number, read from its argument
    OPTION_HELP,     // prints the help and ends the run
    OPTION_VERSION,  // prints the version and ends the run
};

struct OptionRow {
    std::span<const std::string_view> names;  // the long names, after "--"; the first is shown
    char letter;                              // the short name, after "-"; 0 for none
    std::string_view argument;                // the argument's name in the help; empty for none
    OptionKind kind;
    bool Options::*flag;   // what an OPTION_FLAG sets
    int Options::*number;  // what an OPTION_NUMBER sets, to least to most
    int least;
    int most;
    std::string_view help;     // one line of words, a limit as @NAME@, filled into the help's lines
    std::string_view example;  // a command line shown as it stands under them; empty for none
};

// An option that goes without some others: given with any of them, the
// command line is wrong, and told so by the options' names, as "--alone
// words: not with --a, --b or --c". Each option is its place in the rows,
// and each an OPTION_FLAG.
struct OptionConflict {
    std::size_t alone;
    std::string_view words;  // what the option does, that the others may not go with
    std::span<const std::size_t> not_with;
};

// The rows a parser reads a command line by, and the conflicts it holds
// them to, in the order it tells them.
struct OptionTable {
    std::span<const OptionRow> rows;
    std::span<const OptionConflict> conflicts;
};

// A named constant that the words of the help show as @NAME@.
struct OptionLimit {
    std::string_view name;
    std::int64_t value;
};
