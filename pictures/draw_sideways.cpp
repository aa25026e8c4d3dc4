#include "draw_sideways.h"

#include <algorithm>
#include <string_view>

#include "out_line.h"
#include "picture.h"
#include "tree_draw.h"

namespace {

// What a line holds past its branch lines: for a node, the branch to it,
// its side and its value; for a fold, the branch, the count of nodes below
// and what they are.
constexpr std::string_view BRANCH_LAST = "`-- ";
constexpr std::string_view BRANCH_MORE = "|-- ";
constexpr std::string_view SIDE_LEFT_MARK = "L ";
constexpr std::string_view SIDE_RIGHT_MARK = "R ";
constexpr std::string_view FOLD_BRANCH = "`-- ... ";
constexpr std::string_view FOLD_NODE = " more node";
constexpr std::string_view FOLD_NODES = " more nodes";

// The widest words of either kind of line, all but the value or the count.
constexpr int NODE_WORDS = static_cast<int>(BRANCH_LAST.size() + SIDE_LEFT_MARK.size());
constexpr int FOLD_WORDS = static_cast<int>(FOLD_BRANCH.size() + FOLD_NODES.size());
static_assert(
    BRANCH_MORE.size() == BRANCH_LAST.size() && SIDE_RIGHT_MARK.size() == SIDE_LEFT_MARK.size());

// The deepest level whose lines all fit width, the root's being 1: a node
// at level d (past the root) has 4 (d - 2) columns of branch lines, and a
// fold line below the last level drawn has 4 (fold - 1).
int fold_level(const TreeMeasure& measure, int width)
{
    const int count = decimal_width(measure.nodes);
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
            line_add(line, last[depth] ? BRANCH_LAST : BRANCH_MORE);
            line_add(line, side == SIDE_LEFT ? SIDE_LEFT_MARK : SIDE_RIGHT_MARK);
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
        line_add(line, FOLD_BRANCH);
        line_number(line, static_cast<std::int64_t>(folded));
        line_add(line, folded == 1 ? FOLD_NODE : FOLD_NODES);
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
