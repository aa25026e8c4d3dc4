// What the pictures need to know of the whole tree before they draw it.
#pragma once

#include <cstdint>

#include "node.h"
#include "path_stack.h"

struct TreeMeasure {
    std::uint64_t nodes;
    std::uint64_t leaves;
    std::uint64_t height;         // nodes on the longest path from the root
    std::uint64_t left_children;  // nodes that hang on their parent's left
    int widest;                   // the most columns a value takes, sign included
};

// tree_measure(stack, root) measures the tree under root, or an empty one
// when root is null, by one walk over the empty path stack given, in time
// linear in its nodes.
TreeMeasure tree_measure(PathStack& stack, Node* root);

// The steps the walk takes over a tree so measured: each node is arrived at,
// pushed, popped and printed, and a left child's parent is looked at too.
inline std::uint64_t measure_walk_steps(const TreeMeasure& measure)
{
    return 4 * measure.nodes + measure.left_children;
}
