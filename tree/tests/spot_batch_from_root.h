// The spots of many values found together from the root, as the tests and
// the benchmark of descents ask for them.
#pragma once

#include <cstdint>

#include "node.h"
#include "tree_spot.h"
#include "tree_spot_batch.h"

// tree_spot_batch(tree, infos, spots, count) sets spots[i] to what
// tree_spot(tree, infos[i]) returns, for each of the count (at most
// SPOT_BATCH_MAX) values, in the tree as it is: the values are not hung in
// it, so two of them may be given the same link.
inline void tree_spot_batch(Node*& tree, const std::int32_t* infos, TreeSpot* spots, int count)
{
    for (int i = 0; i < count; ++i)
        spots[i] = {&tree, SIDE_ROOT, 0};
    tree_spot_batch_onward(infos, spots, count);
}
