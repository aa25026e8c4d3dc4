#include "tree_draw.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "console_out.h"
#include "out_line.h"
#include "walk_engine.h"

namespace {

// The widest decimal value, "-2147483648".
constexpr int LABEL_MAX = 11;

// Columns kept free between neighbouring labels of one level.
constexpr int DRAW_GAP = 1;

// The longest line that stands for a folded subtree past its branch lines:
// "`-- ... 4294967295 more nodes".
constexpr int FOLD_LINE_MAX = 29;

struct Label {
    char text[LABEL_MAX];
    int size;
};

Label label_of(std::int32_t value)
{
    Label label;
    label.size = static_cast<int>(
        std::to_chars(label.text, label.text + LABEL_MAX, value).ptr - label.text);
    return label;
}

// A line of the picture holds the width and a value past it.
static_assert(DRAW_WIDTH_MAX + LABEL_MAX < OUT_LINE_MAX);

// What the summary line tells, gathered by one walk.
struct TreeCounts : WalkVisit {
    std::uint64_t nodes = 0;
    std::uint64_t leaves = 0;
    std::uint64_t height = 0;  // nodes on the longest path from the root
    void arrived(const Node*, std::int32_t, const WalkPath& path)
    {
        ++nodes;
        height = std::max<std::uint64_t>(height, path_depth(path) + 1);
    }
    void printed(const Node*, WalkPrint why, const WalkPath&)
    {
        leaves += why == PRINT_LEAF;
    }
};

void draw_summary(const TreeCounts& counts)
{
    OutLine line = {{}, 0};
    line_number(line, counts.nodes);
    line_add(line, counts.nodes == 1 ? " node, height " : " nodes, height ");
    line_number(line, counts.height);
    line_add(line, ", ");
    line_number(line, counts.leaves);
    line_add(line,
        counts.leaves == 1 ? " leaf; the walk's path needs " : " leaves; the walk's path needs ");
    line_number(line, counts.height);
    if (counts.height <= static_cast<std::uint64_t>(PATH_STACK_SIZE)) {
        line_add(line, " of the stack's 20 slots");
    } else {
        line_add(line, " entries: 20 on the stack, ");
        line_number(line, counts.height - PATH_STACK_SIZE);
        line_add(line, " in the tree's links");
    }
    line_out(line);
}

// The tree drawn top down, laid out on a copy of its own: a tree that fits
// has at most one node a column. Nodes are numbered in pre-order, so that a
// subtree is a run of numbers after its root and every node comes after its
// parent; within a level, they go from left to right.
struct TopDown {
    int count;
    std::int32_t info[DRAW_TOP_DOWN_NODES_MAX];
    int label[DRAW_TOP_DOWN_NODES_MAX];  // the columns the value takes
    int depth[DRAW_TOP_DOWN_NODES_MAX];
    int parent[DRAW_TOP_DOWN_NODES_MAX];
    int left[DRAW_TOP_DOWN_NODES_MAX];
    int right[DRAW_TOP_DOWN_NODES_MAX];
    int size[DRAW_TOP_DOWN_NODES_MAX];    // nodes in the subtree
    int offset[DRAW_TOP_DOWN_NODES_MAX];  // the centre's column from the parent's
    int centre[DRAW_TOP_DOWN_NODES_MAX];  // the column of the label's centre
    int path[DRAW_TOP_DOWN_NODES_MAX];    // the nodes above the one copied last, by depth
    // The first and last column taken at each level of one subtree,
    // measured from the subtree's root.
    int low[DRAW_TOP_DOWN_NODES_MAX];
    int high[DRAW_TOP_DOWN_NODES_MAX];
};

TopDown top_down;

// A label's first column, for its centre; the centre of an even label is
// the left of its middle two.
int label_start(int centre, int size)
{
    return centre - (size - 1) / 2;
}

struct CopyTree : WalkVisit {
    TopDown& copy;
    void arrived(const Node* node, std::int32_t side, const WalkPath& path)
    {
        const int i = copy.count++;
        const int depth = static_cast<int>(path_depth(path));
        copy.info[i] = node->info;
        copy.label[i] = label_of(node->info).size;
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
// level, from root's centre. Returns how many levels it has.
int contours(TopDown& t, int root, int* column)
{
    int levels = 0;
    for (int j = root; j < root + t.size[root]; ++j) {
        column[j] = j == root ? 0 : column[t.parent[j]] + t.offset[j];
        const int level = t.depth[j] - t.depth[root];
        // A node's line holds its label and the underscores out to above
        // its children.
        const int size = t.label[j];
        int first = label_start(column[j], size);
        int last = first + size - 1;
        if (t.left[j] >= 0)
            first = std::min(first, column[j] + t.offset[t.left[j]] + 1);
        if (t.right[j] >= 0)
            last = std::max(last, column[j] + t.offset[t.right[j]] - 1);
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
    int high_left[DRAW_TOP_DOWN_NODES_MAX];
    static int column[DRAW_TOP_DOWN_NODES_MAX];
    const int left_levels = contours(t, l, column);
    std::copy(t.high, t.high + left_levels, high_left);
    const int right_levels = contours(t, r, column);
    int apart = size + 1;
    for (int level = 0; level < std::min(left_levels, right_levels); ++level)
        apart = std::max(apart, high_left[level] + DRAW_GAP + 1 - t.low[level]);
    // An even distance puts i's centre right between them.
    apart += apart % 2;
    t.offset[l] = -apart / 2;
    t.offset[r] = apart / 2;
}

// Lays the copy out: returns the width of the picture, or 0 when it is wider
// than width.
int lay_out(TopDown& t, int width)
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

void draw_top_down(const TopDown& t)
{
    // The nodes of each level, left to right, one level after the other.
    static int by_level[DRAW_TOP_DOWN_NODES_MAX];
    static int level_start[DRAW_TOP_DOWN_NODES_MAX + 1];
    const int levels = 1 + *std::max_element(t.depth, t.depth + t.count);
    std::fill(level_start, level_start + levels + 1, 0);
    for (int i = 0; i < t.count; ++i)
        ++level_start[t.depth[i] + 1];
    for (int level = 0; level < levels; ++level)
        level_start[level + 1] += level_start[level];
    static int filled[DRAW_TOP_DOWN_NODES_MAX];
    std::copy(level_start, level_start + levels, filled);
    for (int i = 0; i < t.count; ++i)
        by_level[filled[t.depth[i]]++] = i;

    OutLine line = {{}, 0};
    for (int level = 0; level < levels; ++level) {
        // The labels, joined to their children's columns by underscores.
        for (int k = level_start[level]; k < level_start[level + 1]; ++k) {
            const int i = by_level[k];
            const Label label = label_of(t.info[i]);
            const int start = label_start(t.centre[i], label.size);
            if (t.left[i] >= 0)
                for (int c = t.centre[t.left[i]] + 1; c < start; ++c)
                    line_put(line, c, '_');
            for (int c = 0; c < label.size; ++c)
                line_put(line, start + c, label.text[c]);
            if (t.right[i] >= 0)
                for (int c = start + label.size; c < t.centre[t.right[i]]; ++c)
                    line_put(line, c, '_');
        }
        line_out(line);
        if (level + 1 == levels)
            break;
        // The branches down to the next level.
        for (int k = level_start[level]; k < level_start[level + 1]; ++k) {
            const int i = by_level[k];
            if (t.left[i] >= 0)
                line_put(line, t.centre[t.left[i]], '/');
            if (t.right[i] >= 0)
                line_put(line, t.centre[t.right[i]], '\\');
        }
        line_out(line);
    }
}

// The tree sideways, in pre-order, which is the order the walk arrives in.
// A node is its branch lines, its side and its value; a node as deep as the
// width allows stands for its whole subtree, whose size follows it on a line
// of its own once the walk is done with it.
struct Sideways : PrintingVisit {
    int fold;                   // the deepest level drawn, the root's being 1
    bool last[DRAW_WIDTH_MAX];  // by level: whether the node drawn there is the last child
    std::uint64_t folded = 0;   // nodes below the folded node in hand
    OutLine line = {{}, 0};

    // The branch lines of the levels above one at depth, as tree(1) has them.
    void indent(int depth)
    {
        for (int level = 2; level < depth; ++level)
            line_add(line, last[level] ? "    " : "|   ");
    }

    void arrived(const Node* node, std::int32_t side, const WalkPath& path)
    {
        const int depth = static_cast<int>(std::min<std::size_t>(path_depth(path) + 1, fold + 1));
        if (depth > fold) {
            ++folded;
            return;
        }
        const Node* parent = side == SIDE_ROOT ? nullptr : path_end(path);
        last[depth] = side != SIDE_LEFT || !parent->right;
        indent(depth);
        if (side != SIDE_ROOT) {
            line_add(line, last[depth] ? "`-- " : "|-- ");
            line_add(line, side == SIDE_LEFT ? "L " : "R ");
        }
        line_number(line, node->info);
        line_out(line);
    }
    void printed(const Node*, WalkPrint why, const WalkPath& path)
    {
        // Done with the folded node: its subtree is counted.
        const std::size_t depth = path_depth(path) + (why == PRINT_LEAF ? 1 : 0);
        if (depth != static_cast<std::size_t>(fold) || folded == 0)
            return;
        indent(fold + 1);
        line_add(line, "`-- ... ");
        line_number(line, folded);
        line_add(line, folded == 1 ? " more node" : " more nodes");
        line_out(line);
        folded = 0;
    }
};

}  // namespace

void tree_draw(PathSlots& slots, Node* root, std::int32_t& top, int width)
{
    // Lost output is not worth a walk over the tree.
    if (out_failed())
        return;
    width = std::clamp(width, DRAW_WIDTH_MIN, DRAW_WIDTH_MAX);
    TreeCounts counts;
    walk_engine(slots, root, top, counts);
    bool drawn = false;
    if (counts.nodes <= static_cast<std::uint64_t>(DRAW_TOP_DOWN_NODES_MAX)) {
        top_down.count = 0;
        CopyTree copy{{}, top_down};
        walk_engine(slots, root, top, copy);
        if (lay_out(top_down, width) > 0) {
            draw_top_down(top_down);
            drawn = true;
        }
    }
    if (!drawn) {
        out_text(DRAW_SIDEWAYS_HEADING);
        out_text("\n");
        // The deepest level whose fold line still fits the width; a node's
        // own line, a side and the widest value, is shorter.
        Sideways sideways;
        sideways.fold = std::max(1, (width - FOLD_LINE_MAX) / DRAW_INDENT + 1);
        walk_engine(slots, root, top, sideways);
    }
    draw_summary(counts);
}
