// What the page teaches the walk by, in tables of its own: the walk's code
// as the page shows it and the kind of step each of its lines makes, the
// answers the page takes to "What does the walk do next?", and the ways a
// step is told, each with its words once; and what the page's data carries
// of them, so that the page knows them from the program and from nowhere
// else.
#pragma once

#include <cstddef>

#include "trace_words.h"

// The kinds of the walk's steps, as the page's data numbers them: each is
// made by one line of the walk's code the page shows, which names it, in
// one table in page_tables.cpp that the build holds to a line for each.
enum PageStep {
    STEP_ARRIVE_ROOT = 0,   // the walk begins at the root
    STEP_PUSH = 1,          // the node goes on the stack
    STEP_KEEP_IN_LINK = 2,  // the stack is full, a node past it: the way back kept in its link
    STEP_DOWN_LEFT = 3,     // down to the left child
    STEP_DOWN_RIGHT = 4,    // down to the right child of a node with no left one
    STEP_TAKE_FROM_LINK
    = 5,           // off the path, deeper past the stack: the way back taken from the lent link
    STEP_POP = 6,  // off the stack
    STEP_PRINT_AFTER_RIGHT = 7,      // the parent of a right child just done
    STEP_LOOK = 8,                   // at the parent of a left child just done
    STEP_DOWN_RIGHT_AFTER_LOOK = 9,  // down to that parent's right child
    STEP_PRINT_NO_RIGHT = 10,        // that parent, with no right child
    STEP_PRINT_LEAF = 11,            // a leaf, on arriving at it
    STEP_KEEP_ITSELF
    = 12,                 // the stack is full, nothing past it: the walk keeps the way back itself
    STEP_TAKE_KEPT = 13,  // the one node past the stack off the path: the way back the walk kept
    PAGE_STEP_KINDS = 14,
};

// page_told(kind, words) returns the number the data gives the way a step
// of kind is told in the form words: a row of the ways' table, which has a
// row for every kind and form the walk tells a step in (the build holds it
// to that); PAGE_TOLD_NONE for a pair it has no row for.
std::size_t page_told(PageStep kind, WordsForm words);
inline constexpr std::size_t PAGE_TOLD_NONE = static_cast<std::size_t>(-1);

// page_kinds_out() prints the members of the page's data that tell it how
// to read the rest, each followed by a comma: "kinds", the names of the
// kinds of steps, items and sides, of the values a step's words and a
// depth's tell and of the answers; "told", the ways a step is told, each
// its kind and the parts of its words with its values left out; "depth",
// the words of a path's depth past the stack and back; "answers", the
// answers' words, and "stepAnswers", the answer that names each kind of
// step; "code", the lines of the walk's code, "stepLines", the line that
// makes each kind of step, and "endLine", the line the walk ends at.
void page_kinds_out();
