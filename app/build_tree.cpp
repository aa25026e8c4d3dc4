#include "build_tree.h"

#include <algorithm>

#include "console_out.h"

namespace {

// Whether growth has been given an item past the most it keeps: the page
// will be refused, so nothing more is worth reading.
bool growth_over(const PageLog* growth)
{
    return growth && growth->overflowed;
}

// Keeps a refused item in growth, the bytes kept to name it by as typed:
// the page shows them.
void keep_refused(PageLog* growth, const Item& item)
{
    if (!growth)
        return;
    const std::string_view kept = item_kept(item);
    page_log_add(*growth,
        item.kind == ITEM_NOT_A_NUMBER ? PAGE_NOT_A_NUMBER : PAGE_OUT_OF_RANGE,
        0,
        kept,
        item.size > kept.size());
}

void keep_number(PageLog* growth, PageItemKind kind, std::int32_t value)
{
    if (growth)
        page_log_add(*growth, kind, value, {}, false);
}

// Gives info to the tree, from ahead if a spot was found for it in advance,
// and answers it: a repeat with its message. Returns false when reading must
// stop: the heap has refused what the tree needed, or growth is over.
bool give(
    Tree& tree, const Dialogue& dialogue, PageLog* growth, std::int32_t info, const TreeSpot* ahead)
{
    switch (tree_add(tree, info, ahead)) {
    case TREE_PLACED:
        keep_number(growth, PAGE_PLACED, info);
        break;
    case TREE_REPEAT:
        dialogue_say(dialogue, MSG_DUPLICATE);
        keep_number(growth, PAGE_REPEAT, info);
        break;
    case TREE_NO_MEMORY:
        return false;
    }
    return !tree.out_of_memory && !growth_over(growth);
}

// Answers item, which its prompt has asked for and the dialogue has refused
// if it is no number: kept if refused, given to the tree if a number but 0.
// Returns false when reading stops: at the end of the input, at a 0, when
// the heap refuses, or when growth is over.
bool answer(
    Tree& tree, const Dialogue& dialogue, PageLog* growth, const Item& item, const TreeSpot* ahead)
{
    if (is_refused(item.kind)) {
        keep_refused(growth, item);
        return !growth_over(growth);
    }
    if (item.kind == ITEM_END || item.value == 0)
        return false;
    return give(tree, dialogue, growth, item.value, ahead);
}

// An item taken with others at once, and, for a number, the spot found for
// it before any of them was answered.
struct Taken {
    Item item;
    TreeSpot spot;
};

// Takes up to limit items that the input holds whole into taken, up to and
// with the first 0; returns their count. Never waits for input.
int take_whole_items(Dialogue& dialogue, Taken* taken, int limit)
{
    int count = 0;
    while (count < limit && read_whole_item(dialogue.reader, taken[count].item)) {
        const Item& item = taken[count++].item;
        if (item.kind == ITEM_NUMBER && item.value == 0)
            break;
    }
    return count;
}

// Finds the spots of the numbers among count items taken, all together, in
// the tree as it is.
void look_ahead(Tree& tree, Taken* taken, int count)
{
    std::int32_t infos[SPOT_BATCH_MAX];
    TreeSpot spots[SPOT_BATCH_MAX] = {};
    int numbers = 0;
    for (int i = 0; i < count; ++i) {
        if (taken[i].item.kind == ITEM_NUMBER)
            infos[numbers++] = taken[i].item.value;
    }
    tree_look_ahead(tree, infos, spots, numbers);
    numbers = 0;
    for (int i = 0; i < count; ++i) {
        if (taken[i].item.kind == ITEM_NUMBER)
            taken[i].spot = spots[numbers++];
    }
}

// Answers count items taken at once as the dialogue answers them one by one:
// each its prompt, then its message if it has one, in order. The spots of
// the numbers are looked for all together first, in the tree as it was, and
// the tree finds each again onward once the numbers before it hang there.
// Returns false when reading must stop, or when the output is lost, after
// which nothing more is worth doing.
bool answer_taken(Tree& tree, const Dialogue& dialogue, PageLog* growth, Taken* taken, int count)
{
    look_ahead(tree, taken, count);
    for (int i = 0; i < count; ++i) {
        if (out_failed())
            return false;
        const Item& item = dialogue_step(dialogue, PROMPT_NEXT, [&] { return taken[i].item; });
        if (!answer(tree, dialogue, growth, item, &taken[i].spot))
            return false;
    }
    return true;
}

}  // namespace

bool build_root(Tree& tree, Dialogue& dialogue, PageLog* growth)
{
    for (;;) {
        const Item item = dialogue_ask(dialogue, PROMPT_FIRST);
        if (is_refused(item.kind)) {
            keep_refused(growth, item);
            if (growth_over(growth))
                return false;
            continue;
        }
        if (item.kind == ITEM_END)
            return false;
        if (give(tree, dialogue, growth, item.value, nullptr))
            return true;
        if (tree.out_of_memory)
            dialogue_out_of_memory(dialogue);
        return false;
    }
}

void build_tree(Tree& tree, Dialogue& dialogue, PageLog* growth)
{
    build_tree_in_batches(tree, dialogue, growth, SPOT_BATCH_MAX);
}

void build_tree_in_batches(Tree& tree, Dialogue& dialogue, PageLog* growth, int batch_items)
{
    Taken taken[SPOT_BATCH_MAX];
    batch_items = std::clamp(batch_items, 0, SPOT_BATCH_MAX);
    // Lost output stops the reading, since nobody sees the dialogue any more.
    while (!out_failed()) {
        if (int count = take_whole_items(dialogue, taken, batch_items)) {
            if (!answer_taken(tree, dialogue, growth, taken, count))
                break;
            continue;
        }
        if (!answer(tree, dialogue, growth, dialogue_ask(dialogue, PROMPT_NEXT), nullptr))
            break;
    }
    tree_end_growth(tree);
    if (tree.out_of_memory)
        dialogue_out_of_memory(dialogue);
}
