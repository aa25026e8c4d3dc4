#include "session.h"

#include "build_tree.h"
#include "console_out.h"
#include "dialogue.h"
#include "node.h"
#include "page_log.h"
#include "tree_dot.h"
#include "tree_draw.h"
#include "tree_page.h"
#include "walk_trace.h"
#include "walk_tree.h"

namespace {

// Where a picture stands against the line of values.
enum PicturePlace {
    PICTURE_BEFORE_VALUES,  // on its own line after the last prompt
    PICTURE_AFTER_VALUES,   // after the line of values, which then ends
    PICTURE_INSTEAD,        // the whole output: no values and no dialogue
};

struct SessionPicture {
    bool Options::*asked;
    PicturePlace place;
    Picture draw;
};

// Every picture the options can ask for, in the order they are drawn.
constexpr SessionPicture SESSION_PICTURES[] = {
    {&Options::trace, PICTURE_BEFORE_VALUES, walk_trace},
    {&Options::draw, PICTURE_AFTER_VALUES, tree_draw},
    {&Options::dot, PICTURE_INSTEAD, tree_dot},
    {&Options::html, PICTURE_INSTEAD, tree_page},
};

// Whether the options ask for a picture at place.
bool asked_at(const Options& options, PicturePlace place)
{
    for (const SessionPicture& picture : SESSION_PICTURES) {
        if (options.*picture.asked && picture.place == place)
            return true;
    }
    return false;
}

// Draws the pictures the options ask for at place, their blocks taken
// within ration. Returns false when the heap refused one of them what it
// needed, which then printed nothing.
bool draw_at(const Options& options, PicturePlace place, PathStack& stack, Node* root,
    const PageLog* growth, MemoryRation& ration)
{
    const PictureSettings settings = {options.width, growth, &ration};
    bool drawn = true;
    for (const SessionPicture& picture : SESSION_PICTURES) {
        if (options.*picture.asked && picture.place == place)
            drawn = picture.draw(stack, root, settings) && drawn;
    }
    return drawn;
}

// The tree's growth, kept while it grows when the page is asked for, within
// ration: has items null, the heap having refused its room, or when not
// asked for.
PageLog growth_make(const Options& options, MemoryRation& ration)
{
    return options.html ? page_log_make(ration) : PageLog{nullptr, 0, false};
}

}  // namespace

SessionEnd session_run(const Options& options, Tree& tree, PathStack& stack)
{
    // The pictures and the page's log take their blocks within the tree's
    // ration: one heap for the run.
    PageLog growth = growth_make(options, tree.ration);
    Dialogue dialogue = dialogue_make(options.quiet);
    if (options.html && !growth.items) {
        // No room to keep the page's data: nothing is read.
        dialogue_out_of_memory(dialogue);
        out_flush();
        return {true, true};
    }
    PageLog* watch = growth.items ? &growth : nullptr;
    if (build_root(tree, dialogue, watch))
        build_tree(tree, dialogue, watch);
    Node* root = tree.root;
    MemoryRation& ration = tree.ration;
    bool drawn = true;
    if (asked_at(options, PICTURE_INSTEAD)) {
        // A picture of no tree too: it is all the output there is.
        drawn = draw_at(options, PICTURE_INSTEAD, stack, root, &growth, ration);
    } else if (root) {
        if (asked_at(options, PICTURE_BEFORE_VALUES)) {
            dialogue_say(dialogue, "\n");
            drawn = draw_at(options, PICTURE_BEFORE_VALUES, stack, root, nullptr, ration);
        }
        const bool after = asked_at(options, PICTURE_AFTER_VALUES);
        walk_values(stack, root, {options.quiet, after});
        drawn = draw_at(options, PICTURE_AFTER_VALUES, stack, root, nullptr, ration) && drawn;
    }
    // A picture the heap refused is told as memory running out anywhere is,
    // unless the tree has told it already.
    if (!drawn && !tree.out_of_memory)
        dialogue_out_of_memory(dialogue);
    dialogue_say(dialogue, TEXT_CLOSING);
    out_flush();
    const SessionEnd end = {tree.out_of_memory || !drawn, !growth.overflowed};
    page_log_release(growth);
    return end;
}
