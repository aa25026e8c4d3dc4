// Test trees as values: an image to compare two trees by, and the tree that
// the plain descent builds from an order, the reference for the rest.
#pragma once

#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "insertion_orders.h"
#include "node.h"
#include "tree.h"
#include "tree_spot.h"

// Every node in pre-order with its side and its children's values (0 for
// none; no test order holds 0): equal images mean equal trees.
using NodeImage = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>;

inline std::vector<NodeImage> image(const Node* root)
{
    std::vector<NodeImage> nodes;
    std::vector<const Node*> pending = {root};
    // A tree with a cycle left in it would never end: no test tree is
    // anywhere near this large.
    constexpr std::size_t NODES_MAX = 1 << 20;
    while (!pending.empty() && nodes.size() < NODES_MAX) {
        const Node* node = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        nodes.emplace_back(node->info,
            node->side,
            node->left ? node->left->info : 0,
            node->right ? node->right->info : 0);
        pending.push_back(node->right);
        pending.push_back(node->left);
    }
    return nodes;
}

// The nodes of the reference trees, kept in place for the whole test run.
inline std::deque<Node>& reference_nodes()
{
    static std::deque<Node> nodes;
    return nodes;
}

// Hangs info where the spot says, in a node of the reference trees';
// repeats are dropped.
inline Node* hang(TreeSpot spot, std::int32_t info)
{
    if (!spot.link)
        return nullptr;
    reference_nodes().push_back({info, spot.side, nullptr, nullptr});
    return *spot.link = &reference_nodes().back();
}

// The tree the descent alone builds.
inline Node* by_descent(const Order& order)
{
    Node* root = nullptr;
    for (std::int32_t info : order)
        hang(tree_spot(root, info), info);
    return root;
}

// What build_tree reads under a root of order's first number: the rest, one
// per line.
inline std::string typed_after_root(const Order& order)
{
    std::string typed;
    for (std::size_t i = 1; i < order.size(); ++i)
        typed += std::to_string(order[i]) + "\n";
    return typed;
}

// The schedule of the tests' trees: the top laid out from two nodes on, so
// that trees of a few thousand numbers search it and see it laid out many
// times over.
inline constexpr TreeSchedule SMALL_TOP
    = {2, TREE_SCHEDULE.top_nodes_max, TREE_SCHEDULE.descent_steps_max};
