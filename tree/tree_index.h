// An ordered index over the values of the search tree.
//
// The tree is never balanced, so sorted input grows it into a chain that a
// descent walks from end to end for every new number. Once that happens the
// index takes over finding where a value goes: in a search tree a new value
// hangs under its in-order predecessor if that node's right link is empty,
// and under its in-order successor otherwise, so knowing the neighbours in
// value order is enough to find the same link the descent would.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <set>

#include "arena.h"
#include "node.h"
#include "tree_spot.h"

// Nodes ordered by info; a bare number is compared as well as a node.
struct IndexOrder {
    using is_transparent = void;
    bool operator()(const Node* a, const Node* b) const
    {
        return a->info < b->info;
    }
    bool operator()(const Node* a, std::int32_t b) const
    {
        return a->info < b;
    }
    bool operator()(std::int32_t a, const Node* b) const
    {
        return a < b->info;
    }
};

// The most memory the set asks for at once: one entry, a node of its own
// tree. Room for it is made before each insertion, so the set's own request
// is always met from the block in hand and never has to fail.
inline constexpr std::size_t INDEX_ENTRY_BYTES_MAX = 64;
inline constexpr std::size_t INDEX_FIRST_BLOCK_BYTES = 64 * 1024;

// Where the set's entries come from: an arena with room already made.
class IndexMemory : public std::pmr::memory_resource {
public:
    Arena arena = arena_make(INDEX_FIRST_BLOCK_BYTES, false);

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void*, std::size_t, std::size_t) override { }
    bool do_is_equal(const memory_resource& other) const noexcept override
    {
        return this == &other;
    }
};

using IndexNodes = std::pmr::set<Node*, IndexOrder>;

// The index over one tree: empty until index_fill. Its entries are never
// erased, so they are cut from blocks that go back only with the index.
struct TreeIndex {
    TreeIndex()
        : nodes(&memory)
    {
    }
    // The entries go back all at once with the blocks of memory; the set is
    // not torn down entry by entry first, which for millions of them is a
    // walk over the whole of it.
    ~TreeIndex()
    {
        arena_release(memory.arena);
    }

    IndexMemory memory;
    union {
        IndexNodes nodes;
    };
    // The entry added last. Sorted runs in the input look up right next to
    // it again, and need no search from the top.
    IndexNodes::iterator finger = nodes.end();
    // The first entry after the value index_spot looked up last.
    IndexNodes::iterator after = nodes.end();
};

// index_fill(index, root) puts every node of the tree under root in the empty
// index. The tree is walked in order without a stack by threading it through
// its empty right links for a while; every thread is gone again when it
// returns. Calls memory_refused() if the heap cannot hold the index.
void index_fill(TreeIndex& index, Node* root);

// index_in_use(index) tells whether index_fill has given the index its tree.
inline bool index_in_use(const TreeIndex& index)
{
    return !index.nodes.empty();
}

// index_spot(index, info) finds, in an index in use, the link of the tree a
// new node for info goes into and its side, as tree_spot would. The returned
// link is null when a node already holds info.
TreeSpot index_spot(TreeIndex& index, std::int32_t info);

// index_add(index, node) enters the node just hung in the tree at the spot
// index_spot found last. Calls memory_refused() if the heap cannot hold the
// entry; the node stays in the tree regardless.
void index_add(TreeIndex& index, Node* node);
