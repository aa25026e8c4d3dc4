/*
 * Prints a laid-out tree level by level. A counting sort on depth first groups the node numbers by
 * level; each level then gives a line of labels and, except for the deepest, a line of branches,
 * both built in one OutLine that line_out empties in between. The layout must hold at least one
 * node, with its centres set.
 */
#include "draw_top_down.h"

#include <algorithm>

#include "out_line.h"

void top_down_render(TopDown& t)
{
    // The nodes of each level, left to right, one level after the other.
    int* by_level = t.by_level;
    int* level_start = t.level_start;
    const int levels = 1 + *std::max_element(t.depth, t.depth + t.count);
    std::fill(level_start, level_start + levels + 1, 0);
    for (int i = 0; i < t.count; ++i)
        ++level_start[t.depth[i] + 1];
    // Each count sits one place up, so the running sum turns counts into first places: levels of
    // 1, 2 and 1 nodes give 0, 1, 3, 4, the last being the end.
    for (int level = 0; level < levels; ++level)
        level_start[level + 1] += level_start[level];
    int* filled = t.filled;
    std::copy(level_start, level_start + levels, filled);
    for (int i = 0; i < t.count; ++i)
        by_level[filled[t.depth[i]]++] = i;

    OutLine line = {{}, 0};
    for (int level = 0; level < levels; ++level) {
        // The labels, joined to their children's columns by underscores.
        for (int k = level_start[level]; k < level_start[level + 1]; ++k) {
            const int i = by_level[k];
            OutLine label = {{}, 0};
            line_number(label, t.info[i]);
            const int size = static_cast<int>(label.used);
            const int start = label_start(t.centre[i], size);
            // Underscores start one past the child's centre: a left child centred at 2 under a
            // label starting at 5 gets them at 3 and 4.
            if (t.left[i] >= 0)
                for (int c = t.centre[t.left[i]] + 1; c < start; ++c)
                    line_put(line, c, '_');
            for (int c = 0; c < size; ++c)
                line_put(line, start + c, label.text[c]);
            if (t.right[i] >= 0)
                for (int c = start + size; c < t.centre[t.right[i]]; ++c)
                    line_put(line, c, '_');
        }
        line_out(line);
        if (level + 1 == levels)
            break;
        // The branches down to the next level.
        for (int k = level_start[level]; k < level_start[level + 1]; ++k) {
            const int i = by_level[k];
            if (t.left[i] >= 0)
                line_put(line, t.centre[t.left[i]], '/');
            if (t.right[i] >= 0)
                line_put(line, t.centre[t.right[i]], '\\');
        }
        line_out(line);
    }
}
