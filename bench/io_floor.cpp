// The I/O floor of the benchmark: the dialogue of bst-postorder with no tree.
//
// It reads the same items with the program's own console code, prints the
// same prompts and refusals, and then the numbers it took, in the order they
// came, so what it costs is what any tree would cost on top of the reading
// and writing. With no tree it knows no repeats: it takes them all.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console_out.h"
#include "dialogue.h"
#include "read_item.h"
#include "session.h"

namespace {

// Takes dialogue steps with prompt, reading the items, until one is a
// number, as the program asks for its first number. Returns it, or nothing
// once the input has ended.
std::optional<std::int32_t> ask_number(Dialogue& dialogue, std::string_view prompt)
{
    for (;;) {
        const Item item = dialogue_ask(dialogue, prompt);
        if (is_refused(item.kind))
            continue;
        if (item.kind == ITEM_END)
            return std::nullopt;
        return item.value;
    }
}

// The next number, as the program asks for it: taken whole from what the
// input holds where it can be, otherwise read with ask_number, which may wait.
std::optional<std::int32_t> next_number(Dialogue& dialogue)
{
    Item item;
    while (read_whole_item(dialogue.reader, item)) {
        if (dialogue_step(dialogue, PROMPT_NEXT, [&] { return item; }).kind == ITEM_NUMBER)
            return item.value;
    }
    return ask_number(dialogue, PROMPT_NEXT);
}

}  // namespace

int main()
{
    std::vector<std::int32_t> numbers;
    Dialogue dialogue = dialogue_make(false);
    if (std::optional<std::int32_t> first = ask_number(dialogue, PROMPT_FIRST)) {
        numbers.push_back(*first);
        for (std::optional<std::int32_t> info; (info = next_number(dialogue)) && *info != 0;)
            numbers.push_back(*info);
        out_text("\n ");
        for (std::int32_t info : numbers)
            out_value(info);
    }
    out_text(TEXT_CLOSING);
    out_flush();
    return out_failed() ? 1 : 0;
}
