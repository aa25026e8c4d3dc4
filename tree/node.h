// The search tree's record.
#pragma once

#include <cstdint>

// Where a node hangs: the walk reads this on the way up to know which
// subtree of the parent it has just finished, since nodes have no parent link.
// Held in a signed 32-bit integer.
enum Side : std::int32_t {
    SIDE_ROOT = -1,
    SIDE_LEFT = 0,
    SIDE_RIGHT = 1,
};

struct Node {
    std::int32_t info;
    Side side;    // SIDE_ROOT, or the link of the parent that reaches this node
    Node* left;   // everything down and left is smaller than info
    Node* right;  // everything down and right is greater than info
};

// The link of node that side names: its left link for SIDE_LEFT, its right
// link otherwise.
inline Node*& node_link(Node* node, Side side)
{
    return side == SIDE_LEFT ? node->left : node->right;
}

inline Node* node_link(const Node* node, Side side)
{
    return side == SIDE_LEFT ? node->left : node->right;
}
