// Running out of memory.
//
// The heap can refuse the tree's nodes and the index's entries alike. Either
// way the program says so once, stops reading and prints what it has.
#pragma once

#include <string_view>

inline constexpr std::string_view MSG_OUT_OF_MEMORY = "\n out of memory ";

// memory_refused() prints "\n out of memory " and remembers that the heap
// has refused; memory_ran_out() tells from then on that it happened.
void memory_refused();
bool memory_ran_out();
