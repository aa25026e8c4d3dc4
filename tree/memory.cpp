#include "memory.h"

#include <cstdlib>

namespace {
bool ran_out = false;
long ration = -1;  // blocks memory_block may still hand out; negative for no limit
}  // namespace

void memory_refused()
{
    ran_out = true;
}

bool memory_ran_out()
{
    return ran_out;
}

void* memory_block(std::size_t bytes, std::size_t alignment)
{
    if (ration == 0)
        return nullptr;
    void* block = nullptr;
    if (alignment <= alignof(std::max_align_t))
        block = std::malloc(bytes);
    else if (posix_memalign(&block, alignment, bytes) != 0)
        block = nullptr;
    if (block && ration > 0)
        --ration;
    return block;
}

void memory_block_free(void* block)
{
    std::free(block);
}

void memory_ration(long blocks)
{
    ration = blocks;
}
