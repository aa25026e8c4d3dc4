// One self-contained HTML page that plays the tree growing and the walk.
#pragma once

#include <string_view>

#include "node.h"
#include "path_stack.h"
#include "picture.h"

// The kinds of the walk's steps, as the page's data numbers them: each is
// made by one line of the walk's code the page shows, which names it, in
// one table in tree_page.cpp that the build holds to a line for each.
enum PageStep {
    STEP_ARRIVE_ROOT = 0,            // the walk begins at the root
    STEP_PUSH = 1,                   // the node goes on the stack
    STEP_KEEP_IN_LINK = 2,           // the stack is full: the way back is kept in a link
    STEP_DOWN_LEFT = 3,              // down to the left child
    STEP_DOWN_RIGHT = 4,             // down to the right child of a node with no left one
    STEP_TAKE_FROM_LINK = 5,         // off the path: the way back taken from its link
    STEP_POP = 6,                    // off the stack
    STEP_PRINT_AFTER_RIGHT = 7,      // the parent of a right child just done
    STEP_LOOK = 8,                   // at the parent of a left child just done
    STEP_DOWN_RIGHT_AFTER_LOOK = 9,  // down to that parent's right child
    STEP_PRINT_NO_RIGHT = 10,        // that parent, with no right child
    STEP_PRINT_LEAF = 11,            // a leaf, on arriving at it
    PAGE_STEP_KINDS = 12,
};

// tree_page(stack, root, settings) writes one HTML5 page that loads nothing
// from outside itself: the page's own markup, style and script, and between
// them its data as JSON, which the script draws. The data holds the items in
// the order they came, from settings.growth (each number placed, each repeat,
// and each refused item by its kept bytes as text_shown shows text on its
// own and between quotes), the tree under root in pre-order (each node with its parent and
// side), the summary that --draw ends with, every step of the walk, each with
// the way it is told (its kind and the form of the words the trace tells it
// in) and the node it concerns, and for each step past the stack and back the
// walk's two places and the link of the tree it lent or gave back, read off
// the walk (see PageSteps), each read by a walk over the empty path stack
// given, and all that the page must know to read them: the names of the kinds
// of steps, items and sides, the ways a step is told, each with its words
// once and its values left out, the answers the page takes to what the walk
// does next and the one that names each kind of step, the lines of the
// walk's code and the line each kind of step is made by, the stack's size. When the growth
// overflowed PAGE_ITEMS_MAX it writes nothing and says so on standard error. An empty tree makes a
// page with nothing to play. It needs no memory of its own beyond the growth it is given, and
// returns true.
bool tree_page(PathStack& stack, Node* root, const PictureSettings& settings);
