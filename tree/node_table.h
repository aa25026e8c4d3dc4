// Where the tree's nodes are, by the order they were made in: a node's
// ordinal is a handle of 32 bits, half a pointer, which is what the ordered
// index keeps of each node.
//
// Nodes are cut one after another from large blocks, so the nodes of one
// block form a run whose ordinals follow each other: the table keeps the
// first node and the first ordinal of each run, and finds any node from
// its ordinal by the run it falls in.
#pragma once

#include <cstdint>

#include "node.h"

using NodeHandle = std::uint32_t;

// The most runs a table holds: blocks grow by half each time, so a tree of
// billions of nodes takes a few dozen; more only come of a heap that refuses
// large blocks, near its end.
inline constexpr int NODE_RUNS_MAX = 256;

struct NodeTable {
    Node* first[NODE_RUNS_MAX];          // the first node of each run
    std::uint32_t start[NODE_RUNS_MAX];  // its ordinal; ascending
    int runs;
    Node* next;           // where the next node lies if it goes on the newest run
    std::uint64_t nodes;  // ordinals handed out
};

// node_table_make() returns a table of no nodes.
inline NodeTable node_table_make()
{
    return {{}, {}, 0, nullptr, 0};
}

// node_table_enter(table, node, handle) gives node, the next node made,
// the next ordinal, in handle. Returns false, with the table as it was,
// when a node starts a run the table has no room for, or when every
// ordinal has been handed out; the node must then go unused.
bool node_table_enter(NodeTable& table, Node* node, NodeHandle& handle);

// node_at(table, handle) returns the node handle names.
Node* node_at(const NodeTable& table, NodeHandle handle);

// node_table_find(table, node) returns the handle of node, which the table
// has been given: a search of the runs by address, for when the node is at
// hand but its ordinal is not.
NodeHandle node_table_find(const NodeTable& table, const Node* node);
