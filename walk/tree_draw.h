// A picture of the tree in plain ASCII: top down as in a textbook when it
// fits the width, sideways one node per line otherwise.
#pragma once

#include <cstdint>

#include "node.h"
#include "path_stack.h"

// The widths a picture may be drawn to, in columns; it is drawn to
// DRAW_WIDTH_DEFAULT unless told otherwise (the terminal's width when the
// output is one).
inline constexpr int DRAW_WIDTH_MIN = 30;
inline constexpr int DRAW_WIDTH_MAX = 1000;
inline constexpr int DRAW_WIDTH_DEFAULT = 80;

// The most nodes a tree drawn top down can have: every node takes a column
// of its own, so no larger tree fits the widest picture.
inline constexpr int DRAW_TOP_DOWN_NODES_MAX = DRAW_WIDTH_MAX;

// How many columns a level of the sideways picture indents by.
inline constexpr int DRAW_INDENT = 4;

inline constexpr const char* DRAW_SIDEWAYS_HEADING
    = "sideways, each node over its subtrees: left child (L) first, right (R) next";

// tree_draw(slots, root, top, width) prints a picture of the tree under root,
// each line ending in a line break, within width columns (DRAW_WIDTH_MIN to
// DRAW_WIDTH_MAX). A tree that fits is drawn top down: each value centred
// over its children, with '/' and '\' down to them, a left child always left
// of its parent and a right child always right. Any other tree is drawn
// sideways under DRAW_SIDEWAYS_HEADING, one node per line, indented by its
// depth, with branch lines as tree(1) draws them; levels that would not fit
// the width fold into one line telling how many nodes lie below. A last line
// tells the number of nodes, the height, the leaves and how deep the walk's
// path stack would have to be. The tree is read with the walk's own
// machinery over the empty path stack given by slots and top: no recursion,
// no memory taken, time linear in the number of nodes, and the tree left as
// it was. Once the output has failed it draws nothing.
void tree_draw(PathSlots& slots, Node* root, std::int32_t& top, int width);
