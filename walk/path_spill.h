// The part of the walk's path that is deeper than the path stack holds.
//
// It is kept in the tree itself, by link reversal (Deutsch, Schorr and
// Waite): while a spilled node has its child on the path below it, the link
// to that child holds the node's own parent instead. The child's side names
// which link that is, so the link can be put back when the child comes off.
// Only the deepest node and its parent need a place of their own.
#pragma once

#include <cstddef>

#include "node.h"

struct PathSpill {
    std::size_t count;  // nodes spilled; 0 when the stack holds the whole path
    Node* deepest;      // the end of the path, whose links are all intact
    Node* parent;       // the node above deepest: spilled, or the stack's top
};

// spill_push(spill, parent, node) lengthens the path by node, a child of the
// path's end; parent is that end when nothing is spilled yet (the stack's top).
void spill_push(PathSpill& spill, Node* parent, Node* node);

// spill_pop(spill) takes the deepest node off the path, puts back the link
// that reached it and returns it. spill.count must not be 0.
Node* spill_pop(PathSpill& spill);
