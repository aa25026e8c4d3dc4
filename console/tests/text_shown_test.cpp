/*
 * Checks what text_shown makes of bytes from outside, in two ways. The first test walks the table
 * from rows(), whose expected texts are mostly built by same, escaped and utf8, and compares both
 * forms of each row. The second runs over short texts with no expected text at hand: code_points
 * decodes what was shown, moves_or_turns looks for controls in it, and read_back undoes the
 * escapes. These helpers spell out the UTF-8 rules again here, so that a mistake in the program's
 * own decoder is not repeated in its check.
 */
#include "text_shown.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct ShownRow {
    const char* name;
    std::string bytes;
    // Whether more bytes followed than the row holds. A character left unfinished at the end is
    // then dropped, so "a" and the byte c3 show as "a..."; with nothing after it the same byte is
    // escaped, as "a\xc3".
    bool went_on;
    std::string plain;   // as shown on its own
    std::string quoted;  // as shown between quotes
};

std::string shown(const std::string& bytes, bool went_on, ShownForm form)
{
    TextShown text;
    // Copied into a string, so the result does not depend on text, which ends with this call.
    return std::string(text_shown(bytes, went_on, form, text));
}

// "\xHH" for each byte of bytes.
std::string escaped(const std::string& bytes)
{
    std::string out;
    // Read as unsigned, so that byte 0xff prints as ff; a negative char would widen to ffffffff.
    // The array holds the four characters of one escape and the closing zero.
    for (unsigned char c : bytes) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        out += hex;
    }
    return out;
}

// code point as UTF-8.
std::string utf8(std::uint32_t code)
{
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        // For example U+202E: its top 4 bits give e2, the middle 6 give 80 and the low 6 give ae.
        // Surrogates are not refused, so the caller must not pass any.
        out += static_cast<char>(0xe0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3f));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
    return out;
}

// A row for bytes shown the same way on their own and between quotes, as
// text, cut there when cut.
ShownRow same(const char* name, const std::string& bytes, bool went_on, const std::string& text,
    bool cut = false)
{
    // The mark stands outside the closing quote, so it cannot be taken for three dots in the text
    // itself: a cut "a" is 'a'... when quoted.
    const std::string mark = went_on || cut ? "..." : "";
    return {name, bytes, went_on, text + mark, "'" + text + "'" + mark};
}

