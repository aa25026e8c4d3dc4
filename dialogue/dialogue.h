// The console dialogue: where the items come from, the prompts, and the
// messages that answer them.
//
// In quiet mode the dialogue keeps to standard error: no prompt is shown, a
// refused item is told there with its place in the input, and a repeat is
// left out without a word.
#pragma once

#include <cstdint>
#include <string_view>

#include "read_item.h"
#include "text_shown.h"

inline constexpr std::string_view PROMPT_FIRST = "\n enter info ";
inline constexpr std::string_view PROMPT_NEXT = "\n enter info 0 to stop ";
inline constexpr std::string_view MSG_DUPLICATE = "\n duplicate type another no. ";
inline constexpr std::string_view MSG_NOT_A_NUMBER = "\n not a number, type another no. ";
inline constexpr std::string_view MSG_OUT_OF_RANGE = "\n out of range, type another no. ";
inline constexpr std::string_view MSG_OUT_OF_MEMORY = "\n out of memory ";

// One dialogue over one input: how it speaks, and how far it has read.
struct Dialogue {
    bool quiet;
    ItemReader reader;
};

// dialogue_make(quiet) returns a dialogue at the start of its input: at the
// console, or quiet.
inline Dialogue dialogue_make(bool quiet)
{
    return {quiet, item_reader_make()};
}

// item_shown(item, shown) returns the item as a message names it, in
// shown: its first bytes, as many as the reader keeps, between quotes as
// text_shown shows text, so that no byte of the input reaches a terminal
// as it stands; the cut mark after the quotes when the item is longer.
std::string_view item_shown(const Item& item, TextShown& shown);

// dialogue_say(dialogue, text) prints a prompt or a message of the dialogue;
// in quiet mode nothing.
void dialogue_say(const Dialogue& dialogue, std::string_view text);

// item_refused(dialogue, item) refuses item with its message and returns
// true when it is not a number or out of range; it prints nothing and
// returns false for a number or the end of the input.
bool item_refused(const Dialogue& dialogue, const Item& item);

// dialogue_out_of_memory(dialogue) tells that memory has run out: with its
// message, or in quiet mode as a line on standard error.
void dialogue_out_of_memory(const Dialogue& dialogue);

// dialogue_step(dialogue, prompt, next) is the dialogue's step for one item:
// prompt, then the item that next() returns, refused if it is not a number.
// Returns the item; the prompt is out before next() may wait for input.
template <typename Next>
Item dialogue_step(const Dialogue& dialogue, std::string_view prompt, Next next)
{
    dialogue_say(dialogue, prompt);
    Item item = next();
    item_refused(dialogue, item);
    return item;
}

// dialogue_ask(dialogue, prompt) is the dialogue's step for the next item
// of the input, read with read_item, which may wait for it.
Item dialogue_ask(Dialogue& dialogue, std::string_view prompt);

// is_refused(kind) tells the items that item_refused refuses.
inline bool is_refused(ItemKind kind)
{
    return kind == ITEM_NOT_A_NUMBER || kind == ITEM_OUT_OF_RANGE;
}
