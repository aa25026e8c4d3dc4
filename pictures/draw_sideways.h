// The tree drawn sideways: one node a line, in pre-order.
#pragma once

#include "node.h"
#include "path_stack.h"
#include "tree_measure.h"

// sideways_draw(stack, root, measure, width) prints DRAW_SIDEWAYS_HEADING,
// broken to width, then the tree under root, which measure measured, one
// node a line, indented by its depth, with branch lines as tree(1) draws
// them; the levels too deep for width fold into one line telling how many
// nodes lie below. Every line fits width (at least DRAW_WIDTH_MIN). Takes
// time linear in the nodes, by one walk over the empty path stack given,
// and no memory.
void sideways_draw(PathStack& stack, Node* root, const TreeMeasure& measure, int width);
