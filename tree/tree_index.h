// An ordered index over the values of the search tree: a B+tree of nodes of
// a few cache lines each.
//
// The tree is never balanced, so sorted input grows it into a chain that a
// descent walks from end to end for every new number. Once that happens the
// index takes over finding where a value goes: in a search tree a new value
// hangs under its in-order predecessor if that node's right link is empty,
// and under its in-order successor otherwise, so knowing the neighbours in
// value order is enough to find the same link the descent would.
//
// Its leaves hold the values in order with the handles of their nodes, and
// are linked both ways, so the neighbours of a place are at hand. A leaf
// that is full makes room before it splits: what lies past the new value
// goes to the next leaf, or what lies before it to the one before, when
// that one has room; only when neither has does a new leaf take it. So the
// leaves of a sorted run, of either direction, and of a zig-zag, which grows
// at one place from both sides, are full, and a value entered at either end
// of the index, as a sorted run does, touches one leaf. The leaf entered
// last is kept as a finger: a value that falls in it, or in a leaf beside
// it, needs no search from the root, and one that goes where the last did,
// or just past it, as sorted runs and zig-zags do, none in the leaf.
#pragma once

#include <cstddef>
#include <cstdint>

#include "arena.h"
#include "memory.h"
#include "node.h"
#include "node_table.h"
#include "tree_spot.h"

// The bytes of each node of the index, leaf or inner: four cache lines.
// The counts of entries follow from it.
inline constexpr std::size_t INDEX_NODE_BYTES = 256;

struct IndexLeaf;

// How many values a leaf holds: with its two links and its count, as many
// pairs of a value and a handle as the bytes take.
inline constexpr int INDEX_LEAF_ENTRIES
    = static_cast<int>((INDEX_NODE_BYTES - 2 * sizeof(IndexLeaf*) - sizeof(std::uint32_t))
        / (sizeof(std::int32_t) + sizeof(NodeHandle)));

// Values in order, each with its node's handle: keys[0] to keys[count - 1],
// ascending; the keys past them are INT32_MAX, which no value is below, so
// that a leaf is searched whole. Every value is above all of the leaf
// before's and below all of the leaf after's.
struct IndexLeaf {
    std::int32_t keys[INDEX_LEAF_ENTRIES];
    NodeHandle nodes[INDEX_LEAF_ENTRIES];
    IndexLeaf* before;
    IndexLeaf* after;
    std::uint32_t count;  // 1 to INDEX_LEAF_ENTRIES
};

// How many children an inner node has at most: each but the first with the
// least value below it.
inline constexpr int INDEX_INNER_CHILDREN
    = static_cast<int>((INDEX_NODE_BYTES - sizeof(std::uint32_t) + sizeof(std::int32_t))
        / (sizeof(void*) + sizeof(std::int32_t)));

// Child i holds the values from keys[i - 1] up to below keys[i]: everything
// under children[i] is at least keys[i - 1] and below keys[i]. The children
// are inner nodes, or leaves on the level above them.
struct IndexInner {
    std::int32_t keys[INDEX_INNER_CHILDREN - 1];
    void* children[INDEX_INNER_CHILDREN];
    std::uint32_t count;  // children: 2 to INDEX_INNER_CHILDREN
};

static_assert(sizeof(IndexLeaf) <= INDEX_NODE_BYTES && sizeof(IndexInner) <= INDEX_NODE_BYTES);
static_assert(INDEX_LEAF_ENTRIES >= 3 && INDEX_INNER_CHILDREN >= 4);

// A full inner node splits in the middle, except at an end of the index
// that a new leaf grows it at, where a sorted run grows it: there the node
// keeps all but its last child and the new node beside it starts with two
// (at the start of the index, the other way round), so that a run leaves
// its inner nodes nearly full. Nodes are never emptied. So the first and
// the last inner node of each level have at least two children, and every
// other at least INDEX_INNER_LEAST, the smaller half of a middle split.
inline constexpr int INDEX_INNER_LEAST = (INDEX_INNER_CHILDREN + 1) / 2;

