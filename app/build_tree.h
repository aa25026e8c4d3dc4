// Growing the search tree from the numbers typed.
#pragma once

#include "node.h"

// build_tree(root) asks for numbers and hangs each one under root where it
// belongs, until the number 0 or the end of the input. The tree is never
// rebalanced: its shape follows the order of the numbers. A number already
// in the tree is refused with "\n duplicate type another no. ". Reading stops
// early when the heap runs out; the tree read until then stays as it is.
void build_tree(Node* root);
