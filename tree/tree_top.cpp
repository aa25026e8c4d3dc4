#include "tree_top.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>

namespace {

// keys and exits start on a cache line, and place 16k to 16k + 15 of keys
// share one.
constexpr std::size_t TOP_ALIGNMENT = 64;

struct TopVisit {
    Node* node;
    std::int32_t depth;
};

// Calls visit(node, depth) for the nodes of the tree under root in order of
// their values, and returns true; returns false, having visited only some,
// if the tree is deeper than TOP_DEPTH_MAX. The tree is only read: the walk
// keeps the path of nodes whose right subtrees are still to come, each
// deeper than the one before.
template <typename Visit> bool top_walk(Node* root, Visit visit)
{
    TopVisit path[TOP_DEPTH_MAX];
    int used = 0;
    Node* node = root;
    std::int32_t depth = 0;
    for (;;) {
        for (; node; node = node->left, ++depth) {
            if (depth == TOP_DEPTH_MAX)
                return false;
            path[used++] = {node, depth};
        }
        if (used == 0)
            return true;
        const TopVisit at = path[--used];
        visit(at.node, at.depth);
        node = at.node->right;
        depth = at.depth + 1;
    }
}

std::size_t top_bytes_of_keys(std::uint32_t size)
{
    const std::size_t bytes = (std::size_t{size} + 1) * sizeof(std::int32_t);
    return (bytes + TOP_ALIGNMENT - 1) / TOP_ALIGNMENT * TOP_ALIGNMENT;
}

std::size_t top_bytes_of_exits(std::uint32_t size)
{
    return (std::size_t{size} + 1) * sizeof(TopExit);
}

// Cuts the block of a top of size entries into its arrays.
void top_place(TreeTop& top, void* block, std::uint32_t size)
{
    char* at = static_cast<char*>(block);
    top.block = block;
    top.size = size;
    top.keys = reinterpret_cast<std::int32_t*>(at);
    top.exits = reinterpret_cast<TopExit*>(at + top_bytes_of_keys(size));
    top.steps
        = reinterpret_cast<std::uint8_t*>(at + top_bytes_of_keys(size) + top_bytes_of_exits(size));
}

// The place above the last turn to the left on the way down to k: where a
// search that has gone past the last level of places ends, and the next
// place in order after a k with no right. 0 if there was no such turn.
std::uint32_t top_search_end(std::uint32_t k)
{
    return k >> (std::countr_one(k) + 1);
}

// The first place of keys in order of value, and the one after place k;
// 0 after the last. Going right once and then left as far as the places
// go finds the next.
std::uint32_t top_first_place(std::uint32_t size)
{
    std::uint32_t k = 1;
    while (2 * k <= size)
        k *= 2;
    return k;
}

std::uint32_t top_next_place(std::uint32_t k, std::uint32_t size)
{
    if (2 * k + 1 <= size) {
        k = 2 * k + 1;
        while (2 * k <= size)
            k *= 2;
        return k;
    }
    return top_search_end(k);
}

// Each place keeps the steps to its exit in a byte.
static_assert(TOP_DEPTH_MAX + 1 <= UINT8_MAX);

// Lays out the tree under root into the top's arrays; false if it is too
// deep, or does not have top.size nodes. Of two neighbours in value order one is below the
// other, and the gap between them leaves the top through the link of the
// lower one.
bool top_fill(TreeTop& top, Node* root)
{
    std::uint32_t place = top_first_place(top.size);
    TopVisit before = {nullptr, 0};
    bool overfull = false;
    const bool whole = top_walk(root, [&](Node* node, std::int32_t at) {
        if (place == 0) {
            overfull = true;
            return;
        }
        top.keys[place] = node->info;
        const bool from_left = !before.node || at > before.depth;
        top.exits[place] = from_left ? TopExit(&node->left, SIDE_LEFT)
                                     : TopExit(&before.node->right, SIDE_RIGHT);
        top.steps[place] = static_cast<std::uint8_t>((from_left ? at : before.depth) + 1);
        before = {node, at};
        place = top_next_place(place, top.size);
    });
    if (!before.node)
        return false;
    top.exits[0] = TopExit(&before.node->right, SIDE_RIGHT);
    top.steps[0] = static_cast<std::uint8_t>(before.depth + 1);
    return whole && !overfull && place == 0;
}

// The spot where a search that ended at place k leaves the top.
TreeSpot top_spot_at(const TreeTop& top, Node*& root, std::uint32_t k, std::int32_t info)
{
    // A value the top holds is rare, and its node is not at hand: its spot
    // is looked for from the root, as if there were no top.
    if (k != 0 && top.keys[k] == info)
        return {&root, SIDE_ROOT, 0};
    assert(k <= top.size);
    const TopExit exit = top.exits[k];
    return {exit.link(), exit.side(), top.steps[k]};
}

}  // namespace

bool top_build(TreeTop& top, MemoryRation& ration, Node* root, std::uint32_t size)
{
    top_release(top);
    if (size == 0)
        return true;
    const std::size_t bytes
        = top_bytes_of_keys(size) + top_bytes_of_exits(size) + (std::size_t{size} + 1);
    void* block = memory_block_rationed(ration, bytes, TOP_ALIGNMENT);
    if (!block)
        return false;
    top_place(top, block, size);
    if (!top_fill(top, root))
        top_release(top);
    return true;
}

void top_release(TreeTop& top)
{
    if (top.block)
        memory_block_free(top.block);
    top = TreeTop{};
}

TreeSpot top_spot(const TreeTop& top, Node*& root, std::int32_t info)
{
    if (top.size == 0)
        return {&root, SIDE_ROOT, 0};
    std::uint32_t k = 1;
    while (k <= top.size)
        k = 2 * k + (top.keys[k] < info);
    return top_spot_at(top, root, top_search_end(k), info);
}

void top_spot_batch(
    const TreeTop& top, Node*& root, const std::int32_t* infos, TreeSpot* spots, int count)
{
    if (top.size == 0) {
        for (int i = 0; i < count; ++i)
            spots[i] = {&root, SIDE_ROOT, 0};
        return;
    }
    // Every search passes the full levels; only some reach the last one.
    // Level by level, the reads of all the searches are independent and
    // overlap, where one search alone would wait for each in turn.
    std::uint32_t at[SPOT_BATCH_MAX];
    std::fill(at, at + count, 1u);
    const int full_levels = std::bit_width(top.size) - 1;
    for (int level = 0; level < full_levels; ++level) {
        for (int i = 0; i < count; ++i)
            at[i] = 2 * at[i] + (top.keys[at[i]] < infos[i]);
    }
    // The exits of the gaps found are read, and then the links they lead to,
    // all asked for ahead, so that these reads overlap too.
    for (int i = 0; i < count; ++i) {
        std::uint32_t k = at[i];
        if (k <= top.size)
            k = 2 * k + (top.keys[k] < infos[i]);
        at[i] = top_search_end(k);
        __builtin_prefetch(&top.exits[at[i]]);
        __builtin_prefetch(&top.steps[at[i]]);
    }
    for (int i = 0; i < count; ++i) {
        spots[i] = top_spot_at(top, root, at[i], infos[i]);
        __builtin_prefetch(spots[i].link);
    }
}
