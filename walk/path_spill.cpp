/*
 * Takes path nodes on and off last in, first out, each step changing at most one link of the tree.
 */
#include "path_spill.h"

#include <cassert>

void spill_push(PathSpill& spill, Node* parent, Node* node)
{
    assert(node && node->side != SIDE_ROOT);
    assert(spill.count > 0 ? node_link(spill.deepest, node->side) == node
                           : node_link(parent, node->side) == node);
    if (spill.count > 0) {
        // The old end's link to node is free while node is on the path.
        node_link(spill.deepest, node->side) = spill.parent;
        parent = spill.deepest;
    }
    spill.parent = parent;
    spill.deepest = node;
    ++spill.count;
}

Node* spill_pop(PathSpill& spill)
{
    assert(spill.count > 0);
    Node* node = spill.deepest;
    // The first node spilled borrowed no link, so taking it off restores none.
    if (--spill.count > 0) {
        // With A above B above C, this link of B holds A until C returns to it.
        Node*& link = node_link(spill.parent, node->side);
        spill.deepest = spill.parent;
        spill.parent = link;
        link = node;
    }
    return node;
}
