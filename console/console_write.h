// Writing bytes out to a file descriptor, for standard output and standard
// error alike: what both streams share, so that neither calls the other.
#pragma once

#include <cstddef>

// console_write_all(fd, data, n) writes all n bytes at data to fd, waiting
// when fd was handed to the program in non-blocking mode. Returns 0, or the
// errno of the failure.
int console_write_all(int fd, const char* data, std::size_t n);
