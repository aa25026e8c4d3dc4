// The walk's path stack: a fixed number of links to nodes.
#pragma once

#include <cstdint>
#include <string_view>

#include "node.h"

inline constexpr std::int32_t PATH_STACK_SIZE = 20;

inline constexpr std::string_view MSG_STACK_FULL = "\n stack is full ";
inline constexpr std::string_view MSG_STACK_EMPTY = "\n stack is already empty ";

using PathSlots = Node* [PATH_STACK_SIZE];

// slots[0] is the bottom; only slots[0] to slots[top] mean anything.
struct PathStack {
    PathSlots slots;
    std::int32_t top;  // -1 when empty, PATH_STACK_SIZE - 1 when full
};

// push(slots, node, top) puts node on top. On a full stack it prints
// "\n stack is full " and changes nothing; the caller tells by top.
void push(PathSlots& slots, Node* node, std::int32_t& top);

// pop(slots, top) takes the top entry off and returns it. On an empty stack
// it prints "\n stack is already empty " and returns null.
Node* pop(const PathSlots& slots, std::int32_t& top);
