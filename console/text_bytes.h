// Bytes from outside read as UTF-8, and the escape the program writes for a
// byte that must not reach a terminal or a page as it stands.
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

// utf8_wanted(first) returns how many bytes a character that starts with
// first takes in UTF-8, 1 to 4; 0 for a byte that starts none (a
// continuation byte, or one of C0, C1 and F5 to FF, which only overlong
// forms or what lies past U+10FFFF would start).
inline std::size_t utf8_wanted(unsigned char first)
{
    return first < 0x80                  ? 1
        : first >= 0xc2 && first <= 0xdf ? 2
        : first >= 0xe0 && first <= 0xef ? 3
        : first >= 0xf0 && first <= 0xf4 ? 4
                                         : 0;
}

// utf8_second_fits(first, second) tells whether second may follow first, a
// byte that starts a character of 2 to 4 bytes: a continuation byte, in the
// range that rules out the overlong forms, the surrogates and what lies past
// U+10FFFF.
inline bool utf8_second_fits(unsigned char first, unsigned char second)
{
    return (second & 0xc0) == 0x80 && !(first == 0xe0 && second < 0xa0)
        && !(first == 0xed && second > 0x9f) && !(first == 0xf0 && second < 0x90)
        && !(first == 0xf4 && second > 0x8f);
}

// utf8_fits(text, size) tells whether the size bytes at text, no more than
// their first byte wants, are how a character begins in UTF-8 (all of it
// when size is what it wants).
inline bool utf8_fits(const unsigned char* text, std::size_t size)
{
    if (size > 1 && !utf8_second_fits(text[0], text[1]))
        return false;
    for (std::size_t i = 2; i < size; ++i) {
        if ((text[i] & 0xc0) != 0x80)
            return false;
    }
    return size <= utf8_wanted(text[0]);
}

// utf8_length(text, size) returns how many of the size bytes at text form
// the character they start with in UTF-8, 1 to 4, when they form one in its
// shortest form and it is no surrogate and at most U+10FFFF; 0 when not.
inline std::size_t utf8_length(const unsigned char* text, std::size_t size)
{
    const std::size_t wanted = utf8_wanted(text[0]);
    return wanted > 0 && wanted <= size && utf8_fits(text, wanted) ? wanted : 0;
}

// utf8_begun(text, size) returns how many of the last bytes of the size at
// text begin a character that they are too few to finish, 1 to 3; 0 when
// the bytes end no such beginning.
inline std::size_t utf8_begun(const unsigned char* text, std::size_t size)
{
    for (std::size_t back = 1; back < 4 && back <= size; ++back) {
        const unsigned char* start = text + size - back;
        if ((start[0] & 0xc0) != 0x80)
            return utf8_wanted(start[0]) > back && utf8_fits(start, back) ? back : 0;
    }
    return 0;
}
