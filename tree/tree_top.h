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

#include <cassert>
#include <cstdint>

#include "memory.h"
#include "node.h"
#include "tree_spot.h"

// The deepest tree a top is laid out from: the depth of its nodes fits a
// byte, and the walk that lays it out keeps a path of at most this many
// nodes. A tree is handed over to the index long before it is this deep.
inline constexpr std::int32_t TOP_DEPTH_MAX = 160;

// A link that leaves the top, with the side it hangs on in its lowest bit:
// a link is a pointer to a pointer, so that bit is always free.
class TopExit {
public:
    static_assert(alignof(Node*) >= 2 && SIDE_LEFT == 0 && SIDE_RIGHT == 1);

    TopExit() = default;
    TopExit(Node** link, Side side)
        : bits_(reinterpret_cast<std::uintptr_t>(link) | static_cast<std::uintptr_t>(side))
    {
        assert(side == SIDE_LEFT || side == SIDE_RIGHT);
    }
    Node** link() const
    {
        return reinterpret_cast<Node**>(bits_ & ~SIDE_BIT);
    }
    Side side() const
    {
        return static_cast<Side>(bits_ & SIDE_BIT);
    }

private:
    static constexpr std::uintptr_t SIDE_BIT = 1;
    std::uintptr_t bits_;
};

// A top is searched in place k = 1, 2, ... of keys, which holds the values
// of its nodes; everything at 2k and below is smaller than keys[k], and
// everything at 2k + 1 and below greater. A search ends at the first value
// not below the one looked for, or at 0 when there is none, and the gap
// just below that place is the one the value falls in: exits[k] is the link
// leaving the top from that gap, with its side, and steps[k]
// the nodes a descent from the root compares down to the node that link
// belongs to. An empty top has size 0 and no block.
struct TreeTop {
    std::int32_t* keys;
    TopExit* exits;
    std::uint8_t* steps;
    std::uint32_t size;
    void* block;
};

// top_build(top, ration, root, size) lays out the whole tree under root,
// which has size nodes, as top, in place of what top held, in a block of the
// heap taken within ration. The top stays right as the tree grows: its exits
// then lead on into the nodes hung since. A tree deeper than TOP_DEPTH_MAX,
// or not of size nodes, is left without a top. Returns false when the heap
// refuses the block; the top is then empty, and searching it still finds
// every spot, from the root.
bool top_build(TreeTop& top, MemoryRation& ration, Node* root, std::uint32_t size);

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
