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
static_assert(std::size(WORDS) == WORDS_FORMS, "the words of each form");
static_assert(WORDS_POP_LEFT - WORDS_POP_ROOT == SIDE_LEFT - SIDE_ROOT
        && WORDS_POP_RIGHT - WORDS_POP_ROOT == SIDE_RIGHT - SIDE_ROOT
        && WORDS_TAKE_LEFT - WORDS_TAKE_ROOT == SIDE_LEFT - SIDE_ROOT
        && WORDS_TAKE_RIGHT - WORDS_TAKE_ROOT == SIDE_RIGHT - SIDE_ROOT,
    "the forms of a side in the order of Side");

// Whether every form's words end within its parts.
constexpr bool forms_end()
{
    for (const WordsParts& form : WORDS)
        if (form.parts[WORDS_PARTS_MOST - 1].then != WORDS_END)
            return false;
    return true;
}
static_assert(forms_end(), "each form's words end within its parts");

}  // namespace

const WordsParts& words_parts(WordsForm form)
{
    return WORDS[form];
}

WordsForm form_arrived(Side side)
{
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
    const int side = node->side - SIDE_ROOT;
    return static_cast<WordsForm>((from_tree ? WORDS_TAKE_ROOT : WORDS_POP_ROOT) + side);
}

WordsForm form_looked(const Node* parent)
{
    return parent->right ? WORDS_LOOK_RIGHT : WORDS_LOOK_NONE;
}

void words_told(OutLine& line, WordsForm form, const Node* node)
{
    for (const WordsPart& part : WORDS[form].parts) {
        line_add(line, part.text);
        if (part.then == WORDS_END)
            return;
        line_number(line, part.then == WORDS_NODE ? node->info : node->right->info);
    }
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

void words_links_lent(OutLine& line, std::uint64_t past)
{
    if (past == 1) {
        line_add(line, "no link");
        return;
    }
    line_number(line, static_cast<std::int64_t>(past - 1));
    line_add(line, past == 2 ? " link" : " links");
}

void words_depth(OutLine& line, const WalkPath& path)
{
    line_number(line, static_cast<std::int64_t>(path_depth(path)));
    line_add(line, " deep");
    const std::size_t past = path.spill.count;
    if (past == 0)
        return;
    line_add(line, ": ");
    line_number(line, static_cast<std::int64_t>(past));
    line_add(line, " past the stack, ");
    words_links_lent(line, past);
    line_add(line, " lent, ");
    line_number(line, path.spill.deepest->info);
    line_add(line, "'s parent ");
    line_number(line, path.spill.parent->info);
    line_add(line, " held by the walk");
}

namespace {

// A value that takes width columns, 1 to LABEL_MAX.
std::int32_t value_of_width(int width)
{
    std::int32_t value = 1;
    for (int i = 1; i < width && i < LABEL_MAX - 1; ++i)
        value *= 10;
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
    tell([&](OutLine& line) { words_pushed(line, &child, past_stack); });
    tell([&](OutLine& line) { words_popped(line, &child, past_stack); });
    tell([&](OutLine& line) { words_looked(line, &parent); });
    tell([&](OutLine& line) { words_looked(line, &lone); });
    return widest;
}
