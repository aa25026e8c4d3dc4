#include "tree_page.h"

#include <string_view>

#include "console_err.h"
#include "console_out.h"
#include "draw_summary.h"
#include "out_line.h"
#include "page_assets.h"
#include "text_bytes.h"
#include "trace_words.h"
#include "tree_measure.h"

namespace {

// text as a JSON string that is safe inside a script element: quotes and
// backslashes escaped, and every byte that is not printable ASCII, and the
// characters of markup, as \u00HH.
void json_string(OutLine& line, std::string_view text)
{
    line_add(line, "\"");
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            const char escaped[] = {'\\', c};
            line_add(line, std::string_view(escaped, 2));
        } else if (byte < ' ' || byte >= 0x7f || c == '<' || c == '>' || c == '&') {
            const char escaped[]
                = {'\\', 'u', '0', '0', HEX_DIGITS[byte >> 4], HEX_DIGITS[byte & 15]};
            line_add(line, std::string_view(escaped, sizeof escaped));
        } else {
            line_add(line, std::string_view(&c, 1));
        }
    }
    line_add(line, "\"");
}

// Starts the next element of a JSON array on a line of its own: a comma
// before all but the first.
void element_begin(OutLine& line, bool& first)
{
    if (!first)
        line_add(line, ",");
    first = false;
}

void items_out(const PageLog& growth)
{
    OutLine line = {{}, 0};
    out_text("\"items\":[\n");
    bool first = true;
    for (std::size_t i = 0; i < growth.count; ++i) {
        const PageItem& item = growth.items[i];
        element_begin(line, first);
        line_add(line, "[");
        line_number(line, item.kind);
        line_add(line, ",");
        if (item.kind == PAGE_PLACED || item.kind == PAGE_REPEAT)
            line_number(line, item.value);
        else
            json_string(line, std::string_view(item.shown, item.shown_size));
        line_add(line, "]");
        line_out(line);
    }
    out_text("],\n");
}

// Each node as the walk arrives at it, in pre-order: its value, its
// parent's value, null for the root, and its side.
struct PageNodes : PrintingVisit {
    OutLine line = {{}, 0};
    bool first = true;
    void before()
    {
        out_text("\"nodes\":[\n");
    }
    void after()
    {
        out_text("],\n");
    }
    void arrived(const Node* node, Side side, const WalkPath& path)
    {
        element_begin(line, first);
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
        line_out(line);
    }
};

// Each step of the walk: its kind, the node it concerns (the parent looked
// at for a look) and the trace's words for it.
struct PageSteps : PrintingVisit {
    OutLine line = {{}, 0};
    OutLine words = {{}, 0};
    bool first = true;
    void before()
    {
        out_text("\"steps\":[\n");
    }
    void after()
    {
        out_text("]\n");
    }
    void step_out(PageStep kind, const Node* node)
    {
        element_begin(line, first);
        line_add(line, "[");
        line_number(line, kind);
        line_add(line, ",");
        line_number(line, node->info);
        line_add(line, ",");
        json_string(line, std::string_view(words.text, words.used));
        line_add(line, "]");
        line_out(line);
        words.used = 0;
    }
    void arrived(const Node* node, Side side, const WalkPath&)
    {
        words_arrived(words, node, side);
        step_out(side == SIDE_ROOT  ? STEP_ARRIVE_ROOT
                : side == SIDE_LEFT ? STEP_DOWN_LEFT
                                    : STEP_DOWN_RIGHT,
            node);
    }
    void printed(const Node* node, WalkPrint why, const WalkPath&)
    {
        words_printed(words, node, why);
        step_out(why == PRINT_LEAF ? STEP_PRINT_LEAF : STEP_PRINT_CLIMB, node);
    }
    void pushed(const Node* node, bool refused, const WalkPath&)
    {
        words_pushed(words, node, refused);
        step_out(refused ? STEP_PUSH_INTO_TREE : STEP_PUSH, node);
    }
    void popped(const Node* node, bool from_tree, const WalkPath&)
    {
        words_popped(words, node, from_tree);
        step_out(from_tree ? STEP_POP_FROM_TREE : STEP_POP, node);
    }
    void looked(const Node* parent, const WalkPath&)
    {
        words_looked(words, parent);
        step_out(STEP_LOOK, parent);
    }
};

}  // namespace

void tree_page(PathStack& stack, Node* root, const PictureSettings& settings)
{
    const PageLog empty = {nullptr, 0, false};
    const PageLog& growth = settings.growth ? *settings.growth : empty;
    if (growth.overflowed) {
        char most[ERR_DECIMAL_MAX];
        err_line({"--html takes at most ",
            err_decimal(PAGE_ITEMS_MAX, most),
            " numbers, refused ones counted; --dot draws larger trees"});
        return;
    }
    if (out_failed())
        return;
    out_text(PAGE_BEFORE_DATA);
    OutLine line = {{}, 0};
    line_add(line, "{\"stack\":");
    line_number(line, PATH_STACK_SIZE);
    line_add(line, ",\"summary\":");
    OutLine summary = {{}, 0};
    if (root)
        summary_words(summary, tree_measure(stack, root));
    json_string(line, std::string_view(summary.text, summary.used));
    line_add(line, ",");
    line_out(line);
    items_out(growth);
    PageNodes nodes;
    picture_walk(stack, root, nodes);
    PageSteps steps;
    picture_walk(stack, root, steps);
    out_text("}");
    out_text(PAGE_AFTER_DATA);
}
