#include "node.h"

#include <new>

#include "console_out.h"

namespace {
bool heap_ran_out = false;
}

Node* node_new(std::int32_t info, std::int32_t side)
{
    Node* node = new (std::nothrow) Node{info, side, nullptr, nullptr};
    if (!node) {
        heap_ran_out = true;
        out_text(MSG_OUT_OF_MEMORY);
    }
    return node;
}

bool node_heap_ran_out()
{
    return heap_ran_out;
}
