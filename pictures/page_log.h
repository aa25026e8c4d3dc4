// How the tree grew, item by item, kept for the page that plays it back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "memory.h"
#include "text_shown.h"

// The most items a page plays: numbers placed, repeats and refused items
// alike. A page of that many loads in a browser within a second.
inline constexpr std::size_t PAGE_ITEMS_MAX = 10000;

enum PageItemKind : std::uint8_t {
    PAGE_PLACED = 0,        // a number hung in the tree
    PAGE_REPEAT = 1,        // a number the tree held already
    PAGE_NOT_A_NUMBER = 2,  // refused
    PAGE_OUT_OF_RANGE = 3,  // refused
};

// The names the page's data gives the kinds, by their numbers.
inline constexpr std::string_view PAGE_ITEM_NAMES[]
    = {"PLACED", "REPEAT", "NOT_A_NUMBER", "OUT_OF_RANGE"};

struct PageItem {
    PageItemKind kind;
    bool cut;  // the item went on past text
    std::uint8_t text_size;
    std::int32_t value;        // for a number
    char text[ITEM_TEXT_MAX];  // for a refused item: its first bytes as typed
};

// The items in the order they came. A log whose items are null has no room,
// since the heap refused it; one that overflowed was given more than
// PAGE_ITEMS_MAX items and keeps only the first.
struct PageLog {
    PageItem* items;
    std::size_t count;
    bool overflowed;
};

// page_log_make(ration) returns an empty log with room for PAGE_ITEMS_MAX
// items, taken within ration, or one with no room (items null) when the heap
// refuses it. page_log_release(log) gives the room back.
PageLog page_log_make(MemoryRation& ration);
void page_log_release(PageLog& log);

// page_log_add(log, kind, value, text, cut) keeps one more item: its kind,
// the number for a number, and for a refused item its first bytes as typed
// (at most ITEM_TEXT_MAX kept) and whether it went on past them.
void page_log_add(
    PageLog& log, PageItemKind kind, std::int32_t value, std::string_view text, bool cut);
