/*
 * Counts nodes, leaves and left children and finds the height and widest value in one walk,
 * gathering them in a visitor the walk engine calls back.
 */
#include "tree_measure.h"

#include <algorithm>

#include "out_line.h"
#include "picture.h"

namespace {

struct Measuring : WalkVisit {
    TreeMeasure measure = {0, 0, 0, 0, 0};
    void before() { }
    void after() { }
    void arrived(const Node* node, Side side, const WalkPath& path)
    {
        ++measure.nodes;
        // The path does not hold the node yet on arrival, hence the 1: the root arrives at depth 0
        // and gives height 1.
        measure.height = std::max<std::uint64_t>(measure.height, path_depth(path) + 1);
        measure.left_children += side == SIDE_LEFT;
        measure.widest = std::max(measure.widest, decimal_width(node->info));
    }
    void printed(const Node*, WalkPrint why, const WalkPath&)
    {
        measure.leaves += why == PRINT_LEAF;
    }
};

}  // namespace

TreeMeasure tree_measure(PathStack& stack, Node* root)
{
    Measuring measuring;
    if (root)
        walk_engine(stack, root, measuring);
    return measuring.measure;
}
