// What the walk did at a step, in the words the trace and the page tell it.
#pragma once

#include <cstdint>
#include <string_view>

#include "node.h"
#include "out_line.h"
#include "walk_engine.h"

// The forms a step's words take, one for each way the walk tells a step:
// the kind of step, and where it has more than one, what the words name of
// its node (a popped node's side, whether a node looked at has a right
// child). A form is the same words with its node's values left out.
enum WordsForm {
    WORDS_ARRIVE_ROOT,   // "arrive at v, the root"
    WORDS_DOWN_LEFT,     // "step down left to v"
    WORDS_DOWN_RIGHT,    // "step down right to v"
    WORDS_PRINT_LEAF,    // "print v, a leaf"
    WORDS_PRINT_CLIMB,   // "print v, climbing"
    WORDS_PUSH,          // "push v"
    WORDS_PUSH_REFUSED,  // "push v: stack full, into the tree"
    WORDS_POP_ROOT,      // "pop v, side root", and so on for each side
    WORDS_POP_LEFT,
    WORDS_POP_RIGHT,
    WORDS_TAKE_ROOT,  // "pop v from the tree, side root", and so on
    WORDS_TAKE_LEFT,
    WORDS_TAKE_RIGHT,
    WORDS_LOOK_RIGHT,  // "look at v: right child c"
    WORDS_LOOK_NONE,   // "look at v: no right child"
    WORDS_FORMS,
};

// What a form tells after a part of its text: the step's node's value, the
// value of that node's right child, or nothing, the form's text having
// ended; and in the words of a path's depth (see words_depth), how deep it
// is, how many of its nodes are past the stack, the words of the links
// lent (a form of LinksForm), how many links are lent, and the values of
// the deepest node and of its parent.
enum WordsValue {
    WORDS_END,
    WORDS_NODE,
    WORDS_RIGHT_CHILD,
    WORDS_DEPTH,
    WORDS_PAST,
    WORDS_LINKS,
    WORDS_LENT,
    WORDS_DEEPEST,
    WORDS_PARENT,
};

// A part of a form: its text, and the value told after it.
struct WordsPart {
    std::string_view text;
    WordsValue then;
};

// The most parts a form has: five values and the text around them.
inline constexpr int WORDS_PARTS_MOST = 6;

// A form's parts, in order, up to the first that tells WORDS_END (the
// last's then is always WORDS_END).
struct WordsParts {
    WordsPart parts[WORDS_PARTS_MOST];
};

// words_parts(form) returns the parts of form: the one place the words of a
// step are written, which both the trace and the page's data take them
// from.
const WordsParts& words_parts(WordsForm form);

// Each returns the form of the words for one kind of step, as the walk's
// visit is told of it.
WordsForm form_arrived(Side side);
WordsForm form_printed(WalkPrint why);
WordsForm form_pushed(bool refused);
WordsForm form_popped(const Node* node, bool from_tree);
WordsForm form_looked(const Node* parent);

// words_told(line, form, node) appends the words of form for a step at
// node, its values filled in (the right child's, when form tells it, being
// node's right child, which then is not null).
void words_told(OutLine& line, WordsForm form, const Node* node);

// Each appends to line the words for one kind of step, as the walk's visit
// is told of it: "arrive at v, the root", "step down left to v" or "step
// down right to v"; "print v, a leaf" or "print v, climbing"; "push v", or
// "push v: stack full, into the tree"; "pop v, side s" or "pop v from the
// tree, side s"; "look at p: right child c" or "look at p: no right child".
void words_arrived(OutLine& line, const Node* node, Side side);
void words_printed(OutLine& line, const Node* node, WalkPrint why);
void words_pushed(OutLine& line, const Node* node, bool refused);
void words_popped(OutLine& line, const Node* node, bool from_tree);
void words_looked(OutLine& line, const Node* parent);

// The forms of a path's depth: on the stack, "22 deep"; past it, "22 deep:
// 2 past the stack, 1 link lent, 22's parent 21 held by the walk"; and the
// page's for a step that brings the path back onto the stack, "20 deep:
// nothing past the stack", where the trace tells no more than the depth.
enum DepthForm { DEPTH_HELD, DEPTH_PAST, DEPTH_BACK, DEPTH_FORMS };

// The forms of the links lent, by their count: "no link", "1 link", and
// "2 links" for any count from 2 on.
enum LinksForm { LINKS_NONE, LINKS_ONE, LINKS_MANY, LINKS_FORMS };

// What the trace puts around the words of a path's depth, after the path:
// "1 2 ... 21 22 (22 deep: ...)".
inline constexpr std::string_view WORDS_DEPTH_OPEN = " (";
inline constexpr std::string_view WORDS_DEPTH_CLOSE = ")";

// depth_parts(form) and links_parts(form) return the parts of form: the
// one place the words of a depth are written, which the trace, the
// drawing's summary and the page's data take them from.
const WordsParts& depth_parts(DepthForm form);
const WordsParts& links_parts(LinksForm form);

// form_links(lent) returns the form of the words for lent links: the form
// of that number, or LINKS_MANY past the last.
LinksForm form_links(std::uint64_t lent);

// words_links_lent(line, past) appends how many links of the tree a path
// with past nodes past the stack, at least one, has lent, one fewer than
// past (see words_depth): "no link", "1 link", "2 links" and so on.
void words_links_lent(OutLine& line, std::uint64_t past);

// words_depth(line, path) appends how deep path is and, once it goes past
// the stack, how it is kept there: "22 deep: 2 past the stack, 1 link lent,
// 22's parent 21 held by the walk". Of k nodes past the stack, the links of
// the first k - 1 are lent, each holding its owner's parent in place of the
// child below; the deepest's parent is one of the walk's own two places,
// and the link into the first is the tree's own.
void words_depth(OutLine& line, const WalkPath& path);

// words_widest(value_width, past_stack) returns the most columns the words
// of any step take, for values of at most value_width columns, in a tree
// whose path goes past the stack when past_stack is set: worked out by
// telling the longest words of each kind.
std::size_t words_widest(int value_width, bool past_stack);
