#include "session.h"

#include <optional>

#include "build_tree.h"
#include "console_out.h"
#include "dialogue.h"
#include "node.h"
#include "options.h"
#include "tree_dot.h"
#include "tree_draw.h"
#include "walk_trace.h"
#include "walk_tree.h"

void session_run(PathStack& stack)
{
    // Any first number is the root, 0 included.
    std::optional<std::int32_t> first = ask_number(PROMPT_FIRST);
    Node* root = first ? node_new(*first, SIDE_ROOT) : nullptr;
    if (root)
        build_tree(root);
    if (root && run_options.dot) {
        tree_dot(stack.slots, root, stack.top);
    } else if (root) {
        if (run_options.trace) {
            // On a line of its own, after the last prompt.
            dialogue_say("\n");
            walk_trace(stack.slots, root, stack.top);
        }
        // The line of values starts with the first, not with its blank.
        if (run_options.quiet)
            out_drop_next_byte();
        walk_tree(stack.slots, root, stack.top);
        if (run_options.quiet || run_options.draw)
            out_text(TEXT_VALUES_END);
        if (run_options.draw)
            tree_draw(stack.slots, root, stack.top, run_options.width);
    }
    if (!run_options.quiet)
        out_text(TEXT_CLOSING);
    out_flush();
}
