// The pictures of the tree and of its walk: the trace, the drawing, the graph
// and the page. Each is a visit of the walk plus what it prints before and
// after it, drawn over the walk's empty path stack, which it leaves empty,
// and the tree, which it leaves as it was. Once the output has failed none is
// drawn: nobody would see it.
#pragma once

#include "memory.h"
#include "node.h"
#include "page_log.h"
#include "path_stack.h"
#include "walk_engine.h"

// What a picture may be told beyond the tree.
struct PictureSettings {
    int width;              // the columns a drawing fits in, DRAW_WIDTH_MIN to DRAW_WIDTH_MAX
    const PageLog* growth;  // how the tree grew, for the page; null when not kept
    // The ration that the picture's blocks of the heap are taken within, the
    // tree's; null for none.
    MemoryRation* ration = nullptr;
};

// A picture: picture(stack, root, settings) draws the tree under root, or
// an empty tree when root is null. Returns false, having printed nothing,
// when the heap refused the memory the picture needs: a picture is drawn as
// it is told or not at all, never another way for want of memory.
using Picture = bool (*)(PathStack& stack, Node* root, const PictureSettings& settings);

// picture_walk(stack, root, visit) is the shape every picture takes:
// visit.before(), then, unless the tree is empty, the walk with each of its
// steps told to visit, then visit.after(). Nothing once the output has
// failed.
template <typename Visit> void picture_walk(PathStack& stack, Node* root, Visit& visit)
{
    if (out_failed())
        return;
    visit.before();
    if (root)
        walk_engine(stack, root, visit);
    visit.after();
}
