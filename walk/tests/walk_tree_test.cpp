#include "walk_tree.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "console_fixture.h"
#include "insertion_orders.h"
#include "walk_engine.h"

namespace {

// Trees for the walk, built here without the program's insertion.
// Moved, never copied: a copy's links would still point into the original.
struct Tree {
    std::deque<Node> nodes;  // a deque keeps its nodes in place as it grows and moves
    Node* root = nullptr;

    Tree() = default;
    Tree(Tree&&) = default;
    Tree(const Tree&) = delete;

    Node* add(std::int32_t info, Side side)
    {
        nodes.push_back({info, side, nullptr, nullptr});
        return &nodes.back();
    }

    // Plain search-tree insertion; repeats are dropped.
    void insert(std::int32_t info)
    {
        if (!root) {
            root = add(info, SIDE_ROOT);
            return;
        }
        Node* node = root;
        for (;;) {
            if (info == node->info)
                return;
            Side side = info < node->info ? SIDE_LEFT : SIDE_RIGHT;
            Node*& link = side == SIDE_LEFT ? node->left : node->right;
            if (!link) {
                link = add(info, side);
                return;
            }
            node = link;
        }
    }
};

Tree inserted(const std::vector<std::int32_t>& order)
{
    Tree tree;
    for (std::int32_t info : order)
        tree.insert(info);
    return tree;
}

// Gives the nodes the values 1, 2, 3, ... in order, which makes any shape a
// search tree.
void number_in_order(Tree& tree)
{
    std::int32_t next = 1;
    std::vector<Node*> above;
    for (Node* node = tree.root; node || !above.empty();) {
        if (node) {
            above.push_back(node);
            node = node->left;
            continue;
        }
        node = above.back();
        above.pop_back();
        node->info = next++;
        node = node->right;
    }
}

// A path of n nodes linked directly, each hanging on the side sides(i) of the
// one before.
Tree chain(std::int32_t n, const std::function<Side(std::int32_t)>& sides)
{
    Tree tree;
    Node* parent = tree.root = tree.add(0, SIDE_ROOT);
    for (std::int32_t i = 1; i < n; ++i) {
        Side side = sides(i);
        parent = node_link(parent, side) = tree.add(0, side);
    }
    number_in_order(tree);
    return tree;
}

Tree right_chain(std::int32_t n)
{
    return chain(n, [](std::int32_t) { return SIDE_RIGHT; });
}

Tree left_chain(std::int32_t n)
{
    return chain(n, [](std::int32_t) { return SIDE_LEFT; });
}

std::string value(std::int32_t info)
{
    return " " + std::to_string(info);
}

// The stack sizes every shape is walked with: the least, a few small ones
// that small trees go past, and the whole stack.
constexpr std::int32_t SIZES[] = {1, 2, 3, PATH_STACK_SIZE};

// What the walk must print: post-order, each leaf printed as it is reached,
// each inner node once its last subtree is done, and the stack's message
// for every node deeper than the stack's size, when it is pushed.
std::string expected_walk(const Node* root, std::int32_t size)
{
    struct Step {
        const Node* node;
        std::size_t depth;
        bool subtrees_done;
    };
    std::string out = "\n ";
    std::vector<Step> steps = {{root, 1, false}};
    while (!steps.empty()) {
        Step step = steps.back();
        steps.pop_back();
        const Node* node = step.node;
        bool leaf = !node->left && !node->right;
        if (step.subtrees_done) {
            out += value(node->info);
            continue;
        }
        if (leaf)
            out += value(node->info);
        if (step.depth > static_cast<std::size_t>(size))
            out += MSG_STACK_FULL;
        if (leaf)
            continue;
        steps.push_back({node, step.depth, true});
        if (node->right)
            steps.push_back({node->right, step.depth + 1, false});
        if (node->left)
            steps.push_back({node->left, step.depth + 1, false});
    }
    return out;
}

using NodeImage = std::tuple<const Node*, std::int32_t, std::int32_t, const Node*, const Node*>;

std::vector<NodeImage> image(const Tree& tree)
{
    std::vector<NodeImage> nodes;
    for (const Node& node : tree.nodes)
        nodes.emplace_back(&node, node.info, node.side, node.left, node.right);
    return nodes;
}

// Midpoints first: a perfect tree of 2^levels - 1 nodes.
std::vector<std::int32_t> balanced(std::int32_t levels)
{
    std::vector<std::int32_t> order;
    std::int32_t size = (1 << levels);
    for (std::int32_t step = size / 2; step >= 1; step /= 2)
        for (std::int32_t v = step; v < size; v += 2 * step)
            order.push_back(v);
    return order;
}

// A right chain with a leaf hanging to the left of every node: past the
// stack each climb from the left meets a parent whose right is still to do.
Tree comb(std::int32_t n)
{
    std::vector<std::int32_t> order;
    for (std::int32_t i = 1; i <= n; ++i) {
        order.push_back(2 * i + 1);
        if (i > 1)
            order.push_back(2 * i);
    }
    return inserted(order);
}

struct WalkCase {
    std::string name;
    Tree tree;
};

class WalkTreeTest : public ConsoleTest {
protected:
    // Walks tree with an empty stack of size slots, checks the stack is
    // empty again and returns what the walk printed.
    std::string walk(const Tree& tree, std::int32_t size = PATH_STACK_SIZE)
    {
        PathStack stack = {{}, -1, size};
        walk_values(stack, tree.root, {false, false});
        EXPECT_EQ(stack.top, -1);
        std::string printed = output().substr(printed_);
        printed_ += printed.size();
        return printed;
    }

