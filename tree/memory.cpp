/*
 * Takes blocks from the platform within the caller's ration.
 */
#include "memory.h"

#include "platform.h"

void* memory_block_rationed(MemoryRation& ration, std::size_t bytes, std::size_t alignment)
{
    if (ration.blocks == 0)
        return nullptr;
    void* block = platform_block(bytes, alignment);
    // A refusal uses up no ration; a negative count stays unlimited.
    if (block && ration.blocks > 0)
        --ration.blocks;
    return block;
}

void memory_block_free(void* block)
{
    platform_block_free(block);
}
