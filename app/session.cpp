#include "session.h"

#include <optional>

#include "build_tree.h"
#include "console_out.h"
#include "dialogue.h"
#include "memory.h"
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
    else
        dialogue_watched(dialogue, OUTCOME_PLACED, *first);
    return root;
}

// Keeps each item the dialogue answers in the page's log.
void page_told(void* log, ItemOutcome outcome, std::int32_t value, std::string_view shown)
{
    constexpr PageItemKind KINDS[]
        = {PAGE_PLACED, PAGE_REPEAT, PAGE_NOT_A_NUMBER, PAGE_OUT_OF_RANGE};
    page_log_add(*static_cast<PageLog*>(log), KINDS[outcome], value, shown);
}

// The tree's growth, kept while it grows when the page is asked for: has
// items null, the heap having refused its room, or when not asked for.
PageLog growth_make(const Options& options)
{
    PageLog growth = {nullptr, 0, false};
    if (options.html) {
        growth = page_log_make();
        if (!growth.items)
            memory_refused();
    }
    return growth;
}

}  // namespace

bool session_run(const Options& options, PathStack& stack)
{
    PageLog growth = growth_make(options);
    const Dialogue dialogue
        = {options.quiet, {growth.items ? page_told : nullptr, growth.items ? &growth : nullptr}};
    if (options.html && !growth.items) {
        // No room to keep the page's data: nothing is read.
        dialogue_out_of_memory(dialogue);
        out_flush();
        return true;
    }
    Node* root = root_of(dialogue);
    if (root)
        build_tree(root, dialogue);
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
    const bool whole = !growth.overflowed;
    page_log_release(growth);
    return whole;
}
