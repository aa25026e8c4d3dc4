#include "read_item.h"

#include <algorithm>
#include <string>

#include "console_fixture.h"

namespace {

struct ItemRow {
    std::string input;
    ItemKind kind;
    std::int32_t value;
};

const ItemRow ITEM_ROWS[] = {
    {"0", ITEM_NUMBER, 0},
    {"42", ITEM_NUMBER, 42},
    {"+5", ITEM_NUMBER, 5},
    {"-5", ITEM_NUMBER, -5},
    {"007", ITEM_NUMBER, 7},
    {"-0", ITEM_NUMBER, 0},
    {"+0", ITEM_NUMBER, 0},
    {"2147483647", ITEM_NUMBER, 2147483647},
    {"2147483648", ITEM_OUT_OF_RANGE, 0},
    {"+2147483648", ITEM_OUT_OF_RANGE, 0},
    {"-2147483648", ITEM_NUMBER, -2147483647 - 1},
    {"-2147483649", ITEM_OUT_OF_RANGE, 0},
    {"4294967296", ITEM_OUT_OF_RANGE, 0},  // wraps to 0 in 32 bits
    {"4294967338", ITEM_OUT_OF_RANGE, 0},  // wraps to 42 in 32 bits
    {"99999999999999999999999", ITEM_OUT_OF_RANGE, 0},
    {"0000000000000000000002147483647", ITEM_NUMBER, 2147483647},
    {"-", ITEM_NOT_A_NUMBER, 0},
    {"+", ITEM_NOT_A_NUMBER, 0},
    {"--5", ITEM_NOT_A_NUMBER, 0},
    {"+-5", ITEM_NOT_A_NUMBER, 0},
    {"5-", ITEM_NOT_A_NUMBER, 0},
    {"12x", ITEM_NOT_A_NUMBER, 0},
    {"x12", ITEM_NOT_A_NUMBER, 0},
    {"3.5", ITEM_NOT_A_NUMBER, 0},
    {"1e3", ITEM_NOT_A_NUMBER, 0},
    {"0x10", ITEM_NOT_A_NUMBER, 0},
    {"99999999999999999999x", ITEM_NOT_A_NUMBER, 0},  // junk outranks size
    {std::string("1\0002", 3), ITEM_NOT_A_NUMBER, 0},
    {"\xc2\xb9", ITEM_NOT_A_NUMBER, 0},  // superscript one
    {"\xd9\xa3", ITEM_NOT_A_NUMBER, 0},  // Arabic-Indic three
    {"", ITEM_END, 0},
    {" \t\n\r\v\f", ITEM_END, 0},
    {" \t\n\r\v\f-17 ", ITEM_NUMBER, -17},
};

std::string shown(const std::string& bytes)
{
    std::string text = "\"";
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7f) {
            text += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            text += hex;
        }
    }
    return text + "\"";
}

// Each input is read from its start, with a reader of its own.
class ReadItemTest : public ConsoleTest {
protected:
    void input(std::string_view bytes)
    {
        ConsoleTest::input(bytes);
        reader_ = item_reader_make();
    }

    ItemReader reader_ = item_reader_make();
};

TEST_F(ReadItemTest, ClassifiesEachItemExactly)
{
    for (const ItemRow& row : ITEM_ROWS) {
        input(row.input);
        Item item = read_item(reader_);
        EXPECT_EQ(item.kind, row.kind) << "input " << shown(row.input);
        if (row.kind == ITEM_NUMBER) {
            EXPECT_EQ(item.value, row.value) << "input " << shown(row.input);
        }
    }
}

// read_whole_item looks only at what a read has brought already, so a first
// item read the usual way brings the row in.
TEST_F(ReadItemTest, TakesAWholeItemAsReadItemWould)
{
    for (const ItemRow& row : ITEM_ROWS) {
        input("1 " + row.input + " ");
        read_item(reader_);
        Item item;
        const bool whole = read_whole_item(reader_, item);
        EXPECT_EQ(whole, row.kind != ITEM_END) << "input " << shown(row.input);
        if (!whole)
            continue;
        EXPECT_EQ(item.kind, row.kind) << "input " << shown(row.input);
        if (row.kind == ITEM_NUMBER) {
            EXPECT_EQ(item.value, row.value) << "input " << shown(row.input);
        }
    }
}

