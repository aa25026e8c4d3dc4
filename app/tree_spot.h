// Where a value belongs in the search tree.
#pragma once

#include <cstdint>

#include "node.h"

struct TreeSpot {
    Node** link;  // the empty link a new node for the value goes into; null if the value is there
    std::int32_t side;   // the side that node would hang on
    std::int32_t steps;  // the nodes a descent compared the value with; 0 when the index found it
};

// tree_spot(tree, info) descends from the node in the link tree, smaller
// values to the left and greater to the right, to the empty link where info
// belongs. The returned link is null when a node already holds info. An empty
// tree needs no special case: its spot is tree itself, on SIDE_ROOT.
TreeSpot tree_spot(Node*& tree, std::int32_t info);
