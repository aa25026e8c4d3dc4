/*
 * Turns a step of the walk, or the depth of its path, into words appended to a line the caller
 * owns. The facts of a step first pick a form, the form indexes a constant table of text parts,
 * and one loop writes those parts, asking a callback for each value between them. Callers that
 * fill in values themselves can take the same table rows by reference, so the wording has one
 * source. Nothing is kept between calls. The widest line is measured by running these same
 * functions on made-up nodes, so a change of wording changes the measure too.
 */
#include "trace_words.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace {

// Each form's words, by form. A node popped or taken back is told with its
// side: the forms of each side follow each other in the order of Side.
constexpr WordsParts WORDS[] = {
    {{{"arrive at ", WORDS_NODE}, {", the root", WORDS_END}}},
    {{{"step down left to ", WORDS_NODE}, {"", WORDS_END}}},
    {{{"step down right to ", WORDS_NODE}, {"", WORDS_END}}},
    {{{"print ", WORDS_NODE}, {", a leaf", WORDS_END}}},
    {{{"print ", WORDS_NODE}, {", climbing", WORDS_END}}},
    {{{"push ", WORDS_NODE}, {"", WORDS_END}}},
    {{{"push ", WORDS_NODE}, {": stack full, into the tree", WORDS_END}}},
    {{{"pop ", WORDS_NODE}, {", side root", WORDS_END}}},
    {{{"pop ", WORDS_NODE}, {", side left", WORDS_END}}},
    {{{"pop ", WORDS_NODE}, {", side right", WORDS_END}}},
    {{{"pop ", WORDS_NODE}, {" from the tree, side root", WORDS_END}}},
    {{{"pop ", WORDS_NODE}, {" from the tree, side left", WORDS_END}}},
    {{{"pop ", WORDS_NODE}, {" from the tree, side right", WORDS_END}}},
    {{{"look at ", WORDS_NODE}, {": right child ", WORDS_RIGHT_CHILD}, {"", WORDS_END}}},
    {{{"look at ", WORDS_NODE}, {": no right child", WORDS_END}}},
};
// Checks the number of rows only. A new form needs its row at the same position as its enumerator,
// since two rows swapped would still compile and tell the wrong words.
static_assert(std::size(WORDS) == WORDS_FORMS, "the words of each form");
// form_popped finds its form by adding a side's offset to the root's form, so the pop and take
// rows must keep the spacing of Side.
static_assert(WORDS_POP_LEFT - WORDS_POP_ROOT == SIDE_LEFT - SIDE_ROOT
        && WORDS_POP_RIGHT - WORDS_POP_ROOT == SIDE_RIGHT - SIDE_ROOT
        && WORDS_TAKE_LEFT - WORDS_TAKE_ROOT == SIDE_LEFT - SIDE_ROOT
        && WORDS_TAKE_RIGHT - WORDS_TAKE_ROOT == SIDE_RIGHT - SIDE_ROOT,
    "the forms of a side in the order of Side");

// The words of a path's depth, by form, and of the links it has lent.
constexpr WordsParts DEPTH[] = {
    {{{"", WORDS_DEPTH}, {" deep", WORDS_END}}},
    {{{"", WORDS_DEPTH},
        {" deep: ", WORDS_PAST},
        {" past the stack, ", WORDS_LINKS},
        {" lent, ", WORDS_DEEPEST},
        {"'s parent ", WORDS_PARENT},
        {" held by the walk", WORDS_END}}},
    {{{"", WORDS_DEPTH}, {" deep: nothing past the stack", WORDS_END}}},
};
static_assert(std::size(DEPTH) == DEPTH_FORMS, "the words of each depth");

constexpr WordsParts LINKS[] = {
    {{{"no link", WORDS_END}}},
    {{{"", WORDS_LENT}, {" link", WORDS_END}}},
    {{{"", WORDS_LENT}, {" links", WORDS_END}}},
};
static_assert(std::size(LINKS) == LINKS_FORMS, "the words of each count of links");

