// Growing the search tree from the numbers typed: each item the dialogue
// reads is given to the tree, answered as the dialogue answers it, and kept
// in the page's log of the growth when there is one. Items go one way, from
// the dialogue through the tree to the log.
#pragma once

#include "dialogue.h"
#include "page_log.h"
#include "tree.h"

// build_root(tree, dialogue, growth) asks for the first number with
// "\n enter info " until an item is a number, and gives it to the empty tree
// as its root, whatever it is, 0 included. Returns false when the input
// ended before a number or the heap refused the root, which the dialogue
// then tells, or when growth has been given more items than it keeps. Each
// item is kept in growth unless it is null.
bool build_root(Tree& tree, Dialogue& dialogue, PageLog* growth);

// build_tree(tree, dialogue, growth) asks for further numbers with
// "\n enter info 0 to stop " and hangs each one in the tree where it
// belongs, until the number 0 or the end of the input. The tree is never
// rebalanced: its shape follows the order of the numbers. A number already
// in the tree is refused with "\n duplicate type another no. ". When the
// heap runs out reading stops, with the dialogue's word for it; the tree
// read until then stays as it is. Each item is kept in growth unless it is
// null; the item one past the most growth keeps stops the reading too, with
// no word, since the page it was kept for is refused whatever follows. Once
// it returns the tree grows no more: what found the spots goes back.
void build_tree(Tree& tree, Dialogue& dialogue, PageLog* growth);

// build_tree_in_batches(tree, dialogue, growth, batch_items) is build_tree
// taking up to batch_items numbers at a time, where the input already holds
// them whole, and looking for their places in the tree all at once. It asks,
// prints and builds exactly what build_tree does whatever the count, which
// is at most SPOT_BATCH_MAX; with 0 every number is read and placed on its
// own.
void build_tree_in_batches(Tree& tree, Dialogue& dialogue, PageLog* growth, int batch_items);
