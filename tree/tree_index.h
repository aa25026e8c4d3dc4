// An ordered index over the values of the search tree.
//
// The tree is never balanced, so sorted input grows it into a chain that a
// descent walks from end to end for every new number. Once that happens the
// index takes over finding where a value goes: in a search tree a new value
// hangs under its in-order predecessor if that node's right link is empty,
// and under its in-order successor otherwise, so knowing the neighbours in
// value order is enough to find the same link the descent would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <set>

#include "arena.h"
#include "memory.h"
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

// The set's entries, cut from an arena in which room was made beforehand:
// the allocator never asks the heap, so it never sees a refusal.
template <typename T> struct IndexAllocator {
    using value_type = T;

    Arena* arena;

    explicit IndexAllocator(Arena* entries)
        : arena(entries)
    {
    }
    template <typename U>
    IndexAllocator(const IndexAllocator<U>& other)  // NOLINT: the set rebinds it
        : arena(other.arena)
    {
    }
    T* allocate(std::size_t n)
    {
        // No ration is left for a new block: the room is there already, and
        // only a set whose entries outgrew INDEX_ENTRY_BYTES_MAX could find
        // none, which must not go on.
        MemoryRation none = {0};
        void* place = n * sizeof(T) <= INDEX_ENTRY_BYTES_MAX
            ? arena_take(*arena, none, n * sizeof(T), alignof(T))
            : nullptr;
        if (!place)
            std::abort();
        return static_cast<T*>(place);
    }
    void deallocate(T*, std::size_t) { }
    template <typename U> bool operator==(const IndexAllocator<U>& other) const
    {
        return arena == other.arena;
    }
};

using IndexNodes = std::set<Node*, IndexOrder, IndexAllocator<Node*>>;

// The index over one tree: empty until index_fill. Its entries are never
// erased, so they are cut from blocks that go back only with the index. It
// keeps its own address: the set's allocator knows where the blocks are.
struct TreeIndex {
    TreeIndex()
        : nodes(IndexOrder{}, IndexAllocator<Node*>(&entries))
    {
    }
    TreeIndex(const TreeIndex&) = delete;
    TreeIndex& operator=(const TreeIndex&) = delete;
    // The entries go back all at once with their blocks, by index_release:
    // the set is never torn down entry by entry, which for millions of them
    // would be a walk over the whole of it.
    ~TreeIndex() { }

    Arena entries = arena_make(INDEX_FIRST_BLOCK_BYTES, false);
    union {
        IndexNodes nodes;
    };
    // The entry added last. Sorted runs in the input look up right next to
    // it again, and need no search from the top.
    IndexNodes::iterator finger = nodes.end();
};

// Where index_spot found a value's place: the tree's spot, and the entry
// after the value, before which index_add enters its node.
struct IndexSpot {
    TreeSpot spot;
    IndexNodes::iterator after;
};

// index_fill(index, ration, root) puts every node of the tree under root in
// the empty index, its blocks taken within ration. The tree is walked in
// order without a stack by threading it through its empty right links for a
// while; every thread is gone again when it returns. Returns false when the
// heap cannot hold the index, which then holds only some of the nodes.
bool index_fill(TreeIndex& index, MemoryRation& ration, Node* root);

// index_in_use(index) tells whether index_fill has given the index its tree.
inline bool index_in_use(const TreeIndex& index)
{
    return !index.nodes.empty();
}

// index_spot(index, info) finds, in an index in use, the link of the tree a
// new node for info goes into and its side, as tree_spot would. The spot's
// link is null when a node already holds info.
IndexSpot index_spot(TreeIndex& index, std::int32_t info);

// index_add(index, ration, found, node) enters node, just hung in the tree
// at found.spot, which index_spot returned with no entry added since.
// Returns false when the heap cannot hold the entry; the node stays in the
// tree regardless.
bool index_add(TreeIndex& index, MemoryRation& ration, const IndexSpot& found, Node* node);

// index_release(index) gives the index's blocks back; it is empty afterwards.
void index_release(TreeIndex& index);
