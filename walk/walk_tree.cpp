#include "walk_tree.h"

#include "console_out.h"
#include "options.h"
#include "walk_engine.h"

namespace {

// The plain walk: the values and the stack's messages, as they come.
struct PrintValues : PrintingVisit {
    static constexpr bool STACK_MESSAGES = true;
    void printed(const Node* node, WalkPrint, const WalkPath&)
    {
        out_value(node->info);
    }
};

}  // namespace

void walk_tree(PathSlots& slots, Node* root, std::int32_t& top)
{
    if (!run_options.quiet)
        out_text("\n ");
    PrintValues visit;
    walk_engine(slots, root, top, visit);
}
