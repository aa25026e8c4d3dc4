#include "memory.h"

#include <cstdlib>

#ifdef _WIN32
#include <malloc.h>
#endif

// Windows has no posix_memalign, and a block of its _aligned_malloc goes
// back only through _aligned_free: there every block comes from it.
#ifdef _WIN32
void* memory_block(std::size_t bytes, std::size_t alignment)
{
    return _aligned_malloc(
        bytes, alignment < alignof(std::max_align_t) ? alignof(std::max_align_t) : alignment);
}

void memory_block_free(void* block)
{
    _aligned_free(block);
}
#else
void* memory_block(std::size_t bytes, std::size_t alignment)
{
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(bytes);
    void* block = nullptr;
    return posix_memalign(&block, alignment, bytes) == 0 ? block : nullptr;
}

void memory_block_free(void* block)
{
    std::free(block);
}
#endif

void* memory_block_rationed(MemoryRation& ration, std::size_t bytes, std::size_t alignment)
{
    if (ration.blocks == 0)
        return nullptr;
    void* block = memory_block(bytes, alignment);
    if (block && ration.blocks > 0)
        --ration.blocks;
    return block;
}
