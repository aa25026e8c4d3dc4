#include "walk_trace.h"

#include <algorithm>
#include <string_view>

#include "out_line.h"
#include "trace_words.h"
#include "tree_measure.h"

namespace {

// The least widths of the column of step numbers and of the column of what
// the walk did, and the heading over them and the path.
constexpr std::size_t TRACE_STEP_WIDTH = 4;
constexpr std::size_t TRACE_WHAT_WIDTH = 30;
constexpr std::string_view TRACE_STEP_HEADING = "step";
constexpr std::string_view TRACE_WHAT_HEADING = "what the walk did";
constexpr std::string_view TRACE_PATH_HEADING = "path, bottom to top";

// The columns of a trace over one tree, so that every line of it has the
// path start at the same column.
struct TraceColumns {
    std::size_t step;  // the step numbers, right-aligned
    std::size_t what;  // what the walk did, and at least a blank after it
};

// The columns for the tree measured, walked over a stack of slots entries:
// wide enough for the longest words the trace can print for its values, and
// its count of steps.
TraceColumns trace_columns(const TreeMeasure& measure, std::int32_t slots)
{
    const std::size_t longest
        = words_widest(measure.widest, measure.height > static_cast<std::uint64_t>(slots));
    const auto steps = static_cast<std::size_t>(decimal_width(measure_walk_steps(measure)));
    return {std::max(TRACE_STEP_WIDTH, steps), std::max(TRACE_WHAT_WIDTH, longest + 1)};
}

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
// last few and the depth. first_past is the first node past the stack, when
// the path goes past it.
void add_path(OutLine& line, const WalkPath& path, const Node* first_past)
{
    const std::size_t depth = path_depth(path);
    constexpr std::size_t SHOWN = TRACE_PATH_SHOWN;
    constexpr std::size_t EACH_END = SHOWN / 2 - 1;
    // The first entries of a path deeper than SHOWN are read off the stack,
    // which holds at least the root, and the one after it past the stack
    // when the stack has but one slot: once the path is that deep, the
    // stack is full.
    static_assert(EACH_END == 2 && EACH_END < SHOWN);
    const std::size_t from_end = depth <= SHOWN ? depth : EACH_END;
    const Node* entries[SHOWN];
    path_from_end(path, entries, from_end);
    if (depth > SHOWN) {
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(EACH_END); ++i) {
            line_number(line, (i <= path.top ? path.slots[i] : first_past)->info);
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
        line_add(line, WORDS_DEPTH_OPEN);
        words_depth(line, path);
        line_add(line, WORDS_DEPTH_CLOSE);
    }
}

struct TraceSteps : PrintingVisit {
    TraceColumns columns;
    std::uint64_t step = 0;
    OutLine line = {{}, 0};
    const Node* first_past = nullptr;  // the first node past the stack, while there is one

    // The column what a step did starts at, two blanks after the number.
    std::size_t what_start() const
    {
        return columns.step + 2;
    }
    void before()
    {
        line_pad(line, columns.step - TRACE_STEP_HEADING.size());
        line_add(line, TRACE_STEP_HEADING);
        line_pad(line, what_start());
        line_add(line, TRACE_WHAT_HEADING);
        line_pad(line, what_start() + columns.what);
        line_add(line, TRACE_PATH_HEADING);
        line_out(line);
    }
    void after() { }

    // Starts the line of the next step, its number right-aligned.
    void begin()
    {
        char digits[DECIMAL_MAX];
        const auto size = static_cast<std::size_t>(decimal_put(digits, ++step) - digits);
        line.used = 0;
        line_pad(line, columns.step - size);
        line_add(line, std::string_view(digits, size));
        line_add(line, "  ");
    }
    void end(const WalkPath& path)
    {
        // The path in a column of its own, which the columns keep at least
        // a blank away.
        line_pad(line, what_start() + columns.what);
        add_path(line, path, first_past);
        line_out(line);
    }

    void arrived(const Node* node, Side side, const WalkPath& path)
    {
        begin();
        words_arrived(line, node, side);
        end(path);
    }
    void printed(const Node* node, WalkPrint why, const WalkPath& path)
    {
        begin();
        words_printed(line, node, why);
        end(path);
    }
    void pushed(const Node* node, bool refused, const WalkPath& path)
    {
        if (refused && path.spill.count == 1)
            first_past = node;
        begin();
        words_pushed(line, node, refused);
        end(path);
    }
    void popped(const Node* node, bool from_tree, const WalkPath& path)
    {
        begin();
        words_popped(line, node, from_tree);
        end(path);
    }
    void looked(const Node* parent, const WalkPath& path)
    {
        begin();
        words_looked(line, parent);
        end(path);
    }
};

}  // namespace

bool walk_trace(PathStack& stack, Node* root, const PictureSettings&)
{
    // Lost output is not worth a walk over the tree, nor is an empty tree.
    if (out_failed() || !root)
        return true;
    TraceSteps visit;
    visit.columns = trace_columns(tree_measure(stack, root), stack.size);
    picture_walk(stack, root, visit);
    return true;
}
