// Memory cut from large blocks, in order, and given back all at once.
//
// The tree's nodes and the index's entries are never released one by one,
// so they need no bookkeeping of their own: each costs its size and no more.
// Every block comes from memory_block_rationed(), which tells of a refusal
// by returning null, so running out of memory is an answer, never an
// exception.
#pragma once

#include <cstddef>

#include "memory.h"

struct ArenaBlock;

struct Arena {
    ArenaBlock* blocks;       // the newest first; each holds a link to the one before
    char* next;               // the first free byte of the newest block
    char* end;                // the end of the newest block
    std::size_t block_bytes;  // the size the next block is asked for at
    std::size_t first_block_bytes;
    bool huge_pages;  // blocks of a huge page or more ask the kernel for huge pages
};

// arena_make(first_block_bytes, huge_pages) returns an empty arena whose first
// block is first_block_bytes; each further block is half as large again as
// the one before, so that at most a third of what the arena holds is unused
// and the blocks are still few.
constexpr Arena arena_make(std::size_t first_block_bytes, bool huge_pages)
{
    return {nullptr, nullptr, nullptr, first_block_bytes, first_block_bytes, huge_pages};
}

// arena_reserve(arena, ration, bytes) makes sure that the next bytes, taken
// at any alignment up to alignof(std::max_align_t), come from the block in
// hand without asking the heap, which gives a new block within ration. When
// the heap refuses a block of the planned size, smaller ones down to what is
// needed are tried. Returns false, with nothing changed, when even that is
// refused.
bool arena_reserve(Arena& arena, MemoryRation& ration, std::size_t bytes);

// arena_take(arena, ration, bytes, alignment) returns bytes at alignment (at
// most alignof(std::max_align_t)), from a new block within ration if need
// be; null when the heap refuses one. After arena_reserve(arena, ration, n)
// it cannot fail for bytes up to n.
void* arena_take(Arena& arena, MemoryRation& ration, std::size_t bytes, std::size_t alignment);

// arena_release(arena) gives every block back to the heap; the arena is empty
// afterwards and grows again from its first block size.
void arena_release(Arena& arena);
