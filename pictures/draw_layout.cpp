#include "draw_layout.h"

#include <algorithm>

#include "out_line.h"
#include "walk_engine.h"

namespace {

// Columns kept free between neighbouring labels of one level.
constexpr int DRAW_GAP = 1;

// Copies each node as the walk arrives at it, in pre-order.
struct CopyTree : WalkVisit {
    TopDown& copy;
    void arrived(const Node* node, Side side, const WalkPath& path)
    {
        const int i = copy.count++;
        const int depth = static_cast<int>(path_depth(path));
        copy.info[i] = node->info;
        copy.label[i] = decimal_width(node->info);
        copy.depth[i] = depth;
        copy.parent[i] = depth > 0 ? copy.path[depth - 1] : -1;
        copy.left[i] = copy.right[i] = -1;
        copy.size[i] = 1;
        copy.offset[i] = 0;
        copy.path[depth] = i;
        if (side == SIDE_LEFT)
            copy.left[copy.parent[i]] = i;
        else if (side == SIDE_RIGHT)
            copy.right[copy.parent[i]] = i;
    }
};

// The level contours of the subtree at root, from the offsets laid out so
// far, into low and high: the first and last column its lines take at each
// level, from root's centre. Returns how many levels it has. Takes time in
// the size of the subtree.
int contours(TopDown& t, int root)
{
    int levels = 0;
    for (int j = root; j < root + t.size[root]; ++j) {
        t.column[j] = j == root ? 0 : t.column[t.parent[j]] + t.offset[j];
        const int level = t.depth[j] - t.depth[root];
        // A node's line holds its label and the underscores out to above
        // its children.
        const int size = t.label[j];
        int first = label_start(t.column[j], size);
        int last = first + size - 1;
        if (t.left[j] >= 0)
            first = std::min(first, t.column[j] + t.offset[t.left[j]] + 1);
        if (t.right[j] >= 0)
            last = std::max(last, t.column[j] + t.offset[t.right[j]] - 1);
        if (level >= levels) {
            t.low[level] = first;
            t.high[level] = last;
            levels = level + 1;
        } else {
            t.low[level] = std::min(t.low[level], first);
            t.high[level] = std::max(t.high[level], last);
        }
    }
    return levels;
}

// Sets the offsets of node i's children, whose own subtrees are laid out:
// as close as their levels allow with DRAW_GAP between them, each child's
// centre beyond i's label, and i centred between them.
void place_children(TopDown& t, int i)
{
    const int size = t.label[i];
    const int half_left = (size - 1) / 2;  // columns of i's label left of its centre
    const int half_right = size - 1 - half_left;
    const int l = t.left[i];
    const int r = t.right[i];
    if (l >= 0 && r < 0) {
        t.offset[l] = -half_left - 1;
        return;
    }
    if (r >= 0 && l < 0) {
        t.offset[r] = half_right + 1;
        return;
    }
    if (l < 0)
        return;
    // The right subtree's centre from the left's: far enough at every level
    // both have, and so that i's label fits between the two centres.
    const int left_levels = contours(t, l);
    std::copy(t.high, t.high + left_levels, t.high_left);
    const int right_levels = contours(t, r);
    int apart = size + 1;
    for (int level = 0; level < std::min(left_levels, right_levels); ++level)
        apart = std::max(apart, t.high_left[level] + DRAW_GAP + 1 - t.low[level]);
    // An even distance puts i's centre right between them.
    apart += apart % 2;
    t.offset[l] = -apart / 2;
    t.offset[r] = apart / 2;
}

// Lays the copy out: returns the width of the picture, or 0 when it is wider
// than width.
int lay_out_copy(TopDown& t, int width)
{
    // Children before parents: reverse pre-order.
    for (int i = t.count - 1; i >= 0; --i) {
        if (t.parent[i] >= 0)
            t.size[t.parent[i]] += t.size[i];
        place_children(t, i);
    }
    int first = 0;
    int last = 0;
    for (int i = 0; i < t.count; ++i) {
        t.centre[i] = i == 0 ? 0 : t.centre[t.parent[i]] + t.offset[i];
        const int start = label_start(t.centre[i], t.label[i]);
        first = std::min(first, start);
        last = std::max(last, start + t.label[i] - 1);
    }
    if (last - first + 1 > width)
        return 0;
    for (int i = 0; i < t.count; ++i)
        t.centre[i] -= first;
    return last - first + 1;
}

}  // namespace

int top_down_lay_out(PathStack& stack, Node* root, TopDown& layout, int width)
{
    layout.count = 0;
    CopyTree copy{{}, layout};
    walk_engine(stack, root, copy);
    return lay_out_copy(layout, width);
}
