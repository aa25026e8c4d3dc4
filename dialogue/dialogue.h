// The console dialogue: prompts, and the messages that refuse an item.
//
// In quiet mode the dialogue keeps to standard error: no prompt is shown, a
// refused item is told there with its place in the input, and a repeat is
// left out without a word.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "read_item.h"

inline constexpr std::string_view PROMPT_FIRST = "\n enter info ";
inline constexpr std::string_view PROMPT_NEXT = "\n enter info 0 to stop ";
inline constexpr std::string_view MSG_DUPLICATE = "\n duplicate type another no. ";
inline constexpr std::string_view MSG_NOT_A_NUMBER = "\n not a number, type another no. ";
inline constexpr std::string_view MSG_OUT_OF_RANGE = "\n out of range, type another no. ";
inline constexpr std::string_view MSG_OUT_OF_MEMORY = "\n out of memory ";

// What became of an item the dialogue answered.
enum ItemOutcome {
    OUTCOME_PLACED,        // a number, now in the tree
    OUTCOME_REPEAT,        // a number the tree holds already, left out
    OUTCOME_NOT_A_NUMBER,  // refused
    OUTCOME_OUT_OF_RANGE,  // refused
};

// Who is told of each item as the dialogue answers it, in order: told(log,
// outcome, value, shown), with the number for one placed or repeated, and
// the item as the dialogue shows it (item_shown) for one refused. No one
// when told is null.
struct DialogueWatch {
    void (*told)(void* log, ItemOutcome outcome, std::int32_t value, std::string_view shown);
    void* log;
};

// How the dialogue speaks: at the console, or quiet; and who watches it.
struct Dialogue {
    bool quiet;
    DialogueWatch watch;
};

inline constexpr Dialogue DIALOGUE_SPOKEN = {false, {nullptr, nullptr}};
inline constexpr Dialogue DIALOGUE_QUIET = {true, {nullptr, nullptr}};

// dialogue_watched(dialogue, outcome, value) tells the watch of a number the
// dialogue has placed or left out, if anyone watches.
inline void dialogue_watched(const Dialogue& dialogue, ItemOutcome outcome, std::int32_t value)
{
    if (dialogue.watch.told)
        dialogue.watch.told(dialogue.watch.log, outcome, value, {});
}

// Room for an item of ITEM_TEXT_MAX bytes each shown as "\xHH", its
// quotes and the cut mark.
inline constexpr std::size_t ITEM_SHOWN_MAX = ITEM_TEXT_MAX * 4 + 5;

// item_shown(item, shown) returns the item as it is named to the user, in
// shown: its first bytes between single quotes, each byte that is not
// printable ASCII (or is a quote or a backslash) as \xHH, so that no byte
// of the input reaches a terminal as it stands; "..." after the quotes when
// the item is longer.
std::string_view item_shown(const Item& item, char (&shown)[ITEM_SHOWN_MAX]);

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

// is_refused(kind) tells the items that item_refused refuses.
inline bool is_refused(ItemKind kind)
{
    return kind == ITEM_NOT_A_NUMBER || kind == ITEM_OUT_OF_RANGE;
}

// ask_number(dialogue, prompt) takes dialogue steps with prompt, reading the
// items, until one is a number. Returns it, or nothing once the input has
// ended.
std::optional<std::int32_t> ask_number(const Dialogue& dialogue, std::string_view prompt);
