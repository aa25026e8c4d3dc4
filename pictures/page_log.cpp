#include "page_log.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "memory.h"

PageLog page_log_make()
{
    void* room = memory_block(sizeof(PageItem) * PAGE_ITEMS_MAX, alignof(PageItem));
    return {room ? new (room) PageItem[PAGE_ITEMS_MAX] : nullptr, 0, false};
}

void page_log_release(PageLog& log)
{
    memory_block_free(log.items);
    log.items = nullptr;
}

void page_log_add(PageLog& log, PageItemKind kind, std::int32_t value, std::string_view shown)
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
    const std::size_t kept = std::min(shown.size(), PAGE_SHOWN_MAX);
    // A number's shown text is empty, and may be no more than a null pointer.
    if (kept > 0)
        std::memcpy(item.shown, shown.data(), kept);
    if (kept < shown.size())
        std::memcpy(item.shown + PAGE_SHOWN_MAX - 3, "...", 3);
    item.shown_size = static_cast<std::uint8_t>(kept);
}
