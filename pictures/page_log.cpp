/*
 * Records items in one block taken up front, so adding needs no further memory, and a log without
 * room or already full ignores what it is given.
 */
#include "page_log.h"

#include <algorithm>
#include <cstring>
#include <new>

PageLog page_log_make(MemoryRation& ration)
{
    void* room
        = memory_block_rationed(ration, sizeof(PageItem) * PAGE_ITEMS_MAX, alignof(PageItem));
    return {room ? new (room) PageItem[PAGE_ITEMS_MAX] : nullptr, 0, false};
}

void page_log_release(PageLog& log)
{
    memory_block_free(log.items);
    // With items null, a later page_log_add does nothing; count keeps its value.
    log.items = nullptr;
}

void page_log_add(
    PageLog& log, PageItemKind kind, std::int32_t value, std::string_view text, bool cut)
{
    if (!log.items)
        return;
    if (log.count == PAGE_ITEMS_MAX) {
        log.overflowed = true;
        return;
    }
    PageItem& item = log.items[log.count++];
    item.kind = kind;
    item.value = value;
    const std::size_t kept = std::min(text.size(), ITEM_TEXT_MAX);
    // A number's text is empty, and may be no more than a null pointer.
    if (kept > 0)
        std::memcpy(item.text, text.data(), kept);
    item.text_size = static_cast<std::uint8_t>(kept);
    // Set when the caller had already cut the text or when the copy above shortened it.
    item.cut = cut || kept < text.size();
}
