// The table of insertion orders that the tests of insertion at scale share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "insertion_orders.h"

struct OrderRow {
    const char* name;
    Order order;
};

// Orders whose trees have long paths, where the index takes over, mixed
// with bushy parts and repeats.
inline const std::vector<OrderRow>& order_table()
{
    static const std::vector<OrderRow> rows = {
        {"ascending", ascending(1, 2000)},
        {"descending", descending(2000, 2000)},
        {"zig-zag", zig_zag(2000)},
        {"shuffled ascending runs", shuffled_runs(40, 50, 1)},
        {"random with repeats", random_order(3000, -500, 500, 2)},
        {"random, then ascending",
            joined(random_order(1000, -100000, 100000, 3), ascending(200000, 500))},
        {"ascending, then random", joined(ascending(1, 500), random_order(2000, -2000, 2000, 4))},
        {"descending, then ascending round it",
            joined(joined(descending(1000, 300), ascending(2000, 300)), ascending(1, 300))},
        {"extreme values",
            joined(joined({-1}, ascending(-2147483647 - 1, 300)), descending(2147483647, 300))},
    };
    return rows;
}

// probes_near(values, samples) returns what a tree of values is asked about:
// the limits and their neighbours, values beyond both ends; and every few of
// values, as they come, for some samples of them, each with both its
// neighbours, values in the tree and in its gaps.
template <class Values> Order probes_near(const Values& values, std::size_t samples)
{
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    Order probes = {lowest, highest, lowest + 1, highest - 1};
    const std::size_t stride = values.size() / samples + 1;
    std::size_t i = 0;
    for (const std::int32_t value : values) {
        if (i++ % stride != 0)
            continue;
        probes.push_back(value);
        if (value > lowest)
            probes.push_back(value - 1);
        if (value < highest)
            probes.push_back(value + 1);
    }
    return probes;
}
