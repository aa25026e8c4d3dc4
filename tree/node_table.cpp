/*
 * Numbers nodes in the order they are entered and translates between ordinal and address. Entering
 * extends the newest run or opens another, and both lookups rely on the ascending starts this
 * leaves.
 */
#include "node_table.h"

#include <algorithm>
#include <cassert>
#include <functional>

bool node_table_enter(NodeTable& table, Node* node, NodeHandle& handle)
{
    // The count is 64 bits wide, so it can pass the last ordinal, 4294967295, without wrapping to
    // 0.
    if (table.nodes > UINT32_MAX)
        return false;
    if (node != table.next) {
        if (table.runs == NODE_RUNS_MAX)
            return false;
        table.first[table.runs] = node;
        table.start[table.runs] = static_cast<std::uint32_t>(table.nodes);
        ++table.runs;
    }
    handle = static_cast<NodeHandle>(table.nodes++);
    table.next = node + 1;
    return true;
}

Node* node_at(const NodeTable& table, NodeHandle handle)
{
    assert(handle < table.nodes);
    // Sorted input looks up the nodes made last, in the newest run.
    int run = table.runs - 1;
    // With starts 0, 100, 250 and handle 120, upper_bound over the first two gives 2, hence run 1
    // and offset 20.
    if (handle < table.start[run])
        run = static_cast<int>(
                  std::upper_bound(table.start, table.start + run, handle) - table.start)
            - 1;
    return table.first[run] + (handle - table.start[run]);
}

NodeHandle node_table_find(const NodeTable& table, const Node* node)
{
    for (int run = 0; run < table.runs; ++run) {
        // The newest run has no successor, so the node count ends it.
        const std::uint64_t end = run + 1 < table.runs ? table.start[run + 1] : table.nodes;
        const Node* first = table.first[run];
        // Compared as addresses, since node may lie in any block.
        if (!std::less<const Node*>()(node, first)
            && std::less<const Node*>()(node, first + (end - table.start[run])))
            return static_cast<NodeHandle>(table.start[run] + (node - first));
    }
    assert(!"a node the table was never given");
    return 0;
}
