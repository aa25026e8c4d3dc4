#include "tree_page.h"

#include <cassert>
#include <initializer_list>
#include <string_view>

#include "console_err.h"
#include "console_out.h"
#include "draw_summary.h"
#include "out_line.h"
#include "page_assets.h"
#include "text_bytes.h"
#include "text_shown.h"
#include "trace_words.h"
#include "tree_measure.h"

namespace {

// The answers the page takes to "What does the walk do next?": what a step
// does, in the walk's own verbs as its code and the trace use them, a
// step down right after a look and one with no left child alike, and the
// three prints alike. In the order the page offers them, each with its name
// in the data and its words on the page.
enum PageAnswer {
    ANSWER_PUSH,
    ANSWER_KEEP_IN_LINK,
    ANSWER_DOWN_LEFT,
    ANSWER_DOWN_RIGHT,
    ANSWER_PRINT,
    ANSWER_POP,
    ANSWER_TAKE_FROM_LINK,
    ANSWER_LOOK,
    PAGE_ANSWERS,
};
constexpr int NO_ANSWER = -1;

struct AnswerRow {
    std::string_view name;
    std::string_view words;
};

constexpr AnswerRow ANSWERS[] = {
    {"PUSH", "push"},
    {"KEEP_IN_LINK", "keep the way back in a link"},
    {"DOWN_LEFT", "step down left"},
    {"DOWN_RIGHT", "step down right"},
    {"PRINT", "print"},
    {"POP", "pop"},
    {"TAKE_FROM_LINK", "take the way back from its link"},
    {"LOOK", "look at"},
};
static_assert(std::size(ANSWERS) == PAGE_ANSWERS, "each answer: a name and its words");

// A line of the walk's code as the page shows it, and the kind of step that
// line makes, with the kind's name in the data and the answer that names
// what it does; a line that makes no step has none, and the line the walk
// ends at, once the path is empty, is WALK_END's. The walk's first step,
// at the root, is where every walk begins: no answer names it.
struct CodeRow {
    int kind;  // a PageStep, WALK_END or NO_STEP
    std::string_view name;
    int answer;  // a PageAnswer, or NO_ANSWER
    std::string_view text;
};

constexpr int NO_STEP = -1;
constexpr int WALK_END = PAGE_STEP_KINDS;

// The walk as walk_engine.h runs it, in the words the page shows it in, and
// by each line the step it makes: the one place that says which line marks
// which step, and the names the data gives the kinds.
constexpr CodeRow WALK_CODE[] = {
    {STEP_ARRIVE_ROOT, "ARRIVE_ROOT", NO_ANSWER, "node = arrive(root)"},
    {NO_STEP, {}, NO_ANSWER, "while (node) {"},
    {NO_STEP, {}, NO_ANSWER, "    if (the path fills the stack)"},
    {STEP_KEEP_IN_LINK,
        "KEEP_IN_LINK",
        ANSWER_KEEP_IN_LINK,
        "        keep the way back in a link of the tree"},
    {STEP_PUSH, "PUSH", ANSWER_PUSH, "    else push(node)"},
    {STEP_DOWN_LEFT, "DOWN_LEFT", ANSWER_DOWN_LEFT, "    if (node.left) node = arrive(node.left)"},
    {STEP_DOWN_RIGHT,
        "DOWN_RIGHT",
        ANSWER_DOWN_RIGHT,
        "    else if (node.right) node = arrive(node.right)"},
    {NO_STEP, {}, NO_ANSWER, "    else node = climb()"},
    {NO_STEP, {}, NO_ANSWER, "}"},
    {NO_STEP, {}, NO_ANSWER, "climb(): while (the path is not empty) {"},
    {NO_STEP, {}, NO_ANSWER, "    if (the path goes past the stack)"},
    {STEP_TAKE_FROM_LINK,
        "TAKE_FROM_LINK",
        ANSWER_TAKE_FROM_LINK,
        "        n = take the way back from its link"},
    {STEP_POP, "POP", ANSWER_POP, "    else n = pop()"},
    {STEP_PRINT_AFTER_RIGHT,
        "PRINT_AFTER_RIGHT",
        ANSWER_PRINT,
        "    if (n.side == RIGHT) print(top)"},
    {NO_STEP, {}, NO_ANSWER, "    else if (n.side == LEFT) {"},
    {STEP_LOOK, "LOOK", ANSWER_LOOK, "        look at top"},
    {STEP_DOWN_RIGHT_AFTER_LOOK,
        "DOWN_RIGHT_AFTER_LOOK",
        ANSWER_DOWN_RIGHT,
        "        if (top.right) return arrive(top.right)"},
    {STEP_PRINT_NO_RIGHT, "PRINT_NO_RIGHT", ANSWER_PRINT, "        print(top)"},
    {NO_STEP, {}, NO_ANSWER, "    }"},
    {NO_STEP, {}, NO_ANSWER, "}"},
    {WALK_END, {}, NO_ANSWER, "return null: the path is empty, the walk is done"},
    {STEP_PRINT_LEAF, "PRINT_LEAF", ANSWER_PRINT, "arrive(n): if (n is a leaf) print(n); return n"},
};

// How many lines of the code make steps of kind.
constexpr int lines_making(int kind)
{
    int lines = 0;
    for (const CodeRow& row : WALK_CODE)
        lines += row.kind == kind ? 1 : 0;
    return lines;
}

// Whether every kind of step, and the walk's end, is made by exactly one
// line, and every kind has a name there, and no other line has.
constexpr bool each_kind_once()
{
    for (int kind = 0; kind <= WALK_END; ++kind)
        if (lines_making(kind) != 1)
            return false;
    for (const CodeRow& row : WALK_CODE)
        if ((row.kind >= 0 && row.kind < PAGE_STEP_KINDS) == row.name.empty())
            return false;
    return lines_making(NO_STEP) + WALK_END + 1 == static_cast<int>(std::size(WALK_CODE));
}
static_assert(each_kind_once(), "each kind of step and the walk's end: one line of the code");

// Whether each answer names what some kind of step does, and only the lines
// that make a step past the first have one.
constexpr bool each_answer_made()
{
    for (int answer = 0; answer < PAGE_ANSWERS; ++answer) {
        bool made = false;
        for (const CodeRow& row : WALK_CODE)
            made = made || row.answer == answer;
        if (!made)
            return false;
    }
    for (const CodeRow& row : WALK_CODE)
        if ((row.answer != NO_ANSWER)
            != (row.kind >= 0 && row.kind < PAGE_STEP_KINDS && row.kind != STEP_ARRIVE_ROOT))
            return false;
    return true;
}
static_assert(
    each_answer_made(), "each answer: a kind of step it names, each kind but the first one");

// The line of the code that makes steps of kind.
constexpr int line_of(int kind)
{
    int line = 0;
    while (WALK_CODE[line].kind != kind)
        ++line;
    return line;
}

constexpr std::string_view SIDE_NAMES[] = {"ROOT", "LEFT", "RIGHT"};

// How the data tells a step: its kind, and the form of its words, which the
// page fills in with the step's values, so that the words of each form are
// in the data once and a step's are not there until the page tells them.
struct StepTold {
    PageStep kind;
    WordsForm words;
};

// Every way the walk tells a step, as the data numbers them: the ones most
// steps of a tree take first, so that their numbers take one digit.
constexpr StepTold STEPS_TOLD[] = {
    {STEP_PUSH, WORDS_PUSH},
    {STEP_DOWN_LEFT, WORDS_DOWN_LEFT},
    {STEP_POP, WORDS_POP_LEFT},
    {STEP_POP, WORDS_POP_RIGHT},
    {STEP_LOOK, WORDS_LOOK_RIGHT},
    {STEP_LOOK, WORDS_LOOK_NONE},
    {STEP_PRINT_LEAF, WORDS_PRINT_LEAF},
    {STEP_DOWN_RIGHT_AFTER_LOOK, WORDS_DOWN_RIGHT},
    {STEP_PRINT_AFTER_RIGHT, WORDS_PRINT_CLIMB},
    {STEP_PRINT_NO_RIGHT, WORDS_PRINT_CLIMB},
    {STEP_DOWN_RIGHT, WORDS_DOWN_RIGHT},
    {STEP_ARRIVE_ROOT, WORDS_ARRIVE_ROOT},
    {STEP_POP, WORDS_POP_ROOT},
    {STEP_KEEP_IN_LINK, WORDS_PUSH_REFUSED},
    {STEP_TAKE_FROM_LINK, WORDS_TAKE_LEFT},
    {STEP_TAKE_FROM_LINK, WORDS_TAKE_RIGHT},
    {STEP_TAKE_FROM_LINK, WORDS_TAKE_ROOT},  // a root past the stack, which no walk has
};

// The number of the way the data tells a step of kind in the form words:
// how many rows of STEPS_TOLD there are when it is none of them.
constexpr std::size_t told_of(PageStep kind, WordsForm words)
{
    std::size_t row = 0;
    while (row < std::size(STEPS_TOLD)
        && (STEPS_TOLD[row].kind != kind || STEPS_TOLD[row].words != words))
        ++row;
    return row;
}

// Whether no way is told twice and every kind of step has a way.
constexpr bool each_told_once()
{
    for (std::size_t row = 0; row < std::size(STEPS_TOLD); ++row)
        if (told_of(STEPS_TOLD[row].kind, STEPS_TOLD[row].words) != row)
            return false;
    for (int kind = 0; kind < PAGE_STEP_KINDS; ++kind) {
        bool told = false;
        for (const StepTold& row : STEPS_TOLD)
            told = told || row.kind == kind;
        if (!told)
            return false;
    }
    return true;
}
static_assert(each_told_once(), "each way of telling a step once, and a way for each kind");

// text as a JSON string that is safe inside a script element: quotes and
// backslashes escaped, control characters and the characters of markup as
// \u00HH. text is UTF-8, which goes as it stands.
void json_string(OutLine& line, std::string_view text)
{
    line_add(line, "\"");
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            const char escaped[] = {'\\', c};
            line_add(line, std::string_view(escaped, 2));
        } else if (byte < ' ' || byte == 0x7f || c == '<' || c == '>' || c == '&') {
            const char escaped[]
                = {'\\', 'u', '0', '0', HEX_DIGITS[byte >> 4], HEX_DIGITS[byte & 15]};
            line_add(line, std::string_view(escaped, sizeof escaped));
        } else {
            line_add(line, std::string_view(&c, 1));
        }
    }
    line_add(line, "\"");
}

