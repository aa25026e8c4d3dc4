// The last lines of a drawing: what the tree holds and what its walk needs.
#pragma once

#include <cstdint>

#include "out_line.h"
#include "tree_measure.h"

// summary_words(line, measure, slots) appends to line what draw_summary
// prints, on one line.
void summary_words(OutLine& line, const TreeMeasure& measure, std::int32_t slots);

// draw_summary(measure, slots, width) prints the number of nodes, the
// height, the leaves and how much of the walk's path a stack of slots
// entries holds and how much the tree's links, broken at blanks into lines of
// at most width columns.
void draw_summary(const TreeMeasure& measure, std::int32_t slots, int width);
