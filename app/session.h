// One run of the dialogue, from the first prompt to the closing line break.
#pragma once

#include <string_view>

#include "options.h"
#include "path_stack.h"
#include "tree.h"

inline constexpr std::string_view TEXT_CLOSING = "\n ";

// How a session ended, beside what it printed.
struct SessionEnd {
    bool out_of_memory;  // the heap refused the tree, the page's log or a picture what it needed
    bool whole;          // every picture asked for was given
};

// session_run(options, tree, stack) asks for the first number and makes it
// the root of tree, which must be empty, grows it with build_tree, prints it
// with the walk over stack, which must be empty too, then prints the closing
// "\n " and writes all output out. The tree stays as it was grown. In quiet
// mode the values stand alone on one line, and nothing at all is printed
// when the input held no number. The pictures the options ask for come
// before the values (the walk step by step), after them (the drawing of the
// tree), or in their place (the graph and the page), as the session's table
// of pictures has them. A picture that cannot be given (a page of more items
// than it takes) is not whole, and standard error says why. A picture that
// the heap refuses its memory is not drawn at all, and the dialogue tells
// that memory ran out, as when the tree runs out. The page's log and the
// pictures take their blocks within the tree's ration.
SessionEnd session_run(const Options& options, Tree& tree, PathStack& stack);