// index_least_leaves(height) is the fewest leaves under that many inner
// levels: a level of n nodes has at least 2 + 2 + INDEX_INNER_LEAST * (n - 2)
// children, the root at least 2. At most 2^32 when it is more.
constexpr std::uint64_t index_least_leaves(int height)
{
    constexpr std::uint64_t CAP = std::uint64_t{1} << 32;
    std::uint64_t nodes = 1;
    for (int level = 0; level < height && nodes <= CAP; ++level)
        nodes = nodes == 1 ? 2 : 4 + INDEX_INNER_LEAST * (nodes - 2);
    return nodes;
}

// The most inner levels. Every leaf holds a value, and one more level would
// take more leaves than an int32 has values.
inline constexpr int INDEX_HEIGHT_MAX = 16;
static_assert(index_least_leaves(INDEX_HEIGHT_MAX + 1) > std::uint64_t{1} << 32);

inline constexpr std::size_t INDEX_FIRST_BLOCK_BYTES = 64 * 1024;

// The inner nodes from the root down to a leaf, and the child taken in each.
struct IndexPath {
    IndexInner* inner[INDEX_HEIGHT_MAX];
    int at[INDEX_HEIGHT_MAX];
};

// The index over one tree: empty until index_fill.
struct TreeIndex {
    void* root;          // a leaf when height is 0, else an inner node; null when empty
    int height;          // inner levels above the leaves
    IndexLeaf* finger;   // the leaf entered last
    int finger_at;       // the place in it entered last
    std::int64_t count;  // values held
    Arena blocks;        // where its nodes are cut from; they go back all at once
    // The way down to path_leaf, kept until a node is added to the index: a
    // full leaf needs it to make room, and runs fill leaf after leaf.
    IndexPath path;
    const IndexLeaf* path_leaf;  // null when no way down is kept
};

// index_make() returns an empty index.
inline TreeIndex index_make()
{
    return {nullptr, 0, nullptr, 0, 0, arena_make(INDEX_FIRST_BLOCK_BYTES, false), {}, nullptr};
}

// Where index_spot found a value's place: the tree's spot, and the place in
// the index that index_add enters the value's node at.
struct IndexSpot {
    TreeSpot spot;
    IndexLeaf* leaf;
    int at;
};

// index_fill(index, ration, table, root) puts every node of the tree under
// root, all of which table holds, in the empty index, its blocks taken
// within ration. The tree is walked in order without a stack by threading
// it through its empty right links for a while; every thread is gone again
// when it returns. Returns false when the heap cannot hold the index, which
// then holds the nodes up to the one it refused.
bool index_fill(TreeIndex& index, MemoryRation& ration, const NodeTable& table, Node* root);

// index_in_use(index) tells whether index_fill has given the index its tree.
inline bool index_in_use(const TreeIndex& index)
{
    return index.root != nullptr;
}

// index_spot(index, table, info) finds, in an index in use, the link of the
// tree a new node for info goes into and its side, as tree_spot would. The
// spot's link is null when a node already holds info.
IndexSpot index_spot(TreeIndex& index, const NodeTable& table, std::int32_t info);

// index_add(index, ration, found, info, node) enters info and the handle of
// its node, just hung in the tree at found.spot, which index_spot returned
// for info with nothing entered since. Returns false, with the index as it
// was, when the heap cannot hold a new node of the index; the tree's node
// stays regardless.
bool index_add(TreeIndex& index, MemoryRation& ration, const IndexSpot& found, std::int32_t info,
    NodeHandle node);

// index_release(index) gives the index's blocks back; it is empty afterwards.
void index_release(TreeIndex& index);

// index_check(index) tells whether the index keeps its rules: every leaf
// in order and linked to its neighbours, every inner node's values the
// least of its children's, every inner node but the first and the last of
// its level with at least INDEX_INNER_LEAST children, every leaf as deep,
// the count right. It walks the whole index: for tests.
bool index_check(const TreeIndex& index);