// Whether every form's words end within its parts, and tell only values
// of its own: a step's its node's and right child's, a depth's none of
// those, and the links lent their count alone.
template <std::size_t N>
constexpr bool forms_end(const WordsParts (&forms)[N], WordsValue from, WordsValue to)
{
    for (const WordsParts& form : forms) {
        // Parts a row leaves out are zero-initialised, which makes them empty text with WORDS_END,
        // the first enumerator. A short row therefore passes, and only one that fills all the
        // parts without ending is refused.
        if (form.parts[WORDS_PARTS_MOST - 1].then != WORDS_END)
            return false;
        for (const WordsPart& part : form.parts)
            if (part.then != WORDS_END && (part.then < from || part.then > to))
                return false;
    }
    return true;
}
static_assert(forms_end(WORDS, WORDS_NODE, WORDS_RIGHT_CHILD)
        && forms_end(DEPTH, WORDS_DEPTH, WORDS_PARENT) && forms_end(LINKS, WORDS_LENT, WORDS_LENT),
    "each form's words end within its parts");

// Appends the parts of form, each value after its text by tell(value).
template <typename Tell> void parts_told(OutLine& line, const WordsParts& form, Tell tell)
{
    for (const WordsPart& part : form.parts) {
        // Many a part is a value alone: no call for its empty text.
        if (!part.text.empty())
            line_add(line, part.text);
        // Tested after the text is added, because the closing part may carry words of its own:
        // "print ", the value, then ", a leaf" and the end.
        if (part.then == WORDS_END)
            return;
        tell(part.then);
    }
}

}  // namespace

const WordsParts& words_parts(WordsForm form)
{
    return WORDS[form];
}

WordsForm form_arrived(Side side)
{
    // A side that is neither root nor left is told as right.
    return side == SIDE_ROOT ? WORDS_ARRIVE_ROOT
        : side == SIDE_LEFT  ? WORDS_DOWN_LEFT
                             : WORDS_DOWN_RIGHT;
}

WordsForm form_printed(WalkPrint why)
{
    return why == PRINT_LEAF ? WORDS_PRINT_LEAF : WORDS_PRINT_CLIMB;
}

WordsForm form_pushed(bool refused)
{
    return refused ? WORDS_PUSH_REFUSED : WORDS_PUSH;
}

WordsForm form_popped(const Node* node, bool from_tree)
{
    // The side is read from the node itself, not passed in as for an arrival. A left child taken
    // from the tree has offset 1, giving WORDS_TAKE_ROOT + 1, which is WORDS_TAKE_LEFT.
    const int side = node->side - SIDE_ROOT;
    return static_cast<WordsForm>((from_tree ? WORDS_TAKE_ROOT : WORDS_POP_ROOT) + side);
}

WordsForm form_looked(const Node* parent)
{
    return parent->right ? WORDS_LOOK_RIGHT : WORDS_LOOK_NONE;
}

void words_told(OutLine& line, WordsForm form, const Node* node)
{
    parts_told(line, WORDS[form], [&](WordsValue value) {
        // The table check leaves only two values possible here, so whatever is not the node's own
        // is its right child's. That child is dereferenced unchecked: WORDS_LOOK_RIGHT may be
        // passed only for a node that has one, as form_looked ensures.
        line_number(line, value == WORDS_NODE ? node->info : node->right->info);
    });
}

void words_arrived(OutLine& line, const Node* node, Side side)
{
    words_told(line, form_arrived(side), node);
}

void words_printed(OutLine& line, const Node* node, WalkPrint why)
{
    words_told(line, form_printed(why), node);
}

void words_pushed(OutLine& line, const Node* node, bool refused)
{
    words_told(line, form_pushed(refused), node);
}

void words_popped(OutLine& line, const Node* node, bool from_tree)
{
    words_told(line, form_popped(node, from_tree), node);
}

void words_looked(OutLine& line, const Node* parent)
{
    words_told(line, form_looked(parent), parent);
}

const WordsParts& depth_parts(DepthForm form)
{
    return DEPTH[form];
}

const WordsParts& links_parts(LinksForm form)
{
    return LINKS[form];
}

