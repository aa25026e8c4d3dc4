// Whole numbers as decimal text: the one routine every part of the program
// writes them with, and how many columns they take.
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>

// The most characters a number of up to 64 bits takes, a minus sign
// included: "-9223372036854775808".
inline constexpr int DECIMAL_MAX = 20;

// decimal_put(at, value) writes value's digits at at, a minus sign before a
// negative one, and returns the end; at has room for DECIMAL_MAX characters.
// A template, so that a 32-bit value is converted as one.
template <std::integral Integer> char* decimal_put(char* at, Integer value)
{
    static_assert(sizeof(Integer) <= sizeof(std::int64_t));
    // The room is there for every value, so the conversion cannot fail.
    return std::to_chars(at, at + DECIMAL_MAX, value).ptr;
}

// decimal_width(value) returns the characters decimal_put writes for value.
template <std::integral Integer> int decimal_width(Integer value)
{
    char digits[DECIMAL_MAX];
    return static_cast<int>(decimal_put(digits, value) - digits);
}
