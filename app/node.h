// The search tree's record and where its nodes come from.
#pragma once

#include <cstdint>
#include <string_view>

// Where a node hangs: the walk reads this on the way up to know which
// subtree of the parent it has just finished, since nodes have no parent link.
inline constexpr std::int32_t SIDE_ROOT = -1;
inline constexpr std::int32_t SIDE_LEFT = 0;
inline constexpr std::int32_t SIDE_RIGHT = 1;

struct Node {
    std::int32_t info;
    std::int32_t side;  // SIDE_ROOT, or the link of the parent that reaches this node
    Node* left;         // everything down and left is smaller than info
    Node* right;        // everything down and right is greater than info
};

inline constexpr std::string_view MSG_OUT_OF_MEMORY = "\n out of memory ";

// The link of node that side names: its left link for SIDE_LEFT, its right
// link otherwise.
inline Node*& node_link(Node* node, std::int32_t side)
{
    return side == SIDE_LEFT ? node->left : node->right;
}

// node_new(info, side) returns a childless node from the heap holding info
// and side. Nodes are never released: they live until the process ends.
// Returns null, after printing "\n out of memory ", when the heap cannot
// supply one; node_heap_ran_out() tells from then on that it happened.
Node* node_new(std::int32_t info, std::int32_t side);
bool node_heap_ran_out();
