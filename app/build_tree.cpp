#include "build_tree.h"

#include <algorithm>

#include "console_out.h"
#include "dialogue.h"
#include "memory.h"
#include "read_item.h"
#include "tree_index.h"
#include "tree_spot.h"
#include "tree_spot_batch.h"

namespace {

// A descent longer than this hands the finding of spots over to the index,
// for the rest of the run. Random input keeps well under it even in a tree
// of millions; sorted runs cross it soon.
constexpr std::int32_t DESCENT_STEPS_MAX = 128;

// Hangs info in the tree under root at spot, where it belongs, or refuses it
// as a repeat when spot has no link. Returns false once the heap has refused
// memory, and reading must stop.
bool place_at(Node*& root, TreeIndex& index, std::int32_t info, TreeSpot spot)
{
    const bool indexed = index_in_use(index);
    if (!spot.link) {
        dialogue_say(MSG_DUPLICATE);
    } else {
        // Made only once it has a place, so a refused repeat costs nothing.
        Node* node = node_new(info, spot.side);
        if (!node)
            return false;  // node_new has said so
        *spot.link = node;
        if (indexed)
            index_add(index, node);
    }
    // The number is in the tree before the index is built, so a heap that
    // cannot hold the index loses nothing that was read.
    if (!indexed && spot.steps > DESCENT_STEPS_MAX)
        index_fill(index, root);
    return !memory_ran_out();
}

bool place(Node*& root, TreeIndex& index, std::int32_t info)
{
    return place_at(
        root, index, info, index_in_use(index) ? index_spot(index, info) : tree_spot(root, info));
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
bool place_items(Node*& root, TreeIndex& index, const Item* items, int count)
{
    std::int32_t infos[SPOT_BATCH_MAX];
    TreeSpot spots[SPOT_BATCH_MAX];
    int numbers = 0;
    if (!index_in_use(index)) {
        for (int i = 0; i < count; ++i) {
            if (items[i].kind == ITEM_NUMBER)
                infos[numbers++] = items[i].value;
        }
        tree_spot_batch(root, infos, spots, numbers);
        // The links are written below, in order, long after the descents
        // that found them read them: by then many have left the caches.
        for (int i = 0; i < numbers; ++i)
            __builtin_prefetch(spots[i].link, 1);
    }
    int number = 0;
    for (int i = 0; i < count; ++i) {
        if (out_failed())
            return false;
        if (dialogue_step(PROMPT_NEXT, [&] { return items[i]; }).kind != ITEM_NUMBER)
            continue;
        const std::int32_t info = items[i].value;
        if (info == 0)
            return false;
        // Once the index has taken over, even in the midst of these items,
        // it finds the spots.
        const TreeSpot spot
            = index_in_use(index) ? index_spot(index, info) : tree_spot_onward(spots[number], info);
        ++number;
        if (!place_at(root, index, info, spot))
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
    TreeIndex index;
    Item items[SPOT_BATCH_MAX];
    batch_items = std::clamp(batch_items, 0, SPOT_BATCH_MAX);
    // Lost output stops the reading, since nobody sees the dialogue any more.
    while (!out_failed()) {
        if (int count = take_whole_items(items, batch_items)) {
            if (!place_items(root, index, items, count))
                return;
            continue;
        }
        std::optional<std::int32_t> info = ask_number(PROMPT_NEXT);
        if (!info || *info == 0 || !place(root, index, *info))
            return;
    }
}
