#include "console_out.h"

#include <string>

#include "console_fixture.h"

namespace {

struct ValueRow {
    std::int32_t value;
    const char* text;
};

class ConsoleOutTest : public ConsoleTest { };

TEST_F(ConsoleOutTest, ValuesAreABlankThenDecimalDigits)
{
    const ValueRow rows[] = {
        {-2147483647 - 1, " -2147483648"},
        {-2147483647, " -2147483647"},
        {-10, " -10"},
        {-1, " -1"},
        {0, " 0"},
        {9, " 9"},
        {10, " 10"},
        {2147483647, " 2147483647"},
    };
    for (const ValueRow& row : rows) {
        clear_output();
        out_value(row.value);
        EXPECT_EQ(output(), row.text) << row.value;
    }
}

// Texts longer than the buffer, after a few bytes buffered or none, come
// out whole and in order, and leave the console as it was (a copy into the
// buffer past its end wrote over the input's state).
TEST_F(ConsoleOutTest, TextsLongerThanTheBufferComeOutWhole)
{
    for (std::size_t size : {OUT_BUFFER_SIZE, OUT_BUFFER_SIZE + 1, 3 * OUT_BUFFER_SIZE + 17}) {
        for (const char* before : {"", "5 "}) {
            clear_output();
            const int in_error = console_in.error;
            std::string text(size, 'x');
            text.back() = 'y';
            out_text(before);
            out_text(text);
            out_text(" 7");
            out_flush();
            EXPECT_EQ(output(), before + text + " 7") << size;
            EXPECT_EQ(console_in.error, in_error) << size;
            EXPECT_EQ(console_out.error, 0) << size;
        }
    }
}

}  // namespace
