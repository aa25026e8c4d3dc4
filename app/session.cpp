#include "session.h"

#include <optional>

#include "build_tree.h"
#include "console_out.h"
#include "dialogue.h"
#include "node.h"
#include "options.h"
#include "walk_tree.h"

void session_run(PathStack& stack)
{
    // Any first number is the root, 0 included.
    std::optional<std::int32_t> first = ask_number(PROMPT_FIRST);
    Node* root = first ? node_new(*first, SIDE_ROOT) : nullptr;
    if (root) {
        build_tree(root);
        // The line of values starts with the first, not with its blank.
        if (run_options.quiet)
            out_drop_next_byte();
        walk_tree(stack.slots, root, stack.top);
    }
    if (!run_options.quiet)
        out_text(TEXT_CLOSING);
    else if (root)
        out_text(TEXT_QUIET_CLOSING);
    out_flush();
}
