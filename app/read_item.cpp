#include "read_item.h"

#include <algorithm>

#include "console_in.h"

namespace {

// The largest magnitude a signed 32-bit integer can have: that of -2^31.
constexpr std::uint64_t MAGNITUDE_LIMIT = 2147483648u;

bool is_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}

int skip_space()
{
    int c = in_byte();
    while (is_space(c))
        c = in_byte();
    return c;
}

}  // namespace

Item read_item()
{
    int c = skip_space();
    if (c < 0)
        return {ITEM_END, 0};

    bool negative = c == '-';
    if (c == '-' || c == '+')
        c = in_byte();

    // The magnitude saturates just past the limit, so an item of any length
    // is read in constant space and still known to be too large.
    std::uint64_t magnitude = 0;
    bool digits = false;
    bool junk = false;
    for (; c >= 0 && !is_space(c); c = in_byte()) {
        if (!is_digit(c)) {
            junk = true;
            continue;
        }
        digits = true;
        magnitude
            = std::min(magnitude * 10 + static_cast<std::uint64_t>(c - '0'), MAGNITUDE_LIMIT + 1);
    }

    if (junk || !digits)
        return {ITEM_NOT_A_NUMBER, 0};
    if (magnitude > MAGNITUDE_LIMIT - (negative ? 0 : 1))
        return {ITEM_OUT_OF_RANGE, 0};
    auto low = static_cast<std::uint32_t>(magnitude);
    std::int32_t value = static_cast<std::int32_t>(negative ? 0u - low : low);
    return {ITEM_NUMBER, value};
}
