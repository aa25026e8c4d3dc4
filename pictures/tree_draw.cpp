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

// Draws the tree top down when it fits width; returns whether it did. The
// layout's room comes from the heap; without it the tree is drawn sideways,
// which needs none.
bool top_down_draw(PathStack& stack, Node* root, const TreeMeasure& measure, int width)
{
    if (measure.nodes > static_cast<std::uint64_t>(DRAW_TOP_DOWN_NODES_MAX))
        return false;
    MemoryRation unrationed = MEMORY_UNRATIONED;
    void* room = memory_block_rationed(unrationed, sizeof(TopDown), alignof(TopDown));
    if (!room)
        return false;
    TopDown* layout = new (room) TopDown;
    const bool fits = top_down_lay_out(stack, root, *layout, width) > 0;
    if (fits)
        top_down_render(*layout);
    memory_block_free(room);
    return fits;
}

}  // namespace

void tree_draw(PathStack& stack, Node* root, const PictureSettings& settings)
{
    // Lost output is not worth a walk over the tree, nor is an empty tree.
    if (out_failed() || !root)
        return;
    const int width = settings.width;
    const TreeMeasure measure = tree_measure(stack, root);
    if (!top_down_draw(stack, root, measure, width))
        sideways_draw(stack, root, measure, width);
    draw_summary(measure, width);
}
