// One item of input: a run of bytes between white space.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text_shown.h"

enum ItemKind {
    ITEM_NUMBER,        // an optional sign and decimal digits, in range: value holds it
    ITEM_NOT_A_NUMBER,  // anything else
    ITEM_OUT_OF_RANGE,  // a sign and digits beyond the signed 32-bit range
    ITEM_END,           // the input ended before another item began
};

struct Item {
    ItemKind kind;
    std::int32_t value;    // meaningful for ITEM_NUMBER only
    std::int64_t ordinal;  // 1 for the first item of the input, 2 for the next, ...
    std::int64_t line;     // the line the item is on, 1 for the first
    // The item's first min(size, ITEM_TEXT_MAX) bytes, to name it by. They
    // stay as they are until the input is read again past this item's block
    // (read_item, or in_refill), which is as long as the item is answered.
    const unsigned char* text;
    std::size_t size;  // the item's whole length
};

// item_kept(item) returns the bytes of item kept to name it by: its first
// ITEM_TEXT_MAX, or all of it when it is no longer.
inline std::string_view item_kept(const Item& item)
{
    return {reinterpret_cast<const char*>(item.text),
        item.size < ITEM_TEXT_MAX ? item.size : ITEM_TEXT_MAX};
}

// How far the items of one input have been read: what tells an item's
// place, and the first bytes of the item read_item read last, which may
// have gone from the input's buffer by the time it is answered.
struct ItemReader {
    std::int64_t items;  // items begun so far
    std::int64_t lines;  // line breaks passed so far
    unsigned char text[ITEM_TEXT_MAX];
};

// item_reader_make() returns a reader at the start of the input.
inline ItemReader item_reader_make()
{
    return {0, 0, {}};
}

// read_item(reader) skips white space (blank, tab, line feed, carriage
// return, vertical tab, form feed) and reads the item that follows, always
// to its end, however long it is. An item is a number when it is an
// optional '+' or '-' followed by one or more decimal digits; leading zeros
// are allowed.
Item read_item(ItemReader& reader);

// read_whole_item(reader, item) takes the next item into item, as read_item
// would, if the input already holds all of it, white space after it
// included, and returns true. Otherwise it takes nothing but the white space
// before the item, returns false and never waits: the item is for read_item.
bool read_whole_item(ItemReader& reader, Item& item);
