// The top-down picture, printed from its layout.
#pragma once

#include "draw_layout.h"

// top_down_render(layout) prints the tree laid out in layout, a line of
// values for each level and a line of branches, '/' and '\\', between two:
// each value joined by underscores out to above its children. It uses the
// layout's room for rows of its own.
void top_down_render(TopDown& layout);
