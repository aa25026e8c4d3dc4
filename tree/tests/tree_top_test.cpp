#include "tree_top.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "index_orders.h"
#include "memory.h"
#include "tree_image.h"
#include "tree_spot_batch.h"

namespace {

constexpr std::int32_t LOWEST = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t HIGHEST = std::numeric_limits<std::int32_t>::max();
// The values of an order the top is asked about, each with its neighbours:
// some 1500 probes of a long order.
constexpr std::size_t PROBES = 500;

// The spot the top leads info to, with the descent gone on from it, and the
// spot the descent from the root finds: the same link, side and steps.
testing::AssertionResult same_spot(TreeSpot found, Node*& root, std::int32_t info)
{
    const TreeSpot want = tree_spot(root, info);
    if (found.link == want.link && found.side == want.side && found.steps == want.steps)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
        << "value " << info << ": side " << found.side << ", " << found.steps << " steps, "
        << (found.link == want.link ? "the same link" : "another link") << "; the descent: side "
        << want.side << ", " << want.steps << " steps";
}

// Checks every probe through the top, alone and in batches of every shape.
testing::AssertionResult top_finds_the_descents_spots(
    const TreeTop& top, Node*& root, const Order& probes)
{
    for (std::int32_t info : probes) {
        auto same = same_spot(tree_spot_onward(top_spot(top, root, info), info), root, info);
        if (!same)
            return same;
    }
    for (int count : {1, 7, SPOT_RING_SIZE + 1, SPOT_BATCH_MAX}) {
        for (std::size_t first = 0; first + count <= probes.size(); first += count) {
            TreeSpot spots[SPOT_BATCH_MAX];
            top_spot_batch(top, root, &probes[first], spots, count);
            for (int i = 0; i < count; ++i) {
                const TreeSpot alone = top_spot(top, root, probes[first + i]);
                if (spots[i].link != alone.link || spots[i].steps != alone.steps)
                    return testing::AssertionFailure()
                        << "value " << probes[first + i] << ": the batch of " << count
                        << " leaves the top elsewhere";
            }
            tree_spot_batch_onward(&probes[first], spots, count);
            for (int i = 0; i < count; ++i) {
                auto same = same_spot(spots[i], root, probes[first + i]);
                if (!same)
                    return same << ", in a batch of " << count;
            }
        }
    }
    return testing::AssertionSuccess();
}

// The top laid out at every size the program lays it out at, and at others,
// over the table of orders: right when laid out, and still right, exits and
// all, as the tree grows below it up to the next size.
TEST(TreeTop, LeadsWhereTheDescentGoesAtEverySizeAsTheTreeGrows)
{
    std::vector<OrderRow> rows = order_table();
    rows.push_back({"random", random_order(5000, LOWEST, HIGHEST, 7)});
    rows.push_back(
        {"limits first", joined({HIGHEST, LOWEST, 1, -1}, random_order(300, -50, 50, 8))});
    for (const OrderRow& row : rows) {
        const Order probes = probes_near(row.order, PROBES);
        Node* root = nullptr;
        TreeTop top{};
        MemoryRation ration = MEMORY_UNRATIONED;
        std::uint32_t nodes = 0;
        std::size_t next_size = 1;
        for (std::size_t i = 0; i < row.order.size(); ++i) {
            if (hang(tree_spot(root, row.order[i]), row.order[i]))
                ++nodes;
            // Laid out at 1, 2, 3, 5, 8, ... nodes; checked halfway to the
            // next size, and just before it.
            const bool lay_out = i + 1 == next_size;
            const bool check = lay_out || i + 1 == next_size * 3 / 2 || i + 2 == next_size;
            if (lay_out) {
                ASSERT_TRUE(top_build(top, ration, root, nodes)) << row.name;
                next_size += next_size / 2 + 1;
            }
            if (check) {
                ASSERT_TRUE(top_finds_the_descents_spots(top, root, probes))
                    << row.name << ", " << top.size << " in the top, " << nodes << " in the tree";
            }
        }
        top_release(top);
    }
}

// A top of one node, of the two limits, and a tree too deep to lay out,
// which is left without a top and still found through from the root.
TEST(TreeTop, SmallestTopsAndTreesTooDeep)
{
    struct Case {
        const char* name;
        Order order;
        bool laid_out;
    };
    const Case cases[] = {
        {"one node", {5}, true},
        {"the lowest value", {LOWEST}, true},
        {"the highest value", {HIGHEST}, true},
        {"both limits", {HIGHEST, LOWEST}, true},
        {"a chain as deep as a top goes", ascending(1, TOP_DEPTH_MAX), true},
        {"a chain one deeper", descending(-1, TOP_DEPTH_MAX + 1), false},
    };
    MemoryRation ration = MEMORY_UNRATIONED;
    for (const Case& c : cases) {
        Node* root = by_descent(c.order);
        TreeTop top{};
        ASSERT_TRUE(top_build(top, ration, root, static_cast<std::uint32_t>(c.order.size())))
            << c.name;
        EXPECT_EQ(top.size > 0, c.laid_out) << c.name;
        EXPECT_TRUE(top_finds_the_descents_spots(top, root, probes_near(c.order, PROBES)))
            << c.name;
        top_release(top);
    }
    Node* empty = nullptr;
    TreeTop top{};
    ASSERT_TRUE(top_build(top, ration, empty, 0));
    const TreeSpot spot = tree_spot_onward(top_spot(top, empty, 3), 3);
    EXPECT_EQ(spot.link, &empty);
    EXPECT_EQ(spot.side, SIDE_ROOT);
}

// A value the top holds starts from the root, and is found there as a
// repeat with its node's side and the steps down to it.
TEST(TreeTop, AValueInTheTopIsARepeat)
{
    Node* root = by_descent({50, 30, 70, 20, 40, 60, 80});
    TreeTop top{};
    MemoryRation ration = MEMORY_UNRATIONED;
    ASSERT_TRUE(top_build(top, ration, root, 7));
    for (std::int32_t info : {50, 20, 80, 40}) {
        const TreeSpot spot = tree_spot_onward(top_spot(top, root, info), info);
        EXPECT_EQ(spot.link, nullptr) << info;
        EXPECT_TRUE(same_spot(spot, root, info));
    }
    top_release(top);
}

// The heap refusing the top's block: told, and the top, laid out before,
// left empty, which still finds every spot.
TEST(TreeTopOutOfMemory, ARefusedBlockLeavesAnEmptyTopThatStillFinds)
{
    const Order order = random_order(3000, -100000, 100000, 9);
    Node* root = by_descent(Order(order.begin(), order.begin() + 500));
    TreeTop top{};
    MemoryRation ration = {1};
    ASSERT_TRUE(top_build(top, ration, root, 500));
    for (std::size_t i = 500; i < order.size(); ++i)
        hang(tree_spot(root, order[i]), order[i]);
    EXPECT_FALSE(top_build(top, ration, root, static_cast<std::uint32_t>(image(root).size())));
    EXPECT_EQ(top.size, 0u);
    EXPECT_TRUE(top_finds_the_descents_spots(top, root, probes_near(order, PROBES)));
}

}  // namespace
