#include "build_tree.h"

#include "console_out.h"
#include "dialogue.h"
#include "tree_spot.h"

void build_tree(Node* root)
{
    while (std::optional<std::int32_t> info = ask_number(PROMPT_NEXT)) {
        if (*info == 0)
            return;
        TreeSpot spot = tree_spot(root, *info);
        if (!spot.link) {
            out_text(MSG_DUPLICATE);
            continue;
        }
        // Made only once it has a place, so a refused repeat costs nothing.
        Node* node = node_new(*info, spot.side);
        if (!node)
            return;  // node_new has said so
        *spot.link = node;
    }
}
