// Text from outside as the program shows it: a name from the command line
// in a message, a refused item in quiet mode's message and on the page. One
// rule for all of them, so that the same bytes read the same everywhere and
// none of them can move a terminal or turn the text around.
#pragma once

#include <cstddef>
#include <string_view>

// The most bytes the text itself may take as shown, escapes included: a
// longer one is cut before the character that passes them, so that a line
// keeps room for the words after it. An item of input is cut sooner, where
// its reader stops keeping it.
inline constexpr std::size_t SHOWN_TEXT_MAX = 200;

// The most bytes of an item of input kept to name it by, in quiet mode's
// message and on the page alike: a longer one is cut there, and shown with
// the cut mark.
inline constexpr std::size_t ITEM_TEXT_MAX = 32;

// What follows text that was cut.
inline constexpr std::string_view SHOWN_CUT_MARK = "...";

// How the text stands: on its own, or between single quotes in a message,
// where a quote inside it would end the quotes too soon.
enum ShownForm {
    SHOWN_PLAIN,
    SHOWN_QUOTED,
};

// Room for any text as shown: its quotes, its bytes and the cut mark.
struct TextShown {
    char text[1 + SHOWN_TEXT_MAX + 1 + SHOWN_CUT_MARK.size()];
};

// text_shown(bytes, went_on, form, shown) returns bytes as the program shows
// them, written in shown. Each character of UTF-8 stands as it is but for
// C0 controls, DEL, C1 controls, the bidirectional controls U+202A to
// U+202E and U+2066 to U+2069 and, in SHOWN_QUOTED, the quote and the
// backslash: each byte of those, and each byte that starts no character of
// UTF-8 (not UTF-8, an overlong form, a surrogate), is shown as \xHH. When
// went_on, bytes are the first bytes of a longer text, and a character
// they end in the middle of is left out. The text is cut before the
// character that would take it past SHOWN_TEXT_MAX bytes; a text cut, or
// that went on, is followed by SHOWN_CUT_MARK, after its closing quote in
// SHOWN_QUOTED.
std::string_view text_shown(std::string_view bytes, bool went_on, ShownForm form, TextShown& shown);
