#include "tree_index.h"

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "build_tree.h"
#include "console_fixture.h"
#include "dialogue.h"
#include "tree_spot.h"

namespace {

using Order = std::vector<std::int32_t>;

// Every node in pre-order with its side and its children's values (0 for
// none; no test order holds 0): equal images mean equal trees.
using NodeImage = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>;

std::vector<NodeImage> image(const Node* root)
{
    std::vector<NodeImage> nodes;
    std::vector<const Node*> pending = {root};
    while (!pending.empty()) {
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

// Hangs info where the spot says; repeats are dropped.
Node* hang(TreeSpot spot, std::int32_t info)
{
    if (!spot.link)
        return nullptr;
    return *spot.link = node_new(info, spot.side);
}

// The tree the descent alone builds.
Node* by_descent(const Order& order)
{
    Node* root = nullptr;
    for (std::int32_t info : order)
        hang(tree_spot(root, info), info);
    return root;
}

// The tree built with the index finding every spot after the first.
Node* by_index(const Order& order)
{
    Node* root = node_new(order.front(), SIDE_ROOT);
    TreeIndex index;
    index_fill(index, root);
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (Node* node = hang(index_spot(index, order[i]), order[i]))
            index_add(index, node);
    }
    return root;
}

// from, from + 1, ... n values; from + n - 1 may be the largest int32.
Order ascending(std::int32_t from, std::int32_t n)
{
    Order order;
    for (std::int32_t i = 0; i < n; ++i)
        order.push_back(static_cast<std::int32_t>(std::int64_t{from} + i));
    return order;
}

Order descending(std::int32_t from, std::int32_t n)
{
    Order order = ascending(from - n + 1, n);
    std::reverse(order.begin(), order.end());
    return order;
}

Order zig_zag(std::int32_t n)
{
    Order order;
    for (std::int32_t low = 1, high = n; low <= high; ++low, --high) {
        order.push_back(low);
        if (low != high)
            order.push_back(high);
    }
    return order;
}

// n values drawn from low..high, never 0, which would end typed input.
Order random_order(std::size_t n, std::int32_t low, std::int32_t high, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<std::int32_t> pick(low, high);
    Order order(n);
    for (std::int32_t& v : order) {
        do
            v = pick(generator);
        while (v == 0);
    }
    return order;
}

// 1..runs*length cut into ascending runs of length, the runs shuffled.
Order shuffled_runs(std::int32_t runs, std::int32_t length, unsigned seed)
{
    Order starts = ascending(0, runs);
    std::shuffle(starts.begin(), starts.end(), std::mt19937(seed));
    Order order;
    for (std::int32_t start : starts) {
        Order run = ascending(start * length + 1, length);
        order.insert(order.end(), run.begin(), run.end());
    }
    return order;
}

Order joined(Order a, const Order& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct OrderRow {
    const char* name;
    Order order;
};

// Orders whose trees have long paths, where the index takes over, mixed
// with bushy parts and repeats.
const std::vector<OrderRow>& order_table()
{
    static const std::vector<OrderRow> rows = {
        {"ascending", ascending(1, 2000)},
        {"descending", descending(2000, 2000)},
        {"zig-zag", zig_zag(2000)},
        {"shuffled ascending runs", shuffled_runs(40, 50, 1)},
        {"random with repeats", random_order(3000, -500, 500, 2)},
        {"random, then ascending",
            joined(random_order(1000, -100000, 100000, 3), ascending(200000, 500))},
        {"ascending, then random", joined(ascending(1, 500), random_order(2000, -2000, 2000, 4))},
        {"descending, then ascending round it",
            joined(joined(descending(1000, 300), ascending(2000, 300)), ascending(1, 300))},
        {"extreme values",
            joined(joined({-1}, ascending(-2147483647 - 1, 300)), descending(2147483647, 300))},
    };
    return rows;
}

TEST(TreeIndex, FindsTheSameSpotsAsTheDescent)
{
    for (const OrderRow& row : order_table())
        EXPECT_EQ(image(by_index(row.order)), image(by_descent(row.order))) << row.name;
}

TEST(TreeIndex, FillingLeavesTheTreeAsItWas)
{
    for (const OrderRow& row : order_table()) {
        Node* root = by_descent(row.order);
        const std::vector<NodeImage> before = image(root);
        TreeIndex index;
        index_fill(index, root);
        EXPECT_EQ(image(root), before) << row.name;
        Order sorted = row.order;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        Order entered;
        for (const Node* node : index.nodes)
            entered.push_back(node->info);
        EXPECT_EQ(entered, sorted) << row.name;
    }
}

TEST(TreeIndex, FindsNoSpotForAValueThere)
{
    const Order order = zig_zag(300);
    Node* root = by_descent(order);
    TreeIndex index;
    index_fill(index, root);
    for (std::int32_t info : order)
        EXPECT_EQ(index_spot(index, info).link, nullptr) << info;
}

class BuildTreeAtScale : public ConsoleTest { };

// build_tree starts with the descent and hands over to the index when a
// descent grows long; the trees must not tell the difference.
TEST_F(BuildTreeAtScale, BuildsTheTreeOfTheDescentWhateverFindsTheSpots)
{
    for (const OrderRow& row : order_table()) {
        std::string typed;
        for (std::size_t i = 1; i < row.order.size(); ++i)
            typed += std::to_string(row.order[i]) + "\n";
        input(typed);
        Node* root = node_new(row.order.front(), SIDE_ROOT);
        build_tree(root);
        EXPECT_EQ(image(root), image(by_descent(row.order))) << row.name;
    }
}

}  // namespace
