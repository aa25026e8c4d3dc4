/*
 * Chooses where the dialogue's words go: dialogue.quiet sends refusals and the out-of-memory
 * message to standard error and silences whatever goes through dialogue_say. dialogue_ask runs
 * dialogue_step over read_item, and the item read then passes through item_refused, which prints
 * only for the two refused kinds.
 */
#include "dialogue.h"

#include "console_err.h"
#include "console_out.h"

std::string_view item_shown(const Item& item, TextShown& shown)
{
    const std::string_view kept = item_kept(item);
    // An item of 40 bytes keeps 32, so went_on is true and the cut mark follows the closing quote.
    return text_shown(kept, item.size > kept.size(), SHOWN_QUOTED, shown);
}

namespace {

// "bst-postorder: item 3, line 2: not a number: '12x'" on standard error.
void err_item(const Item& item, std::string_view what)
{
    char ordinal[ERR_DECIMAL_MAX];
    char line[ERR_DECIMAL_MAX];
    TextShown shown;
    // The view from item_shown points into shown, so that buffer must outlive this call.
    err_line({"item ",
        err_decimal(item.ordinal, ordinal),
        ", line ",
        err_decimal(item.line, line),
        ": ",
        what,
        ": ",
        item_shown(item, shown)});
}

// Refuses item: with message in the dialogue, or in quiet mode on standard
// error, where what names the fault.
void refuse(
    const Dialogue& dialogue, const Item& item, std::string_view message, std::string_view what)
{
    if (dialogue.quiet)
        err_item(item, what);
    else
        out_text(message);
}

}  // namespace

void dialogue_say(const Dialogue& dialogue, std::string_view text)
{
    if (!dialogue.quiet)
        out_text(text);
}

bool item_refused(const Dialogue& dialogue, const Item& item)
{
    switch (item.kind) {
    case ITEM_NOT_A_NUMBER:
        refuse(dialogue, item, MSG_NOT_A_NUMBER, "not a number");
        return true;
    case ITEM_OUT_OF_RANGE:
        refuse(dialogue, item, MSG_OUT_OF_RANGE, "out of range");
        return true;
    case ITEM_NUMBER:
    case ITEM_END:
        break;
    }
    return false;
}

void dialogue_out_of_memory(const Dialogue& dialogue)
{
    if (dialogue.quiet)
        err_line({"out of memory"});
    else
        out_text(MSG_OUT_OF_MEMORY);
}

Item dialogue_ask(Dialogue& dialogue, std::string_view prompt)
{
    // Wrapping the read in a lambda holds it back until the prompt is out.
    return dialogue_step(dialogue, prompt, [&] { return read_item(dialogue.reader); });
}
