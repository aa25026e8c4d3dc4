#include "tree_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "index_orders.h"
#include "memory.h"
#include "tree.h"
#include "tree_image.h"
#include "tree_spot.h"

namespace {

// A tree whose index finds every spot from its second number on, and no top.
constexpr TreeSchedule INDEX_AT_ONCE = {INT64_MAX, TREE_SCHEDULE.top_nodes_max, 0};

// The values the index holds, leaf by leaf along their links.
Order index_values(const TreeIndex& index)
{
    Order values;
    if (!index.root)
        return values;
    const void* at = index.root;
    for (int level = 0; level < index.height; ++level)
        at = static_cast<const IndexInner*>(at)->children[0];
    for (auto leaf = static_cast<const IndexLeaf*>(at); leaf; leaf = leaf->after)
        values.insert(values.end(), leaf->keys, leaf->keys + leaf->count);
    return values;
}

std::size_t leaf_count(const TreeIndex& index)
{
    std::size_t leaves = 0;
    const void* at = index.root;
    for (int level = 0; level < index.height && at; ++level)
        at = static_cast<const IndexInner*>(at)->children[0];
    for (auto leaf = static_cast<const IndexLeaf*>(at); leaf; leaf = leaf->after)
        ++leaves;
    return leaves;
}

// The index's spot of each probe is the descent's: the same link and side,
// or none for a value held.
testing::AssertionResult spots_are_the_descents(Tree& tree, const Order& probes)
{
    for (std::int32_t info : probes) {
        const IndexSpot found = index_spot(tree.index, tree.table, info);
        const TreeSpot want = tree_spot(tree.root, info);
        if (found.spot.link != want.link || (want.link && found.spot.side != want.side))
            return testing::AssertionFailure() << "value " << info << ": another spot";
    }
    return testing::AssertionSuccess();
}

struct Sequence {
    const char* name;
    Order order;
    // The least share of the leaves' room the values fill: all of it but a
    // leaf or two for runs, half of it for any order, as in any B+tree.
    double fill;
};

// Interleaved: two ascending runs far apart, and odd values put in the
// gaps between the leaves of a run of even ones, then the rest.
Order two_runs(std::int32_t n)
{
    Order order;
    for (std::int32_t i = 1; i <= n; ++i) {
        order.push_back(i);
        order.push_back(1000000 + i);
    }
    return order;
}

Order gaps_between_leaves(std::int32_t n)
{
    Order order;
    for (std::int32_t i = 1; i <= n; ++i)
        order.push_back(2 * i);
    for (std::int32_t i = 1; i < n / INDEX_LEAF_ENTRIES; ++i)
        order.push_back(2 * i * INDEX_LEAF_ENTRIES + 1);
    return joined(order, random_order(n, 1, 2 * n, 31));
}

const std::vector<Sequence>& sequences()
{
    // Long enough for three levels of inner nodes: leaves of 29 under inner
    // nodes of 21 split their root twice past some 13000 values.
    static const std::vector<Sequence> rows = {
        {"ascending", ascending(1, 20000), 0.99},
        {"descending", descending(20000, 20000), 0.99},
        {"zig-zag", zig_zag(20000), 0.99},
        {"two runs apart", two_runs(10000), 0.99},
        {"shuffled ascending runs", shuffled_runs(200, 100, 32), 0.9},
        {"random", random_order(20000, -1000000, 1000000, 33), 0.5},
        {"many repeats", random_order(20000, -300, 300, 34), 0.5},
        {"odd values in the gaps between leaves", gaps_between_leaves(12000), 0.5},
        {"extreme values",
            joined(joined({-1}, ascending(INT32_MIN, 3000)), descending(INT32_MAX, 3000)),
            0.5},
    };
    return rows;
}

// Every sequence through the tree's door with the index finding every spot:
// the index holds what a sorted set of the values does, keeps its rules,
// finds the descent's spots, and fills its leaves as the row says.
TEST(TreeIndex, HoldsWhatASortedSetDoesAndFindsTheDescentsSpots)
{
    for (const Sequence& row : sequences()) {
        Tree tree(INDEX_AT_ONCE);
        std::set<std::int32_t> held;
        const std::size_t checks = 7;
        for (std::size_t i = 0; i < row.order.size(); ++i) {
            const std::int32_t info = row.order[i];
            const bool fresh = held.insert(info).second;
            ASSERT_EQ(tree_add(tree, info, nullptr), fresh ? TREE_PLACED : TREE_REPEAT)
                << row.name << ", number " << i;
            if ((i + 1) % (row.order.size() / checks) != 0 && i + 1 != row.order.size())
                continue;
            ASSERT_TRUE(index_check(tree.index)) << row.name << ", number " << i;
            ASSERT_EQ(index_values(tree.index), Order(held.begin(), held.end()))
                << row.name << ", number " << i;
            ASSERT_TRUE(spots_are_the_descents(tree, probes_near(held, 300)))
                << row.name << ", number " << i;
        }
        EXPECT_GE(tree.index.height, held.size() >= 15000 ? 3 : 1) << row.name;
        const double room = static_cast<double>(leaf_count(tree.index) - 2) * INDEX_LEAF_ENTRIES;
        EXPECT_GE(static_cast<double>(held.size()) / room, row.fill) << row.name;
        EXPECT_EQ(image(tree.root), image(by_descent(row.order))) << row.name;
    }
}

TEST(TreeIndex, FillingLeavesTheTreeAsItWas)
{
    for (const OrderRow& row : order_table()) {
        // A tree grown by the descent alone, then indexed whole.
        Tree tree({INT64_MAX, TREE_SCHEDULE.top_nodes_max, INT32_MAX});
        for (std::int32_t info : row.order)
            tree_add(tree, info, nullptr);
        const std::vector<NodeImage> before = image(tree.root);
        ASSERT_TRUE(index_fill(tree.index, tree.ration, tree.table, tree.root)) << row.name;
        EXPECT_EQ(image(tree.root), before) << row.name;
        Order sorted = row.order;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        EXPECT_EQ(index_values(tree.index), sorted) << row.name;
        EXPECT_TRUE(index_check(tree.index)) << row.name;
    }
}

// The heap refusing each block the tree asks for in turn, the index's among
// them, in the fill and as it grows: the index keeps its rules and holds
// every value placed but, when its own entry was refused, the last, or,
// when its fill was refused, the least of them up to the refusal.
TEST(TreeIndexOutOfMemory, EveryRefusedBlockLeavesTheIndexRight)
{
    const std::vector<OrderRow> rows = {
        {"random, then ascending",
            joined(random_order(20000, -1000000, 1000000, 35), ascending(2000000, 20000))},
        {"zig-zag", zig_zag(40000)},
    };
    for (const OrderRow& row : rows) {
        bool ran_out = true;
        for (long blocks = 0; ran_out; ++blocks) {
            Tree tree(SMALL_TOP);
            tree.ration.blocks = blocks;
            std::set<std::int32_t> placed;
            std::int32_t last = 0;
            for (std::int32_t info : row.order) {
                const TreeAdded added = tree_add(tree, info, nullptr);
                if (added == TREE_PLACED)
                    placed.insert(last = info);
                if (added == TREE_NO_MEMORY || tree.out_of_memory)
                    break;
            }
            ran_out = tree.out_of_memory;
            ASSERT_TRUE(index_check(tree.index)) << row.name << ", " << blocks << " blocks";
            // A refused fill holds the least values, up to the refusal.
            const Order values = index_values(tree.index);
            const Order all(placed.begin(), placed.end());
            std::set<std::int32_t> but_last = placed;
            but_last.erase(last);
            const bool prefix = values.size() <= all.size()
                && std::equal(values.begin(), values.end(), all.begin());
            EXPECT_TRUE(!index_in_use(tree.index) || values == all || prefix
                || values == Order(but_last.begin(), but_last.end()))
                << row.name << ", " << blocks << " blocks";
        }
    }
}

}  // namespace
