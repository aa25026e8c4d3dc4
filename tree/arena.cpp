#include "arena.h"

#include <cassert>
#include <cstdint>

#include "platform.h"

// Each block starts with a link to the block before it, so that all of them
// can be found again to be given back.
struct ArenaBlock {
    ArenaBlock* before;
};

namespace {

// The largest alignment a take may ask for; the block in hand starts at it.
constexpr std::size_t ARENA_ALIGN = alignof(std::max_align_t);

constexpr std::size_t round_up(std::size_t bytes, std::size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

constexpr std::size_t BLOCK_HEAD_BYTES = round_up(sizeof(ArenaBlock), ARENA_ALIGN);

// A large tree is read all over, by descents and by the walk, and with small
// pages nearly every such read would miss the address cache as well as the
// data caches: so a block of a huge page or more starts on a huge page
// boundary and asks the system for huge pages. A system that has none, or a
// platform that cannot ask, keeps small pages; nothing else changes.
void* block_from_heap(MemoryRation& ration, std::size_t bytes, bool huge_pages)
{
    const std::size_t huge_page = huge_pages ? platform_huge_page_bytes() : 0;
    if (huge_page && bytes >= huge_page) {
        void* block = memory_block_rationed(ration, bytes, huge_page);
        if (block)
            platform_huge_pages(block, bytes);
        return block;
    }
    return memory_block_rationed(ration, bytes, ARENA_ALIGN);
}

}  // namespace

bool arena_reserve(Arena& arena, MemoryRation& ration, std::size_t bytes)
{
    // Room for the bytes wherever the alignment of the take puts them.
    const std::size_t room = bytes + ARENA_ALIGN - 1;
    if (arena.next && static_cast<std::size_t>(arena.end - arena.next) >= room)
        return true;
    // Near the limit a block of the planned size may be refused where a
    // smaller one is not: each is worth trying before the heap counts as
    // exhausted.
    const std::size_t least = BLOCK_HEAD_BYTES + room;
    std::size_t size = arena.block_bytes < least ? least : arena.block_bytes;
    void* block;
    while (!(block = block_from_heap(ration, size, arena.huge_pages))) {
        if (size == least)
            return false;
        size = size / 2 < least ? least : size / 2;
    }
    auto* head = static_cast<ArenaBlock*>(block);
    head->before = arena.blocks;
    arena.blocks = head;
    arena.next = static_cast<char*>(block) + BLOCK_HEAD_BYTES;
    arena.end = static_cast<char*>(block) + size;
    arena.block_bytes = size + size / 2;
    return true;
}

void* arena_take(Arena& arena, MemoryRation& ration, std::size_t bytes, std::size_t alignment)
{
    assert(alignment <= ARENA_ALIGN && (alignment & (alignment - 1)) == 0);
    if (!arena_reserve(arena, ration, bytes))
        return nullptr;
    auto at = reinterpret_cast<std::uintptr_t>(arena.next);
    char* place = arena.next + (round_up(at, alignment) - at);
    arena.next = place + bytes;
    return place;
}

void arena_release(Arena& arena)
{
    for (ArenaBlock* block = arena.blocks; block;) {
        ArenaBlock* before = block->before;
        memory_block_free(block);
        block = before;
    }
    arena = arena_make(arena.first_block_bytes, arena.huge_pages);
}
