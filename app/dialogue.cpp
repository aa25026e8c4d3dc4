/*
 * Asks for a number by printing the prompt and reading an item, over and over until one is not
 * refused.
 */
#include "dialogue.h"

#include "console_out.h"

bool item_refused(const Item& item)
{
    switch (item.kind) {
    case ITEM_NOT_A_NUMBER:
        out_text(MSG_NOT_A_NUMBER);
        return true;
    case ITEM_OUT_OF_RANGE:
        out_text(MSG_OUT_OF_RANGE);
        return true;
    case ITEM_NUMBER:
    case ITEM_END:
        break;
    }
    // The end of the input is not refused either, so the caller must still tell it from a number.
    return false;
}

std::optional<std::int32_t> ask_number(std::string_view prompt)
{
    for (;;) {
        out_text(prompt);
        Item item = read_item();
        if (item_refused(item))
            continue;
        if (item.kind == ITEM_END)
            return std::nullopt;
        // A 0 is returned like any other number; giving it a meaning is left to the caller.
        return item.value;
    }
}
