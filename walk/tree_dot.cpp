#include "tree_dot.h"

#include <string_view>

#include "console_out.h"
#include "out_line.h"
#include "walk_engine.h"

namespace {

constexpr std::string_view DOT_HEAD = "digraph bst {\n"
                                      "    graph [ordering=out];\n"
                                      "    node [shape=circle];\n";
constexpr std::string_view DOT_TAIL = "}\n";

// A node's id: its value, quoted, since a minus sign may start it; a
// placeholder's is its parent's with the side it stands on.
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

// Each node as the walk arrives at it, then its edges, left first: to its
// children, or to the placeholder of a missing one beside a present one.
struct DotNodes : PrintingVisit {
    OutLine line = {{}, 0};

    void edge(const Node* node, const Node* child, std::string_view side)
    {
        if (child) {
            line_add(line, "    ");
            add_id(line, node->info);
            line_add(line, " -> ");
            add_id(line, child->info);
            statement_out(line);
            return;
        }
        line_add(line, "    ");
        add_id(line, node->info, side);
        line_add(line, " [label=\"\", style=invis]");
        statement_out(line);
        line_add(line, "    ");
        add_id(line, node->info);
        line_add(line, " -> ");
        add_id(line, node->info, side);
        line_add(line, " [style=invis]");
        statement_out(line);
    }

    void arrived(const Node* node, std::int32_t, const WalkPath&)
    {
        line_add(line, "    ");
        add_id(line, node->info);
        line_add(line, " [label=\"");
        line_number(line, node->info);
        line_add(line, "\"]");
        statement_out(line);
        if (node->left || node->right) {
            edge(node, node->left, ".left");
            edge(node, node->right, ".right");
        }
    }
};

}  // namespace

void tree_dot(PathSlots& slots, Node* root, std::int32_t& top)
{
    out_text(DOT_HEAD);
    DotNodes visit;
    walk_engine(slots, root, top, visit);
    out_text(DOT_TAIL);
}
