// The heap as the tree and the pictures take it: blocks, within a ration
// that can make it refuse.
//
// Every block the program takes comes from the platform's platform_block,
// which tells of a refusal by returning null: running out of memory is an
// answer, never an exception. The tree, the pictures and the page's log take
// theirs through memory_block_rationed, within the ration of the tree they
// serve; the platform layer takes its few for the command line's words and
// a file's name directly. What a refusal means is for the caller to say.
#pragma once

#include <cstddef>

// How many more blocks an owner of memory may take before the heap refuses
// it: tests set a count to run out at a chosen point, in the process.
struct MemoryRation {
    long blocks;  // negative: no limit
};

inline constexpr MemoryRation MEMORY_UNRATIONED = {-1};

// memory_block_rationed(ration, bytes, alignment) returns bytes of the heap
// starting at a multiple of alignment, a power of two, from platform_block:
// null, with the heap left alone, once ration has run out, or when the heap
// refuses them; otherwise one block fewer is left in ration.
// memory_block_free(block) gives back what it returned, or nothing for null.
void* memory_block_rationed(MemoryRation& ration, std::size_t bytes, std::size_t alignment);
void memory_block_free(void* block);