// A refused item's bytes as the page shows them in form, into shown: as
// text_shown shows text, the cut mark after them when the item went on.
std::string_view item_text(const PageItem& item, ShownForm form, TextShown& shown)
{
    return text_shown({item.text, item.text_size}, item.cut, form, shown);
}

// Starts the next element of a JSON array: a comma before all but the
// first.
void element_begin(OutLine& line, bool& first)
{
    if (!first)
        line_add(line, ",");
    first = false;
}

// Prints the element built in line and empties it. The elements of the
// tree's arrays, one or more for each node, run on with no line break
// between them, which would cost the page a byte each and tell the browser
// nothing.
void element_out(OutLine& line)
{
    out_text(std::string_view(line.text, line.used));
    line.used = 0;
}

// "NAME":number, for a table of names.
void name_out(OutLine& line, std::string_view name, int number, bool& first)
{
    element_begin(line, first);
    json_string(line, name);
    line_add(line, ":");
    line_number(line, number);
}

// The parts of form as the elements of an array, each text as a string
// (none for an empty one) and each value to fill in by its number, after
// the element before, when there is one, and before after, when given.
void parts_out(OutLine& line, const WordsParts& form, bool first, std::string_view after = {})
{
    for (const WordsPart& part : form.parts) {
        if (!part.text.empty()) {
            element_begin(line, first);
            json_string(line, part.text);
        }
        if (part.then == WORDS_END)
            break;
        element_begin(line, first);
        line_number(line, part.then);
    }
    if (!after.empty()) {
        element_begin(line, first);
        json_string(line, after);
    }
}

