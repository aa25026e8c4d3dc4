#include "walk_tree.h"

#include "console_out.h"
#include "path_spill.h"

namespace {

// The walk's path from the root down: the stack's entries, then whatever is
// spilled beyond them into the tree. Its bottom entry is always the root.
struct Path {
    PathSlots& slots;
    std::int32_t& top;
    PathSpill spill;
};

void path_push(Path& path, Node* node)
{
    std::int32_t before = path.top;
    push(path.slots, node, path.top);
    if (path.top == before)  // the stack was full and has said so
        spill_push(path.spill, path.slots[path.top], node);
}

Node* path_pop(Path& path)
{
    return path.spill.count > 0 ? spill_pop(path.spill) : pop(path.slots, path.top);
}

Node* path_end(const Path& path)
{
    return path.spill.count > 0 ? path.spill.deepest : path.slots[path.top];
}

// Nothing spills while the stack has room, so the stack alone tells.
bool path_empty(const Path& path)
{
    return path.top < 0;
}

bool is_leaf(const Node* node)
{
    return !node->left && !node->right;
}

void prefetch_children(const Node* node)
{
    if (node) {
        __builtin_prefetch(node->left);
        __builtin_prefetch(node->right);
    }
}

// The walk steps onto node, from above: a leaf is done at once. In a tree
// larger than the caches each node costs a read from memory, so the walk asks
// two levels ahead: node's children were asked for on the way to node and
// have come by now, and their children are asked for here. The right ones
// are read only after the whole left subtree, long after they have come.
Node* arrive(Node* node)
{
    if (is_leaf(node)) {
        out_value(node->info);
    } else {
        prefetch_children(node->left);
        prefetch_children(node->right);
    }
    return node;
}

// Climbs from the leaf at the path's end, printing each node whose last
// subtree is done, up to the first node with a right subtree still to walk.
// Returns the root of that subtree, or null once the root is done.
Node* climb(Path& path)
{
    while (!path_empty(path)) {
        Node* node = path_pop(path);
        if (node->side == SIDE_RIGHT) {
            out_value(path_end(path)->info);
        } else if (node->side == SIDE_LEFT) {
            Node* parent = path_end(path);
            if (parent->right)
                return arrive(parent->right);
            out_value(parent->info);
        }
        // Otherwise node is the root, the bottom entry: the path is empty now.
    }
    return nullptr;
}

}  // namespace

void walk_tree(PathSlots& slots, Node* root, std::int32_t& top)
{
    Path path = {slots, top, {0, nullptr, nullptr}};
    out_text("\n ");
    // At each pass, the path runs from the root to the parent of node.
    for (Node* node = arrive(root); node;) {
        path_push(path, node);
        if (node->left)
            node = arrive(node->left);
        else if (node->right)
            node = arrive(node->right);
        else
            node = climb(path);
    }
}
