#include "tree_dot.h"

#include <string_view>

#include "console_out.h"
#include "out_line.h"

namespace {

constexpr std::string_view DOT_HEAD = "digraph bst {\n"
                                      "    graph [ordering=out];\n"
                                      "    node [shape=circle];\n";
constexpr std::string_view DOT_TAIL = "}\n";

// A placeholder's edge pulls its parent straight above it this much harder
// than a child's edge does.
constexpr std::string_view DOT_MIDDLE_WEIGHT = "100";

// A node's id: its value, quoted, since a minus sign may start it; a
// placeholder's is its parent's with the place it stands in.
void add_id(OutLine& line, std::int32_t value, std::string_view suffix = "")
{
    line_add(line, "\"");
    line_number(line, value);
    line_add(line, suffix);
    line_add(line, "\"");
}

// Ends the statement on the line and prints it.
void statement_out(OutLine& line)
{
    line_add(line, ";");
    line_out(line);
}

// Each node as the walk arrives at it, then, for a parent, its edges in
// order: to its left child, to an invisible placeholder in the middle, and
// to its right child, with an invisible placeholder in place of a missing
// child. dot keeps the order of the edges out of a node, and draws the
// parent over the middle one, so the left child stands left of its parent
// and the right child right of it, a lone child too.
struct DotNodes : PrintingVisit {
    OutLine line = {{}, 0};

    void before()
    {
        out_text(DOT_HEAD);
    }
    void after()
    {
        out_text(DOT_TAIL);
    }

    void placeholder(const Node* node, std::string_view suffix, std::string_view weight)
    {
        line_add(line, "    ");
        add_id(line, node->info, suffix);
        line_add(line, " [label=\"\", style=invis]");
        statement_out(line);
        line_add(line, "    ");
        add_id(line, node->info);
        line_add(line, " -> ");
        add_id(line, node->info, suffix);
        line_add(line, " [style=invis");
        if (!weight.empty()) {
            line_add(line, ", weight=");
            line_add(line, weight);
        }
        line_add(line, "]");
        statement_out(line);
    }
    void child(const Node* node, const Node* child, std::string_view suffix)
    {
        if (!child) {
            placeholder(node, suffix, "");
            return;
        }
        line_add(line, "    ");
        add_id(line, node->info);
        line_add(line, " -> ");
        add_id(line, child->info);
        statement_out(line);
    }

    void arrived(const Node* node, Side, const WalkPath&)
    {
        line_add(line, "    ");
        add_id(line, node->info);
        line_add(line, " [label=\"");
        line_number(line, node->info);
        line_add(line, "\"]");
        statement_out(line);
        if (node->left || node->right) {
            child(node, node->left, ".left");
            placeholder(node, ".middle", DOT_MIDDLE_WEIGHT);
            child(node, node->right, ".right");
        }
    }
};

}  // namespace

bool tree_dot(PathStack& stack, Node* root, const PictureSettings&)
{
    DotNodes visit;
    picture_walk(stack, root, visit);
    return true;
}
