#include "tree.h"

#include <cassert>
#include <new>

#include "tree_spot_batch.h"

namespace {

// Hangs a new node for info in the empty link of spot, with its handle in
// handle; null, with the tree as it was, when the heap refuses it.
Node* tree_hang(Tree& tree, const TreeSpot& spot, std::int32_t info, NodeHandle& handle)
{
    assert(spot.link && !*spot.link);
    void* place = arena_take(tree.nodes, tree.ration, sizeof(Node), alignof(Node));
    // A node the table cannot name is as good as refused: its place is lost.
    if (!place || !node_table_enter(tree.table, static_cast<Node*>(place), handle)) {
        tree.out_of_memory = true;
        return nullptr;
    }
    Node* node = new (place) Node{info, spot.side, nullptr, nullptr};
    *spot.link = node;
    ++tree.count;
    return node;
}

// The spot of info found by the descent, from ahead if a spot was found for
// it in advance, else from where it leaves the top.
TreeSpot descent_spot(Tree& tree, std::int32_t info, const TreeSpot* ahead)
{
    return tree_spot_onward(ahead ? *ahead : top_spot(tree.top, tree.root, info), info);
}

// After a descent of steps that hung a node (placed) or found a repeat: the
// index takes over after a long descent, and the top is laid out again when
// due.
void tree_descended(Tree& tree, std::int32_t steps, bool placed)
{
    if (steps > tree.schedule.descent_steps_max) {
        top_release(tree.top);
        if (!index_fill(tree.index, tree.ration, tree.table, tree.root))
            tree.out_of_memory = true;
        return;
    }
    if (placed && tree_top_due(tree.schedule, tree.count)
        && !top_build(tree.top, tree.ration, tree.root, static_cast<std::uint32_t>(tree.count)))
        tree.out_of_memory = true;
}

}  // namespace

TreeAdded tree_add(Tree& tree, std::int32_t info, const TreeSpot* ahead)
{
    if (tree.out_of_memory)
        return TREE_NO_MEMORY;
    NodeHandle handle = 0;
    if (index_in_use(tree.index)) {
        const IndexSpot found = index_spot(tree.index, tree.table, info);
        if (!found.spot.link)
            return TREE_REPEAT;
        if (!tree_hang(tree, found.spot, info, handle))
            return TREE_NO_MEMORY;
        if (!index_add(tree.index, tree.ration, found, info, handle))
            tree.out_of_memory = true;
        return TREE_PLACED;
    }
    const TreeSpot spot = descent_spot(tree, info, ahead);
    if (spot.link && !tree_hang(tree, spot, info, handle))
        return TREE_NO_MEMORY;
    tree_descended(tree, spot.steps, spot.link != nullptr);
    return spot.link ? TREE_PLACED : TREE_REPEAT;
}

void tree_look_ahead(Tree& tree, const std::int32_t* infos, TreeSpot* spots, int count)
{
    assert(count >= 0 && count <= SPOT_BATCH_MAX);
    if (index_in_use(tree.index))
        return;
    top_spot_batch(tree.top, tree.root, infos, spots, count);
    tree_spot_batch_onward(infos, spots, count);
    // The links are written later, in order, long after the descents that
    // found them read them: by then many have left the caches.
    for (int i = 0; i < count; ++i)
        __builtin_prefetch(spots[i].link, 1);
}

bool tree_top_due(const TreeSchedule& schedule, std::int64_t nodes)
{
    const std::int64_t first = schedule.top_first_nodes;
    if (nodes < first || nodes > schedule.top_nodes_max || nodes % first != 0)
        return false;
    const std::int64_t doublings = nodes / first;
    return (doublings & (doublings - 1)) == 0;
}

void tree_end_growth(Tree& tree)
{
    top_release(tree.top);
    index_release(tree.index);
}

Tree::~Tree()
{
    tree_release(*this);
}

void tree_release(Tree& tree)
{
    tree_end_growth(tree);
    arena_release(tree.nodes);
    tree.table = node_table_make();
    tree.root = nullptr;
    tree.count = 0;
    tree.out_of_memory = false;
}