// The ways the data tells a step, [kind,[parts]] each: the parts of its
// words (see parts_out).
void told_out()
{
    OutLine line = {{}, 0};
    out_text("\"told\":[\n");
    bool first = true;
    for (const StepTold& told : STEPS_TOLD) {
        element_begin(line, first);
        line_add(line, "[");
        line_number(line, told.kind);
        line_add(line, ",[");
        parts_out(line, words_parts(told.words), true);
        line_add(line, "]]");
        line_out(line);
    }
    out_text("],\n");
}

// The words the page tells after a step past the stack or back, of the
// path's depth then, as the trace tells them after the path, in its
// parentheses: "past" while nodes are past the stack, "none" once the
// step has brought the path back onto it; and "links", the words of the
// links lent, by their count, the last for any count from there on (see
// parts_out).
void depth_out()
{
    OutLine line = {{}, 0};
    const auto depth = [&](DepthForm form) {
        json_string(line, WORDS_DEPTH_OPEN);
        parts_out(line, depth_parts(form), false, WORDS_DEPTH_CLOSE);
    };
    line_add(line, "\"depth\":{\"past\":[");
    depth(DEPTH_PAST);
    line_add(line, "],\"none\":[");
    depth(DEPTH_BACK);
    line_add(line, "],\"links\":[");
    bool first = true;
    for (int form = 0; form < LINKS_FORMS; ++form) {
        element_begin(line, first);
        line_add(line, "[");
        parts_out(line, links_parts(static_cast<LinksForm>(form)), true);
        line_add(line, "]");
    }
    line_add(line, "]},");
    line_out(line);
}

