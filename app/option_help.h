// What --help prints: the program's usage, its options and how it exits.
#pragma once

// help_out() prints the help on standard output: the usage line and the
// options' lines made from the options' table, each option's names and then
// its words, filled into lines of at most 80 columns with each limit the
// words show as the constant's value, and the example and the exit status
// around them.
void help_out();
