#include "node.h"

#include <sys/mman.h>

#include <memory_resource>
#include <new>

#include "memory.h"

namespace {

// The first block holds a few thousand nodes; each later one is larger.
constexpr std::size_t NODE_FIRST_BLOCK_BYTES = 64 * 1024;

// The size of a huge page, where the kernel offers them.
constexpr std::size_t HUGE_PAGE_BYTES = 2 * 1024 * 1024;

// The heap, for the blocks that nodes are cut from. A large tree is read all
// over, by descents and by the walk, and with small pages nearly every such
// read would miss the address cache as well as the data caches: so a block of
// a huge page or more starts on a huge page boundary and asks the kernel for
// huge pages. A kernel that has none keeps small pages; nothing else changes.
class NodeBlockHeap : public std::pmr::memory_resource {
    void* do_allocate(std::size_t bytes, std::size_t alignment) override
    {
        if (bytes < HUGE_PAGE_BYTES)
            return heap()->allocate(bytes, alignment);
        void* block = heap()->allocate(bytes, HUGE_PAGE_BYTES);
        madvise(block, bytes / HUGE_PAGE_BYTES * HUGE_PAGE_BYTES, MADV_HUGEPAGE);
        return block;
    }
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override
    {
        heap()->deallocate(block, bytes, bytes < HUGE_PAGE_BYTES ? alignment : HUGE_PAGE_BYTES);
    }
    bool do_is_equal(const memory_resource& other) const noexcept override
    {
        return this == &other;
    }
    static memory_resource* heap()
    {
        return std::pmr::new_delete_resource();
    }
};

NodeBlockHeap node_block_heap;

// Nodes are cut one after another from blocks that are never given back, so
// a node costs its own size and no bookkeeping.
std::pmr::monotonic_buffer_resource node_blocks{NODE_FIRST_BLOCK_BYTES, &node_block_heap};

}  // namespace

Node* node_new(std::int32_t info, std::int32_t side)
{
    void* place;
    try {
        place = node_blocks.allocate(sizeof(Node), alignof(Node));
    } catch (const std::bad_alloc&) {
        memory_refused();
        return nullptr;
    }
    return new (place) Node{info, side, nullptr, nullptr};
}

void node_release_all()
{
    node_blocks.release();
}