// An item not followed by white space within what has been read may go on
// in what has not: it is left whole to read_item, which waits for the rest.
TEST_F(ReadItemTest, LeavesAnItemThatMayGoOnToReadItem)
{
    struct CutRow {
        const char* name;
        std::string input;
        std::int32_t left;  // what read_item then reads
    };
    const CutRow rows[] = {
        {"at the end of the input", "1 22 333", 333},
        {"at the end of a read", "1" + std::string(IN_BUFFER_SIZE - 4, ' ') + "12345 ", 12345},
    };
    for (const CutRow& row : rows) {
        input(row.input);
        EXPECT_EQ(read_item(reader_).value, 1) << row.name;
        Item item;
        while (read_whole_item(reader_, item))
            EXPECT_EQ(item.value, 22) << row.name;
        EXPECT_FALSE(read_whole_item(reader_, item)) << row.name;
        const Item left = read_item(reader_);
        EXPECT_EQ(left.kind, ITEM_NUMBER) << row.name;
        EXPECT_EQ(left.value, row.left) << row.name;
        EXPECT_EQ(read_item(reader_).kind, ITEM_END) << row.name;
    }
    input("5 ");
    Item item;
    EXPECT_FALSE(read_whole_item(reader_, item)) << "nothing read yet";
}

TEST_F(ReadItemTest, RefusesAWholeItemAndGoesOnWithTheNext)
{
    input("12x 5\t3.5\n-7\r\n");
    struct Expected {
        ItemKind kind;
        std::int32_t value;
    };
    const Expected expected[] = {{ITEM_NOT_A_NUMBER, 0},
        {ITEM_NUMBER, 5},
        {ITEM_NOT_A_NUMBER, 0},
        {ITEM_NUMBER, -7},
        {ITEM_END, 0},
        {ITEM_END, 0}};
    for (const Expected& want : expected) {
        Item got = read_item(reader_);
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_EQ(got.value, want.value);
    }
}

// Each item knows its place, to be named by: its ordinal, its line and its
// first bytes, whether it was taken whole or read the plain way.
TEST_F(ReadItemTest, TellsEachItemsPlaceAndText)
{
    const std::string long_item = "x" + std::string(100, '7');
    const std::string typed = "\n1 2x\n\n\t+3 " + long_item + "\r\n-4\n";
    struct Place {
        std::int64_t ordinal;
        std::int64_t line;
        std::string text;
        std::size_t size;
    };
    const Place places[] = {{1, 2, "1", 1},
        {2, 2, "2x", 2},
        {3, 4, "+3", 2},
        {4, 4, long_item.substr(0, ITEM_TEXT_MAX), long_item.size()},
        {5, 5, "-4", 2}};
    for (bool whole : {false, true}) {
        // The first item brings the rest in, for read_whole_item to take.
        input(typed);
        for (const Place& want : places) {
            Item item = {};
            if (!whole || want.ordinal == 1 || !read_whole_item(reader_, item))
                item = read_item(reader_);
            const std::string where
                = std::string(whole ? "whole" : "plain") + ", item " + std::to_string(want.ordinal);
            EXPECT_EQ(item.ordinal, want.ordinal) << where;
            EXPECT_EQ(item.line, want.line) << where;
            EXPECT_EQ(item.size, want.size) << where;
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(item.text),
                          std::min(item.size, ITEM_TEXT_MAX)),
                want.text)
                << where;
        }
    }
}

TEST_F(ReadItemTest, ReadsItemsLongerThanTheInputBuffer)
{
    // Items of several buffers each, so they cross many refills.
    const std::size_t length = 5 * IN_BUFFER_SIZE + 7;
    std::string zeros(length, '0');
    std::string junk(length, '9');
    junk[length / 2] = 'x';
    input(zeros + "1 " + std::string(length, '9') + " " + junk + " -" + zeros + " 8");

    Item first = read_item(reader_);
    EXPECT_EQ(first.kind, ITEM_NUMBER);
    EXPECT_EQ(first.value, 1);
    EXPECT_EQ(read_item(reader_).kind, ITEM_OUT_OF_RANGE);
    EXPECT_EQ(read_item(reader_).kind, ITEM_NOT_A_NUMBER);
    Item zero = read_item(reader_);
    EXPECT_EQ(zero.kind, ITEM_NUMBER);
    EXPECT_EQ(zero.value, 0);
    Item last = read_item(reader_);
    EXPECT_EQ(last.kind, ITEM_NUMBER);
    EXPECT_EQ(last.value, 8);
    EXPECT_EQ(read_item(reader_).kind, ITEM_END);
}

}  // namespace
