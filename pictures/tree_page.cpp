#include "tree_page.h"

#include <string_view>

#include "console_err.h"
#include "console_out.h"
#include "draw_summary.h"
#include "out_line.h"
#include "page_assets.h"
#include "page_json.h"
#include "page_tables.h"
#include "page_visits.h"
#include "text_shown.h"
#include "tree_measure.h"

namespace {

// A refused item's bytes as the page shows them in form, into shown: as
// text_shown shows text, the cut mark after them when the item went on.
std::string_view item_text(const PageItem& item, ShownForm form, TextShown& shown)
{
    return text_shown({item.text, item.text_size}, item.cut, form, shown);
}

// The items in the order they came, [kind,number] for a number placed or
// repeated and [kind,"text"] for one refused.
void items_out(const PageLog& growth)
{
    OutLine line = {{}, 0};
    out_text("\"items\":[");
    bool first = true;
    for (std::size_t i = 0; i < growth.count; ++i) {
        const PageItem& item = growth.items[i];
        json_element(line, first);
        line_add(line, "[");
        line_number(line, item.kind);
        line_add(line, ",");
        if (item.kind == PAGE_PLACED || item.kind == PAGE_REPEAT) {
            line_number(line, item.value);
        } else {
            TextShown shown;
            // On its own in the list of numbers; quoted in the step's words,
            // as its message quotes it, where the quotes tell its bytes back.
            json_string(line, item_text(item, SHOWN_PLAIN, shown));
            line_add(line, ",");
            json_string(line, item_text(item, SHOWN_QUOTED, shown));
        }
        line_add(line, "]");
        json_element_out(line);
    }
    out_text("],\n");
}

// The data's first members: the stack's slots, the most items a page
// plays, the summary that --draw ends with (empty for an empty tree), and
// what the last step leads to, the walk's end and what it printed.
void head_out(PathStack& stack, Node* root)
{
    const TreeMeasure measure = root ? tree_measure(stack, root) : TreeMeasure{0, 0, 0, 0, 0};
    OutLine line = {{}, 0};
    line_add(line, "{\"stack\":");
    line_number(line, stack.size);
    line_add(line, ",\"itemsMost\":");
    line_number(line, static_cast<std::int64_t>(PAGE_ITEMS_MAX));
    line_add(line, ",\"summary\":");
    OutLine words = {{}, 0};
    if (root)
        summary_words(words, measure, stack.size);
    json_string(line, std::string_view(words.text, words.used));
    words.used = 0;
    line_add(words, "the path is empty: the walk is done, and has printed ");
    line_number(words, static_cast<std::int64_t>(measure.nodes));
    line_add(words, measure.nodes == 1 ? " value" : " values");
    line_add(line, ",\"done\":");
    json_string(line, std::string_view(words.text, words.used));
    line_add(line, ",");
    line_out(line);
}

}  // namespace

bool tree_page(PathStack& stack, Node* root, const PictureSettings& settings)
{
    const PageLog empty = {nullptr, 0, false};
    const PageLog& growth = settings.growth ? *settings.growth : empty;
    if (growth.overflowed) {
        char most[ERR_DECIMAL_MAX];
        err_line({"--html takes at most ",
            err_decimal(PAGE_ITEMS_MAX, most),
            " numbers, refused ones counted; --dot draws larger trees"});
        return true;
    }
    if (out_failed())
        return true;
    out_text(PAGE_BEFORE_DATA);
    head_out(stack, root);
    page_kinds_out();
    items_out(growth);
    page_nodes_out(stack, root);
    page_steps_out(stack, root);
    out_text("}");
    out_text(PAGE_AFTER_DATA);
    return true;
}
