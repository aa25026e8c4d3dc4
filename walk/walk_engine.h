// The post-order walk itself, for every use of it: printing the values, the
// step-by-step trace, the picture of the tree and its graph.
//
// The walk is told once, here, as a template over what is done at each of
// its steps (the visit). A visit that does nothing at a step costs nothing
// there: the plain walk compiles to the walk alone.
//
// The path from the root to the node in hand is kept on the path stack and,
// past the slots it is given (all 20, or fewer to show on a small tree what
// a deep one does), in the tree itself by link reversal (path_spill): each
// node beyond the stack lends its link to the child below as the way back
// to its own parent. So any tree is walked in linear time with no storage
// but the stack, and is left as it was found.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "console_out.h"
#include "node.h"
#include "path_spill.h"
#include "path_stack.h"

// The walk's path from the root down: the stack's entries, then whatever is
// spilled beyond them into the tree. Its bottom entry is always the root.
struct WalkPath {
    PathSlots& slots;
    std::int32_t& top;
    std::int32_t size;  // the stack's slots in use: it is full at top size - 1
    PathSpill spill;
};

// The nodes on the path.
inline std::size_t path_depth(const WalkPath& path)
{
    return static_cast<std::size_t>(path.top + 1) + path.spill.count;
}

// The node at the path's end, the deepest.
inline Node* path_end(const WalkPath& path)
{
    return path.spill.count > 0 ? path.spill.deepest : path.slots[path.top];
}

// Why the walk prints a node: it is a leaf it has just arrived at, or its
// last subtree is done.
enum WalkPrint { PRINT_LEAF, PRINT_CLIMB };

// What a visit is told, step by step; each does nothing unless a visit
// hides it with its own.
struct WalkVisit {
    // Whether the stack prints its message for a push it refuses, as the
    // dialogue's walk has it; otherwise the walk does not offer it the push.
    bool stack_messages() const
    {
        return false;
    }
    // The walk has moved onto node: the root first, then a child of the
    // path's end, on side.
    void arrived(const Node*, Side, const WalkPath&) { }
    // The walk prints node, for the reason why.
    void printed(const Node*, WalkPrint, const WalkPath&) { }
    // node went onto the path: on the stack, or past it into the tree.
    void pushed(const Node*, bool, const WalkPath&) { }
    // node came off the path's end, from the stack or from the tree.
    void popped(const Node*, bool, const WalkPath&) { }
    // Coming up from its left child, the walk looks at parent, on top.
    void looked(const Node*, const WalkPath&) { }
    // Whether to give up the walk before its next pass.
    bool stop()
    {
        return false;
    }
};

// A visit that prints: once the output is lost nobody sees the rest, so the
// walk stops.
struct PrintingVisit : WalkVisit {
    bool stop()
    {
        return out_failed();
    }
};