    // Walks tree over a stack of size slots and checks the output against
    // the model and every node exactly as it was.
    void check(const std::string& name, const Tree& tree, std::int32_t size)
    {
        SCOPED_TRACE(name + ", " + std::to_string(size) + " slots");
        std::vector<NodeImage> before = image(tree);
        std::string printed = walk(tree, size);
        EXPECT_TRUE(printed == expected_walk(tree.root, size))
            << "printed " << printed.substr(0, 400);
        EXPECT_TRUE(image(tree) == before) << "the tree was changed";
    }

private:
    std::size_t printed_ = 0;
};

TEST_F(WalkTreeTest, PrintsTheWorkedExampleInPostOrder)
{
    EXPECT_EQ(walk(inserted({50, 30, 70, 20, 40})), "\n  20 40 30 70 50");
}

TEST_F(WalkTreeTest, KeepsTheValueAtTheStackLimitOnAChainOfTwentyOne)
{
    std::string down;
    for (std::int32_t v = 20; v >= 1; --v)
        down += value(v);
    EXPECT_EQ(walk(right_chain(21)), "\n  21" + std::string(MSG_STACK_FULL) + down);
}

TEST_F(WalkTreeTest, MatchesPostOrderOnEveryShape)
{
    // An array, whose trees are built in place: an initializer list would copy.
    const WalkCase cases[] = {
        {"single node", inserted({7})},
        {"single negative node", inserted({-5})},
        {"root and right leaf", inserted({1, 2})},
        {"root and left leaf", inserted({2, 1})},
        {"ascending 5", inserted({1, 2, 3, 4, 5})},
        {"descending 5", inserted({5, 4, 3, 2, 1})},
        {"zig-zag 40", inserted(zig_zag(40))},
        {"balanced 6 levels", inserted(balanced(6))},
        {"random with repeats", inserted(random_order(300, -60, 60, 1))},
        {"random, deeper than the stack", inserted(random_order(20000, -1000000, 1000000, 2))},
        {"extreme values", inserted({0, -2147483647 - 1, 2147483647, -1, 1})},
        {"right chain 20", right_chain(20)},
        {"left chain 20", left_chain(20)},
        {"right chain 21", right_chain(21)},
        {"left chain 21", left_chain(21)},
        {"comb 60", comb(60)},
        {"right chain 100000", right_chain(100000)},
        {"left chain 100000", left_chain(100000)},
        {"zig-zag chain 100000",
            chain(100000, [](std::int32_t i) { return static_cast<Side>(i % 2); })},
        {"chain of turns in runs",
            chain(3000, [](std::int32_t i) { return static_cast<Side>((i / 7) % 2); })},
    };
    for (const WalkCase& c : cases)
        for (std::int32_t size : SIZES)
            check(c.name, c.tree, size);
}

TEST_F(WalkTreeTest, ASmallStackPrintsAtTheSameStepsAsTheWholeOne)
{
    // The chain of five on two slots: three pushes refused, no value lost.
    const std::string full(MSG_STACK_FULL);
    EXPECT_EQ(walk(right_chain(5), 2), "\n " + full + full + value(5) + full + " 4 3 2 1");
    EXPECT_EQ(walk(left_chain(3), 1), "\n " + full + value(1) + full + " 2 3");
}

// A visit that gives up the walk at its pass number stop_at, counting them.
struct StopAt : WalkVisit {
    long stop_at;
    long passes = 0;
    bool stop()
    {
        return passes++ == stop_at;
    }
};

TEST(WalkStopped, AtEveryPassOnEveryStackLeavesTheTreeAsItWasAndTheStackEmpty)
{
    const WalkCase cases[] = {
        {"right chain 7", right_chain(7)},
        {"left chain 7", left_chain(7)},
        {"zig-zag chain 9", chain(9, [](std::int32_t i) { return static_cast<Side>(i % 2); })},
        {"comb 6", comb(6)},
        {"random", inserted(random_order(80, -100, 100, 3))},
    };
    for (const WalkCase& c : cases) {
        const std::vector<NodeImage> before = image(c.tree);
        for (std::int32_t size : SIZES) {
            SCOPED_TRACE(c.name + ", " + std::to_string(size) + " slots");
            StopAt whole = {{}, -1};
            PathStack stack = {{}, -1, size};
            walk_engine(stack, c.tree.root, whole);
            for (long pass = 0; pass < whole.passes; ++pass) {
                StopAt visit = {{}, pass};
                walk_engine(stack, c.tree.root, visit);
                EXPECT_EQ(visit.passes, pass + 1);
                EXPECT_EQ(stack.top, -1);
                EXPECT_TRUE(image(c.tree) == before) << "changed when stopped at pass " << pass;
            }
        }
    }
}

}  // namespace

