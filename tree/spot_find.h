// How the spot of a new value is found in one tree, for the whole run.
//
// A descent from the root finds it, starting where the search of the flat top
// of the tree leaves off once a top is laid out, until one descent grows too
// long: sorted input makes a chain, and a descent along it for every number
// would be quadratic. From then on the ordered index finds it, for the rest
// of the run. Every way finds the very link the descent from the root would,
// so the tree keeps the shape the order of the input gives it.
#pragma once

#include <cstdint>

#include "node.h"
#include "tree_index.h"
#include "tree_spot.h"
#include "tree_top.h"

// A descent longer than this hands the finding of spots over to the index,
// for the rest of the run. Random input keeps well under it even in a tree
// of millions; sorted runs cross it soon.
inline constexpr std::int32_t DESCENT_STEPS_MAX = 128;

// The ways a spot is found in one tree: the descent, from the flat top of
// the tree on, until a descent grows too long; the ordered index after.
struct SpotWays {
    Node*& root;
    TreeIndex index;
    TreeTop top;
    std::int64_t nodes;  // in the tree, counted until the index takes over
};

// spot_ways_make(root) returns the ways for the tree in the link root, empty
// or holding just its root; spot_ways_end(ways) gives back what they took
// beside the tree, once no more spots are to be found.
SpotWays spot_ways_make(Node*& root);
void spot_ways_end(SpotWays& ways);

// spot_find(ways, info, earlier) returns the spot of info in the tree. This
// is the one place that chooses how: by the index once it is in use, and
// otherwise by a descent, from earlier, a spot found for info before the
// tree last grew, if there is one, else from where it leaves the top. With
// the index in use earlier is not read, so it may be one spot_find_batch
// left unset.
TreeSpot spot_find(SpotWays& ways, std::int32_t info, const TreeSpot* earlier);

// spot_find_batch(ways, infos, spots, count) sets spots[i] to the spot of
// infos[i] in the tree as it is, for count (at most SPOT_BATCH_MAX) values,
// all found together, when descents find them; with the index in use there
// is nothing to find in advance, and spots is left as it is.
void spot_find_batch(SpotWays& ways, const std::int32_t* infos, TreeSpot* spots, int count);

// spot_ways_grown(ways, node, steps) notes node, just hung in the tree at a
// spot that a descent of steps found, or null for a repeat, which hung
// nothing: the index takes over after a long descent, and the top is laid
// out again when due. The node is in the tree before either is built, so a
// heap that cannot hold them loses nothing that was read; memory_ran_out()
// tells whether it could.
void spot_ways_grown(SpotWays& ways, Node* node, std::int32_t steps);
