#include "trace_words.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

std::string_view side_name(Side side)
{
    return side == SIDE_LEFT ? "left" : side == SIDE_RIGHT ? "right" : "root";
}

}  // namespace

void words_arrived(OutLine& line, const Node* node, Side side)
{
    if (side == SIDE_ROOT) {
        line_add(line, "arrive at ");
        line_number(line, node->info);
        line_add(line, ", the root");
        return;
    }
    line_add(line, side == SIDE_LEFT ? "step down left to " : "step down right to ");
    line_number(line, node->info);
}

void words_printed(OutLine& line, const Node* node, WalkPrint why)
{
    line_add(line, "print ");
    line_number(line, node->info);
    line_add(line, why == PRINT_LEAF ? ", a leaf" : ", climbing");
}

void words_pushed(OutLine& line, const Node* node, bool refused)
{
    line_add(line, "push ");
    line_number(line, node->info);
    if (refused)
        line_add(line, ": stack full, into the tree");
}

void words_popped(OutLine& line, const Node* node, bool from_tree)
{
    line_add(line, "pop ");
    line_number(line, node->info);
    line_add(line, from_tree ? " from the tree, side " : ", side ");
    line_add(line, side_name(node->side));
}

void words_looked(OutLine& line, const Node* parent)
{
    line_add(line, "look at ");
    line_number(line, parent->info);
    if (parent->right) {
        line_add(line, ": right child ");
        line_number(line, parent->right->info);
    } else {
        line_add(line, ": no right child");
    }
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
