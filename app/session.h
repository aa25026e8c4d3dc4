// One run of the dialogue, from the first prompt to the closing line break.
#pragma once

#include <string_view>

#include "options.h"
#include "path_stack.h"

inline constexpr std::string_view TEXT_CLOSING = "\n ";

// session_run(options, stack) asks for the first number and makes it the
// root, grows the tree with build_tree, prints it with the walk over stack,
// which must be empty, then prints the closing "\n " and writes all output
// out. In quiet mode the values stand alone on one line, and nothing at all
// is printed when the input held no number. The pictures the options ask
// for come before the values (the walk step by step), after them (the
// drawing of the tree), or in their place (the graph), as the session's
// table of pictures has them. Returns false when a picture asked for could
// not be given, having said why on standard error: a page of more items than
// it takes.
bool session_run(const Options& options, PathStack& stack);
