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

// words_links_lent(line, past) appends how many links of the tree a path
// with past nodes past the stack, at least one, has lent, one fewer than
// past (see words_depth): "no link", "1 link", "2 links" and so on.
void words_links_lent(OutLine& line, std::uint64_t past);

// words_depth(line, path) appends how deep path is and, once it goes past
// the stack, how it is kept there: "22 deep: 2 past the stack, 1 link lent,
// 22's parent 21 held by the walk". Of k nodes past the stack, the links of
// the first k - 1 are lent, each holding its owner's parent in place of the
// child below; the deepest's parent is one of the walk's own two places,
// and the link into the first is the tree's own.
void words_depth(OutLine& line, const WalkPath& path);

// words_widest(value_width, past_stack) returns the most columns the words
// of any step take, for values of at most value_width columns, in a tree
// whose path goes past the stack when past_stack is set: worked out by
// telling the longest words of each kind.
std::size_t words_widest(int value_width, bool past_stack);
