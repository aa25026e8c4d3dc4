#include "tree_spot.h"

TreeSpot tree_spot(Node*& tree, std::int32_t info)
{
    Node** link = &tree;
    std::int32_t side = SIDE_ROOT;
    while (Node* node = *link) {
        if (info == node->info)
            return {nullptr, side};
        side = info < node->info ? SIDE_LEFT : SIDE_RIGHT;
        link = &node_link(node, side);
    }
    return {link, side};
}
