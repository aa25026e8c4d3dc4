#include "build_tree.h"

#include <algorithm>

#include "console_out.h"
#include "memory.h"
#include "read_item.h"
#include "spot_find.h"

namespace {

// An item taken with others at once, and, for a number, the spot found for
// it before any of them was answered.
struct Taken {
    Item item;
    TreeSpot spot;
};

// Hangs info in the tree where it belongs, at spot, or refuses it as a
// repeat when spot has no link. Returns false once the heap has refused
// memory, and reading must stop.
bool place_at(SpotWays& ways, const Dialogue& dialogue, std::int32_t info, TreeSpot spot)
{
    Node* node = nullptr;
    if (!spot.link) {
        dialogue_say(dialogue, MSG_DUPLICATE);
        dialogue_watched(dialogue, OUTCOME_REPEAT, info);
    } else {
        // Made only once it has a place, so a refused repeat costs nothing.
        node = node_new(info, spot.side);
        if (!node)
            return false;
        *spot.link = node;
        dialogue_watched(dialogue, OUTCOME_PLACED, info);
    }
    spot_ways_grown(ways, node, spot.steps);
    return !memory_ran_out();
}

// Takes up to limit items that the input holds whole into taken, up to and
// with the first 0; returns their count. Never waits for input.
int take_whole_items(Taken* taken, int limit)
{
    int count = 0;
    while (count < limit && read_whole_item(taken[count].item)) {
        const Item& item = taken[count++].item;
        if (item.kind == ITEM_NUMBER && item.value == 0)
            break;
    }
    return count;
}

// Finds the spots of the numbers among count items taken, all together, in
// the tree as it is.
void find_spots(SpotWays& ways, Taken* taken, int count)
{
    std::int32_t infos[SPOT_BATCH_MAX];
    TreeSpot spots[SPOT_BATCH_MAX] = {};
    int numbers = 0;
    for (int i = 0; i < count; ++i) {
        if (taken[i].item.kind == ITEM_NUMBER)
            infos[numbers++] = taken[i].item.value;
    }
    spot_find_batch(ways, infos, spots, numbers);
    numbers = 0;
    for (int i = 0; i < count; ++i) {
        if (taken[i].item.kind == ITEM_NUMBER)
            taken[i].spot = spots[numbers++];
    }
}

// Answers count items taken at once as the dialogue answers them one by one:
// each its prompt, then its message if it has one, in order. The spots of
// the numbers are looked for all together first, in the tree as it was, and
// each is found again onward once the numbers before it hang in the tree.
// Returns false when reading must stop: at a 0, when the heap refuses, or
// when the output is lost, after which nothing more is worth doing.
bool place_items(SpotWays& ways, const Dialogue& dialogue, Taken* taken, int count)
{
    find_spots(ways, taken, count);
    for (int i = 0; i < count; ++i) {
        if (out_failed())
            return false;
        const Item& item = taken[i].item;
        if (dialogue_step(dialogue, PROMPT_NEXT, [&] { return item; }).kind != ITEM_NUMBER)
            continue;
        if (item.value == 0)
            return false;
        if (!place_at(ways, dialogue, item.value, spot_find(ways, item.value, &taken[i].spot)))
            return false;
    }
    return true;
}

}  // namespace

void build_tree(Node* root, const Dialogue& dialogue)
{
    build_tree_in_batches(root, dialogue, SPOT_BATCH_MAX);
}

void build_tree_in_batches(Node* root, const Dialogue& dialogue, int batch_items)
{
    SpotWays ways = spot_ways_make(root);
    Taken taken[SPOT_BATCH_MAX];
    batch_items = std::clamp(batch_items, 0, SPOT_BATCH_MAX);
    // Lost output stops the reading, since nobody sees the dialogue any more.
    while (!out_failed()) {
        if (int count = take_whole_items(taken, batch_items)) {
            if (!place_items(ways, dialogue, taken, count))
                break;
            continue;
        }
        std::optional<std::int32_t> info = ask_number(dialogue, PROMPT_NEXT);
        if (!info || *info == 0
            || !place_at(ways, dialogue, *info, spot_find(ways, *info, nullptr)))
            break;
    }
    spot_ways_end(ways);
    if (memory_ran_out())
        dialogue_out_of_memory(dialogue);
}
