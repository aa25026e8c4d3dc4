// The post-order walk: left subtree, right subtree, then the node.
#pragma once

#include <cstdint>

#include "node.h"
#include "path_stack.h"

// How the line of values stands in the output.
struct ValuesLine {
    bool quiet;      // the values alone, one blank between them: no "\n " before
                     // them and no stack message amid them
    bool ends_line;  // a line break after the last value; always when quiet
};

// walk_values(stack, root, line) prints "\n " and then every value of the
// tree under root in post-order, each as a blank and its decimal digits, or
// as line says: quiet, the values alone with one blank between them, and a
// line break after the last when quiet or ends_line. It does not recurse and
// allocates nothing: the path from root to the node it stands on is kept on
// stack, which must be empty and is empty again on return. A path longer
// than the stack's size holds goes on in the tree's own links; each push the
// full stack refuses prints "\n stack is full " amid the values unless quiet, but
// no value is lost, and the tree is left exactly as it was found. Takes time
// linear in the number of nodes. Once the output has failed the walk stops,
// with the stack empty and the tree as it was: what it would print is lost
// anyway.
void walk_values(PathStack& stack, Node* root, const ValuesLine& line);
