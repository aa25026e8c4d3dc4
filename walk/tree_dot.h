// The tree as a Graphviz graph.
#pragma once

#include <cstdint>

#include "node.h"
#include "path_stack.h"

// tree_dot(slots, root, top) prints the tree under root as a Graphviz
// digraph: one node for each value, labelled with it, and an edge from each
// node to each child, the left one first. A node with one child gets an
// invisible second one on the other side, so that dot draws a lone child on
// its own side. The tree is read by the walk over the empty path stack
// given by slots and top, and left as it was.
void tree_dot(PathSlots& slots, Node* root, std::int32_t& top);
