#include "tree_spot_batch.h"

#include <cstddef>

namespace {

// One descent under way: the value it looks for, where it is for, and the
// node it reads at its next step.
struct Descent {
    Node* node;
    std::int32_t info;
    std::int32_t steps;
    int value;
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

}  // namespace

void tree_spot_batch(Node*& tree, const std::int32_t* infos, TreeSpot* spots, int count)
{
    if (!tree) {
        for (int i = 0; i < count; ++i)
            spots[i] = {&tree, SIDE_ROOT, 0};
        return;
    }
    Descent ring[SPOT_RING_SIZE];
    int under_way = 0;
    int next_value = 0;
    while (under_way < SPOT_RING_SIZE && next_value < count) {
        ring[under_way++] = {tree, infos[next_value], 0, next_value};
        ++next_value;
    }
    // One step of each descent in turn. A finished one makes room for the
    // next value, or gives its place to the last in the ring once every value
    // has started.
    while (under_way > 0) {
        for (int k = 0; k < under_way;) {
            Descent& d = ring[k];
            Node* node = d.node;
            ++d.steps;
            if (d.info == node->info) {
                spots[d.value] = {nullptr, node->side, d.steps};
            } else {
                const bool right = d.info > node->info;
                Node** link = node_link_at(node, right);
                if (Node* next = *link) {
                    node_prefetch(next);
                    d.node = next;
                    ++k;
                    continue;
                }
                spots[d.value] = {link, right ? SIDE_RIGHT : SIDE_LEFT, d.steps};
            }
            if (next_value < count) {
                d = {tree, infos[next_value], 0, next_value};
                ++next_value;
                ++k;
            } else {
                d = ring[--under_way];
            }
        }
    }
}

TreeSpot tree_spot_onward(TreeSpot spot, std::int32_t info)
{
    if (!spot.link || !*spot.link)
        return spot;
    TreeSpot onward = tree_spot(*spot.link, info);
    onward.steps += spot.steps;
    return onward;
}
