#include "session.h"

#include <optional>

#include "build_tree.h"
#include "console_out.h"
#include "dialogue.h"
#include "node.h"
#include "tree_dot.h"
#include "tree_draw.h"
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
void draw_at(const Options& options, PicturePlace place, PathStack& stack, Node* root)
{
    const PictureSettings settings = {options.width};
    for (const SessionPicture& picture : SESSION_PICTURES) {
        if (options.*picture.asked && picture.place == place)
            picture.draw(stack, root, settings);
    }
}

// The tree's root, from the first number; null when the input held none, or
// when the heap refused it, which the dialogue then tells.
Node* root_of(const Dialogue& dialogue)
{
    // Any first number is the root, 0 included.
    std::optional<std::int32_t> first = ask_number(dialogue, PROMPT_FIRST);
    if (!first)
        return nullptr;
    Node* root = node_new(*first, SIDE_ROOT);
    if (!root)
        dialogue_out_of_memory(dialogue);
    return root;
}

}  // namespace

void session_run(const Options& options, PathStack& stack)
{
    const Dialogue dialogue = {options.quiet};
    Node* root = root_of(dialogue);
    if (root)
        build_tree(root, dialogue);
    if (asked_at(options, PICTURE_INSTEAD)) {
        // A picture of no tree too: it is all the output there is.
        draw_at(options, PICTURE_INSTEAD, stack, root);
    } else if (root) {
        if (asked_at(options, PICTURE_BEFORE_VALUES)) {
            dialogue_say(dialogue, "\n");
            draw_at(options, PICTURE_BEFORE_VALUES, stack, root);
        }
        const bool after = asked_at(options, PICTURE_AFTER_VALUES);
        walk_values(stack, root, {options.quiet, after});
        draw_at(options, PICTURE_AFTER_VALUES, stack, root);
    }
    if (!options.quiet)
        dialogue_say(dialogue, TEXT_CLOSING);
    out_flush();
}
