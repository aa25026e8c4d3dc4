// Bytes from outside as text that is safe to show: what the program writes
// for a byte that must not reach a terminal or a page as it stands.
#pragma once

#include <cstddef>
#include <cstdint>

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

// utf8_length(text, size) returns how many of the size bytes at text form
// the character they start with in UTF-8, 1 to 4, when they form one in its
// shortest form and it is no surrogate and at most U+10FFFF; 0 when not.
inline std::size_t utf8_length(const unsigned char* text, std::size_t size)
{
    const unsigned char first = text[0];
    if (first < 0x80)
        return 1;
    const std::size_t length = first >= 0xc2 && first <= 0xdf ? 2
        : first >= 0xe0 && first <= 0xef                      ? 3
        : first >= 0xf0 && first <= 0xf4                      ? 4
                                                              : 0;
    if (length == 0 || length > size)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((text[i] & 0xc0) != 0x80)
            return 0;
    }
    // The second byte's range rules out the overlong forms, the surrogates
    // and what lies past U+10FFFF.
    const unsigned char second = text[1];
    if ((first == 0xe0 && second < 0xa0) || (first == 0xed && second > 0x9f)
        || (first == 0xf0 && second < 0x90) || (first == 0xf4 && second > 0x8f))
        return 0;
    return length;
}

// is_control(text, length) tells whether the character of length bytes at
// text is a control character, C0, DEL or C1, which could move a terminal.
inline bool is_control(const unsigned char* text, std::size_t length)
{
    return (length == 1 && (text[0] < 0x20 || text[0] == 0x7f))
        || (length == 2 && text[0] == 0xc2 && text[1] < 0xa0);
}
