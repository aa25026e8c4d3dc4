/*
 * Checks the tree that build_tree grows by flattening it to text with shape, and the dialogue by
 * comparing the whole output with the expected prompts and messages. BuildTreeTest supplies the
 * typed input before each build and keeps the latest root. The TreeSpot tests call tree_spot
 * directly on small trees made by hand, without any input.
 */
#include "build_tree.h"

#include <string>

#include "console_fixture.h"
#include "dialogue.h"
#include "tree_spot.h"

namespace {

// The tree as text, "info(left,right)" with "-" for an empty link, and each
// node's side checked against the link that reaches it.
std::string shape(const Node* node, std::int32_t side)
{
    if (!node)
        return "-";
    std::string text = std::to_string(node->info);
    // A wrong side is written into the text, so the comparison with the expected shape fails and
    // shows which node has it.
    if (node->side != side)
        text += "!side" + std::to_string(node->side);
    // A leaf stands as its bare number; with one child the empty link still shows as "-", which
    // tells 5(3,-) from 5(-,3).
    if (node->left || node->right)
        text += "(" + shape(node->left, SIDE_LEFT) + "," + shape(node->right, SIDE_RIGHT) + ")";
    return text;
}

std::string shape(const Node* root)
{
    return shape(root, SIDE_ROOT);
}

// Nodes are never released; the trees of the tests stay until the end.
class BuildTreeTest : public ConsoleTest {
protected:
    // Builds under a root holding first from the typed text.
    std::string build(std::int32_t first, std::string_view typed)
    {
        input(typed);
        root_ = node_new(first, SIDE_ROOT);
        build_tree(root_);
        return shape(root_);
    }

    Node* root_ = nullptr;
};

struct ShapeRow {
    std::int32_t first;
    std::string typed;
    std::string shape;
};

TEST_F(BuildTreeTest, ShapeFollowsTheOrderOfTheNumbers)
{
    // Typed 1 9 2 8 3 under 10, the numbers turn right and left by turns below 1, so both links
    // are followed on one path. The row with root 0 shows that a typed 0 only stops the reading.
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
    // 50, 30, 70 and 20 come as repeats, each between two numbers that are placed; with the final
    // 0 that makes nine prompts and four messages.
    EXPECT_EQ(output(), next + repeat + next + repeat + next + repeat + next + repeat + next);
}

TEST_F(BuildTreeTest, RefusedItemsAskAgainWithTheSamePrompt)
{
    EXPECT_EQ(build(5, "x 9999999999 3 0"), "5(3,-)");
    const std::string next(PROMPT_NEXT);
    // Four items give four prompts; 3 and 0 add no message of their own.
    EXPECT_EQ(output(),
        next + std::string(MSG_NOT_A_NUMBER) + next + std::string(MSG_OUT_OF_RANGE) + next + next);
}

TEST(TreeSpot, AnEmptyTreeIsItsOwnSpot)
{
    Node* tree = nullptr;
    TreeSpot spot = tree_spot(tree, 4);
    // The link is the caller's own root pointer, so storing a node through it would fill the tree.
    EXPECT_EQ(spot.link, &tree);
    EXPECT_EQ(spot.side, SIDE_ROOT);
}

TEST(TreeSpot, FindsTheEmptyLinkOrNothingForAValueThere)
{
    Node left = {2, SIDE_LEFT, nullptr, nullptr};
    Node root = {5, SIDE_ROOT, &left, nullptr};
    Node* tree = &root;

    // 3 goes left of 5, then right of 2, where the link is empty.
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