std::vector<ShownRow> rows()
{
    // The most bytes shown is 200, counted without the quotes and the mark. An escape takes 4 and
    // is never split: after 196 letters it ends at 200 and stays, after 197 it would reach 201 and
    // is left out. A 3-byte control needs 12, so after 190 letters all of it goes.
    const std::string x200(200, 'x');
    std::vector<ShownRow> rows = {
        same("empty", "", false, ""),
        same("ASCII", "12x", false, "12x"),
        same("blank and tilde, the ends of printable ASCII", " ~", false, " ~"),
        same("a 2-byte character", "caf\xc3\xa9", false, "caf\xc3\xa9"),
        same("a 3-byte character", "\xe2\x82\xac", false, "\xe2\x82\xac"),
        same("a 4-byte character", "\xf0\x9f\x8c\xb3", false, "\xf0\x9f\x8c\xb3"),
        same("the last code point", "\xf4\x8f\xbf\xbf", false, "\xf4\x8f\xbf\xbf"),
        same("no-break space, past the C1 controls", "\xc2\xa0", false, "\xc2\xa0"),
        same("U+D7FF, before the surrogates", "\xed\x9f\xbf", false, "\xed\x9f\xbf"),
        same("a lone continuation byte", "\x80", false, "\\x80"),
        same("continuation bytes after a character",
            "\xc3\xa9\xbf\xbf",
            false,
            "\xc3\xa9\\xbf\\xbf"),
        same("a byte that begins nothing",
            "a\xff"
            "b",
            false,
            "a\\xffb"),
        same("an overlong slash, 2 bytes", "\xc0\xaf", false, "\\xc0\\xaf"),
        same("an overlong slash, 3 bytes", "\xe0\x80\xaf", false, "\\xe0\\x80\\xaf"),
        same("an overlong slash, 4 bytes", "\xf0\x80\x80\xaf", false, "\\xf0\\x80\\x80\\xaf"),
        same("the highest overlong 2-byte form", "\xc1\xbf", false, "\\xc1\\xbf"),
        same("a high surrogate", "\xed\xa0\x80", false, "\\xed\\xa0\\x80"),
        same("a low surrogate", "\xed\xbf\xbf", false, "\\xed\\xbf\\xbf"),
        same("a surrogate pair, each half encoded",
            "\xed\xa0\xbd\xed\xb8\x80",
            false,
            "\\xed\\xa0\\xbd\\xed\\xb8\\x80"),
        same("past U+10FFFF", "\xf4\x90\x80\x80", false, "\\xf4\\x90\\x80\\x80"),
        same("a 2-byte character cut short, at the end", "a\xc3", false, "a\\xc3"),
        same(
            "a 4-byte character cut short, at the end", "a\xf0\x9f\x8c", false, "a\\xf0\\x9f\\x8c"),
        same("a character cut short before another",
            "\xe2\x82"
            "a",
            false,
            "\\xe2\\x82"
            "a"),
        same("went on, after a whole character", "a\xc3\xa9", true, "a\xc3\xa9"),
        same("went on, in a 2-byte character", "a\xc3", true, "a"),
        same("went on, in a 3-byte character", "a\xe2\x82", true, "a"),
        same("went on, after a 4-byte character's first byte", "a\xf0", true, "a"),
        same("went on, in a 4-byte character", "a\xf0\x9f\x8c", true, "a"),
        // What could never become a character is shown, as anywhere else.
        same("went on, after a surrogate's beginning", "a\xed\xa0", true, "a\\xed\\xa0"),
        same("went on, after a byte that begins nothing", "a\xff", true, "a\\xff"),
        same("went on, after an overlong beginning", "a\xe0\x80", true, "a\\xe0\\x80"),
        same("went on, after a lone continuation byte", "a\x80", true, "a\\x80"),
        same("went on, a control cut short", "a\xe2\x80", true, "a"),
        {"the quote", "it's", false, "it's", "'it\\x27s'"},
        {"the backslash", "a\\x41", false, "a\\x41", "'a\\x5cx41'"},
        {"the double quote stands", "\"", false, "\"", "'\"'"},
        // A name far longer than a line holds.
        same("cut at the most bytes shown", x200 + "y", false, x200, true),
        same("the most bytes shown, not cut", x200, false, x200),
        same("cut before a character past the most",
            std::string(199, 'x') + "\xc3\xa9",
            false,
            std::string(199, 'x'),
            true),
        same("cut before an escape past the most",
            std::string(197, 'x') + "\x01",
            false,
            std::string(197, 'x'),
            true),
        same("an escape up to the most",
            std::string(196, 'x') + "\x01",
            false,
            std::string(196, 'x') + "\\x01"),
        same("cut before a control's escapes past the most",
            std::string(190, 'x') + "\xe2\x80\xae",
            false,
            std::string(190, 'x'),
            true),
        same("cut at the most, and went on", x200 + "y", true, x200, true),
    };
    // The strings are built with a length of 1, so that the zero byte is a text of one byte and
    // not an empty one.
    for (int c = 0; c < 0x20; ++c)
        rows.push_back(same("a C0 control",
            std::string(1, static_cast<char>(c)),
            false,
            escaped(std::string(1, static_cast<char>(c)))));
    rows.push_back(same("DEL", "\x7f", false, "\\x7f"));
    // U+0080 to U+009F take two bytes, c2 and then 80 to 9f, and both are escaped: U+0085 shows as
    // "\xc2\x85".
    for (std::uint32_t code = 0x80; code < 0xa0; ++code)
        rows.push_back(same("a C1 control", utf8(code), false, escaped(utf8(code))));
    // The letters on either side show that just the control's three bytes are escaped: U+202E
    // between them gives "a\xe2\x80\xaeb".
    for (std::uint32_t code :
        {0x202a, 0x202b, 0x202c, 0x202d, 0x202e, 0x2066, 0x2067, 0x2068, 0x2069}) {
        rows.push_back(same("a bidirectional control",
            "a" + utf8(code) + "b",
            false,
            "a" + escaped(utf8(code)) + "b"));
    }
    // Their neighbours are shown: a line separator, a narrow no-break space,
    // an invisible plus, a deprecated shaping control.
    for (std::uint32_t code : {0x2029, 0x202f, 0x2065, 0x206a})
        rows.push_back(
            same("a neighbour of the bidirectional controls", utf8(code), false, utf8(code)));
    return rows;
}

TEST(TextShown, ShowsEachCharacterByTheOneRule)
{
    // EXPECT and not ASSERT, so one failing row does not hide the others; the message gives its
    // bytes escaped, since they may hold controls.
    for (const ShownRow& row : rows()) {
        EXPECT_EQ(shown(row.bytes, row.went_on, SHOWN_PLAIN), row.plain)
            << row.name << ": " << escaped(row.bytes);
        EXPECT_EQ(shown(row.bytes, row.went_on, SHOWN_QUOTED), row.quoted)
            << row.name << ": " << escaped(row.bytes);
    }
}

