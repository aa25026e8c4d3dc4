// Where a value belongs in the search tree.
#pragma once

#include <cstdint>

#include "node.h"

struct TreeSpot {
    Node** link;  // the empty link a new node for the value goes into; null if the value is there
    Side side;    // the side that node would hang on
    std::int32_t steps;  // the nodes a descent compared the value with; 0 when the index found it
};

// The most values whose spots are looked for together, in one batch.
inline constexpr int SPOT_BATCH_MAX = 256;

// tree_spot(tree, info) descends from the node in the link tree, smaller
// values to the left and greater to the right, to the empty link where info
// belongs. The returned link is null when a node already holds info. An empty
// tree needs no special case: its spot is tree itself, on SIDE_ROOT.
TreeSpot tree_spot(Node*& tree, std::int32_t info);

// spot_goes_on(spot) tells whether a descent that has got as far as spot
// has further to go: its link is taken. One that has not is found already.
inline bool spot_goes_on(const TreeSpot& spot)
{
    return spot.link && *spot.link;
}

// tree_spot_onward(spot, info) finds the spot of info again, as tree_spot
// would, once the tree has grown since spot was found for info: a node may
// have been hung in spot's link since. The descent goes on from there, its
// steps counted on from spot's. A spot with no link stays as it is.
TreeSpot tree_spot_onward(TreeSpot spot, std::int32_t info);