namespace walk_detail {

inline bool is_leaf(const Node* node)
{
    return !node->left && !node->right;
}

inline void prefetch_children(const Node* node)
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
inline constexpr unsigned LOOKAHEAD_SIZE = 4;

struct Lookahead {
    const Node* nodes[LOOKAHEAD_SIZE];
    unsigned next;   // where the next node goes, over the oldest when full
    unsigned count;  // nodes held, up to LOOKAHEAD_SIZE
};

// node's children have been asked for.
inline void lookahead_add(Lookahead& ahead, const Node* node)
{
    ahead.nodes[ahead.next] = node;
    ahead.next = (ahead.next + 1) % LOOKAHEAD_SIZE;
    if (ahead.count < LOOKAHEAD_SIZE)
        ++ahead.count;
}

// Asks for the grandchildren of the oldest node held.
inline void lookahead_step(Lookahead& ahead)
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

// A walk with a visit, over a stack of SIZE slots, or of path.size when
// SIZE is WALK_SIZE_OF_STACK: a size the build knows costs the walk no
// reading of it at each push.
inline constexpr std::int32_t WALK_SIZE_OF_STACK = 0;

template <typename Visit, std::int32_t SIZE> struct Walk {
    WalkPath path;
    Lookahead ahead;
    Visit& visit;
};

template <typename Visit, std::int32_t SIZE> void path_push(Walk<Visit, SIZE>& walk, Node* node)
{
    WalkPath& path = walk.path;
    const std::int32_t size = SIZE == WALK_SIZE_OF_STACK ? path.size : SIZE;
    const std::int32_t before = path.top;
    if (before < size - 1 || walk.visit.stack_messages())
        push(path.slots, node, path.top, size);
    const bool refused = path.top == before;  // the stack was full
    if (refused)
        spill_push(path.spill, path.slots[path.top], node);
    walk.visit.pushed(node, refused, path);
}

template <typename Visit, std::int32_t SIZE> Node* path_pop(Walk<Visit, SIZE>& walk)
{
    WalkPath& path = walk.path;
    const bool spilled = path.spill.count > 0;
    Node* node = spilled ? spill_pop(path.spill) : pop(path.slots, path.top);
    walk.visit.popped(node, spilled, path);
    return node;
}

// Nothing spills while the stack has room, so the stack alone tells.
inline bool path_empty(const WalkPath& path)
{
    return path.top < 0;
}

// Gives up the walk midway: every link lent to the spilled part of the path
// is put back and the stack is emptied, so the tree is as it was found.
inline void path_abandon(WalkPath& path)
{
    while (path.spill.count > 0)
        spill_pop(path.spill);
    path.top = -1;
}

// The walk steps onto node, from above, on side: a leaf is done at once.
// Otherwise its children were asked for on the way to it and have come by
// now, so theirs are asked for, two levels ahead of the walk's reads; the
// right ones go on in the lookahead.
template <typename Visit, std::int32_t SIZE>
Node* arrive(Walk<Visit, SIZE>& walk, Node* node, Side side)
{
    walk.visit.arrived(node, side, walk.path);
    if (is_leaf(node)) {
        walk.visit.printed(node, PRINT_LEAF, walk.path);
    } else {
        prefetch_children(node->left);
        if (node->right) {
            prefetch_children(node->right);
            lookahead_add(walk.ahead, node->right);
        }
    }
    lookahead_step(walk.ahead);
    return node;
}

// Climbs from the leaf at the path's end, printing each node whose last
// subtree is done, up to the first node with a right subtree still to walk.
// Returns the root of that subtree, or null once the root is done.
template <typename Visit, std::int32_t SIZE> Node* climb(Walk<Visit, SIZE>& walk)
{
    WalkPath& path = walk.path;
    while (!path_empty(path)) {
        Node* node = path_pop(walk);
        if (node->side == SIDE_RIGHT) {
            walk.visit.printed(path_end(path), PRINT_CLIMB, path);
        } else if (node->side == SIDE_LEFT) {
            Node* parent = path_end(path);
            walk.visit.looked(parent, path);
            if (parent->right)
                return arrive(walk, parent->right, SIDE_RIGHT);
            walk.visit.printed(parent, PRINT_CLIMB, path);
        }
        // Otherwise node is the root, the bottom entry: the path is empty now.
        assert(node->side != SIDE_ROOT || path_empty(path));
    }
    return nullptr;
}

}  // namespace walk_detail

// walk_engine(stack, root, visit) walks the tree under root in post-order,
// telling visit of each step, over stack, which must be empty and is empty
// again on return; it keeps at most stack.size entries there, 1 to
// PATH_STACK_SIZE, and the rest of the path in the tree. The tree is left
// exactly as it was found, also when visit stops the walk midway.
// walk_engine<SIZE>(...) is the same walk compiled for a stack.size of SIZE,
// for the walks whose every step counts.
template <std::int32_t SIZE = walk_detail::WALK_SIZE_OF_STACK, typename Visit>
void walk_engine(PathStack& stack, Node* root, Visit& visit)
{
    using namespace walk_detail;
    std::int32_t& top = stack.top;
    assert(top == -1 && root);
    assert(stack.size >= 1 && stack.size <= PATH_STACK_SIZE);
    assert(SIZE == WALK_SIZE_OF_STACK || SIZE == stack.size);
    Walk<Visit, SIZE> walk
        = {{stack.slots, top, stack.size, {0, nullptr, nullptr}}, {{}, 0, 0}, visit};
    // At each pass, the path runs from the root to the parent of node.
    for (Node* node = arrive(walk, root, SIDE_ROOT); node;) {
        if (visit.stop()) {
            path_abandon(walk.path);
            return;
        }
        path_push(walk, node);
        if (node->left)
            node = arrive(walk, node->left, SIDE_LEFT);
        else if (node->right)
            node = arrive(walk, node->right, SIDE_RIGHT);
        else
            node = climb(walk);
    }
    assert(top == -1 && walk.path.spill.count == 0);
}
