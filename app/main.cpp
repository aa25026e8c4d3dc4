// bst-postorder: reads whole numbers into an unbalanced binary search tree
// and prints them in post-order.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "console_in.h"
#include "console_out.h"
#include "memory.h"
#include "node.h"
#include "path_stack.h"
#include "session.h"

namespace {

constexpr std::string_view PROGRAM_NAME = "bst-postorder";

// Writes "bst-postorder: <what>: <reason>" as one line on standard error,
// without touching the heap, which may be what failed.
void report(std::string_view what, int error)
{
    char line[256];
    std::size_t used = 0;
    auto add = [&](std::string_view text) {
        std::size_t n = std::min(text.size(), sizeof line - 1 - used);
        std::memcpy(line + used, text.data(), n);
        used += n;
    };
    add(PROGRAM_NAME);
    add(": ");
    add(what);
    add(": ");
    add(std::strerror(error));
    line[used++] = '\n';
    // Nobody is left to tell if standard error fails too.
    (void)!write(STDERR_FILENO, line, used);
}

// Tells the failures of the run's edges on standard error; returns the exit
// status: 1 if the input, the output or the heap failed, 0 otherwise.
int finish()
{
    if (console_in.error)
        report("read error", console_in.error);
    if (console_out.error)
        report("write error", console_out.error);
    return console_in.error || console_out.error || memory_ran_out() ? 1 : 0;
}

// The tree is never released: the end of the process reclaims it. Held here,
// it stays reachable for the whole run and past it.
Node* root = nullptr;

}  // namespace

int main()
{
    PathStack stack = {{}, -1};
    session_run(root, stack);
    return finish();
}
