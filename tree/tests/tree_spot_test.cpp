#include "tree_spot.h"

#include <gtest/gtest.h>

#include <vector>

#include "index_orders.h"
#include "spot_batch_from_root.h"
#include "tree_image.h"

namespace {

// The spots of values in a tree, looked for all at once, must be the ones the
// plain descent finds: the same link, side and count of steps, for values in
// the tree and values not in it, in batches of every shape the ring meets
// (fewer values than its size, exactly as many, and several times as many).
TEST(TreeSpotBatch, FindsWhatTheDescentFinds)
{
    for (const OrderRow& row : order_table()) {
        const std::size_t half = row.order.size() / 2;
        Node* tree = by_descent(Order(row.order.begin(), row.order.begin() + half));
        // The later half is partly new, partly in the tree; the first values
        // are all in it.
        Order values(row.order.begin() + half, row.order.end());
        values.insert(values.end(), row.order.begin(), row.order.begin() + 100);
        for (int count : {1,
                 2,
                 SPOT_RING_SIZE - 1,
                 SPOT_RING_SIZE,
                 SPOT_RING_SIZE + 1,
                 SPOT_BATCH_MAX - 1,
                 SPOT_BATCH_MAX}) {
            for (std::size_t first = 0; first + count <= values.size(); first += count) {
                TreeSpot spots[SPOT_BATCH_MAX];
                tree_spot_batch(tree, &values[first], spots, count);
                for (int i = 0; i < count; ++i) {
                    const std::int32_t info = values[first + i];
                    const TreeSpot want = tree_spot(tree, info);
                    ASSERT_EQ(spots[i].link, want.link) << row.name << ", " << info;
                    ASSERT_EQ(spots[i].side, want.side) << row.name << ", " << info;
                    ASSERT_EQ(spots[i].steps, want.steps) << row.name << ", " << info;
                }
            }
        }
    }
}

TEST(TreeSpotBatch, AnEmptyTreeIsEveryValuesSpot)
{
    Node* tree = nullptr;
    const std::int32_t values[] = {5, -5, 5};
    TreeSpot spots[3];
    tree_spot_batch(tree, values, spots, 3);
    for (const TreeSpot& spot : spots) {
        EXPECT_EQ(spot.link, &tree);
        EXPECT_EQ(spot.side, SIDE_ROOT);
        EXPECT_EQ(spot.steps, 0);
    }
}

// Two values given the same empty link: once the first hangs there, the
// second's spot is found onward from it, steps and all.
TEST(TreeSpotBatch, OnwardFromALinkTakenSince)
{
    Node* tree = by_descent({50, 30, 70});
    const std::int32_t values[] = {40, 45, 35, 30};
    TreeSpot spots[4];
    tree_spot_batch(tree, values, spots, 4);
    ASSERT_EQ(spots[0].link, spots[1].link);
    hang(spots[0], 40);
    for (int i = 1; i < 4; ++i) {
        const TreeSpot onward = tree_spot_onward(spots[i], values[i]);
        const TreeSpot want = tree_spot(tree, values[i]);
        EXPECT_EQ(onward.link, want.link) << values[i];
        EXPECT_EQ(onward.side, want.side) << values[i];
        EXPECT_EQ(onward.steps, want.steps) << values[i];
    }
}

TEST(TreeSpot, AnEmptyTreeIsItsOwnSpot)
{
    Node* tree = nullptr;
    TreeSpot spot = tree_spot(tree, 4);
    EXPECT_EQ(spot.link, &tree);
    EXPECT_EQ(spot.side, SIDE_ROOT);
}

TEST(TreeSpot, FindsTheEmptyLinkOrNothingForAValueThere)
{
    Node left = {2, SIDE_LEFT, nullptr, nullptr};
    Node root = {5, SIDE_ROOT, &left, nullptr};
    Node* tree = &root;

    TreeSpot under_left = tree_spot(tree, 3);
    EXPECT_EQ(under_left.link, &left.right);
    EXPECT_EQ(under_left.side, SIDE_RIGHT);
    TreeSpot right = tree_spot(tree, 9);
    EXPECT_EQ(right.link, &root.right);
    EXPECT_EQ(right.side, SIDE_RIGHT);
    EXPECT_EQ(tree_spot(tree, 5).link, nullptr);
    EXPECT_EQ(tree_spot(tree, 2).link, nullptr);
}

}  // namespace
