#include "dialogue.h"

#include "console_out.h"
#include "read_item.h"

std::optional<std::int32_t> ask_number(std::string_view prompt)
{
    for (;;) {
        out_text(prompt);
        Item item = read_item();
        switch (item.kind) {
        case ITEM_NUMBER:
            return item.value;
        case ITEM_END:
            return std::nullopt;
        case ITEM_NOT_A_NUMBER:
            out_text(MSG_NOT_A_NUMBER);
            break;
        case ITEM_OUT_OF_RANGE:
            out_text(MSG_OUT_OF_RANGE);
            break;
        }
    }
}
