/*
 * A bounded stack whose refused operations print a message and leave top as it was.
 */
#include "path_stack.h"

#include <cassert>

#include "console_out.h"

void push(PathSlots& slots, Node* node, std::int32_t& top, std::int32_t size)
{
    assert(size >= 1 && size <= PATH_STACK_SIZE);
    // With size 1, top 0 is already full.
    if (top >= size - 1) {
        out_text(MSG_STACK_FULL);
        return;
    }
    slots[++top] = node;
}

Node* pop(const PathSlots& slots, std::int32_t& top)
{
    if (top < 0) {
        out_text(MSG_STACK_EMPTY);
        return nullptr;
    }
    return slots[top--];
}
