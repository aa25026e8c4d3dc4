#include "page_visits.h"

#include <cassert>
#include <cstdint>
#include <initializer_list>

#include "console_out.h"
#include "out_line.h"
#include "page_json.h"
#include "page_tables.h"
#include "picture.h"
#include "trace_words.h"

namespace {

// Each node as the walk arrives at it, in pre-order: its value, its
// parent's value, null for the root, and its side.
struct PageNodes : PrintingVisit {
    OutLine line = {{}, 0};
    bool first = true;
    void before()
    {
        out_text("\"nodes\":[");
    }
    void after()
    {
        out_text("],\n");
    }
    void arrived(const Node* node, Side side, const WalkPath& path)
    {
        json_element(line, first);
        line_add(line, "[");
        line_number(line, node->info);
        line_add(line, ",");
        if (side == SIDE_ROOT)
            line_add(line, "null");
        else
            line_number(line, path_end(path)->info);
        line_add(line, ",");
        line_number(line, side);
        line_add(line, "]");
        json_element_out(line);
    }
};

// Each step of the walk, as page_steps_out tells it. A step down to the
// right, or a print on the climb, is told apart by whether the walk has
// just looked. Past the stack the walk holds two places of its own, the
// deepest node and that node's parent, and past the first node each step
// down lends a link of the tree: the link of the old deepest to the new one
// holds the old deepest's parent instead. What a step names past the stack
// is read off the walk itself, from those places and that link.
struct PageSteps : PrintingVisit {
    OutLine line = {{}, 0};
    bool first = true;
    bool looked_last = false;
    const Node* last = nullptr;  // the node of the step before
    void before()
    {
        out_text("\"steps\":[");
    }
    void after()
    {
        out_text("]\n");
    }
    // The step as [told,value,...], the values of its node and of the nodes
    // in more, at most two; or, at the node of the step before and with no
    // more, told alone, a number, as most steps are (a push, a leaf's print
    // and pop, a print after a look), each a value less in the data.
    void step_out(PageStep kind, WordsForm words, const Node* node,
        std::initializer_list<const Node*> more = {})
    {
        const std::size_t told = page_told(kind, words);
        assert(told != PAGE_TOLD_NONE);
        json_element(line, first);
        if (node == last && more.size() == 0) {
            line_number(line, static_cast<std::int64_t>(told));
        } else {
            line_add(line, "[");
            line_number(line, static_cast<std::int64_t>(told));
            line_add(line, ",");
            line_number(line, node->info);
            for (const Node* also : more) {
                line_add(line, ",");
                line_number(line, also->info);
            }
            line_add(line, "]");
        }
        json_element_out(line);
        last = node;
        looked_last = kind == STEP_LOOK;
    }
    void arrived(const Node* node, Side side, const WalkPath&)
    {
        step_out(side == SIDE_ROOT  ? STEP_ARRIVE_ROOT
                : side == SIDE_LEFT ? STEP_DOWN_LEFT
                : looked_last       ? STEP_DOWN_RIGHT_AFTER_LOOK
                                    : STEP_DOWN_RIGHT,
            form_arrived(side),
            node);
    }
    void printed(const Node* node, WalkPrint why, const WalkPath&)
    {
        step_out(why == PRINT_LEAF ? STEP_PRINT_LEAF
                : looked_last      ? STEP_PRINT_NO_RIGHT
                                   : STEP_PRINT_AFTER_RIGHT,
            form_printed(why),
            node);
    }
    void pushed(const Node* node, bool refused, const WalkPath& path)
    {
        const WordsForm words = form_pushed(refused);
        if (!refused) {
            step_out(STEP_PUSH, words, node);
            return;
        }
        const PathSpill& spill = path.spill;
        assert(spill.deepest == node);
        // Past the first node, the link of the old deepest, the parent, to
        // node: what it holds now.
        if (spill.count > 1)
            step_out(STEP_KEEP_IN_LINK,
                words,
                node,
                {spill.parent, node_link(spill.parent, node->side)});
        else
            step_out(STEP_KEEP_ITSELF, words, node, {spill.parent});
    }
    void popped(const Node* node, bool from_tree, const WalkPath& path)
    {
        const WordsForm words = form_popped(node, from_tree);
        const PathSpill& spill = path.spill;
        if (!from_tree || spill.count == 0) {
            step_out(from_tree ? STEP_TAKE_KEPT : STEP_POP, words, node);
            return;
        }
        // The deepest's link to node is given back, and the parent it held
        // is the walk's own to hold now.
        assert(node_link(spill.deepest, node->side) == node);
        step_out(STEP_TAKE_FROM_LINK, words, node, {spill.deepest, spill.parent});
    }
    void looked(const Node* parent, const WalkPath&)
    {
        step_out(STEP_LOOK, form_looked(parent), parent);
    }
};

}  // namespace

void page_nodes_out(PathStack& stack, Node* root)
{
    PageNodes nodes;
    picture_walk(stack, root, nodes);
}

void page_steps_out(PathStack& stack, Node* root)
{
    PageSteps steps;
    picture_walk(stack, root, steps);
}
