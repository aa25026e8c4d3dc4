/*
 * Picks descent or index for each lookup and moves from one to the other as the tree grows. Each
 * node hung must be reported to spot_ways_grown, where the index and the node count learn of it.
 */
#include "spot_find.h"

#include "tree_spot_batch.h"

SpotWays spot_ways_make(Node*& root)
{
    return {root, {}, {}, root ? 1 : 0};
}

void spot_ways_end(SpotWays& ways)
{
    top_release(ways.top);
}

TreeSpot spot_find(SpotWays& ways, std::int32_t info, const TreeSpot* earlier)
{
    if (index_in_use(ways.index))
        return index_spot(ways.index, info);
    return tree_spot_onward(earlier ? *earlier : top_spot(ways.top, ways.root, info), info);
}

void spot_find_batch(SpotWays& ways, const std::int32_t* infos, TreeSpot* spots, int count)
{
    if (index_in_use(ways.index))
        return;
    top_spot_batch(ways.top, ways.root, infos, spots, count);
    tree_spot_batch_onward(infos, spots, count);
    // The links are written later, in order, long after the descents that
    // found them read them: by then many have left the caches.
    for (int i = 0; i < count; ++i)
        __builtin_prefetch(spots[i].link, 1);
}

void spot_ways_grown(SpotWays& ways, Node* node, std::int32_t steps)
{
    if (index_in_use(ways.index)) {
        if (node)
            index_add(ways.index, node);
        return;
    }
    // Repeats are judged too: 128 steps keep the descent, 129 end it.
    if (steps > DESCENT_STEPS_MAX) {
        top_release(ways.top);
        index_fill(ways.index, ways.root);
        return;
    }
    // A repeat stops at the null test, so it neither counts nor lays the top out twice at one
    // count.
    if (node && top_due(++ways.nodes))
        top_build(ways.top, ways.root, static_cast<std::uint32_t>(ways.nodes));
}
