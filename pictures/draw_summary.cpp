#include "draw_summary.h"

#include "out_line.h"
#include "trace_words.h"

void summary_words(OutLine& line, const TreeMeasure& measure, std::int32_t slots)
{
    const auto held = static_cast<std::uint64_t>(slots);
    line_number(line, static_cast<std::int64_t>(measure.nodes));
    line_add(line, measure.nodes == 1 ? " node, height " : " nodes, height ");
    line_number(line, static_cast<std::int64_t>(measure.height));
    line_add(line, ", ");
    line_number(line, static_cast<std::int64_t>(measure.leaves));
    line_add(line,
        measure.leaves == 1 ? " leaf; the walk's path needs " : " leaves; the walk's path needs ");
    line_number(line, static_cast<std::int64_t>(measure.height));
    if (measure.height <= held) {
        line_add(line, " of the stack's ");
        line_number(line, slots);
        line_add(line, slots == 1 ? " slot" : " slots");
    } else {
        line_add(line, " entries: ");
        line_number(line, slots);
        // Past the stack the path is kept by link reversal: each node past
        // it but the deepest lends its link to the child below, and the
        // deepest's parent is held by the walk itself.
        const std::uint64_t past = measure.height - held;
        line_add(line, " on the stack, ");
        line_number(line, static_cast<std::int64_t>(past));
        line_add(line, " past it: ");
        words_links_lent(line, past);
        line_add(line, " of the tree lent and the deepest's parent held by the walk");
    }
}

void draw_summary(const TreeMeasure& measure, std::int32_t slots, int width)
{
    OutLine line = {{}, 0};
    summary_words(line, measure, slots);
    line_out_within(line, static_cast<std::size_t>(width));
}