LinksForm form_links(std::uint64_t lent)
{
    // The first forms equal their counts, so 0 and 1 convert directly, while 5 becomes LINKS_MANY.
    return lent < LINKS_MANY ? static_cast<LinksForm>(lent) : LINKS_MANY;
}

void words_links_lent(OutLine& line, std::uint64_t past)
{
    // The count is unsigned, so past must be at least 1 or this wraps round to a huge number. With
    // past 2, lent is 1 and the words are "1 link"; with past 1 they are "no link" and the
    // callback is not called.
    const std::uint64_t lent = past - 1;
    parts_told(line, LINKS[form_links(lent)], [&](WordsValue) {
        line_number(line, static_cast<std::int64_t>(lent));
    });
}

void words_depth(OutLine& line, const WalkPath& path)
{
    const std::uint64_t past = path.spill.count;
    // With nothing past the stack the chosen form names only the depth, so the spill's deepest and
    // parent pointers are not read.
    parts_told(line, DEPTH[past == 0 ? DEPTH_HELD : DEPTH_PAST], [&](WordsValue value) {
        switch (value) {
        case WORDS_DEPTH:
            line_number(line, static_cast<std::int64_t>(path_depth(path)));
            break;
        case WORDS_PAST:
            line_number(line, static_cast<std::int64_t>(past));
            break;
        case WORDS_LINKS:
            words_links_lent(line, past);
            break;
        case WORDS_LENT:
            line_number(line, static_cast<std::int64_t>(past - 1));
            break;
        case WORDS_DEEPEST:
            line_number(line, path.spill.deepest->info);
            break;
        case WORDS_PARENT:
            line_number(line, path.spill.parent->info);
            break;
        default:  // a step's values, which no depth tells
            break;
        }
    });
}

namespace {

// A value that takes width columns, 1 to LABEL_MAX.
std::int32_t value_of_width(int width)
{
    std::int32_t value = 1;
    // Width 3 multiplies twice and gives 100. The second bound stops the product growing with
    // larger widths, whose result is dropped below anyway.
    for (int i = 1; i < width && i < LABEL_MAX - 1; ++i)
        value *= 10;
    // The lowest value is used for the full width because its minus sign takes a column more than
    // ten digits do.
    return width >= LABEL_MAX ? INT32_MIN : value;
}

}  // namespace

std::size_t words_widest(int value_width, bool past_stack)
{
    const std::int32_t v = value_of_width(value_width);
    // A right child, the longest side to name, of a parent that is a left
    // one, and a lone root.
    Node child = {v, SIDE_RIGHT, nullptr, nullptr};
    Node parent = {v, SIDE_LEFT, nullptr, &child};
    Node lone = {v, SIDE_ROOT, nullptr, nullptr};
    // Which kind is longest depends on the value's width, so each is measured. With past_stack
    // set, a refused push takes 33 columns to the look's 25 at width 1, but 43 to its 44 at width
    // 11.
    std::size_t widest = 0;
    auto tell = [&](auto words) {
        OutLine line = {{}, 0};
        words(line);
        widest = std::max(widest, line.used);
    };
    tell([&](OutLine& line) { words_arrived(line, &lone, SIDE_ROOT); });
    tell([&](OutLine& line) { words_arrived(line, &child, SIDE_RIGHT); });
    tell([&](OutLine& line) { words_printed(line, &child, PRINT_LEAF); });
    tell([&](OutLine& line) { words_printed(line, &child, PRINT_CLIMB); });
    // The flag stands in for refused here and for from_tree in the pop below, choosing the longer
    // wording of each.
    tell([&](OutLine& line) { words_pushed(line, &child, past_stack); });
    tell([&](OutLine& line) { words_popped(line, &child, past_stack); });
    tell([&](OutLine& line) { words_looked(line, &parent); });
    // A missing right child can need the longer words: at width 1 this takes 25 columns against 24
    // for the parent above, while from width 3 on the second value makes the parent's longer.
    tell([&](OutLine& line) { words_looked(line, &lone); });
    return widest;
}
