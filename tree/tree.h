// The search tree as one value: its nodes and the ways it finds where a
// new value goes.
//
// Everything that is the tree's is held here: the root, the arena its nodes
// are cut from, the flat top and the ordered index that find spots, the
// schedule they come in by, the ration of the heap, and whether the heap has
// refused what the tree needed. One door grows it, tree_add, the root
// through it like every other number.
//
// A spot is found by a descent from the root, starting where the search of
// the flat top leaves off once a top is laid out, until one descent grows
// too long: sorted input makes a chain, and a descent along it for every
// number would be quadratic. From then on the ordered index finds it, for
// the rest of the tree's growth. Every way finds the very link the descent
// from the root would, so the tree keeps the shape the order of the input
// gives it.
#pragma once

#include <cstdint>

#include "arena.h"
#include "memory.h"
#include "node.h"
#include "node_table.h"
#include "tree_index.h"
#include "tree_spot.h"
#include "tree_top.h"

// When the ways of finding spots come in, as the tree grows.
struct TreeSchedule {
    // The whole tree is laid out flat as its top once it has this many
    // nodes, and again each time their count doubles, up to top_nodes_max:
    // past that the top's search would leave the caches, and its memory
    // would count against the tree's.
    std::int64_t top_first_nodes;
    std::int64_t top_nodes_max;
    // A descent longer than this hands the finding of spots over to the
    // index. Random input keeps well under it even in a tree of millions;
    // sorted runs cross it soon.
    std::int32_t descent_steps_max;
};

// The program's schedule.
inline constexpr TreeSchedule TREE_SCHEDULE = {4096, std::int64_t{1} << 16, 128};

// The first block of nodes holds a few thousand; each later one is larger.
inline constexpr std::size_t TREE_FIRST_BLOCK_BYTES = 64 * 1024;

// A tree owns its blocks and gives them back when it goes. It is neither
// copied nor moved: spots, the top and the index point into it (the root's
// spot is the address of root), and nothing needs a tree elsewhere than
// where it was made.
struct Tree {
    explicit Tree(const TreeSchedule& when = TREE_SCHEDULE)
        : schedule(when)
    {
    }
    ~Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    Node* root = nullptr;
    // Nodes are cut one after another from blocks that go back only all
    // together, so a node costs its own size and no bookkeeping.
    Arena nodes = arena_make(TREE_FIRST_BLOCK_BYTES, true);
    // Every node by its ordinal, the handle the index keeps of it.
    NodeTable table = node_table_make();
    TreeTop top = {};
    TreeIndex index = index_make();
    std::int64_t count = 0;  // nodes in the tree
    TreeSchedule schedule;
    MemoryRation ration = MEMORY_UNRATIONED;
    // The heap has refused the tree a node, an index entry or its top: the
    // tree holds what it was given, and takes no more numbers.
    bool out_of_memory = false;
};

// What became of a number given to the tree.
enum TreeAdded {
    TREE_PLACED,     // hung in the tree
    TREE_REPEAT,     // the tree holds it already: left out
    TREE_NO_MEMORY,  // not taken: the heap refused its node, now or before
};

// tree_add(tree, info, ahead) hangs info in the tree where it belongs, as
// the root when the tree is empty, or finds it there already. ahead is a
// spot tree_look_ahead found for info since the tree last grew, or null.
// The node is in the tree before the index or the top is grown for it, so
// a heap that cannot hold them loses nothing that was given: the number is
// placed, and tree.out_of_memory tells that no more can be.
TreeAdded tree_add(Tree& tree, std::int32_t info, const TreeSpot* ahead);

// tree_look_ahead(tree, infos, spots, count) finds the spots of count (at
// most SPOT_BATCH_MAX) values all together, in the tree as it is, for
// tree_add to start from; two may be given the same link. With the index in
// use there is nothing to find ahead, and spots is left as it is.
void tree_look_ahead(Tree& tree, const std::int32_t* infos, TreeSpot* spots, int count);

// tree_top_due(schedule, nodes) tells whether a tree that has just grown to
// nodes lays out its top anew.
bool tree_top_due(const TreeSchedule& schedule, std::int64_t nodes);

// tree_end_growth(tree) gives back what finding spots took beside the
// nodes, once no more numbers come. A number added after is found by the
// descent from the root alone, slow on a chain but still right.
void tree_end_growth(Tree& tree);

// tree_release(tree) gives every block of the tree back to the heap; it is
// empty afterwards, with its schedule and its ration as they were, and can
// grow again. A tree that goes calls it; a harness that grows many trees in
// one place calls it between them.
void tree_release(Tree& tree);
