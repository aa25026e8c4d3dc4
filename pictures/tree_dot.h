// The tree as a Graphviz graph.
#pragma once

#include "node.h"
#include "path_stack.h"
#include "picture.h"

// tree_dot(stack, root, settings) prints the tree under root as a Graphviz
// digraph: one node for each value, labelled with it, and an edge from each
// node to each child, the left one first. Under each parent stand invisible
// placeholders, one between its children and one in place of a missing
// child, so that dot draws the left child left of its parent and the right
// child right of it. An empty tree is an empty digraph. The tree is read by
// the walk over the empty path stack given, and left as it was. It needs no
// memory of its own, and returns true.
bool tree_dot(PathStack& stack, Node* root, const PictureSettings& settings);
