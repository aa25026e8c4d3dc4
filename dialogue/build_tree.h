// Growing the search tree from the numbers typed.
#pragma once

#include "dialogue.h"
#include "node.h"

// build_tree(root, dialogue) asks for numbers and hangs each one under root
// where it belongs, until the number 0 or the end of the input. The tree is
// never rebalanced: its shape follows the order of the numbers. A number
// already in the tree is refused with "\n duplicate type another no. ". When
// the heap runs out reading stops, with the dialogue's word for it; the tree
// read until then stays as it is. The dialogue as always unless told quiet.
void build_tree(Node* root, const Dialogue& dialogue = DIALOGUE_SPOKEN);

// build_tree_in_batches(root, dialogue, batch_items) is build_tree taking up
// to batch_items numbers at a time, where the input already holds them
// whole, and looking for their places in the tree all at once. It asks,
// prints and builds exactly what build_tree does whatever the count, which
// is at most SPOT_BATCH_MAX; with 0 every number is read and placed on its
// own.
void build_tree_in_batches(Node* root, const Dialogue& dialogue, int batch_items);