// What the page must know to read the data: the names of the kinds and of
// the values a step's words and a depth's tell, the ways a step is told,
// the words of a depth, the answers to
// what the walk does next and the answer of each kind of step, the walk's
// code and the line of each kind of step.
void kinds_out()
{
    OutLine line = {{}, 0};
    line_add(line, "\"kinds\":{\"steps\":{");
    bool first = true;
    for (int kind = 0; kind < PAGE_STEP_KINDS; ++kind)
        name_out(line, WALK_CODE[line_of(kind)].name, kind, first);
    line_add(line, "},\"items\":{");
    first = true;
    for (int kind = 0; kind < static_cast<int>(std::size(PAGE_ITEM_NAMES)); ++kind)
        name_out(line, PAGE_ITEM_NAMES[kind], kind, first);
    line_add(line, "},\"sides\":{");
    first = true;
    for (int side = SIDE_ROOT; side <= SIDE_RIGHT; ++side)
        name_out(line, SIDE_NAMES[side - SIDE_ROOT], side, first);
    line_add(line, "},\"values\":{");
    first = true;
    name_out(line, "NODE", WORDS_NODE, first);
    name_out(line, "RIGHT_CHILD", WORDS_RIGHT_CHILD, first);
    name_out(line, "DEPTH", WORDS_DEPTH, first);
    name_out(line, "PAST", WORDS_PAST, first);
    name_out(line, "LINKS", WORDS_LINKS, first);
    name_out(line, "LENT", WORDS_LENT, first);
    name_out(line, "DEEPEST", WORDS_DEEPEST, first);
    name_out(line, "PARENT", WORDS_PARENT, first);
    line_add(line, "},\"answers\":{");
    first = true;
    for (int answer = 0; answer < PAGE_ANSWERS; ++answer)
        name_out(line, ANSWERS[answer].name, answer, first);
    line_add(line, "}},");
    line_out(line);
    told_out();
    depth_out();
    // The answers' words, and the answer that names each kind of step.
    line_add(line, "\"answers\":[");
    first = true;
    for (const AnswerRow& answer : ANSWERS) {
        element_begin(line, first);
        json_string(line, answer.words);
    }
    line_add(line, "],\"stepAnswers\":[");
    first = true;
    for (int kind = 0; kind < PAGE_STEP_KINDS; ++kind) {
        element_begin(line, first);
        line_number(line, WALK_CODE[line_of(kind)].answer);
    }
    line_add(line, "],");
    line_out(line);
    out_text("\"code\":[\n");
    first = true;
    for (const CodeRow& row : WALK_CODE) {
        element_begin(line, first);
        json_string(line, row.text);
        line_out(line);
    }
    out_text("],\n");
    line_add(line, "\"stepLines\":[");
    first = true;
    for (int kind = 0; kind < PAGE_STEP_KINDS; ++kind) {
        element_begin(line, first);
        line_number(line, line_of(kind));
    }
    line_add(line, "],\"endLine\":");
    line_number(line, line_of(WALK_END));
    line_add(line, ",");
    line_out(line);
}

