#include "session.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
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

namespace {

// The width of the picture: as told, or the terminal's when the output is
// one, or DRAW_WIDTH_DEFAULT.
int session_width()
{
    if (run_options.width)
        return run_options.width;
    winsize size;
    if (isatty(console_out.fd) && ioctl(console_out.fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return std::clamp<int>(size.ws_col, DRAW_WIDTH_MIN, DRAW_WIDTH_MAX);
    return DRAW_WIDTH_DEFAULT;
}

}  // namespace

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
            tree_draw(stack.slots, root, stack.top, session_width());
    }
    if (!run_options.quiet)
        out_text(TEXT_CLOSING);
    out_flush();
}
