#include "build_tree.h"

#include "console_out.h"
#include "dialogue.h"
#include "memory.h"
#include "tree_index.h"
#include "tree_spot.h"

namespace {

// A descent longer than this hands the finding of spots over to the index,
// for the rest of the run. Random input keeps well under it even in a tree
// of millions; sorted runs cross it soon.
constexpr std::int32_t DESCENT_STEPS_MAX = 128;

// Hangs info in the tree under root, or refuses it as a repeat. Returns false
// once the heap has refused memory, and reading must stop.
bool place(Node*& root, TreeIndex& index, std::int32_t info)
{
    const bool indexed = index_in_use(index);
    TreeSpot spot = indexed ? index_spot(index, info) : tree_spot(root, info);
    if (!spot.link) {
        out_text(MSG_DUPLICATE);
    } else {
        // Made only once it has a place, so a refused repeat costs nothing.
        Node* node = node_new(info, spot.side);
        if (!node)
            return false;  // node_new has said so
        *spot.link = node;
        if (indexed)
            index_add(index, node);
    }
    // The number is in the tree before the index is built, so a heap that
    // cannot hold the index loses nothing that was read.
    if (!indexed && spot.steps > DESCENT_STEPS_MAX)
        index_fill(index, root);
    return !memory_ran_out();
}

}  // namespace

void build_tree(Node* root)
{
    TreeIndex index;
    while (std::optional<std::int32_t> info = ask_number(PROMPT_NEXT)) {
        if (*info == 0 || !place(root, index, *info))
            return;
    }
}
