#include "decimal.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

// What decimal_put writes for value, each byte of its room set before so
// that a write before at, or past the room, shows; the reference is the
// standard library's own conversion.
template <typename Integer> void expect_as_the_library_writes(Integer value)
{
    constexpr char UNTOUCHED = '#';
    char room[1 + DECIMAL_MAX + 1];
    std::memset(room, UNTOUCHED, sizeof room);
    char* const at = room + 1;
    char* const end = decimal_put(at, value);
    char expected[DECIMAL_MAX];
    const std::to_chars_result done = std::to_chars(expected, expected + DECIMAL_MAX, value);
    ASSERT_EQ(done.ec, std::errc()) << +value;
    EXPECT_EQ(std::string(at, end), std::string(expected, done.ptr)) << +value;
    EXPECT_EQ(decimal_width(value), done.ptr - expected) << +value;
    EXPECT_EQ(room[0], UNTOUCHED) << +value;
    EXPECT_EQ(room[sizeof room - 1], UNTOUCHED) << +value;
}

// Each count of digits at its least and its most, either sign, for Integer.
template <typename Integer> void expect_every_width()
{
    using Limits = std::numeric_limits<Integer>;
    expect_as_the_library_writes<Integer>(0);
    expect_as_the_library_writes(Limits::min());
    expect_as_the_library_writes(Limits::max());
    for (Integer power = 1;; power = static_cast<Integer>(power * 10)) {
        for (Integer value :
            {power, static_cast<Integer>(power - 1), static_cast<Integer>(power + 1)}) {
            expect_as_the_library_writes(value);
            if constexpr (Limits::is_signed)
                expect_as_the_library_writes(static_cast<Integer>(-value));
        }
        if (power > Limits::max() / 10)
            break;
    }
}

TEST(DecimalPut, EveryWidthAtItsLeastAndMostOfEitherSign)
{
    expect_every_width<std::int32_t>();
    expect_every_width<std::uint32_t>();
    expect_every_width<std::int64_t>();
    expect_every_width<std::uint64_t>();
    expect_every_width<std::int16_t>();
}

TEST(DecimalPut, AnyValueAsTheLibraryWritesIt)
{
    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = random();
        expect_as_the_library_writes(static_cast<std::int32_t>(bits));
        expect_as_the_library_writes(static_cast<std::int64_t>(bits));
        expect_as_the_library_writes(bits >> (bits % 64));
    }
}

}  // namespace
