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

int skip_space(ItemReader& reader)
{
    int c = in_byte();
    while (is_space(c)) {
        reader.lines += c == '\n';
        c = in_byte();
    }
    return c;
}

// The place of the item that begins now, in the input as read so far.
Item item_begun(ItemReader& reader, const unsigned char* text)
{
    return {ITEM_END, 0, ++reader.items, reader.lines + 1, text, 0};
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

// Sets item's kind and value from what the scan of it has shown.
void scan_result(const ItemScan& scan, Item& item)
{
    if (scan.junk || !scan.digits) {
        item.kind = ITEM_NOT_A_NUMBER;
    } else if (scan.magnitude > MAGNITUDE_LIMIT - (scan.negative ? 0 : 1)) {
        item.kind = ITEM_OUT_OF_RANGE;
    } else {
        auto low = static_cast<std::uint32_t>(scan.magnitude);
        item.kind = ITEM_NUMBER;
        item.value = static_cast<std::int32_t>(scan.negative ? 0u - low : low);
    }
}

}  // namespace

Item read_item(ItemReader& reader)
{
    int c = skip_space(reader);
    if (c < 0)
        return {ITEM_END, 0, reader.items, reader.lines + 1, reader.text, 0};
    // The item may go on past the block in hand, so its bytes are kept apart.
    Item item = item_begun(reader, reader.text);
    ItemScan scan;
    bool sign = scan_start(scan, c);
    for (;;) {
        if (item.size < ITEM_TEXT_MAX)
            reader.text[item.size] = static_cast<unsigned char>(c);
        ++item.size;
        if (!sign)
            scan_byte(scan, c);
        sign = false;
        c = in_byte();
        if (c < 0 || is_space(c))
            break;
    }
    // A line break ending the item is white space before the next one.
    if (c == '\n')
        ++reader.lines;
    scan_result(scan, item);
    return item;
}

bool read_whole_item(ItemReader& reader, Item& item)
{
    ConsoleIn& in = console_in;
    const unsigned char* const end = in.buffer + in.filled;
    const unsigned char* p = in.buffer + in.next;
    for (; p < end && is_space(*p); ++p)
        reader.lines += *p == '\n';
    // White space before an item is skipped either way.
    in.next = static_cast<std::size_t>(p - in.buffer);
    const unsigned char* after = p;
    while (after < end && !is_space(*after))
        ++after;
    if (after == end)
        return false;  // the item may go on in input that has not been read

    item = item_begun(reader, p);
    item.size = static_cast<std::size_t>(after - p);
    ItemScan scan;
    if (scan_start(scan, *p))
        ++p;
    for (; p < after; ++p)
        scan_byte(scan, *p);
    in.next = static_cast<std::size_t>(after - in.buffer);
    scan_result(scan, item);
    return true;
}
