#include "tree_index.h"

#include <cstdlib>
#include <iterator>

#include "memory.h"

namespace {

// Enters node just before hint, which must be the entry after its value,
// and puts the finger on it. Returns false, after memory_refused(), if the
// heap cannot hold the entry.
bool index_enter(TreeIndex& index, IndexNodes::iterator hint, Node* node)
{
    if (!arena_reserve(index.memory.arena, INDEX_ENTRY_BYTES_MAX)) {
        memory_refused();
        return false;
    }
    index.finger = index.nodes.emplace_hint(hint, node);
    return true;
}

// The first entry not below info: next to the finger if it is there,
// otherwise the result of a search.
IndexNodes::iterator index_after(TreeIndex& index, std::int32_t info)
{
    IndexNodes& nodes = index.nodes;
    IndexNodes::iterator near = index.finger;
    if (near == nodes.end())
        return nodes.lower_bound(info);
    // Stepping on from the last entry would climb the whole height of the
    // index to find no more; the end is known at once. Ascending runs come
    // here for every number.
    if ((*near)->info < info)
        near = near == std::prev(nodes.end()) ? nodes.end() : std::next(near);
    const bool above = near == nodes.end() || info <= (*near)->info;
    const bool below = near == nodes.begin() || (*std::prev(near))->info < info;
    return above && below ? near : nodes.lower_bound(info);
}

}  // namespace

void* IndexMemory::do_allocate(std::size_t bytes, std::size_t alignment)
{
    // The room for an entry was made before the set was asked to insert it,
    // so this takes nothing from the heap. Only a set whose entries outgrew
    // INDEX_ENTRY_BYTES_MAX could find none, and it must not go on without.
    void* place = bytes <= INDEX_ENTRY_BYTES_MAX ? arena_take(arena, bytes, alignment) : nullptr;
    if (!place)
        std::abort();
    return place;
}

void index_fill(TreeIndex& index, Node* root)
{
    // Morris's in-order walk. Before going down the left of a node, the
    // rightmost node of that left subtree, whose right link is empty, is
    // pointed back at the node; meeting that thread again means the left
    // subtree is done, and the thread is cut. Each edge is passed at most
    // three times.
    bool room = true;
    for (Node* node = root; node;) {
        if (Node* left = node->left) {
            Node* last = left;
            while (last->right && last->right != node)
                last = last->right;
            if (!last->right) {
                last->right = node;
                node = left;
                continue;
            }
            last->right = nullptr;
        }
        // In order, so each node goes at the end. After a refusal the walk
        // goes on only to cut its threads.
        if (room)
            room = index_enter(index, index.nodes.end(), node);
        node = node->right;
    }
}

TreeSpot index_spot(TreeIndex& index, std::int32_t info)
{
    auto after = index_after(index, info);
    index.after = after;
    if (after != index.nodes.end() && (*after)->info == info)
        return {nullptr, (*after)->side, 0};
    if (after != index.nodes.begin()) {
        // The predecessor's right link is empty exactly when the successor
        // is above it, or when there is no successor.
        Node* before = *std::prev(after);
        if (!before->right)
            return {&before->right, SIDE_RIGHT, 0};
    }
    // Otherwise the successor is below the predecessor, the leftmost node of
    // its right subtree, and its left link is empty.
    return {&(*after)->left, SIDE_LEFT, 0};
}

void index_add(TreeIndex& index, Node* node)
{
    index_enter(index, index.after, node);
}
