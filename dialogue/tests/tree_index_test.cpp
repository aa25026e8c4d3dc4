#include "tree_index.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "build_tree.h"
#include "console_fixture.h"
#include "dialogue.h"
#include "index_orders.h"
#include "memory.h"
#include "tree_image.h"
#include "tree_spot.h"

namespace {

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

// The set takes each entry from room made for it beforehand, which it must
// never outgrow: then its own request for memory cannot fail.
TEST(TreeIndex, AnEntryFitsTheRoomMadeForIt)
{
    Node* root = by_descent({50, 30, 70});
    TreeIndex index;
    index_fill(index, root);
    for (std::int32_t info : {20, 40, 60, 80}) {
        const Arena before = index.memory.arena;
        if (Node* node = hang(index_spot(index, info), info))
            index_add(index, node);
        const Arena& after = index.memory.arena;
        EXPECT_EQ(after.blocks, before.blocks) << info;
        EXPECT_GT(after.next, before.next) << info;
        EXPECT_LE(after.next - before.next, static_cast<std::ptrdiff_t>(INDEX_ENTRY_BYTES_MAX))
            << info;
    }
}

class BuildTreeAtScale : public ConsoleTest { };

// build_tree starts with the descent and hands over to the index when a
// descent grows long; the trees must not tell the difference.
TEST_F(BuildTreeAtScale, BuildsTheTreeOfTheDescentWhateverFindsTheSpots)
{
    for (const OrderRow& row : order_table()) {
        input(typed_after_root(row.order));
        Node* root = node_new(row.order.front(), SIDE_ROOT);
        build_tree(root);
        EXPECT_EQ(image(root), image(by_descent(row.order))) << row.name;
    }
}

// The heap, rationed: it hands out a number of blocks, then refuses.
struct RationedHeap {
    explicit RationedHeap(int blocks)
    {
        memory_ration(blocks);
    }
    ~RationedHeap()
    {
        memory_ration(-1);
    }
};

// The heap running out is for good, so each case runs in a child process
// and tells its verdict by its exit status.
class IndexOutOfMemory : public ConsoleTest { };

TEST_F(IndexOutOfMemory, ARefusedFillIsNotedAndLeavesTheTreeAsItWas)
{
    for (int blocks : {0, 1, 3}) {
        clear_output();
        EXPECT_EXIT(
            {
                Node* root = by_descent(random_order(20000, -1000000, 1000000, 5));
                const std::vector<NodeImage> before = image(root);
                {
                    RationedHeap heap(blocks);
                    TreeIndex index;
                    index_fill(index, root);
                }
                // Noted for the dialogue to tell, which knows how it speaks.
                const bool told = memory_ran_out() && output().empty();
                std::exit(told && image(root) == before ? 0 : 1);
            },
            ::testing::ExitedWithCode(0),
            "")
            << blocks << " blocks";
    }
}

TEST_F(IndexOutOfMemory, ReadingStopsWithEveryNumberReadInTheTree)
{
    const Order order = ascending(1, 40000);
    const std::string typed = typed_after_root(order);
    for (int blocks : {0, 2, 4}) {
        input(typed);
        clear_output();
        EXPECT_EXIT(
            {
                Node* root = node_new(order.front(), SIDE_ROOT);
                {
                    RationedHeap heap(blocks);
                    build_tree(root);
                }
                // Each number read was asked for with a prompt; the last
                // one is in the tree when only its index entry was refused,
                // not when its node was.
                std::string printed = output();
                std::size_t read = 0;
                for (std::size_t at = 0; printed.compare(at, PROMPT_NEXT.size(), PROMPT_NEXT) == 0;
                     at += PROMPT_NEXT.size())
                    ++read;
                const bool told
                    = printed.size() == read * PROMPT_NEXT.size() + MSG_OUT_OF_MEMORY.size()
                    && printed.ends_with(MSG_OUT_OF_MEMORY) && read < order.size() - 1;
                const auto first = order.begin();
                const auto last = first + static_cast<std::ptrdiff_t>(read) + 1;
                const std::vector<NodeImage> built = image(root);
                const bool kept = built == image(by_descent(Order(first, last)))
                    || built == image(by_descent(Order(first, last - 1)));
                std::exit(told && kept ? 0 : 1);
            },
            ::testing::ExitedWithCode(0),
            "")
            << blocks << " blocks";
    }
}

}  // namespace
