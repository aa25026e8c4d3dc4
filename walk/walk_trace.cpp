#include "walk_trace.h"

#include <charconv>
#include <string_view>

#include "out_line.h"
#include "walk_engine.h"

namespace {

constexpr std::string_view TRACE_HEADING
    = "step  what the walk did             path, bottom to top\n";

// The width the column of what the walk did is padded to.
constexpr std::size_t TRACE_WHAT_WIDTH = 30;

// Up to count entries from the path's end upwards into entries, deepest
// first; returns how many. The spilled part is read back through the links
// it has borrowed: each spilled node's link towards the child below holds
// its own parent for now.
std::size_t path_from_end(const WalkPath& path, const Node** entries, std::size_t count)
{
    std::size_t taken = 0;
    std::size_t spilled = path.spill.count;
    if (spilled > 0 && taken < count) {
        const Node* child = path.spill.deepest;
        const Node* up = path.spill.parent;
        entries[taken++] = child;
        for (--spilled; spilled > 0 && taken < count; --spilled) {
            entries[taken++] = up;
            const Node* above = node_link(up, child->side);
            child = up;
            up = above;
        }
    }
    for (std::int32_t i = path.top; i >= 0 && taken < count; --i)
        entries[taken++] = path.slots[i];
    return taken;
}

// The path bottom to top: every entry, or for a deep one the first and the
// last few and the depth.
void add_path(OutLine& line, const WalkPath& path)
{
    const std::size_t depth = path_depth(path);
    constexpr std::size_t SHOWN = TRACE_PATH_SHOWN;
    constexpr std::size_t EACH_END = SHOWN / 2 - 1;
    const std::size_t from_end = depth <= SHOWN ? depth : EACH_END;
    const Node* entries[SHOWN];
    path_from_end(path, entries, from_end);
    if (depth > SHOWN) {
        for (std::size_t i = 0; i < EACH_END; ++i) {
            line_number(line, path.slots[i]->info);
            line_add(line, " ");
        }
        line_add(line, "...");
    }
    for (std::size_t i = from_end; i > 0; --i) {
        if (i != from_end || depth > SHOWN)
            line_add(line, " ");
        line_number(line, entries[i - 1]->info);
    }
    if (depth > SHOWN || path.spill.count > 0) {
        line_add(line, " (");
        line_number(line, depth);
        line_add(line, " deep");
        if (path.spill.count > 0) {
            line_add(line, ", ");
            line_number(line, path.spill.count);
            line_add(line, " in the tree's links");
        }
        line_add(line, ")");
    }
}

std::string_view side_name(std::int32_t side)
{
    return side == SIDE_LEFT ? "left" : side == SIDE_RIGHT ? "right" : "root";
}

struct TraceSteps : PrintingVisit {
    std::uint64_t step = 0;
    OutLine line = {{}, 0};
    std::size_t what_start = 0;  // the column what the step did starts at

    // Starts the line of the next step.
    void begin()
    {
        // The number right-aligned in four columns, or as wide as it needs.
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, ++step).ptr;
        const auto size = static_cast<std::size_t>(end - digits);
        line.used = 0;
        line_pad(line, size < 4 ? 4 - size : 0);
        line_add(line, std::string_view(digits, size));
        line_add(line, "  ");
        what_start = line.used;
    }
    void end(const WalkPath& path)
    {
        // The path in a column of its own, at least a blank away.
        if (line.used >= what_start + TRACE_WHAT_WIDTH)
            line_add(line, " ");
        line_pad(line, what_start + TRACE_WHAT_WIDTH);
        add_path(line, path);
        line_out(line);
    }

    void arrived(const Node* node, std::int32_t side, const WalkPath& path)
    {
        begin();
        if (side == SIDE_ROOT) {
            line_add(line, "arrive at ");
            line_number(line, node->info);
            line_add(line, ", the root");
        } else {
            line_add(line, side == SIDE_LEFT ? "step down left to " : "step down right to ");
            line_number(line, node->info);
        }
        end(path);
    }
    void printed(const Node* node, WalkPrint why, const WalkPath& path)
    {
        begin();
        line_add(line, "print ");
        line_number(line, node->info);
        line_add(line, why == PRINT_LEAF ? ", a leaf" : ", climbing");
        end(path);
    }
    void pushed(const Node* node, bool refused, const WalkPath& path)
    {
        begin();
        line_add(line, "push ");
        line_number(line, node->info);
        if (refused)
            line_add(line, ": stack full, into the tree");
        end(path);
    }
    void popped(const Node* node, bool from_tree, const WalkPath& path)
    {
        begin();
        line_add(line, "pop ");
        line_number(line, node->info);
        line_add(line, from_tree ? " from the tree, side " : ", side ");
        line_add(line, side_name(node->side));
        end(path);
    }
    void looked(const Node* parent, const WalkPath& path)
    {
        begin();
        line_add(line, "look at ");
        line_number(line, parent->info);
        if (parent->right) {
            line_add(line, ": right child ");
            line_number(line, parent->right->info);
        } else {
            line_add(line, ": no right child");
        }
        end(path);
    }
};

}  // namespace

void walk_trace(PathSlots& slots, Node* root, std::int32_t& top)
{
    out_text(TRACE_HEADING);
    TraceSteps visit;
    walk_engine(slots, root, top, visit);
}
