// Micro-benchmarks of the post-order walk on bushy trees and on chains far
// deeper than the path stack.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "console_out.h"
#include "node.h"
#include "path_stack.h"
#include "tree_spot.h"
#include "tree_spot_batch.h"
#include "walk_tree.h"

namespace {

enum Shape { RANDOM, RIGHT_CHAIN, LEFT_CHAIN };

// The tree of 1..n shuffled, built by descent, many descents at a time.
Node* random_tree(std::int32_t n)
{
    std::vector<std::int32_t> values(static_cast<std::size_t>(n));
    std::iota(values.begin(), values.end(), 1);
    std::shuffle(values.begin(), values.end(), std::mt19937(1));
    Node* root = nullptr;
    TreeSpot spots[SPOT_BATCH_MAX];
    for (std::size_t first = 0; first < values.size(); first += SPOT_BATCH_MAX) {
        const int count
            = static_cast<int>(std::min<std::size_t>(SPOT_BATCH_MAX, values.size() - first));
        tree_spot_batch(root, &values[first], spots, count);
        for (int i = 0; i < count; ++i) {
            const std::int32_t info = values[first + static_cast<std::size_t>(i)];
            const TreeSpot spot = tree_spot_onward(spots[i], info);
            *spot.link = node_new(info, spot.side);
        }
    }
    return root;
}

// 1..n as a chain hanging on side, linked directly.
Node* chain(std::int32_t n, Side side)
{
    Node* root = node_new(side == SIDE_RIGHT ? 1 : n, SIDE_ROOT);
    Node* last = root;
    for (std::int32_t i = 2; i <= n; ++i)
        last = node_link(last, side) = node_new(side == SIDE_RIGHT ? i : n + 1 - i, side);
    return root;
}

Node* tree(Shape shape, std::int32_t n)
{
    switch (shape) {
    case RANDOM:
        return random_tree(n);
    case RIGHT_CHAIN:
        return chain(n, SIDE_RIGHT);
    case LEFT_CHAIN:
        return chain(n, SIDE_LEFT);
    }
    return nullptr;
}

// The walk leaves the tree as it found it, so one tree serves every run.
void BM_WalkTree(benchmark::State& state, Shape shape)
{
    const auto n = static_cast<std::int32_t>(state.range(0));
    Node* root = tree(shape, n);
    const int out = open("/dev/null", O_WRONLY);
    if (out < 0) {
        state.SkipWithError("no /dev/null");
        return;
    }
    out_attach(out);
    PathStack stack = {{}, -1};
    for (auto _ : state)
        walk_tree(stack.slots, root, stack.top);
    state.SetItemsProcessed(state.iterations() * n);
    out_flush();
    out_attach(STDOUT_FILENO);
    close(out);
}

#define SHAPE(name, shape)                                                                         \
    BENCHMARK_CAPTURE(BM_WalkTree, name, shape)                                                    \
        ->Arg(10000)                                                                               \
        ->Arg(1000000)                                                                             \
        ->Arg(10000000)                                                                            \
        ->Unit(benchmark::kMillisecond)
SHAPE(random, RANDOM);
SHAPE(right_chain, RIGHT_CHAIN);
SHAPE(left_chain, LEFT_CHAIN);

}  // namespace

BENCHMARK_MAIN();