// Once the output is lost the walk stops: what it would compute nobody sees.
// The output goes into the reading end of a pipe, which takes no write.
class WalkAfterAWriteError : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test_pipe(fds_));
        out_attach(fds_[0]);
    }
    void TearDown() override
    {
        out_attach(PLATFORM_STDOUT);
        test_close(fds_[0]);
        test_close(fds_[1]);
    }

private:
    int fds_[2] = {-1, -1};
};

TEST_F(WalkAfterAWriteError, TakesNoStepWhenTheOutputHasFailedAlready)
{
    // A loop in the links: a walk that went on would never end, so it runs
    // in a thread of its own, left behind if it does not end in time.
    auto tree = std::make_shared<Tree>(inserted({2, 1}));
    tree->root->left->left = tree->root;
    out_text("lost");
    out_flush();
    ASSERT_TRUE(out_failed());
    std::promise<std::int32_t> done;
    std::future<std::int32_t> walked = done.get_future();
    std::thread([tree, done = std::move(done)]() mutable {
        PathStack stack = {{}, -1};
        walk_values(stack, tree->root, {false, false});
        done.set_value(stack.top);
    }).detach();
    ASSERT_EQ(walked.wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "the walk went on after the output failed";
    EXPECT_EQ(walked.get(), -1);
}

TEST_F(WalkAfterAWriteError, StopsMidwayWithTheTreeAsItWas)
{
    // Deep enough that the output fails while links are lent to the path.
    for (Tree (*make)(std::int32_t) : {right_chain, left_chain}) {
        const Tree tree = make(100000);
        const std::vector<NodeImage> before = image(tree);
        for (std::int32_t size : {1, PATH_STACK_SIZE}) {
            out_attach(console_out.fd);
            PathStack stack = {{}, -1, size};
            walk_values(stack, tree.root, {false, false});
            EXPECT_TRUE(out_failed());
            EXPECT_EQ(stack.top, -1);
            EXPECT_TRUE(image(tree) == before) << "the tree was changed, " << size << " slots";
        }
    }
}
