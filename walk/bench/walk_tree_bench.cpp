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
#include "path_stack.h"
#include "tree.h"
#include "walk_tree.h"

namespace {

enum Shape { RANDOM, RIGHT_CHAIN, LEFT_CHAIN };

// The tree of 1..n shuffled, or 1..n as a chain hanging on one side, grown
// as the program grows it.
void grow(Tree& tree, Shape shape, std::int32_t n)
{
    std::vector<std::int32_t> values(static_cast<std::size_t>(n));
    std::iota(values.begin(), values.end(), 1);
    if (shape == RANDOM)
        std::shuffle(values.begin(), values.end(), std::mt19937(1));
    else if (shape == LEFT_CHAIN)
        std::reverse(values.begin(), values.end());
    TreeSpot spots[SPOT_BATCH_MAX];
    for (std::size_t first = 0; first < values.size(); first += SPOT_BATCH_MAX) {
        const int count
            = static_cast<int>(std::min<std::size_t>(SPOT_BATCH_MAX, values.size() - first));
        tree_look_ahead(tree, &values[first], spots, count);
        for (int i = 0; i < count; ++i)
            tree_add(tree, values[first + static_cast<std::size_t>(i)], &spots[i]);
    }
    tree_end_growth(tree);
}

// The walk leaves the tree as it found it, so one tree serves every run.
void BM_WalkTree(benchmark::State& state, Shape shape)
{
    const auto n = static_cast<std::int32_t>(state.range(0));
    Tree tree;
    grow(tree, shape, n);
    Node* root = tree.root;
    const int out = open("/dev/null", O_WRONLY);
    if (out < 0) {
        state.SkipWithError("no /dev/null");
        return;
    }
    out_attach(out);
    PathStack stack = {{}, -1};
    for (auto _ : state)
        walk_values(stack, root, {false, false});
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
