// The walk's path stack: a fixed number of links to nodes, of which a walk
// may be given fewer to use, so that a small tree shows what a deep one does
// at the stack's end.
#pragma once

#include <cstdint>
#include <string_view>

#include "node.h"

inline constexpr std::int32_t PATH_STACK_SIZE = 20;

inline constexpr std::string_view MSG_STACK_FULL = "\n stack is full ";
inline constexpr std::string_view MSG_STACK_EMPTY = "\n stack is already empty ";

using PathSlots = Node* [PATH_STACK_SIZE];

// slots[0] is the bottom; only slots[0] to slots[top] mean anything, and
// only the first size slots are ever used.
struct PathStack {
    PathSlots slots;
    std::int32_t top;                     // -1 when empty, size - 1 when full
    std::int32_t size = PATH_STACK_SIZE;  // the most entries: 1 to PATH_STACK_SIZE
};

// push(slots, node, top, size) puts node on top of a stack of the first size
// slots, 1 to PATH_STACK_SIZE. On a full stack, with top at size - 1 or
// more, it prints "\n stack is full " and changes nothing; the caller tells
// by top.
void push(PathSlots& slots, Node* node, std::int32_t& top, std::int32_t size = PATH_STACK_SIZE);

// pop(slots, top) takes the top entry off and returns it. On an empty stack
// it prints "\n stack is already empty " and returns null.
Node* pop(const PathSlots& slots, std::int32_t& top);
