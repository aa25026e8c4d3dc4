/*
 * Checks the path stack with nodes told apart by address: filling, refusing, popping in reverse
 * and going on after a pop from empty. The fixture's stack starts empty at its full size, and
 * messages are compared with the captured console output.
 */
#include "path_stack.h"

#include "console_fixture.h"

namespace {

class PathStackTest : public ConsoleTest {
protected:
    void fill()
    {
        for (std::int32_t i = 0; i < PATH_STACK_SIZE; ++i)
            push(stack_.slots, &nodes_[i], stack_.top);
    }

    PathStack stack_ = {{}, -1};
    // One node more than there are slots, so that a refused push has an address no slot may hold.
    Node nodes_[PATH_STACK_SIZE + 1] = {};
};

TEST_F(PathStackTest, TakesTwentyAndRefusesTheNextLeavingThemUntouched)
{
    fill();
    EXPECT_EQ(stack_.top, PATH_STACK_SIZE - 1);
    EXPECT_EQ(output(), "");

    push(stack_.slots, &nodes_[PATH_STACK_SIZE], stack_.top);
    EXPECT_EQ(output(), MSG_STACK_FULL);
    EXPECT_EQ(stack_.top, PATH_STACK_SIZE - 1);
    for (std::int32_t i = 0; i < PATH_STACK_SIZE; ++i)
        EXPECT_EQ(stack_.slots[i], &nodes_[i]) << "slot " << i;
}

TEST_F(PathStackTest, GivesEntriesBackInReverseOrder)
{
    fill();
    for (std::int32_t i = PATH_STACK_SIZE - 1; i >= 0; --i) {
        EXPECT_EQ(pop(stack_.slots, stack_.top), &nodes_[i]);
        EXPECT_EQ(stack_.top, i - 1);
    }
    EXPECT_EQ(output(), "");
}

TEST_F(PathStackTest, ASmallerStackTakesItsSizeAndRefusesTheNext)
{
    // The sizes stop one short of the whole array because slots[size] is read below; at
    // PATH_STACK_SIZE that would be past the end.
    for (std::int32_t size : {1, 2, 3, PATH_STACK_SIZE - 1}) {
        SCOPED_TRACE(size);
        clear_output();
        PathStack stack = {{}, -1, size};
        for (std::int32_t i = 0; i < size; ++i)
            push(stack.slots, &nodes_[i], stack.top, stack.size);
        EXPECT_EQ(stack.top, size - 1);
        EXPECT_EQ(output(), "");
        push(stack.slots, &nodes_[size], stack.top, stack.size);
        EXPECT_EQ(output(), MSG_STACK_FULL);
        EXPECT_EQ(stack.top, size - 1);
        // The slots past its size are never written.
        EXPECT_EQ(stack.slots[size], nullptr);
        EXPECT_EQ(pop(stack.slots, stack.top), &nodes_[size - 1]);
    }
}

TEST_F(PathStackTest, PopFromEmptySaysSoAndReturnsNoNode)
{
    EXPECT_EQ(pop(stack_.slots, stack_.top), nullptr);
    EXPECT_EQ(stack_.top, -1);
    EXPECT_EQ(output(), MSG_STACK_EMPTY);

    // The failed pop must leave top at -1, so that this push lands in slots[0].
    push(stack_.slots, &nodes_[0], stack_.top);
    EXPECT_EQ(pop(stack_.slots, stack_.top), &nodes_[0]);
    EXPECT_EQ(stack_.top, -1);
}

}  // namespace
