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

}  // namespace
