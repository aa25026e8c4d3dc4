#include "build_tree.h"

#include <string>
#include <vector>

#include "console_fixture.h"
#include "dialogue.h"
#include "index_orders.h"
#include "page_log.h"
#include "tree_image.h"

namespace {

// The tree as text, "info(left,right)" with "-" for an empty link, and each
// node's side checked against the link that reaches it.
std::string shape(const Node* node, std::int32_t side)
{
    if (!node)
        return "-";
    std::string text = std::to_string(node->info);
    if (node->side != side)
        text += "!side" + std::to_string(node->side);
    if (node->left || node->right)
        text += "(" + shape(node->left, SIDE_LEFT) + "," + shape(node->right, SIDE_RIGHT) + ")";
    return text;
}

std::string shape(const Node* root)
{
    return shape(root, SIDE_ROOT);
}

class BuildTreeTest : public ConsoleTest {
protected:
    // Builds under a root holding first from the typed text; returns the
    // tree's shape.
    std::string build(std::int32_t first, std::string_view typed)
    {
        input(typed);
        Tree tree;
        tree_add(tree, first, nullptr);
        Dialogue dialogue = dialogue_make(false);
        build_tree(tree, dialogue, nullptr);
        return shape(tree.root);
    }
};

struct ShapeRow {
    std::int32_t first;
    std::string typed;
    std::string shape;
};

TEST_F(BuildTreeTest, ShapeFollowsTheOrderOfTheNumbers)
{
    const ShapeRow rows[] = {
        {50, "30 70 20 40 0", "50(30(20,40),70)"},
        {1, "2 3 4 5 0", "1(-,2(-,3(-,4(-,5))))"},
        {5, "4 3 2 1 0", "5(4(3(2(1,-),-),-),-)"},
        {3, "-5 0", "3(-5,-)"},
        {-1, "-2147483648 2147483647 0", "-1(-2147483648,2147483647)"},
        {0, "0", "0"},
        {0, "-1 1 0", "0(-1,1)"},
        {10, "1 9 2 8 3 0", "10(1(-,9(2(-,8(3,-)),-)),-)"},
        {7, "8", "7(-,8)"},  // the end of input ends the numbers as 0 does
        {7, "", "7"},
        {7, "0 8", "7"},  // nothing after the 0 is read
    };
    for (const ShapeRow& row : rows)
        EXPECT_EQ(build(row.first, row.typed), row.shape) << "typed \"" << row.typed << "\"";
}

TEST_F(BuildTreeTest, RepeatsAreRefusedAndLeaveTheTreeAsItWas)
{
    EXPECT_EQ(build(50, "30 50 70 30 20 70 40 20 0"), "50(30(20,40),70)");
    const std::string repeat = std::string(PROMPT_NEXT) + std::string(MSG_DUPLICATE);
    const std::string next(PROMPT_NEXT);
    EXPECT_EQ(output(), next + repeat + next + repeat + next + repeat + next + repeat + next);
}

TEST_F(BuildTreeTest, RefusedItemsAskAgainWithTheSamePrompt)
{
    EXPECT_EQ(build(5, "x 9999999999 3 0"), "5(3,-)");
    const std::string next(PROMPT_NEXT);
    EXPECT_EQ(output(),
        next + std::string(MSG_NOT_A_NUMBER) + next + std::string(MSG_OUT_OF_RANGE) + next + next);
}

// build_tree starts with the descent and hands over to the index when a
// descent grows long; the trees must not tell the difference.
TEST_F(BuildTreeTest, BuildsTheTreeOfTheDescentWhateverFindsTheSpots)
{
    for (const OrderRow& row : order_table()) {
        for (const TreeSchedule& schedule : {SMALL_TOP, TREE_SCHEDULE}) {
            input(typed_after_root(row.order));
            Tree tree(schedule);
            tree_add(tree, row.order.front(), nullptr);
            Dialogue dialogue = dialogue_make(false);
            build_tree(tree, dialogue, nullptr);
            EXPECT_EQ(image(tree.root), image(by_descent(row.order)))
                << row.name << ", top first at " << schedule.top_first_nodes;
        }
    }
}

// The heap running out at each block in turn, on a chain that brings in the
// index: reading stops with the message, and every number read is in the
// tree, the last one too unless its own node was refused.
TEST_F(BuildTreeTest, ReadingStopsWithEveryNumberReadInTheTree)
{
    const Order order = ascending(1, 40000);
    const std::string typed = typed_after_root(order);
    bool ran_out = true;
    for (long blocks = 0; ran_out; ++blocks) {
        input(typed);
        clear_output();
        Tree tree(SMALL_TOP);
        tree.ration.blocks = blocks;
        Dialogue dialogue = dialogue_make(false);
        if (tree_add(tree, order.front(), nullptr) == TREE_PLACED && !tree.out_of_memory)
            build_tree(tree, dialogue, nullptr);
        ran_out = tree.out_of_memory;
        if (!ran_out)
            break;
        const std::string printed = output();
        std::size_t read = 0;
        for (std::size_t at = 0; printed.compare(at, PROMPT_NEXT.size(), PROMPT_NEXT) == 0;
             at += PROMPT_NEXT.size())
            ++read;
        if (read > 0) {
            EXPECT_EQ(printed.size(), read * PROMPT_NEXT.size() + MSG_OUT_OF_MEMORY.size())
                << blocks << " blocks";
            EXPECT_TRUE(printed.ends_with(MSG_OUT_OF_MEMORY)) << blocks << " blocks";
        }
        const auto first = order.begin();
        const auto last = first + static_cast<std::ptrdiff_t>(read) + 1;
        const std::vector<NodeImage> built = image(tree.root);
        EXPECT_TRUE(built == image(by_descent(Order(first, last)))
            || built == image(by_descent(Order(first, last - 1))))
            << blocks << " blocks, " << read << " read";
    }
}

// The page's log keeps at most PAGE_ITEMS_MAX items, refused ones and
// repeats counted: the item one past them stops the reading there, whatever
// follows, and only then has the log overflowed.
TEST_F(BuildTreeTest, ThePagesLogStopsTheReadingOnePastItsMost)
{
    const auto most = static_cast<std::int32_t>(PAGE_ITEMS_MAX);
    const auto lines = [](std::int32_t from, std::int32_t to) {
        std::string typed;
        for (std::int32_t i = from; i <= to; ++i)
            typed += std::to_string(i) + "\n";
        return typed;
    };
    std::string refused;
    std::string repeats = "7\n";
    for (std::int32_t i = 0; i < most + 50; ++i) {
        refused += "x\n";
        repeats += i % 2 ? "7\n" : "y\n";
    }
    struct Row {
        const char* name;
        std::string typed;
        bool overflowed;
    };
    const Row rows[] = {
        {"numbers past the most", lines(1, most + 100), true},
        {"refused items before any number", refused + lines(1, 10), true},
        {"repeats and refused items after the root", repeats, true},
        {"the most, then 0", lines(1, most) + "0\n" + lines(most + 1, most + 100), false},
        {"the most, then the end", lines(1, most), false},
    };
    for (const Row& row : rows) {
        input(row.typed);
        clear_output();
        Tree tree;
        PageLog growth = page_log_make(tree.ration);
        ASSERT_TRUE(growth.items);
        Dialogue dialogue = dialogue_make(false);
        if (build_root(tree, dialogue, &growth))
            build_tree(tree, dialogue, &growth);
        // Every prompt, the first one's too, starts with the first's words.
        const std::string printed = output();
        std::size_t asked = 0;
        for (std::size_t at = printed.find(PROMPT_FIRST); at != std::string::npos;
             at = printed.find(PROMPT_FIRST, at + 1))
            ++asked;
        EXPECT_EQ(asked, PAGE_ITEMS_MAX + 1) << row.name;
        EXPECT_EQ(growth.overflowed, row.overflowed) << row.name;
        EXPECT_EQ(growth.count, PAGE_ITEMS_MAX) << row.name;
        EXPECT_FALSE(tree.out_of_memory) << row.name;
        page_log_release(growth);
    }
}

}  // namespace
