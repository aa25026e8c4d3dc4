// A picture of the tree in plain ASCII: top down as in a textbook when it
// fits the width, sideways one node per line otherwise.
#pragma once

#include "node.h"
#include "path_stack.h"
#include "picture.h"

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

// tree_draw(stack, root, settings) prints a picture of the tree under root,
// each line ending in a line break and none wider than settings.width
// (DRAW_WIDTH_MIN to DRAW_WIDTH_MAX). A tree that fits is drawn top down:
// each value centred over its children, with '/' and '\' down to them, a
// left child always left of its parent and a right child always right. Any
// other tree is drawn sideways under DRAW_SIDEWAYS_HEADING, one node per
// line, indented by its depth, with branch lines as tree(1) draws them;
// levels that would not fit the width fold into one line telling how many
// nodes lie below. The last lines tell the number of nodes, the height, the
// leaves and how deep the walk's path stack would have to be. The tree is
// read with the walk's own machinery over the empty path stack given: no
// recursion, and the tree left as it was. Sideways takes time linear in the
// nodes and no memory; top down, for at most DRAW_TOP_DOWN_NODES_MAX nodes,
// takes time in the nodes times the height, at most a million steps, and a
// block of the heap within settings.ration. Without that block nothing is
// drawn, not even sideways, and it returns false; otherwise true. An empty
// tree, or an output that has failed, gets no picture.
bool tree_draw(PathStack& stack, Node* root, const PictureSettings& settings);
