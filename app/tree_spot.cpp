/*
 * Descends link by link, so the caller can attach a node through the result.
 */
#include "tree_spot.h"

TreeSpot tree_spot(Node*& tree, std::int32_t info)
{
    Node** link = &tree;
    std::int32_t side = SIDE_ROOT;
    std::int32_t steps = 0;
    while (Node* node = *link) {
        ++steps;
        // Tested first, because the choice below would send equals right.
        if (info == node->info)
            return {nullptr, side, steps};
        side = info < node->info ? SIDE_LEFT : SIDE_RIGHT;
        link = &node_link(node, side);
    }
    return {link, side, steps};
}
