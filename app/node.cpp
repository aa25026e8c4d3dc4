#include "node.h"

#include <memory_resource>
#include <new>

#include "memory.h"

namespace {

// The first block holds a few thousand nodes; each later one is larger.
constexpr std::size_t NODE_FIRST_BLOCK_BYTES = 64 * 1024;

// Nodes are cut one after another from blocks that are never given back, so
// a node costs its own size and no bookkeeping.
std::pmr::monotonic_buffer_resource node_blocks{NODE_FIRST_BLOCK_BYTES};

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
