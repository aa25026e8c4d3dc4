// Bytes from outside as text that is safe to show: what the program writes
// for a byte that must not reach a terminal or a page as it stands.
#pragma once

#include <cstddef>

inline constexpr char HEX_DIGITS[] = "0123456789abcdef";

// The characters hex_escape writes.
inline constexpr std::size_t HEX_ESCAPE_SIZE = 4;

// hex_escape(at, byte) writes byte as "\xHH", two lower-case hex digits, at
// at; returns the end.
inline char* hex_escape(char* at, unsigned char byte)
{
    *at++ = '\\';
    *at++ = 'x';
    *at++ = HEX_DIGITS[byte >> 4];
    *at++ = HEX_DIGITS[byte & 15];
    return at;
}
