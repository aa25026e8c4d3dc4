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

// Draws the pictures the options ask for at place.
void draw_at(
    const Options& options, PicturePlace place, PathStack& stack, Node* root, const PageLog* growth)
{
    const PictureSettings settings = {options.width, growth};
    for (const SessionPicture& picture : SESSION_PICTURES) {
        if (options.*picture.asked && picture.place == place)
            picture.draw(stack, root, settings);
    }
}

// The tree's growth, kept while it grows when the page is asked for: has
// items null, the heap having refused its room, or when not asked for.
PageLog growth_make(const Options& options)
{
    return options.html ? page_log_make() : PageLog{nullptr, 0, false};
}

}  // namespace

SessionEnd session_run(const Options& options, Tree& tree, PathStack& stack)
{
    PageLog growth = growth_make(options);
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
    if (asked_at(options, PICTURE_INSTEAD)) {
        // A picture of no tree too: it is all the output there is.
        draw_at(options, PICTURE_INSTEAD, stack, root, &growth);
    } else if (root) {
        if (asked_at(options, PICTURE_BEFORE_VALUES)) {
            dialogue_say(dialogue, "\n");
            draw_at(options, PICTURE_BEFORE_VALUES, stack, root, nullptr);
        }
        const bool after = asked_at(options, PICTURE_AFTER_VALUES);
        walk_values(stack, root, {options.quiet, after});
        draw_at(options, PICTURE_AFTER_VALUES, stack, root, nullptr);
    }
    dialogue_say(dialogue, TEXT_CLOSING);
    out_flush();
    const SessionEnd end = {tree.out_of_memory, !growth.overflowed};
    page_log_release(growth);
    return end;
}
