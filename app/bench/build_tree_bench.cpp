// Micro-benchmarks of insertion: build_tree reading numbers from memory, in
// the orders that make a bushy tree and those that make chains; and, on
// random order, numbers placed one at a time against many descents at once.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "build_tree.h"
#include "console_in.h"
#include "console_out.h"
#include "insertion_orders.h"
#include "spot_batch_from_root.h"
#include "tree.h"

namespace {

// The orders of 1..n the benchmarks build from.
enum Shape { RANDOM, ASCENDING, DESCENDING, ZIG_ZAG };

std::vector<std::int32_t> numbers(Shape shape, std::int32_t n)
{
    switch (shape) {
    case RANDOM: {
        Order values = ascending(1, n);
        std::shuffle(values.begin(), values.end(), std::mt19937(1));
        return values;
    }
    case ASCENDING:
        return ascending(1, n);
    case DESCENDING:
        return descending(n, n);
    case ZIG_ZAG:
        return zig_zag(n);
    }
    return {};
}

// A memory file holding the numbers after the first, one per line, and 0.
int typed(const std::vector<std::int32_t>& values)
{
    std::string text;
    for (std::size_t i = 1; i < values.size(); ++i)
        text += std::to_string(values[i]) + "\n";
    text += "0\n";
    int fd = memfd_create("typed", 0);
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return -1;
    return fd;
}

// build_tree_in_batches taking batch_items at a time (0: one at a time) on
// the n numbers of shape, read from a memory file. Each run's nodes go back,
// untimed, before the next.
void run_builds(benchmark::State& state, Shape shape, int batch_items)
{
    const auto n = static_cast<std::int32_t>(state.range(0));
    const std::vector<std::int32_t> values = numbers(shape, n);
    const int in = typed(values);
    const int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0) {
        state.SkipWithError("no memory file or /dev/null");
        return;
    }
    out_attach(out);
    for (auto _ : state) {
        lseek(in, 0, SEEK_SET);
        in_attach(in);
        Tree tree;
        tree_add(tree, values.front(), nullptr);
        Dialogue dialogue = dialogue_make(false);
        build_tree_in_batches(tree, dialogue, nullptr, batch_items);
        benchmark::DoNotOptimize(tree.root);
        state.PauseTiming();
        tree_release(tree);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    out_flush();
    out_attach(STDOUT_FILENO);
    in_attach(STDIN_FILENO);
    close(in);
    close(out);
}

// build_tree as the program runs it.
void BM_BuildTree(benchmark::State& state, Shape shape)
{
    run_builds(state, shape, SPOT_BATCH_MAX);
}

// Random order, numbers placed one at a time against many descents at once.
void BM_Insertion(benchmark::State& state, int batch_items)
{
    run_builds(state, RANDOM, batch_items);
}

// A benchmark at 10^4, 10^6 and 10^7 numbers, three runs each: a tree of
// ten million takes seconds to build.
#define AT_SCALE(benchmark_function, name, argument)                                               \
    BENCHMARK_CAPTURE(benchmark_function, name, argument)                                          \
        ->Arg(10000)                                                                               \
        ->Arg(1000000)                                                                             \
        ->Arg(10000000)                                                                            \
        ->Iterations(3)                                                                            \
        ->Unit(benchmark::kMillisecond)
AT_SCALE(BM_Insertion, one_at_a_time, 0);
AT_SCALE(BM_Insertion, batched, SPOT_BATCH_MAX);

#define ORDER(name, shape)                                                                         \
    BENCHMARK_CAPTURE(BM_BuildTree, name, shape)                                                   \
        ->Arg(10000)                                                                               \
        ->Arg(100000)                                                                              \
        ->Iterations(10)                                                                           \
        ->Unit(benchmark::kMillisecond)
ORDER(random, RANDOM);
ORDER(ascending, ASCENDING);
ORDER(descending, DESCENDING);
ORDER(zig_zag, ZIG_ZAG);

// The descent alone, no reading, no writing, no hanging: the spots of n new
// values, in batches, in a tree of n random numbers, from the top the program
// lays out, or from the root. Reports the steps through the tree's nodes per
// value, the top's search not counted.
void BM_Descent(benchmark::State& state, bool from_top)
{
    const auto n = static_cast<std::int32_t>(state.range(0));
    // From the root: a schedule that never lays a top out.
    const TreeSchedule no_top
        = {INT64_MAX, TREE_SCHEDULE.top_nodes_max, TREE_SCHEDULE.descent_steps_max};
    Tree tree(from_top ? TREE_SCHEDULE : no_top);
    for (std::int32_t value : numbers(RANDOM, n))
        tree_add(tree, value * 2, nullptr);
    const TreeTop& top = tree.top;
    Node*& root = tree.root;
    std::vector<std::int32_t> probes = numbers(RANDOM, n);
    for (std::int32_t& probe : probes)
        probe = probe * 2 - 1;
    std::int64_t steps = 0;
    for (auto _ : state) {
        steps = 0;
        TreeSpot spots[SPOT_BATCH_MAX];
        for (std::int32_t first = 0; first + SPOT_BATCH_MAX <= n; first += SPOT_BATCH_MAX) {
            const std::int32_t* infos = &probes[first];
            if (from_top) {
                top_spot_batch(top, root, infos, spots, SPOT_BATCH_MAX);
                for (int i = 0; i < SPOT_BATCH_MAX; ++i)
                    steps -= spots[i].steps;
                tree_spot_batch_onward(infos, spots, SPOT_BATCH_MAX);
            } else {
                tree_spot_batch(root, infos, spots, SPOT_BATCH_MAX);
            }
            for (const TreeSpot& spot : spots)
                steps += spot.steps;
            benchmark::DoNotOptimize(spots);
        }
    }
    state.counters["steps"] = static_cast<double>(steps) / (n / SPOT_BATCH_MAX * SPOT_BATCH_MAX);
    state.SetItemsProcessed(state.iterations() * (n / SPOT_BATCH_MAX * SPOT_BATCH_MAX));
}

AT_SCALE(BM_Descent, from_root, false);
AT_SCALE(BM_Descent, from_top, true);

}  // namespace

BENCHMARK_MAIN();
