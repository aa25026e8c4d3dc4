#include "page_tables.h"

#include <iterator>
#include <string_view>

#include "console_out.h"
#include "out_line.h"
#include "page_json.h"
#include "page_log.h"

namespace {

// The answers the page takes to "What does the walk do next?": what a step
// does, in the walk's own verbs as its code and the trace use them, a
// step down right after a look and one with no left child alike, and the
// three prints alike. In the order the page offers them, each with its name
// in the data, its words on the page and what it means, which the page
// shows before it asks. Past a full stack the first node's way back is the
// walk's own to keep, and each node's after it a lent link: moves of their
// own, so that no answer claims a link the walk does not lend.
enum PageAnswer {
    ANSWER_PUSH,
    ANSWER_KEEP_ITSELF,
    ANSWER_KEEP_IN_LINK,
    ANSWER_DOWN_LEFT,
    ANSWER_DOWN_RIGHT,
    ANSWER_PRINT,
    ANSWER_POP,
    ANSWER_TAKE_KEPT,
    ANSWER_TAKE_FROM_LINK,
    ANSWER_LOOK,
    PAGE_ANSWERS,
};
constexpr int NO_ANSWER = -1;

struct AnswerRow {
    std::string_view name;
    std::string_view words;
    std::string_view meaning;
};

constexpr AnswerRow ANSWERS[] = {
    {"PUSH", "push", "put the node just arrived at on the stack, which has a slot free"},
    {"KEEP_ITSELF",
        "keep the way back itself",
        "the stack is full and nothing is past it yet: the walk keeps the node's parent, the "
        "stack's top, in a "
        "place of its own, and lends no link"},
    {"KEEP_IN_LINK",
        "lend a link",
        "the stack is full and a node is past it already: that node's link to the node just "
        "arrived at holds "
        "the way back up in its place"},
    {"DOWN_LEFT", "step down left", "go to the left child of the node just kept on the path"},
    {"DOWN_RIGHT",
        "step down right",
        "go to a right child: of the node just kept, when it has no left one, or of the top, when "
        "a look "
        "finds one"},
    {"PRINT",
        "print",
        "print a leaf as the walk arrives at it, or a node once both its subtrees are done"},
    {"POP", "pop", "take the top off the stack, to climb from a node that is done"},
    {"TAKE_KEPT",
        "take the kept way back",
        "climb from the one node past the stack: the way back up is the parent the walk kept, the "
        "stack's top"},
    {"TAKE_FROM_LINK",
        "take back the lent link",
        "climb from a node deeper past the stack: its parent's lent link gives the way back up, "
        "and holds "
        "the node again"},
    {"LOOK",
        "look at the top's right child",
        "back from a left child, see whether the top has a right subtree still to walk"},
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
    {STEP_KEEP_ITSELF,
        "KEEP_ITSELF",
        ANSWER_KEEP_ITSELF,
        "    if (stack full, none past) keep the way back itself"},
    {STEP_KEEP_IN_LINK,
        "KEEP_IN_LINK",
        ANSWER_KEEP_IN_LINK,
        "    else if (stack full) lend a link"},
    {STEP_PUSH, "PUSH", ANSWER_PUSH, "    else push(node)"},
    {STEP_DOWN_LEFT, "DOWN_LEFT", ANSWER_DOWN_LEFT, "    if (node.left) node = arrive(node.left)"},
    {STEP_DOWN_RIGHT,
        "DOWN_RIGHT",
        ANSWER_DOWN_RIGHT,
        "    else if (node.right) node = arrive(node.right)"},
    {NO_STEP, {}, NO_ANSWER, "    else node = climb()"},
    {NO_STEP, {}, NO_ANSWER, "}"},
    {NO_STEP, {}, NO_ANSWER, "climb(): while (the path is not empty) {"},
    {STEP_TAKE_KEPT,
        "TAKE_KEPT",
        ANSWER_TAKE_KEPT,
        "    if (one node past the stack) n = take the kept way back"},
    {STEP_TAKE_FROM_LINK,
        "TAKE_FROM_LINK",
        ANSWER_TAKE_FROM_LINK,
        "    else if (more past) n = take back the lent link"},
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
    {STEP_KEEP_ITSELF, WORDS_PUSH_REFUSED},
    {STEP_KEEP_IN_LINK, WORDS_PUSH_REFUSED},
    {STEP_TAKE_KEPT, WORDS_TAKE_LEFT},
    {STEP_TAKE_KEPT, WORDS_TAKE_RIGHT},
    {STEP_TAKE_FROM_LINK, WORDS_TAKE_LEFT},
    {STEP_TAKE_FROM_LINK, WORDS_TAKE_RIGHT},
    // The root is on the stack on every walk, whose stack has a slot or more.
    {STEP_TAKE_KEPT, WORDS_TAKE_ROOT},
    {STEP_TAKE_FROM_LINK, WORDS_TAKE_ROOT},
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

// The parts of form as the elements of an array, each text as a string
// (none for an empty one) and each value to fill in by its number, after
// the element before, when there is one, and before after, when given.
void parts_out(OutLine& line, const WordsParts& form, bool first, std::string_view after = {})
{
    for (const WordsPart& part : form.parts) {
        if (!part.text.empty()) {
            json_element(line, first);
            json_string(line, part.text);
        }
        if (part.then == WORDS_END)
            break;
        json_element(line, first);
        line_number(line, part.then);
    }
    if (!after.empty()) {
        json_element(line, first);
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
        json_element(line, first);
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
        json_element(line, first);
        line_add(line, "[");
        parts_out(line, links_parts(static_cast<LinksForm>(form)), true);
        line_add(line, "]");
    }
    line_add(line, "]},");
    line_out(line);
}

// The names of the kinds of steps, items and sides, of the values a step's
// words and a depth's tell, and of the answers, each with its number.
void names_out()
{
    OutLine line = {{}, 0};
    line_add(line, "\"kinds\":{\"steps\":{");
    bool first = true;
    for (int kind = 0; kind < PAGE_STEP_KINDS; ++kind)
        json_name(line, WALK_CODE[line_of(kind)].name, kind, first);
    line_add(line, "},\"items\":{");
    first = true;
    for (int kind = 0; kind < static_cast<int>(std::size(PAGE_ITEM_NAMES)); ++kind)
        json_name(line, PAGE_ITEM_NAMES[kind], kind, first);
    line_add(line, "},\"sides\":{");
    first = true;
    for (int side = SIDE_ROOT; side <= SIDE_RIGHT; ++side)
        json_name(line, SIDE_NAMES[side - SIDE_ROOT], side, first);
    line_add(line, "},\"values\":{");
    first = true;
    json_name(line, "NODE", WORDS_NODE, first);
    json_name(line, "RIGHT_CHILD", WORDS_RIGHT_CHILD, first);
    json_name(line, "DEPTH", WORDS_DEPTH, first);
    json_name(line, "PAST", WORDS_PAST, first);
    json_name(line, "LINKS", WORDS_LINKS, first);
    json_name(line, "LENT", WORDS_LENT, first);
    json_name(line, "DEEPEST", WORDS_DEEPEST, first);
    json_name(line, "PARENT", WORDS_PARENT, first);
    line_add(line, "},\"answers\":{");
    first = true;
    for (int answer = 0; answer < PAGE_ANSWERS; ++answer)
        json_name(line, ANSWERS[answer].name, answer, first);
    line_add(line, "}},");
    line_out(line);
}

// The answers' words and what each means, and the answer that names each
// kind of step.
void answers_out()
{
    OutLine line = {{}, 0};
    line_add(line, "\"answers\":[");
    bool first = true;
    for (const AnswerRow& answer : ANSWERS) {
        json_element(line, first);
        json_string(line, answer.words);
    }
    line_add(line, "],");
    line_out(line);
    // A meaning a line, as each is longer than a few.
    out_text("\"meanings\":[\n");
    first = true;
    for (const AnswerRow& answer : ANSWERS) {
        json_element(line, first);
        json_string(line, answer.meaning);
        line_out(line);
    }
    out_text("],\n");
    line_add(line, "\"stepAnswers\":[");
    first = true;
    for (int kind = 0; kind < PAGE_STEP_KINDS; ++kind) {
        json_element(line, first);
        line_number(line, WALK_CODE[line_of(kind)].answer);
    }
    line_add(line, "],");
    line_out(line);
}

// The walk's code, a line each, the line that makes each kind of step and
// the line the walk ends at.
void code_out()
{
    OutLine line = {{}, 0};
    out_text("\"code\":[\n");
    bool first = true;
    for (const CodeRow& row : WALK_CODE) {
        json_element(line, first);
        json_string(line, row.text);
        line_out(line);
    }
    out_text("],\n");
    line_add(line, "\"stepLines\":[");
    first = true;
    for (int kind = 0; kind < PAGE_STEP_KINDS; ++kind) {
        json_element(line, first);
        line_number(line, line_of(kind));
    }
    line_add(line, "],\"endLine\":");
    line_number(line, line_of(WALK_END));
    line_add(line, ",");
    line_out(line);
}

}  // namespace

std::size_t page_told(PageStep kind, WordsForm words)
{
    const std::size_t told = told_of(kind, words);
    return told < std::size(STEPS_TOLD) ? told : PAGE_TOLD_NONE;
}

void page_kinds_out()
{
    names_out();
    told_out();
    depth_out();
    answers_out();
    code_out();
}
