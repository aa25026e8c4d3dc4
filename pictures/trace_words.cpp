#include "trace_words.h"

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
