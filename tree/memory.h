// The heap: blocks of memory, and a ration that can make it refuse.
//
// Every block the program takes comes from memory_block, which tells of a
// refusal by returning null: running out of memory is an answer, never an
// exception. What a refusal means is for the caller to say.
#pragma once

#include <cstddef>

// memory_block(bytes, alignment) returns bytes of the heap starting at a
// multiple of alignment, a power of two; null when the heap refuses them.
// memory_block_free(block) gives back what memory_block returned.
void* memory_block(std::size_t bytes, std::size_t alignment);
void memory_block_free(void* block);

// How many more blocks an owner of memory may take before the heap refuses
// it: tests set a count to run out at a chosen point, in the process.
struct MemoryRation {
    long blocks;  // negative: no limit
};

inline constexpr MemoryRation MEMORY_UNRATIONED = {-1};

// memory_block_rationed(ration, bytes, alignment) is memory_block within
// ration: null, with the heap left alone, once ration has run out, and
// otherwise one block fewer left when it gives one.
void* memory_block_rationed(MemoryRation& ration, std::size_t bytes, std::size_t alignment);
