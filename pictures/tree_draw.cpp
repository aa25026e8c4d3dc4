#include "tree_draw.h"

#include <algorithm>
#include <new>

#include "draw_layout.h"
#include "draw_sideways.h"
#include "draw_summary.h"
#include "draw_top_down.h"
#include "memory.h"
#include "out_line.h"
#include "tree_measure.h"

// A line of the picture holds the width and a value past it.
static_assert(DRAW_WIDTH_MAX + LABEL_MAX < OUT_LINE_MAX);

namespace {

enum TopDownDrawn {
    TOP_DOWN_DRAWN,
    TOP_DOWN_UNFIT,      // too many nodes, or too wide: sideways it is
    TOP_DOWN_NO_MEMORY,  // the heap refused the layout's room: nothing is printed
};

// Draws the tree top down when it fits width. The layout's room comes from
// the heap, within ration; which picture the tree gets never depends on
// whether the heap gives it.
TopDownDrawn top_down_draw(
    PathStack& stack, Node* root, const TreeMeasure& measure, int width, MemoryRation& ration)
{
    if (measure.nodes > static_cast<std::uint64_t>(DRAW_TOP_DOWN_NODES_MAX))
        return TOP_DOWN_UNFIT;
    void* room = memory_block_rationed(ration, sizeof(TopDown), alignof(TopDown));
    if (!room)
        return TOP_DOWN_NO_MEMORY;
    TopDown* layout = new (room) TopDown;
    const bool fits = top_down_lay_out(stack, root, *layout, width) > 0;
    if (fits)
        top_down_render(*layout);
    memory_block_free(room);
    return fits ? TOP_DOWN_DRAWN : TOP_DOWN_UNFIT;
}

}  // namespace

bool tree_draw(PathStack& stack, Node* root, const PictureSettings& settings)
{
    // Lost output is not worth a walk over the tree, nor is an empty tree.
    if (out_failed() || !root)
        return true;
    MemoryRation unrationed = MEMORY_UNRATIONED;
    MemoryRation& ration = settings.ration ? *settings.ration : unrationed;
    const int width = settings.width;
    const TreeMeasure measure = tree_measure(stack, root);
    switch (top_down_draw(stack, root, measure, width, ration)) {
    case TOP_DOWN_DRAWN:
        break;
    case TOP_DOWN_UNFIT:
        sideways_draw(stack, root, measure, width);
        break;
    case TOP_DOWN_NO_MEMORY:
        return false;
    }
    draw_summary(measure, stack.size, width);
    return true;
}
