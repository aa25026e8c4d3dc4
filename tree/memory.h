// The heap, and running out of it.
//
// The heap can refuse the tree's nodes, the index's entries and the flat top
// alike. Where that happens it is only noted; the dialogue, which knows how
// it speaks, says so once, stops reading and prints what it has, and the
// entry makes it the exit status.
#pragma once

#include <cstddef>

// memory_refused() notes that the heap has refused what the tree needed;
// memory_ran_out() tells from then on that it happened.
void memory_refused();
bool memory_ran_out();

// memory_block(bytes, alignment) returns bytes of the heap starting at a
// multiple of alignment, a power of two; null when the heap refuses them.
// It prints nothing: what a refusal means is for the caller to say.
// memory_block_free(block) gives back what memory_block returned.
void* memory_block(std::size_t bytes, std::size_t alignment);
void memory_block_free(void* block);

// memory_ration(blocks) lets memory_block hand out that many more blocks and
// then refuse; a negative count lifts the ration. The program never sets one;
// tests do, to run out of memory at a chosen point.
void memory_ration(long blocks);
