// One run of the dialogue, from the first prompt to the closing line break.
#pragma once

#include <string_view>

#include "node.h"
#include "path_stack.h"

inline constexpr std::string_view TEXT_CLOSING = "\n ";

// session_run(root, stack) asks for the first number and makes it the root,
// grows the tree with build_tree, prints it with walk_tree over stack, which
// must be empty, then prints the closing "\n " and writes all output out.
// root is left holding the tree; it stays null when the input ended before
// the first number or no memory was left for it.
void session_run(Node*& root, PathStack& stack);
