// One self-contained HTML page that plays the tree growing and the walk.
#pragma once

#include "node.h"
#include "path_stack.h"
#include "picture.h"

// tree_page(stack, root, settings) writes one HTML5 page that loads nothing
// from outside itself: the page's own markup, style and script, and between
// them its data as JSON, which the script draws. The data holds the stack's
// size, the summary that --draw ends with, all that the page must know to
// read the rest (page_kinds_out, from the page's tables), the items in the
// order they came, from settings.growth (each number placed, each repeat,
// and each refused item by its kept bytes as text_shown shows text on its
// own and between quotes), the tree under root in pre-order and every step of the walk
// (page_nodes_out and page_steps_out), each read by a walk over the empty
// path stack given. When the growth overflowed PAGE_ITEMS_MAX it writes
// nothing and says so on standard error. An empty tree makes a page with
// nothing to play. It needs no memory of its own beyond the growth it is
// given, and returns true.
bool tree_page(PathStack& stack, Node* root, const PictureSettings& settings);
