#include "build_tree.h"

#include <algorithm>

#include "console_out.h"
#include "dialogue.h"
#include "memory.h"
#include "read_item.h"
#include "tree_index.h"
#include "tree_spot.h"
#include "tree_spot_batch.h"
#include "tree_top.h"

namespace {

// A descent longer than this hands the finding of spots over to the index,
// for the rest of the run. Random input keeps well under it even in a tree
// of millions; sorted runs cross it soon.
constexpr std::int32_t DESCENT_STEPS_MAX = 128;

// The ways a spot is found in one tree: the descent, from the flat top of
// the tree on, until a descent grows too long; the ordered index after.
struct SpotWays {
    Node*& root;
    TreeIndex index;
    TreeTop top;
    std::int64_t nodes;  // in the tree, counted until the index takes over
};

SpotWays spot_ways_make(Node*& root)
{
    return {root, {}, {}, root ? 1 : 0};
}

// spot_find(ways, info, earlier) returns the spot of info in the tree. This
// is the one place that chooses how: by the index once it is in use, and
// otherwise by a descent, from earlier, a spot found for info before the
// tree last grew, if there is one, else from where it leaves the top. With
// the index in use earlier is not read, so it may be one spot_find_batch
// left unset.
TreeSpot spot_find(SpotWays& ways, std::int32_t info, const TreeSpot* earlier)
{
    if (index_in_use(ways.index))
        return index_spot(ways.index, info);
    return tree_spot_onward(earlier ? *earlier : top_spot(ways.top, ways.root, info), info);
}

// spot_find_batch(ways, infos, spots, count) sets spots[i] to the spot of
// infos[i] in the tree as it is, all found together, when descents find
// them; with the index in use there is nothing to find in advance.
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

// Notes a node hung in the tree by a descent of the given steps: the index
// takes over after a long one, and the top is laid out again when due. The
// number is in the tree before either is built, so a heap that cannot hold
// them loses nothing that was read.
void spot_ways_grown(SpotWays& ways, Node* node, std::int32_t steps)
{
    if (index_in_use(ways.index)) {
        if (node)
            index_add(ways.index, node);
        return;
    }
    if (steps > DESCENT_STEPS_MAX) {
        top_release(ways.top);
        index_fill(ways.index, ways.root);
        return;
    }
    if (node && top_due(++ways.nodes))
        top_build(ways.top, ways.root, static_cast<std::uint32_t>(ways.nodes));
}

// Hangs info in the tree where it belongs, at spot, or refuses it as a
// repeat when spot has no link. Returns false once the heap has refused
// memory, and reading must stop.
bool place_at(SpotWays& ways, std::int32_t info, TreeSpot spot)
{
    Node* node = nullptr;
    if (!spot.link) {
        dialogue_say(MSG_DUPLICATE);
    } else {
        // Made only once it has a place, so a refused repeat costs nothing.
        node = node_new(info, spot.side);
        if (!node)
            return false;  // node_new has said so
        *spot.link = node;
    }
    spot_ways_grown(ways, node, spot.steps);
    return !memory_ran_out();
}

// Takes up to limit items that the input holds whole into items, up to and
// with the first 0; returns their count. Never waits for input.
int take_whole_items(Item* items, int limit)
{
    int count = 0;
    while (count < limit && read_whole_item(items[count])) {
        const Item& item = items[count++];
        if (item.kind == ITEM_NUMBER && item.value == 0)
            break;
    }
    return count;
}

// Answers count items taken at once as the dialogue answers them one by one:
// each its prompt, then its message if it has one, in order. The spots of
// the numbers are looked for all together first, in the tree as it was, and
// each is found again onward once the numbers before it hang in the tree.
// Returns false when reading must stop: at a 0, when the heap refuses, or
// when the output is lost, after which nothing more is worth doing.
bool place_items(SpotWays& ways, const Item* items, int count)
{
    std::int32_t infos[SPOT_BATCH_MAX];
    TreeSpot spots[SPOT_BATCH_MAX];
    int numbers = 0;
    for (int i = 0; i < count; ++i) {
        if (items[i].kind == ITEM_NUMBER)
            infos[numbers++] = items[i].value;
    }
    // Once the index takes over, even in the midst of these items, it finds
    // the spots, and spot_find reads none of those found here.
    spot_find_batch(ways, infos, spots, numbers);
    int number = 0;
    for (int i = 0; i < count; ++i) {
        if (out_failed())
            return false;
        if (dialogue_step(PROMPT_NEXT, [&] { return items[i]; }).kind != ITEM_NUMBER)
            continue;
        const std::int32_t info = items[i].value;
        if (info == 0)
            return false;
        const TreeSpot spot = spot_find(ways, info, &spots[number]);
        ++number;
        if (!place_at(ways, info, spot))
            return false;
    }
    return true;
}

}  // namespace

void build_tree(Node* root)
{
    build_tree_in_batches(root, SPOT_BATCH_MAX);
}

void build_tree_in_batches(Node* root, int batch_items)
{
    SpotWays ways = spot_ways_make(root);
    Item items[SPOT_BATCH_MAX];
    batch_items = std::clamp(batch_items, 0, SPOT_BATCH_MAX);
    // Lost output stops the reading, since nobody sees the dialogue any more.
    while (!out_failed()) {
        if (int count = take_whole_items(items, batch_items)) {
            if (!place_items(ways, items, count))
                break;
            continue;
        }
        std::optional<std::int32_t> info = ask_number(PROMPT_NEXT);
        if (!info || *info == 0 || !place_at(ways, *info, spot_find(ways, *info, nullptr)))
            break;
    }
    top_release(ways.top);
}
