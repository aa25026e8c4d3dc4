// The walk as the page's data tells it: two visits of the walk, one for the
// tree's nodes and one for the walk's steps.
#pragma once

#include "node.h"
#include "path_stack.h"

// page_nodes_out(stack, root) prints the data's member "nodes", then a comma
// and a line break: each node of the tree under root as the walk arrives at
// it, in pre-order, as [value,parent,side], the parent's value null for the
// root and the side as the data's "sides" name them. Walked over the empty
// path stack given, which it leaves empty; nothing once the output has
// failed.
void page_nodes_out(PathStack& stack, Node* root);

// page_steps_out(stack, root) prints the data's member "steps", then a line
// break: every step of the walk over the tree under root as the walk takes
// it, walked as page_nodes_out walks. A step is [told,value,...]: the way it
// is told (page_told: its kind and the form of its words), the value of the
// node it concerns (the parent, for a look) and of the nodes it names past
// the stack; or told alone, a number, for a step at the node of the step
// before that names no more. A step that takes a node past the stack with
// node v ends [...,p,h]: the walk holds v and its parent p, and p's link to v
// holds h, the node above p; the first past the stack has no h, its link
// being the tree's own. A step that takes v back ends [...,p,h] too: p, v's
// parent, is the deepest now and h its parent, which p's link to v held until
// this step gave it back; the last step back ends with neither, nothing being
// past the stack.
void page_steps_out(PathStack& stack, Node* root);
