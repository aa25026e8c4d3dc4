#include "tree_dot.h"

#include <charconv>
#include <string_view>

#include "console_out.h"
#include "walk_engine.h"

namespace {

constexpr std::string_view DOT_HEAD = "digraph bst {\n"
                                      "    graph [ordering=out];\n"
                                      "    node [shape=circle];\n";
constexpr std::string_view DOT_TAIL = "}\n";

// Room for the longest statement: an edge between two quoted ids of the
// widest values, with a suffix and its attributes.
constexpr std::size_t DOT_LINE_MAX = 96;

struct DotLine {
    char text[DOT_LINE_MAX];
    std::size_t used;
};

void add(DotLine& line, std::string_view text)
{
    for (char c : text) {
        if (line.used < DOT_LINE_MAX)
            line.text[line.used++] = c;
    }
}

// A node's id: its value, quoted, since a minus sign may start it; a
// placeholder's is its parent's with the side it stands on.
void add_id(DotLine& line, std::int32_t value, std::string_view suffix = "")
{
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    add(line, "\"");
    add(line, std::string_view(digits, static_cast<std::size_t>(end - digits)));
    add(line, suffix);
    add(line, "\"");
}

void line_out(DotLine& line)
{
    add(line, ";\n");
    out_text(std::string_view(line.text, line.used));
    line.used = 0;
}

// Each node as the walk arrives at it, then its edges, left first: to its
// children, or to the placeholder of a missing one beside a present one.
struct DotNodes : PrintingVisit {
    DotLine line = {{}, 0};

    void edge(const Node* node, const Node* child, std::string_view side)
    {
        if (child) {
            add(line, "    ");
            add_id(line, node->info);
            add(line, " -> ");
            add_id(line, child->info);
            line_out(line);
            return;
        }
        add(line, "    ");
        add_id(line, node->info, side);
        add(line, " [label=\"\", style=invis]");
        line_out(line);
        add(line, "    ");
        add_id(line, node->info);
        add(line, " -> ");
        add_id(line, node->info, side);
        add(line, " [style=invis]");
        line_out(line);
    }

    void arrived(const Node* node, std::int32_t, const WalkPath&)
    {
        char digits[12];
        const char* end = std::to_chars(digits, digits + sizeof digits, node->info).ptr;
        add(line, "    ");
        add_id(line, node->info);
        add(line, " [label=\"");
        add(line, std::string_view(digits, static_cast<std::size_t>(end - digits)));
        add(line, "\"]");
        line_out(line);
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
