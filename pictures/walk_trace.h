// The walk step by step, as a table: what each step did, the node, and the
// path from the root after it.
#pragma once

#include "node.h"
#include "path_stack.h"
#include "picture.h"

// The most entries of the path a trace line shows: past that, the first and
// the last few with the depth, so that every line stays short.
inline constexpr int TRACE_PATH_SHOWN = 6;

// walk_trace(stack, root, settings) prints the post-order walk of the tree
// under root step by step: a heading, then one line per step, each ending in
// a line break, with the step's number, what the walk did (arrived, printed
// a leaf or a node on the climb, pushed or had a push refused and went on in
// the tree's links, popped and read the side, looked at the parent on top)
// and the path after it, bottom to top, with its depth once it is long and,
// past the stack, how many nodes are past it, how many links they lend and
// the deepest's parent, which the walk holds. The path starts at one column on
// every line: the columns before it are as wide as the tree's values and
// its count of steps need. The values printed, read off in order, are the
// post-order. The walk is the one walk_values takes, over the same empty
// stack, and leaves the tree as it found it; it prints no value and no
// stack message of its own. An empty tree gets no trace.
// It needs no memory of its own, and returns true.
bool walk_trace(PathStack& stack, Node* root, const PictureSettings& settings);
