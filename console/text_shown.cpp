#include "text_shown.h"

#include <cstring>

#include "text_bytes.h"

// An item is shown whole as far as it is kept, every byte of it escaped:
// cut where its reader stops keeping it, never sooner.
static_assert(ITEM_TEXT_MAX * HEX_ESCAPE_SIZE <= SHOWN_TEXT_MAX);

namespace {

// Whether the character of length bytes at text is one that a terminal or
// a page may act on where it should show it: a C0 or C1 control, DEL, or a
// bidirectional embedding, override or isolate (U+202A to U+202E, U+2066
// to U+2069), which turns the text after it around.
bool is_held_back(const unsigned char* text, std::size_t length)
{
    switch (length) {
    case 1:
        return text[0] < 0x20 || text[0] == 0x7f;
    case 2:
        return text[0] == 0xc2 && text[1] < 0xa0;
    case 3:
        return text[0] == 0xe2
            && ((text[1] == 0x80 && text[2] >= 0xaa && text[2] <= 0xae)
                || (text[1] == 0x81 && text[2] >= 0xa6 && text[2] <= 0xa9));
    default:
        return false;
    }
}

}  // namespace

std::string_view text_shown(std::string_view bytes, bool went_on, ShownForm form, TextShown& shown)
{
    const auto* text = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t size = bytes.size();
    // Whether the bytes the text went on with would have finished the
    // character its last bytes begin is not known: none of them is shown.
    if (went_on)
        size -= utf8_begun(text, size);
    const bool quoted = form == SHOWN_QUOTED;
    bool cut = went_on;
    char* at = shown.text;
    if (quoted)
        *at++ = '\'';
    std::size_t used = 0;
    for (std::size_t i = 0; i < size;) {
        const std::size_t length = utf8_length(text + i, size - i);
        const std::size_t taken = length == 0 ? 1 : length;
        const bool escaped = length == 0 || is_held_back(text + i, length)
            || (quoted && (text[i] == '\'' || text[i] == '\\'));
        const std::size_t written = escaped ? HEX_ESCAPE_SIZE * taken : taken;
        if (used + written > SHOWN_TEXT_MAX) {
            cut = true;
            break;
        }
        for (std::size_t k = 0; k < taken; ++k) {
            if (escaped)
                at = hex_escape(at, text[i + k]);
            else
                *at++ = static_cast<char>(text[i + k]);
        }
        used += written;
        i += taken;
    }
    if (quoted)
        *at++ = '\'';
    if (cut) {
        std::memcpy(at, SHOWN_CUT_MARK.data(), SHOWN_CUT_MARK.size());
        at += SHOWN_CUT_MARK.size();
    }
    return {shown.text, static_cast<std::size_t>(at - shown.text)};
}
