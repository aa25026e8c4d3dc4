#include "walk_tree.h"

#include <initializer_list>

#include "console_out.h"
#include "options.h"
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

// In a tree larger than the caches each node costs a read from memory, and
// going down, each read waits for the one before. But a right subtree is
// walked only after the whole left one: while the walk is busy there, the
// nodes on the right can be read ahead, a level at a time. The lookahead
// holds nodes whose children have been asked for; the oldest is taken at
// each step of the walk, by when its children have come, and theirs are
// asked for in turn. Only the latest few are kept, since the walk comes to
// them soonest; the walk itself never depends on it.
constexpr unsigned LOOKAHEAD_SIZE = 4;

struct Lookahead {
    const Node* nodes[LOOKAHEAD_SIZE];
    unsigned next;   // where the next node goes, over the oldest when full
    unsigned count;  // nodes held, up to LOOKAHEAD_SIZE
};

// node's children have been asked for.
void lookahead_add(Lookahead& ahead, const Node* node)
{
    ahead.nodes[ahead.next] = node;
    ahead.next = (ahead.next + 1) % LOOKAHEAD_SIZE;
    if (ahead.count < LOOKAHEAD_SIZE)
        ++ahead.count;
}

// Asks for the grandchildren of the oldest node held.
void lookahead_step(Lookahead& ahead)
{
    if (ahead.count == 0)
        return;
    const Node* node = ahead.nodes[(ahead.next + LOOKAHEAD_SIZE - ahead.count) % LOOKAHEAD_SIZE];
    --ahead.count;
    for (const Node* child : {node->left, node->right}) {
        if (child) {
            prefetch_children(child);
            lookahead_add(ahead, child);
        }
    }
}

// The walk steps onto node, from above: a leaf is done at once. Otherwise
// its children were asked for on the way to it and have come by now, so
// theirs are asked for, two levels ahead of the walk's reads; the right
// ones go on in the lookahead.
Node* arrive(Lookahead& ahead, Node* node)
{
    if (is_leaf(node)) {
        out_value(node->info);
    } else {
        prefetch_children(node->left);
        if (node->right) {
            prefetch_children(node->right);
            lookahead_add(ahead, node->right);
        }
    }
    lookahead_step(ahead);
    return node;
}

// Climbs from the leaf at the path's end, printing each node whose last
// subtree is done, up to the first node with a right subtree still to walk.
// Returns the root of that subtree, or null once the root is done.
Node* climb(Path& path, Lookahead& ahead)
{
    while (!path_empty(path)) {
        Node* node = path_pop(path);
        if (node->side == SIDE_RIGHT) {
            out_value(path_end(path)->info);
        } else if (node->side == SIDE_LEFT) {
            Node* parent = path_end(path);
            if (parent->right)
                return arrive(ahead, parent->right);
            out_value(parent->info);
        }
        // Otherwise node is the root, the bottom entry: the path is empty now.
    }
    return nullptr;
}

// Gives up the walk midway: every link lent to the spilled part of the path
// is put back and the stack is emptied, so the tree is as it was found.
void path_abandon(Path& path)
{
    while (path.spill.count > 0)
        spill_pop(path.spill);
    path.top = -1;
}

}  // namespace

void walk_tree(PathSlots& slots, Node* root, std::int32_t& top)
{
    Path path = {slots, top, {0, nullptr, nullptr}};
    Lookahead ahead = {{}, 0, 0};
    if (!run_options.quiet)
        out_text("\n ");
    // At each pass, the path runs from the root to the parent of node. Once
    // the output is lost nobody sees the rest, so it is not computed.
    for (Node* node = arrive(ahead, root); node;) {
        if (out_failed()) {
            path_abandon(path);
            return;
        }
        path_push(path, node);
        if (node->left)
            node = arrive(ahead, node->left);
        else if (node->right)
            node = arrive(ahead, node->right);
        else
            node = climb(path, ahead);
    }
}
