#include "tree.h"

#include <gtest/gtest.h>

#include "index_orders.h"
#include "tree_image.h"

namespace {

// Grows a tree by tree_add alone, one number at a time or, with batch, each
// spot found ahead by tree_look_ahead for the batch's numbers, as the
// reading loop does. Each number must go into the very link, on the very
// side, that the descent from the root finds in the same tree, and a repeat
// must be told as one; the tree must end as the descent's.
testing::AssertionResult grows_as_the_descent(
    const Order& order, const TreeSchedule& schedule, int batch, bool& index_taken)
{
    Tree tree(schedule);
    TreeSpot spots[SPOT_BATCH_MAX];
    for (std::size_t first = 0; first < order.size(); first += static_cast<std::size_t>(batch)) {
        const int count = static_cast<int>(std::min<std::size_t>(batch, order.size() - first));
        tree_look_ahead(tree, &order[first], spots, count);
        for (int i = 0; i < count; ++i) {
            const std::size_t at = first + static_cast<std::size_t>(i);
            const std::int32_t info = order[at];
            const TreeSpot want = tree_spot(tree.root, info);
            const TreeAdded added = tree_add(tree, info, batch > 1 ? &spots[i] : nullptr);
            const bool right = want.link ? added == TREE_PLACED && *want.link
                    && (*want.link)->info == info && (*want.link)->side == want.side
                                         : added == TREE_REPEAT;
            if (!right)
                return testing::AssertionFailure()
                    << "number " << at << ", " << info << ": told " << added << ", "
                    << (want.link ? "where the descent hangs it" : "a repeat");
        }
    }
    index_taken = index_in_use(tree.index);
    if (image(tree.root) != image(by_descent(order)))
        return testing::AssertionFailure() << "the tree differs from the descent's";
    if (tree.out_of_memory)
        return testing::AssertionFailure() << "ran out of memory";
    return testing::AssertionSuccess();
}

TEST(Tree, GrowsAsTheDescentAlongEveryOrderAloneAndInBatches)
{
    for (const OrderRow& row : order_table()) {
        for (const TreeSchedule& schedule : {SMALL_TOP, TREE_SCHEDULE}) {
            for (int batch : {1, 5, SPOT_BATCH_MAX}) {
                bool index_taken = false;
                EXPECT_TRUE(grows_as_the_descent(row.order, schedule, batch, index_taken))
                    << row.name << ", top first at " << schedule.top_first_nodes << ", batches of "
                    << batch;
            }
        }
    }
}

TEST(Tree, HandsOverToTheIndexRightAfterTheFirstDescentTooLong)
{
    // A chain of exactly the descent's limit needs no index; one more does.
    const std::int32_t most = SMALL_TOP.descent_steps_max;
    for (std::int32_t n : {most, most + 1, most + 2}) {
        bool index_taken = false;
        EXPECT_TRUE(grows_as_the_descent(ascending(1, n + 1), SMALL_TOP, 1, index_taken)) << n;
        EXPECT_EQ(index_taken, n > most) << "a chain below a root of " << n << " nodes";
    }
}

// The counts at which the program lays its top out: the first, and each
// doubling of it up to the most.
TEST(Tree, LaysItsTopOutAtEachDoublingUpToTheMost)
{
    const TreeSchedule& schedule = TREE_SCHEDULE;
    for (std::int64_t nodes = schedule.top_first_nodes; nodes <= schedule.top_nodes_max;
         nodes *= 2) {
        EXPECT_TRUE(tree_top_due(schedule, nodes)) << nodes;
        EXPECT_FALSE(tree_top_due(schedule, nodes + 1)) << nodes + 1;
        EXPECT_FALSE(tree_top_due(schedule, nodes * 3)) << nodes * 3;
    }
    EXPECT_FALSE(tree_top_due(schedule, schedule.top_first_nodes - 1));
    EXPECT_FALSE(tree_top_due(schedule, schedule.top_nodes_max * 2));
}

TEST(Tree, TheRootComesThroughTheSameDoor)
{
    Tree tree;
    EXPECT_EQ(tree_add(tree, 0, nullptr), TREE_PLACED);
    ASSERT_NE(tree.root, nullptr);
    EXPECT_EQ(tree.root->side, SIDE_ROOT);
    EXPECT_EQ(tree_add(tree, 0, nullptr), TREE_REPEAT);
    EXPECT_EQ(tree_add(tree, -1, nullptr), TREE_PLACED);
    EXPECT_EQ(image(tree.root), image(by_descent({0, -1})));
    EXPECT_EQ(tree.count, 2);
}

// The heap running out at each block the tree asks for in turn: its nodes',
// its top's and its index's. Each number placed is in the tree, none after
// the refusal is, and the tree is the descent's of the numbers placed.
TEST(TreeOutOfMemory, EveryRefusedBlockKeepsWhatWasPlaced)
{
    const std::vector<OrderRow> rows = {
        {"random", random_order(6000, -100000, 100000, 21)},
        {"random, then ascending",
            joined(random_order(2000, -100000, 100000, 22), ascending(200000, 4000))},
    };
    for (const OrderRow& row : rows) {
        bool ran_out_at_last = true;
        for (long blocks = 0; ran_out_at_last; ++blocks) {
            Tree tree(SMALL_TOP);
            tree.ration.blocks = blocks;
            Order placed;
            for (std::int32_t info : row.order) {
                const TreeAdded added = tree_add(tree, info, nullptr);
                if (added == TREE_PLACED)
                    placed.push_back(info);
                if (added == TREE_NO_MEMORY || tree.out_of_memory)
                    break;
            }
            ASSERT_EQ(image(tree.root), image(by_descent(placed)))
                << row.name << ", " << blocks << " blocks";
            EXPECT_EQ(
                tree_add(tree, 1234567, nullptr), tree.out_of_memory ? TREE_NO_MEMORY : TREE_PLACED)
                << row.name << ", " << blocks << " blocks";
            ran_out_at_last = tree.out_of_memory;
        }
    }
}

}  // namespace
