// Where many values belong in the search tree, found together.
//
// In a tree larger than the caches every step of a descent waits for one
// read from memory, and the next step cannot start before it. The descents
// of different values do not wait for each other, though: taken in turns,
// each step asks in advance for the node its next step reads, so that the
// reads of all the descents are under way at once.
#pragma once

#include <cstdint>

#include "node.h"
#include "tree_spot.h"

// The most descents under way at once among a batch of SPOT_BATCH_MAX: each
// finished descent makes room for the next value. Measured: with 32 under
// way memory is left idle, and a tree of ten million nodes still gains from
// 128 over 64; a batch twice the ring keeps it full for most of the batch
// before it drains at the end.
inline constexpr int SPOT_RING_SIZE = 128;

// tree_spot_batch_onward(infos, spots, count) sets spots[i] to what
// tree_spot_onward(spots[i], infos[i]) returns, for each of the count (at
// most SPOT_BATCH_MAX) values, in the tree as it is: spots[i] holds, on
// entry, a link on the way down to the spot of infos[i] (the root's, with
// no steps, to start from the root) and the steps taken to reach it. The
// values are not hung in the tree, so two of them may be given the same
// link. An entry with an empty link, or none, is a spot found already and
// stays as it is.
void tree_spot_batch_onward(const std::int32_t* infos, TreeSpot* spots, int count);
