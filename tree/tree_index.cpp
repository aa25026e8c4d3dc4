#include "tree_index.h"

#include <cassert>
#include <iterator>

namespace {

// Enters node just before hint, which must be the entry after its value,
// and puts the finger on it. Returns false if the heap cannot hold the entry.
bool index_enter(TreeIndex& index, MemoryRation& ration, IndexNodes::iterator hint, Node* node)
{
    assert(hint == index.nodes.end() || node->info < (*hint)->info);
    assert(hint == index.nodes.begin() || (*std::prev(hint))->info < node->info);
    if (!arena_reserve(index.entries, ration, INDEX_ENTRY_BYTES_MAX))
        return false;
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

bool index_fill(TreeIndex& index, MemoryRation& ration, Node* root)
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
            room = index_enter(index, ration, index.nodes.end(), node);
        node = node->right;
    }
    return room;
}

IndexSpot index_spot(TreeIndex& index, std::int32_t info)
{
    const auto after = index_after(index, info);
    if (after != index.nodes.end() && (*after)->info == info)
        return {{nullptr, (*after)->side, 0}, after};
    if (after != index.nodes.begin()) {
        // The predecessor's right link is empty exactly when the successor
        // is above it, or when there is no successor.
        Node* before = *std::prev(after);
        if (!before->right)
            return {{&before->right, SIDE_RIGHT, 0}, after};
    }
    // Otherwise the successor is below the predecessor, the leftmost node of
    // its right subtree, and its left link is empty.
    return {{&(*after)->left, SIDE_LEFT, 0}, after};
}

bool index_add(TreeIndex& index, MemoryRation& ration, const IndexSpot& found, Node* node)
{
    assert(found.spot.link && *found.spot.link == node);
    return index_enter(index, ration, found.after, node);
}

void index_release(TreeIndex& index)
{
    arena_release(index.entries);
    // The set's entries are gone with their blocks: a new empty set takes
    // its place without tearing the old one down.
    new (&index.nodes) IndexNodes(IndexOrder{}, IndexAllocator<Node*>(&index.entries));
    index.finger = index.nodes.end();
}
