// How the tree grew, item by item, kept for the page that plays it back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The most items a page plays: numbers placed, repeats and refused items
// alike. A page of that many loads in a browser within a few seconds.
inline constexpr std::size_t PAGE_ITEMS_MAX = 10000;

// The most bytes of a refused item's shown text a page keeps.
inline constexpr std::size_t PAGE_SHOWN_MAX = 48;

enum PageItemKind : std::uint8_t {
    PAGE_PLACED = 0,        // a number hung in the tree
    PAGE_REPEAT = 1,        // a number the tree held already
    PAGE_NOT_A_NUMBER = 2,  // refused
    PAGE_OUT_OF_RANGE = 3,  // refused
};

struct PageItem {
    PageItemKind kind;
    std::uint8_t shown_size;
    std::int32_t value;          // for a number
    char shown[PAGE_SHOWN_MAX];  // for a refused item, as the dialogue shows it
};

// The items in the order they came. A log whose items are null has no room,
// since the heap refused it; one that overflowed was given more than
// PAGE_ITEMS_MAX items and keeps only the first.
struct PageLog {
    PageItem* items;
    std::size_t count;
    bool overflowed;
};

// page_log_make() returns an empty log with room for PAGE_ITEMS_MAX items,
// or one with no room (items null) when the heap refuses it.
// page_log_release(log) gives the room back.
PageLog page_log_make();
void page_log_release(PageLog& log);

// page_log_add(log, kind, value, shown) keeps one more item: its kind, the
// number for a number, the shown text for a refused item (cut to
// PAGE_SHOWN_MAX bytes, the last three then "...").
void page_log_add(PageLog& log, PageItemKind kind, std::int32_t value, std::string_view shown);
