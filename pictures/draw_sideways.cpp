#include "draw_sideways.h"

#include <algorithm>

#include "out_line.h"
#include "picture.h"
#include "tree_draw.h"

namespace {

// The words of a fold line past its branch lines, all but the count:
// "`-- ... " and " more nodes".
constexpr int FOLD_WORDS = 8 + 11;

// A node's line past its branch lines, all but its value: "`-- L ".
constexpr int NODE_WORDS = 6;

// The deepest level whose lines all fit width, the root's being 1: a node
// at level d (past the root) has 4 (d - 2) columns of branch lines, and a
// fold line below the last level drawn has 4 (fold - 1).
int fold_level(const TreeMeasure& measure, int width)
{
    const int count = number_width(static_cast<std::int64_t>(measure.nodes));
    const int by_folds = (width - FOLD_WORDS - count) / DRAW_INDENT + 1;
    const int by_nodes = (width - NODE_WORDS - measure.widest) / DRAW_INDENT + 2;
    return std::max(1, std::min(by_folds, by_nodes));
}

// The tree sideways, in pre-order, which is the order the walk arrives in.
// A node is its branch lines, its side and its value; a node as deep as the
// width allows stands for its whole subtree, whose size follows it on a line
// of its own once the walk is done with it.
struct Sideways : PrintingVisit {
    int fold;  // the deepest level drawn, the root's being 1
    int width;
    bool last[DRAW_WIDTH_MAX];  // by level: whether the node drawn there is the last child
    std::uint64_t folded = 0;   // nodes below the folded node in hand
    OutLine line = {{}, 0};

    void before()
    {
        line_add(line, DRAW_SIDEWAYS_HEADING);
        line_out_within(line, static_cast<std::size_t>(width));
    }
    void after() { }

    // The branch lines of the levels above one at depth, as tree(1) has them.
    void indent(int depth)
    {
        for (int level = 2; level < depth; ++level)
            line_add(line, last[level] ? "    " : "|   ");
    }

    void arrived(const Node* node, Side side, const WalkPath& path)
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

void sideways_draw(PathStack& stack, Node* root, const TreeMeasure& measure, int width)
{
    Sideways sideways;
    sideways.fold = fold_level(measure, width);
    sideways.width = width;
    picture_walk(stack, root, sideways);
}
