/*
 * Appends JSON pieces to the caller's line, where the caller's flag first decides each comma,
 * until json_element_out prints and empties it.
 */
#include "page_json.h"

#include "console_out.h"
#include "text_bytes.h"

void json_string(OutLine& line, std::string_view text)
{
    line_add(line, "\"");
    for (char c : text) {
        // Where char is signed, a UTF-8 byte past 0x7f is negative and would pass for a control
        // character.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            const char escaped[] = {'\\', c};
            line_add(line, std::string_view(escaped, 2));
        } else if (byte < ' ' || byte == 0x7f || c == '<' || c == '>' || c == '&') {
            const char escaped[]
                = {'\\', 'u', '0', '0', HEX_DIGITS[byte >> 4], HEX_DIGITS[byte & 15]};
            line_add(line, std::string_view(escaped, sizeof escaped));
        } else {
            line_add(line, std::string_view(&c, 1));
        }
    }
    line_add(line, "\"");
}

void json_element(OutLine& line, bool& first)
{
    if (!first)
        line_add(line, ",");
    first = false;
}

void json_element_out(OutLine& line)
{
    out_text(std::string_view(line.text, line.used));
    // The old bytes stay, to be overwritten by the next element.
    line.used = 0;
}

void json_name(OutLine& line, std::string_view name, int number, bool& first)
{
    json_element(line, first);
    json_string(line, name);
    line_add(line, ":");
    line_number(line, number);
}
