// One self-contained HTML page that plays the tree growing and the walk.
#pragma once

#include "node.h"
#include "path_stack.h"
#include "picture.h"

// The kinds of the walk's steps as the page's data numbers them; the page's
// script reads them by these numbers.
enum PageStep {
    STEP_ARRIVE_ROOT = 0,
    STEP_DOWN_LEFT = 1,
    STEP_DOWN_RIGHT = 2,
    STEP_PRINT_LEAF = 3,
    STEP_PRINT_CLIMB = 4,
    STEP_PUSH = 5,
    STEP_PUSH_INTO_TREE = 6,
    STEP_POP = 7,
    STEP_POP_FROM_TREE = 8,
    STEP_LOOK = 9,
};

// tree_page(stack, root, settings) writes one HTML5 page that loads nothing
// from outside itself: the page's own markup, style and script, and between
// them its data as JSON, which the script draws. The data holds the items in
// the order they came, from settings.growth (each number placed, each
// repeat and each refused item), the tree under root in pre-order (each
// node with its parent and side), the summary that --draw ends with, and
// every step of the walk, each with the node it concerns and the words the
// trace tells it in, from one walk over the empty path stack given. When
// the growth overflowed PAGE_ITEMS_MAX it writes nothing and says so on
// standard error. An empty tree makes a page with nothing to play.
void tree_page(PathStack& stack, Node* root, const PictureSettings& settings);
