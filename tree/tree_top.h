// The top of the search tree, laid out flat for searching.
//
// Every descent starts at the root and passes the same few levels first, so
// their nodes stay in the caches; yet each step through them still waits for
// the node before it. The first numbers to arrive form the top of the tree,
// a subtree that holds the root, since every node's parent arrived before
// it; and their values, sorted, cut the number line into gaps. A value that falls in a gap leaves
// that subtree through exactly one link: the right link of the gap's lower end or the left link of
// its upper end, whichever of the two is the deeper node. Searched in a sorted array laid out level
// by level (the children of place k at 2k and 2k+1), the top gives that link in a handful of reads
// from one small, dense block, and the descent goes on from there to the very spot it would have
// reached from the root.
#pragma once

#include <cstdint>

#include "node.h"
#include "tree_spot.h"

// The deepest tree a top is laid out from: the depth of its nodes fits a
// byte, and the walk that lays it out keeps a path of at most this many
// nodes. A tree is handed over to the index long before it is this deep.
inline constexpr std::int32_t TOP_DEPTH_MAX = 160;

// The whole tree is laid out flat as its top once it has TOP_FIRST_NODES
// nodes, and again each time their count doubles, up to TOP_NODES_MAX: past
// that the top's search would leave the caches, and its memory would count
// against the tree's. Test builds set the first count low, so that small
// inputs use a top.
#ifndef BST_TOP_FIRST_NODES
#define BST_TOP_FIRST_NODES 4096
#endif
inline constexpr std::int64_t TOP_FIRST_NODES = BST_TOP_FIRST_NODES;
inline constexpr std::int64_t TOP_NODES_MAX = std::int64_t{1} << 16;

// top_due(nodes) tells whether a tree that has just grown to nodes is laid
// out as its top anew.
inline bool top_due(std::int64_t nodes)
{
    if (nodes < TOP_FIRST_NODES || nodes > TOP_NODES_MAX || nodes % TOP_FIRST_NODES != 0)
        return false;
    const std::int64_t doublings = nodes / TOP_FIRST_NODES;
    return (doublings & (doublings - 1)) == 0;
}

// A top is searched in place k = 1, 2, ... of keys, which holds the values
// of its nodes; everything at 2k and below is smaller than keys[k], and
// everything at 2k + 1 and below greater. A search ends at the first value
// not below the one looked for, or at 0 when there is none, and the gap
// just below that place is the one the value falls in: exits[k] is the link
// leaving the top from that gap, its side in the lowest bit, and steps[k]
// the nodes a descent from the root compares down to the node that link
// belongs to. An empty top has size 0 and no block.
struct TreeTop {
    std::int32_t* keys;
    std::uintptr_t* exits;
    std::uint8_t* steps;
    std::uint32_t size;
    void* block;
};

// top_build(top, root, size) lays out the whole tree under root, which has
// size nodes, as top, in place of what top held. The top stays right as the
// tree grows: its exits then lead on into the nodes hung since. A tree deeper
// than TOP_DEPTH_MAX, or not of size nodes, is left without a top. Returns false, after
// memory_refused(), when the heap refuses the block; the top is then empty,
// and searching it still finds every spot, from the root.
bool top_build(TreeTop& top, Node* root, std::uint32_t size);

// top_release(top) gives the top's block back; it is empty afterwards.
void top_release(TreeTop& top);

// top_spot(top, root, info) returns where the descent of info through the
// tree under root leaves the top: the exit link, taken or not, with its side
// and the steps to it, so that tree_spot_onward goes on to info's spot. A
// value the top holds, and any value in an empty top, starts from the root.
TreeSpot top_spot(const TreeTop& top, Node*& root, std::int32_t info);

// top_spot_batch(top, root, infos, spots, count) sets spots[i] to
// top_spot(top, root, infos[i]) for count values, at most SPOT_BATCH_MAX,
// searching for all of them level by level, so that their reads overlap.
void top_spot_batch(
    const TreeTop& top, Node*& root, const std::int32_t* infos, TreeSpot* spots, int count);
