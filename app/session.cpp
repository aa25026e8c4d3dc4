#include "session.h"

#include <optional>

#include "build_tree.h"
#include "console_out.h"
#include "dialogue.h"
#include "walk_tree.h"

void session_run(Node*& root, PathStack& stack)
{
    // Any first number is the root, 0 included.
    std::optional<std::int32_t> first = ask_number(PROMPT_FIRST);
    root = first ? node_new(*first, SIDE_ROOT) : nullptr;
    if (root) {
        build_tree(root);
        walk_tree(stack.slots, root, stack.top);
    }
    out_text(TEXT_CLOSING);
    out_flush();
}
