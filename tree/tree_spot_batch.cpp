#include "tree_spot_batch.h"

#include <cstddef>

namespace {

// The descents under way, one per place in the ring, each a column: the
// node it reads at its next step, the value it looks for, the entry of the
// batch it finds the spot of, and the pass it would have taken its first
// step in had it started from the root. Every descent takes one step per pass, so the pass
// tells its steps without counting them.
struct Ring {
    Node* node[SPOT_RING_SIZE];
    std::int32_t info[SPOT_RING_SIZE];
    int entry[SPOT_RING_SIZE];
    std::int32_t first_pass[SPOT_RING_SIZE];
};

// The link right names, chosen by arithmetic rather than a branch: either
// way is as likely as the other, so a branch would be mispredicted half the
// time.
Node** node_link_at(Node* node, bool right)
{
    constexpr std::size_t LEFT = offsetof(Node, left);
    constexpr std::size_t RIGHT = offsetof(Node, right);
    const std::size_t at = LEFT + static_cast<std::size_t>(right) * (RIGHT - LEFT);
    return reinterpret_cast<Node**>(reinterpret_cast<char*>(node) + at);
}

// Asks for both cache lines a node may straddle.
void node_prefetch(const Node* node)
{
    __builtin_prefetch(node);
    __builtin_prefetch(reinterpret_cast<const char*>(node) + sizeof(Node) - 1);
}

// Goes on with the descent for infos[entry] from the node in the link of
// spots[entry] at place k, to take its next step in the given pass.
void ring_begin(Ring& ring, int k, const std::int32_t* infos, const TreeSpot* spots, int entry,
    std::int32_t pass)
{
    const TreeSpot& from = spots[entry];
    ring.node[k] = *from.link;
    ring.info[k] = infos[entry];
    ring.entry[k] = entry;
    ring.first_pass[k] = pass - from.steps;
}

// The descent at place k has met its value, or an empty link, in this pass:
// its spot is found. Kept out of line, so that the step every descent takes
// in every pass stays a few instructions.
[[gnu::noinline]] void ring_finish(Ring& ring, int k, TreeSpot* spots, std::int32_t pass)
{
    Node* node = ring.node[k];
    const std::int32_t info = ring.info[k];
    const std::int32_t steps = pass - ring.first_pass[k] + 1;
    TreeSpot& spot = spots[ring.entry[k]];
    if (info == node->info) {
        spot = {nullptr, node->side, steps};
    } else {
        const bool right = info > node->info;
        spot = {node_link_at(node, right), right ? SIDE_RIGHT : SIDE_LEFT, steps};
    }
}

void ring_move(Ring& ring, int from, int to)
{
    ring.node[to] = ring.node[from];
    ring.info[to] = ring.info[from];
    ring.entry[to] = ring.entry[from];
    ring.first_pass[to] = ring.first_pass[from];
}

}  // namespace

void tree_spot_batch_onward(const std::int32_t* infos, TreeSpot* spots, int count)
{
    Ring ring;
    int under_way = 0;
    int next_entry = 0;
    // The next entry whose descent has further to go, from next_entry on.
    auto next_needed = [&] {
        while (next_entry < count && !spot_goes_on(spots[next_entry]))
            ++next_entry;
        return next_entry < count;
    };
    while (under_way < SPOT_RING_SIZE && next_needed())
        ring_begin(ring, under_way++, infos, spots, next_entry++, 1);
    // One step of each descent in turn. A finished one makes room for the
    // next entry, or gives its place to the last in the ring once every value
    // has started.
    for (std::int32_t pass = 1; under_way > 0; ++pass) {
        for (int k = 0; k < under_way;) {
            Node* node = ring.node[k];
            const std::int32_t info = ring.info[k];
            if (info != node->info) {
                if (Node* next = *node_link_at(node, info > node->info)) {
                    node_prefetch(next);
                    ring.node[k++] = next;
                    continue;
                }
            }
            ring_finish(ring, k, spots, pass);
            if (next_needed())
                ring_begin(ring, k++, infos, spots, next_entry++, pass + 1);
            else
                ring_move(ring, --under_way, k);
        }
    }
}