void items_out(const PageLog& growth)
{
    OutLine line = {{}, 0};
    out_text("\"items\":[");
    bool first = true;
    for (std::size_t i = 0; i < growth.count; ++i) {
        const PageItem& item = growth.items[i];
        element_begin(line, first);
        line_add(line, "[");
        line_number(line, item.kind);
        line_add(line, ",");
        if (item.kind == PAGE_PLACED || item.kind == PAGE_REPEAT) {
            line_number(line, item.value);
        } else {
            // On its own in the list of numbers; quoted in the step's words,
            // as its message quotes it, where the quotes tell its bytes back.
            TextShown shown;
            json_string(line, item_text(item, SHOWN_PLAIN, shown));
            line_add(line, ",");
            json_string(line, item_text(item, SHOWN_QUOTED, shown));
        }
        line_add(line, "]");
        element_out(line);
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
        out_text("\"nodes\":[");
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
        element_out(line);
    }
};

// Each step of the walk: how it is told, its kind and the form of the
// trace's words for it (see STEPS_TOLD), and the node it concerns (the
// parent looked at for a look), whose values fill the words in. A step down
// to the right, or a print on the climb, is told apart by whether the walk
// has just looked.
//
// A step that takes a node past the stack, or takes one back, goes on with
// how the walk keeps that part of the path then, read off the walk itself.
// It holds two places of its own, the deepest node and that node's parent;
// past the first node, each step down lends a link of the tree: the link of
// the old deepest to the new one holds the old deepest's parent instead. So
// a step past the stack with node v ends [..., p, h]: the walk holds v and
// its parent p, and p's link to v holds h, the node above p; the first has
// no h, as that link is the tree's own. A step back with v ends [..., p, h]
// as well: p, v's parent, is the deepest now and h its parent, which p's
// link to v held until this step gave it back. The last step back ends
// with neither: nothing is past the stack.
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
        const std::size_t told = told_of(kind, words);
        assert(told < std::size(STEPS_TOLD));
        element_begin(line, first);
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
        element_out(line);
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
            step_out(STEP_KEEP_IN_LINK, words, node, {spill.parent});
    }
    void popped(const Node* node, bool from_tree, const WalkPath& path)
    {
        const WordsForm words = form_popped(node, from_tree);
        const PathSpill& spill = path.spill;
        if (!from_tree || spill.count == 0) {
            step_out(from_tree ? STEP_TAKE_FROM_LINK : STEP_POP, words, node);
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
    // What the last step leads to: the walk's end, and what it printed.
    words.used = 0;
    line_add(words, "the path is empty: the walk is done, and has printed ");
    line_number(words, static_cast<std::int64_t>(measure.nodes));
    line_add(words, measure.nodes == 1 ? " value" : " values");
    line_add(line, ",\"done\":");
    json_string(line, std::string_view(words.text, words.used));
    line_add(line, ",");
    line_out(line);
    kinds_out();
    items_out(growth);
    PageNodes nodes;
    picture_walk(stack, root, nodes);
    PageSteps steps;
    picture_walk(stack, root, steps);
    out_text("}");
    out_text(PAGE_AFTER_DATA);
    return true;
}
