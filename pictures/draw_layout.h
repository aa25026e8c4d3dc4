// The top-down picture's layout: where each value of a small tree stands.
//
// The tree is copied into arrays, numbered in pre-order, so that a subtree is
// a run of numbers after its root and every node comes after its parent;
// then each node's children are set as close beside each other as their
// subtrees' outlines allow, children before parents.
#pragma once

#include <cstdint>

#include "path_stack.h"
#include "tree_draw.h"

// The layout of a tree of at most DRAW_TOP_DOWN_NODES_MAX nodes, and the
// room the laying out needs: some 80 KiB, taken from the heap by its user.
struct TopDown {
    int count;
    std::int32_t info[DRAW_TOP_DOWN_NODES_MAX];
    int label[DRAW_TOP_DOWN_NODES_MAX];  // the columns the value takes
    int depth[DRAW_TOP_DOWN_NODES_MAX];
    int parent[DRAW_TOP_DOWN_NODES_MAX];
    int left[DRAW_TOP_DOWN_NODES_MAX];
    int right[DRAW_TOP_DOWN_NODES_MAX];
    int size[DRAW_TOP_DOWN_NODES_MAX];    // nodes in the subtree
    int offset[DRAW_TOP_DOWN_NODES_MAX];  // the centre's column from the parent's
    int centre[DRAW_TOP_DOWN_NODES_MAX];  // the column of the label's centre
    int path[DRAW_TOP_DOWN_NODES_MAX];    // the nodes above the one copied last, by depth
    // The first and last column taken at each level of one subtree,
    // measured from the subtree's root, and the last ones of the left
    // subtree while the right one is measured.
    int low[DRAW_TOP_DOWN_NODES_MAX];
    int high[DRAW_TOP_DOWN_NODES_MAX];
    int high_left[DRAW_TOP_DOWN_NODES_MAX];
    int column[DRAW_TOP_DOWN_NODES_MAX];  // each node's centre from a subtree's root
    // For printing: the nodes level by level, each level's first place
    // among them, and the next free place of each level.
    int by_level[DRAW_TOP_DOWN_NODES_MAX];
    int level_start[DRAW_TOP_DOWN_NODES_MAX + 1];
    int filled[DRAW_TOP_DOWN_NODES_MAX];
};

// top_down_lay_out(stack, root, layout, width) copies the tree under root,
// of at most DRAW_TOP_DOWN_NODES_MAX nodes, into layout by a walk over the
// empty path stack given and lays it out: a left child always left of its
// parent and a right one right, each value centred over its children, and
// DRAW_GAP free columns between neighbours. Returns the picture's width, or
// 0 when it is wider than width. Takes time in the nodes times the height,
// at most a million steps under the cap of nodes.
int top_down_lay_out(PathStack& stack, Node* root, TopDown& layout, int width);

// label_start(centre, size) is a label's first column for its centre; the
// centre of an even label is the left of its middle two.
inline int label_start(int centre, int size)
{
    return centre - (size - 1) / 2;
}
