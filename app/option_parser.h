// The command line read by the rows of an options' table: the program's own
// parser, with getopt_long's rules and words on every platform.
#pragma once

#include "option_row.h"
#include "options.h"

// What the parser came to, and for OPTIONS_DONE the row that asked for
// something to be printed, whose kind says what.
struct OptionsRead {
    OptionsVerdict verdict;
    const OptionRow* done;
};

// options_read(table, argc, argv, options) reads argv[1] to argv[argc - 1]
// into options by table's rows. Options and operands may come in any order
// (the environment changes nothing, POSIXLY_CORRECT included), and "--" ends
// the options; "-" is an operand. A long option may be cut to any part of a
// row's name that no other row's name begins with, and a name given whole
// is its row's even when it begins another's. An option's argument is the
// rest of its word ("-w40", "--width=40") or else the next word, whatever it
// is ("-w 40", "--width 40"); short options go together in one word ("-qd").
// A flag's row sets its flag, a number's row its number when the argument is
// a whole number in the row's range, and the first operand is options.file.
//
// Reading stops at the first row that does something (help, version):
// OPTIONS_DONE and that row, nothing after it read. Otherwise a wrong command
// line is told in one line on standard error, and gives OPTIONS_MISUSED: the
// first wrong option where it stands (one no row names, a long one that
// begins the names of several rows, told with all of them, an argument
// missing or given to an option that takes none, a number that is not one
// or out of its range); else, once every option is read, the first conflict
// of the table that the options set, in the table's order, told by the
// options' names; else an operand past the first. Nothing is printed on
// standard output.
OptionsRead options_read(const OptionTable& table, int argc, char** argv, Options& options);
