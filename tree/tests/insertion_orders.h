// Orders of insertion for test trees: each shapes the unbalanced tree its
// own way, from chains to bushes. None holds 0, which would end typed input.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

using Order = std::vector<std::int32_t>;

// from, from + 1, ..., n values; the last may be the largest int32.
inline Order ascending(std::int32_t from, std::int32_t n)
{
    Order order;
    for (std::int32_t i = 0; i < n; ++i)
        order.push_back(static_cast<std::int32_t>(std::int64_t{from} + i));
    return order;
}

// from, from - 1, ..., n values.
inline Order descending(std::int32_t from, std::int32_t n)
{
    Order order;
    for (std::int32_t i = 0; i < n; ++i)
        order.push_back(static_cast<std::int32_t>(std::int64_t{from} - i));
    return order;
}

// 1, n, 2, n - 1, ...: a chain that turns at every node.
inline Order zig_zag(std::int32_t n)
{
    Order order;
    for (std::int32_t low = 1, high = n; low <= high; ++low, --high) {
        order.push_back(low);
        if (low != high)
            order.push_back(high);
    }
    return order;
}

// n values drawn from low..high, repeats likely in a narrow range.
inline Order random_order(std::size_t n, std::int32_t low, std::int32_t high, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<std::int32_t> pick(low, high);
    Order order(n);
    for (std::int32_t& v : order) {
        do
            v = pick(generator);
        while (v == 0);
    }
    return order;
}

// 1..runs*length cut into ascending runs of length, the runs shuffled.
inline Order shuffled_runs(std::int32_t runs, std::int32_t length, unsigned seed)
{
    Order starts = ascending(0, runs);
    std::shuffle(starts.begin(), starts.end(), std::mt19937(seed));
    Order order;
    for (std::int32_t start : starts) {
        Order run = ascending(start * length + 1, length);
        order.insert(order.end(), run.begin(), run.end());
    }
    return order;
}

inline Order joined(Order a, const Order& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
