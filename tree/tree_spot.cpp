#include "tree_spot.h"

TreeSpot tree_spot(Node*& tree, std::int32_t info)
{
    Node** link = &tree;
    Side side = SIDE_ROOT;
    std::int32_t steps = 0;
    while (Node* node = *link) {
        ++steps;
        if (info == node->info)
            return {nullptr, side, steps};
        side = info < node->info ? SIDE_LEFT : SIDE_RIGHT;
        link = &node_link(node, side);
    }
    return {link, side, steps};
}

TreeSpot tree_spot_onward(TreeSpot spot, std::int32_t info)
{
    if (!spot_goes_on(spot))
        return spot;
    TreeSpot onward = tree_spot(*spot.link, info);
    onward.steps += spot.steps;
    // Met at once, in the node the link holds: that node hangs on the
    // link's side, not as a root.
    if (onward.side == SIDE_ROOT)
        onward.side = spot.side;
    return onward;
}
