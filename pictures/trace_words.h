// What the walk did at a step, in the words the trace and the page tell it.
#pragma once

#include "node.h"
#include "out_line.h"
#include "walk_engine.h"

// Each appends to line the words for one kind of step, as the walk's visit
// is told of it: "arrive at v, the root", "step down left to v" or "step
// down right to v"; "print v, a leaf" or "print v, climbing"; "push v", or
// "push v: stack full, into the tree"; "pop v, side s" or "pop v from the
// tree, side s"; "look at p: right child c" or "look at p: no right child".
void words_arrived(OutLine& line, const Node* node, Side side);
void words_printed(OutLine& line, const Node* node, WalkPrint why);
void words_pushed(OutLine& line, const Node* node, bool refused);
void words_popped(OutLine& line, const Node* node, bool from_tree);
void words_looked(OutLine& line, const Node* parent);

// words_widest(value_width, past_stack) returns the most columns the words
// of any step take, for values of at most value_width columns, in a tree
// whose path goes past the stack when past_stack is set: worked out by
// telling the longest words of each kind.
std::size_t words_widest(int value_width, bool past_stack);
