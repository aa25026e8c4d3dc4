// The post-order walk: left subtree, right subtree, then the node.
#pragma once

#include <cstdint>

#include "node.h"
#include "path_stack.h"

// walk_tree(slots, root, top) prints "\n " and then every value of the tree
// under root in post-order, each as a blank and its decimal digits. It does
// not recurse and allocates nothing: the path from root to the node it stands
// on is kept on the path stack given by slots and top, which must be empty
// and is empty again on return. A path longer than the stack holds goes on in
// the tree's own links; each push the full stack refuses prints
// "\n stack is full " amid the values, but no value is lost, and the tree is
// left exactly as it was found. Takes time linear in the number of nodes.
// Once the output has failed the walk stops, with the stack empty and the
// tree as it was: what it would print is lost anyway.
void walk_tree(PathSlots& slots, Node* root, std::int32_t& top);

// How the line of values stands in the output.
struct ValuesLine {
    bool quiet;      // the values alone, one blank between them: no "\n " before
                     // them and no stack message amid them
    bool ends_line;  // a line break after the last value; always when quiet
};

// walk_values(stack, root, line) is walk_tree over stack, which must be
// empty, with the values framed as line says.
void walk_values(PathStack& stack, Node* root, const ValuesLine& line);
