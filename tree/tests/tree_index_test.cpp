#include "tree_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "index_orders.h"
#include "memory.h"
#include "tree_image.h"
#include "tree_spot.h"

namespace {

// An index that gives its blocks back when it goes.
struct TestIndex : TreeIndex {
    ~TestIndex()
    {
        index_release(*this);
    }
};

// The tree built with the index finding every spot after the first.
Node* by_index(const Order& order)
{
    Node* root = by_descent({order.front()});
    TestIndex index;
    MemoryRation ration = MEMORY_UNRATIONED;
    EXPECT_TRUE(index_fill(index, ration, root));
    for (std::size_t i = 1; i < order.size(); ++i) {
        const IndexSpot found = index_spot(index, order[i]);
        if (Node* node = hang(found.spot, order[i])) {
            EXPECT_TRUE(index_add(index, ration, found, node));
        }
    }
    return root;
}

Order index_values(const TreeIndex& index)
{
    Order entered;
    for (const Node* node : index.nodes)
        entered.push_back(node->info);
    return entered;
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
        TestIndex index;
        MemoryRation ration = MEMORY_UNRATIONED;
        EXPECT_TRUE(index_fill(index, ration, root));
        EXPECT_EQ(image(root), before) << row.name;
        Order sorted = row.order;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        EXPECT_EQ(index_values(index), sorted) << row.name;
    }
}

TEST(TreeIndex, FindsNoSpotForAValueThere)
{
    const Order order = zig_zag(300);
    Node* root = by_descent(order);
    TestIndex index;
    MemoryRation ration = MEMORY_UNRATIONED;
    ASSERT_TRUE(index_fill(index, ration, root));
    for (std::int32_t info : order)
        EXPECT_EQ(index_spot(index, info).spot.link, nullptr) << info;
}

// The set takes each entry from room made for it beforehand, which it must
// never outgrow: then its own request for memory cannot fail.
TEST(TreeIndex, AnEntryFitsTheRoomMadeForIt)
{
    Node* root = by_descent({50, 30, 70});
    TestIndex index;
    MemoryRation ration = MEMORY_UNRATIONED;
    ASSERT_TRUE(index_fill(index, ration, root));
    for (std::int32_t info : {20, 40, 60, 80}) {
        const Arena before = index.entries;
        const IndexSpot found = index_spot(index, info);
        if (Node* node = hang(found.spot, info)) {
            ASSERT_TRUE(index_add(index, ration, found, node));
        }
        const Arena& after = index.entries;
        EXPECT_EQ(after.blocks, before.blocks) << info;
        EXPECT_GT(after.next, before.next) << info;
        EXPECT_LE(after.next - before.next, static_cast<std::ptrdiff_t>(INDEX_ENTRY_BYTES_MAX))
            << info;
    }
}

// The heap refusing the index's blocks, at the first and at later ones:
// the fill or the entry is refused, the tree is left as it was, and the
// index holds the entries it was given, in order.
TEST(TreeIndexOutOfMemory, ARefusedBlockLeavesTheTreeAsItWas)
{
    const Order order = random_order(20000, -1000000, 1000000, 5);
    Node* root = by_descent(order);
    const std::vector<NodeImage> before = image(root);
    for (long blocks : {0, 1, 3}) {
        TestIndex index;
        MemoryRation ration = {blocks};
        EXPECT_FALSE(index_fill(index, ration, root)) << blocks << " blocks";
        EXPECT_EQ(image(root), before) << blocks << " blocks";
        const Order entered = index_values(index);
        EXPECT_TRUE(std::is_sorted(entered.begin(), entered.end())) << blocks << " blocks";
    }
    Node* chain = by_descent(ascending(1, 2));
    TestIndex index;
    MemoryRation ration = {1};
    ASSERT_TRUE(index_fill(index, ration, chain));
    bool refused = false;
    for (std::int32_t info = 3; info < 100000 && !refused; ++info) {
        const IndexSpot found = index_spot(index, info);
        refused = !index_add(index, ration, found, hang(found.spot, info));
    }
    EXPECT_TRUE(refused);
}

}  // namespace
