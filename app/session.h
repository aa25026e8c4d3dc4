// One run of the dialogue, from the first prompt to the closing line break.
#pragma once

#include <string_view>

#include "path_stack.h"

inline constexpr std::string_view TEXT_CLOSING = "\n ";

// The line break that ends the line of values in quiet mode, and before a
// picture of the tree.
inline constexpr std::string_view TEXT_VALUES_END = "\n";

// session_run(stack) asks for the first number and makes it the root, grows
// the tree with build_tree, prints it with walk_tree over stack, which must
// be empty, then prints the closing "\n " and writes all output out. In
// quiet mode the values stand alone on one line, and nothing at all is
// printed when the input held no number. As the options ask, the walk step
// by step comes before the values and the picture of the tree after them,
// or the graph of the tree stands in their place.
void session_run(PathStack& stack);
