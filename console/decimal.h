// Whole numbers as decimal text: the one routine every part of the program
// writes them with, and how many columns they take.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>

// The most characters a number of up to 64 bits takes, a minus sign
// included: "-9223372036854775808".
inline constexpr int DECIMAL_MAX = 20;

// Each number from 00 to 99 as its two digits, in order.
inline constexpr char DECIMAL_PAIRS[] = "00010203040506070809101112131415161718192021222324"
                                        "25262728293031323334353637383940414243444546474849"
                                        "50515253545556575859606162636465666768697071727374"
                                        "75767778798081828384858687888990919293949596979899";

// decimal_put(at, value) writes value's digits at at, a minus sign before a
// negative one, and returns the end; at has room for DECIMAL_MAX characters,
// and what stands after the end within that room is written over. A
// template, so that a 32-bit value is converted as one.
//
// The trace, the graph and the page are mostly numbers, so this is their
// inner loop: the digits go two at a time from the last into a scratch, and
// DECIMAL_MAX characters from the first digit on are copied out whole, a
// copy of a size known when compiled, where the count of digits, known only
// at the end, would cost a call. The scratch past the digits is never set:
// it lands past the end, in the room the caller gave, where nothing reads.
template <std::integral Integer> char* decimal_put(char* at, Integer value)
{
    static_assert(sizeof(Integer) <= sizeof(std::int64_t));
    using Magnitude = std::
        conditional_t<sizeof(Integer) <= sizeof(std::uint32_t), std::uint32_t, std::uint64_t>;
    auto magnitude = static_cast<Magnitude>(value);
    bool negative = false;
    if constexpr (std::is_signed_v<Integer>) {
        negative = value < 0;
        if (negative)
            magnitude = Magnitude(0) - magnitude;
    }
    char scratch[2 * DECIMAL_MAX];
    char* const end = scratch + DECIMAL_MAX;
    char* first = end;
    while (magnitude >= 100) {
        first -= 2;
        std::memcpy(first, DECIMAL_PAIRS + magnitude % 100 * 2, 2);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        first -= 2;
        std::memcpy(first, DECIMAL_PAIRS + magnitude * 2, 2);
    } else {
        *--first = static_cast<char>('0' + magnitude);
    }
    if (negative)
        *--first = '-';
    std::memcpy(at, first, DECIMAL_MAX);
    return at + (end - first);
}

// decimal_width(value) returns the characters decimal_put writes for value.
template <std::integral Integer> int decimal_width(Integer value)
{
    char digits[DECIMAL_MAX];
    return static_cast<int>(decimal_put(digits, value) - digits);
}
