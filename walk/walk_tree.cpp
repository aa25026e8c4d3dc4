#include "walk_tree.h"

#include "console_out.h"
#include "walk_engine.h"

namespace {

inline constexpr std::string_view VALUES_OPENING = "\n ";
inline constexpr std::string_view VALUES_END = "\n";

// The values as they come, and the stack's messages amid them unless quiet.
struct PrintValues : PrintingVisit {
    bool quiet;
    bool first = true;  // no value printed yet
    explicit PrintValues(bool quiet_line)
        : quiet(quiet_line)
    {
    }
    bool stack_messages() const
    {
        return !quiet;
    }
    void printed(const Node* node, WalkPrint, const WalkPath&)
    {
        // A quiet line starts with its first value, not with a blank.
        if (quiet && first) {
            first = false;
            out_number(node->info);
            return;
        }
        out_value(node->info);
    }
};

}  // namespace

void walk_values(PathStack& stack, Node* root, const ValuesLine& line)
{
    if (!line.quiet)
        out_text(VALUES_OPENING);
    PrintValues visit(line.quiet);
    // The whole stack, as the program has it but for --slots, gets a walk
    // compiled for its size.
    if (stack.size == PATH_STACK_SIZE)
        walk_engine<PATH_STACK_SIZE>(stack, root, visit);
    else
        walk_engine(stack, root, visit);
    if (line.quiet || line.ends_line)
        out_text(VALUES_END);
}
