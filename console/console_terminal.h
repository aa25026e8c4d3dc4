// The terminal the program writes to, as far as its pictures care.
#pragma once

// terminal_columns(fd) returns the width in columns of the terminal fd is,
// or 0 when fd is no terminal or does not tell its width.
int terminal_columns(int fd);