// The code points that text may hold as shown, read from its bytes by a
// decoder of its own: every character whole and in its shortest form, and
// none that moves a terminal or turns text around. Empty when the text is
// not UTF-8.
std::vector<std::uint32_t> code_points(const std::string& text)
{
    std::vector<std::uint32_t> codes;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = text[i];
        // The leading bits give the length: 110 begins 2 bytes, 1110 begins 3 and 11110 begins 4.
        // A continuation byte, which starts with 10, gets 0. Bytes f5 to f7 pass here as 4, and
        // the check against 0x10ffff below refuses them.
        const int length = c < 0x80 ? 1
            : (c >> 5) == 6         ? 2
            : (c >> 4) == 14        ? 3
            : (c >> 3) == 30        ? 4
                                    : 0;
        // Must come before the loop that reads the following bytes, which would otherwise run past
        // the end of a character cut short.
        if (length == 0 || i + length > text.size())
            return {};
        // The mask drops the length bits of the first byte: 0x1f for 2 bytes, 0x0f for 3, 0x07 for
        // 4.
        std::uint32_t code = length == 1 ? c : c & (0x7f >> length);
        for (int k = 1; k < length; ++k) {
            if ((text[i + k] & 0xc0) != 0x80)
                return {};
            code = code << 6 | (text[i + k] & 0x3f);
        }
        // The smallest code point that needs each length, indexed by length, which is at least 1
        // here. The bytes c0 af decode to 0x2f, below the 0x80 that 2 bytes must reach, so that
        // overlong form is refused.
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || (code >= 0xd800 && code < 0xe000) || code > 0x10ffff)
            return {};
        codes.push_back(code);
        i += length;
    }
    return codes;
}

bool moves_or_turns(std::uint32_t code)
{
    // The C0 controls, then DEL with the C1 controls, then the two ranges of bidirectional
    // controls, the same ones the table expects to be escaped.
    return code < 0x20 || (code >= 0x7f && code < 0xa0) || (code >= 0x202a && code <= 0x202e)
        || (code >= 0x2066 && code <= 0x2069);
}

// text as shown between quotes, read back: each \xHH its byte.
std::string read_back(const std::string& text)
{
    std::string bytes;
    // Starts after the opening quote and stops before the closing one, so the text must be quoted
    // and carry no "..." mark.
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        // Between quotes a backslash of the text is itself shown as \x5c, so each backslash found
        // begins an escape. The two digits after "\x" are read, and i moves by 3 here and 1 in the
        // loop, past all four characters.
        if (text[i] == '\\')
            bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16)), i += 3;
        else
            bytes += text[i];
    }
    return bytes;
}

// Every text of one and two bytes, and of three that begin as the
// bidirectional controls do: what is shown is UTF-8 that can move no
// terminal, and between quotes it tells the bytes back exactly.
TEST(TextShown, AnyBytesShowAsSafeTextThatTellsThemBack)
{
    // 256 texts of one byte and 65536 each of two and three, 131328 in all. Even with each byte
    // escaped, three take 12 characters, far from the cut at 200, so no text loses its end.
    std::vector<std::string> texts;
    for (int a = 0; a < 256; ++a) {
        texts.push_back(std::string(1, static_cast<char>(a)));
        for (int b = 0; b < 256; ++b) {
            texts.push_back({static_cast<char>(a), static_cast<char>(b)});
            texts.push_back({'\xe2', static_cast<char>(a), static_cast<char>(b)});
        }
    }
    for (const std::string& text : texts) {
        for (ShownForm form : {SHOWN_PLAIN, SHOWN_QUOTED}) {
            const std::string out = shown(text, false, form);
            const std::vector<std::uint32_t> codes = code_points(out);
            // code_points returns nothing for bytes that are not UTF-8, and the loop below would
            // then pass without looking at anything. Output that is not empty must therefore give
            // at least one code point.
            ASSERT_EQ(codes.size() > 0, !out.empty()) << escaped(text) << " as " << escaped(out);
            for (std::uint32_t code : codes)
                ASSERT_FALSE(moves_or_turns(code)) << escaped(text) << " as " << escaped(out);
        }
        // Just the quoted form can be read back: on its own, a backslash stands as it is, so the
        // four characters \x41 in a text look the same as an escaped byte.
        ASSERT_EQ(read_back(shown(text, false, SHOWN_QUOTED)), text) << escaped(text);
    }
}

}  // namespace
