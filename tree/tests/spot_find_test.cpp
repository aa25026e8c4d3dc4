#include "spot_find.h"

#include <gtest/gtest.h>

#include "index_orders.h"
#include "tree_image.h"

namespace {

// Grows a tree by spot_find alone, one number at a time or, with batch,
// each spot found in advance by spot_find_batch for the batch's numbers and
// found again onward from there, as the reading loop does. Every spot must
// be the link and side that the descent from the root finds in the same
// tree, with the same steps unless the index found it.
testing::AssertionResult grows_as_the_descent(const Order& order, int batch, bool& index_taken)
{
    Node* root = nullptr;
    hang(tree_spot(root, order[0]), order[0]);
    SpotWays ways = spot_ways_make(root);
    TreeSpot spots[SPOT_BATCH_MAX];
    for (std::size_t first = 1; first < order.size(); first += static_cast<std::size_t>(batch)) {
        const int count = static_cast<int>(std::min<std::size_t>(batch, order.size() - first));
        spot_find_batch(ways, &order[first], spots, count);
        for (int i = 0; i < count; ++i) {
            const std::int32_t info = order[first + static_cast<std::size_t>(i)];
            const bool by_index = index_in_use(ways.index);
            const TreeSpot found = spot_find(ways, info, batch > 1 ? &spots[i] : nullptr);
            const TreeSpot want = tree_spot(root, info);
            if (found.link != want.link || found.side != want.side
                || (!by_index && found.steps != want.steps))
                return testing::AssertionFailure()
                    << "number " << first + static_cast<std::size_t>(i) << ", " << info << ": "
                    << (found.link == want.link ? "the same link" : "another link") << ", side "
                    << found.side << " against " << want.side << ", " << found.steps
                    << " steps against " << want.steps;
            spot_ways_grown(ways, hang(found, info), found.steps);
        }
    }
    index_taken = index_in_use(ways.index);
    spot_ways_end(ways);
    const bool same = image(root) == image(by_descent(order));
    node_release_all();
    if (!same)
        return testing::AssertionFailure() << "the tree differs from the descent's";
    return testing::AssertionSuccess();
}

TEST(SpotFind, FindsTheDescentsSpotAlongEveryOrderAloneAndInBatches)
{
    for (const OrderRow& row : order_table()) {
        for (int batch : {1, 5, SPOT_BATCH_MAX}) {
            bool index_taken = false;
            EXPECT_TRUE(grows_as_the_descent(row.order, batch, index_taken))
                << row.name << ", batches of " << batch;
        }
    }
}

TEST(SpotFind, HandsOverToTheIndexRightAfterTheFirstDescentTooLong)
{
    // A chain of exactly the descent's limit needs no index; one more does.
    for (std::int32_t n : {DESCENT_STEPS_MAX, DESCENT_STEPS_MAX + 1, DESCENT_STEPS_MAX + 2}) {
        bool index_taken = false;
        EXPECT_TRUE(grows_as_the_descent(ascending(1, n + 1), 1, index_taken)) << n;
        EXPECT_EQ(index_taken, n > DESCENT_STEPS_MAX)
            << "a chain below a root of " << n << " nodes";
    }
}

}  // namespace
