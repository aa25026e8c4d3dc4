// The console dialogue: prompts, and the messages that refuse an item.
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

// item_refused(item) prints the message that refuses item and returns true
// when it is not a number or out of range; it prints nothing and returns
// false for a number or the end of the input.
bool item_refused(const Item& item);

// ask_number(prompt) prints prompt and reads one item. An item that is not a
// number, or one out of range, is refused with its message and prompt is
// printed again. Returns the number, or nothing once the input has ended.
std::optional<std::int32_t> ask_number(std::string_view prompt);
