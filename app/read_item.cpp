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

// What an item has shown so far, byte by byte after its sign. The magnitude
// saturates just past the limit, so an item of any length is read in constant
// space and still known to be too large.
struct ItemScan {
    bool negative;
    bool digits;
    bool junk;
    std::uint64_t magnitude;
};

// Starts the scan of an item at its first byte c; returns whether c was a
// sign, which belongs to no digit.
bool scan_start(ItemScan& scan, int c)
{
    scan = {c == '-', false, false, 0};
    return c == '-' || c == '+';
}

void scan_byte(ItemScan& scan, int c)
{
    if (!is_digit(c)) {
        scan.junk = true;
        return;
    }
    scan.digits = true;
    scan.magnitude
        = std::min(scan.magnitude * 10 + static_cast<std::uint64_t>(c - '0'), MAGNITUDE_LIMIT + 1);
}

Item scan_result(const ItemScan& scan)
{
    if (scan.junk || !scan.digits)
        return {ITEM_NOT_A_NUMBER, 0};
    if (scan.magnitude > MAGNITUDE_LIMIT - (scan.negative ? 0 : 1))
        return {ITEM_OUT_OF_RANGE, 0};
    auto low = static_cast<std::uint32_t>(scan.magnitude);
    return {ITEM_NUMBER, static_cast<std::int32_t>(scan.negative ? 0u - low : low)};
}

}  // namespace

Item read_item()
{
    int c = skip_space();
    if (c < 0)
        return {ITEM_END, 0};
    ItemScan scan;
    if (scan_start(scan, c))
        c = in_byte();
    for (; c >= 0 && !is_space(c); c = in_byte())
        scan_byte(scan, c);
    return scan_result(scan);
}

bool read_whole_item(Item& item)
{
    ConsoleIn& in = console_in;
    const unsigned char* const end = in.buffer + in.filled;
    const unsigned char* p = in.buffer + in.next;
    while (p < end && is_space(*p))
        ++p;
    // White space before an item is skipped either way.
    in.next = static_cast<std::size_t>(p - in.buffer);
    const unsigned char* after = p;
    while (after < end && !is_space(*after))
        ++after;
    if (after == end)
        return false;  // the item may go on in input that has not been read

    ItemScan scan;
    if (scan_start(scan, *p))
        ++p;
    for (; p < after; ++p)
        scan_byte(scan, *p);
    in.next = static_cast<std::size_t>(after - in.buffer);
    item = scan_result(scan);
    return true;
}
