#include "node.h"

#include <new>

#include "arena.h"
#include "memory.h"

namespace {

// The first block holds a few thousand nodes; each later one is larger.
constexpr std::size_t NODE_FIRST_BLOCK_BYTES = 64 * 1024;

// Nodes are cut one after another from blocks that are never given back, so
// a node costs its own size and no bookkeeping. Held here, every block stays
// reachable for the whole run.
Arena node_blocks = arena_make(NODE_FIRST_BLOCK_BYTES, true);

}  // namespace

Node* node_new(std::int32_t info, Side side)
{
    void* place = arena_take(node_blocks, sizeof(Node), alignof(Node));
    if (!place) {
        memory_refused();
        return nullptr;
    }
    return new (place) Node{info, side, nullptr, nullptr};
}

void node_release_all()
{
    arena_release(node_blocks);
}
