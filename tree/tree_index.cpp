#include "tree_index.h"

#include <algorithm>
#include <cassert>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Leaf = IndexLeaf;
using Inner = IndexInner;

// Which end of the index a new node of it stands at, if any: the inner
// nodes split towards it, so that a run entered at an end fills them.
enum Edge { EDGE_NONE, EDGE_LEFT, EDGE_RIGHT };

// Whether at, inside leaf, is info's rank: the key before it below info,
// the one at it not.
bool rank_is(const Leaf* leaf, int at, std::int32_t info)
{
    return leaf->keys[at - 1] < info && info <= leaf->keys[at];
}

// The first place in leaf not below info: how many of its keys are below,
// the unused ones never. A value past either end, or at the place hint or
// just past it, is the commonest, in sorted runs and zig-zags, and told at
// once; otherwise every key is compared, four at a time where the processor
// has SSE2, with no branch to mispredict.
int leaf_rank(const Leaf* leaf, std::int32_t info, int hint = -1)
{
    const int count = static_cast<int>(leaf->count);
    if (info > leaf->keys[count - 1])
        return count;
    if (info < leaf->keys[0])
        return 0;
    if (hint > 0 && hint < count && rank_is(leaf, hint, info))
        return hint;
    if (hint >= 0 && hint + 1 < count && rank_is(leaf, hint + 1, info))
        return hint + 1;
    int at = 0;
    int i = 0;
#if defined(__SSE2__)
    const __m128i value = _mm_set1_epi32(info);
    __m128i below = _mm_setzero_si128();
    for (; i + 4 <= INDEX_LEAF_ENTRIES; i += 4) {
        const __m128i keys = _mm_loadu_si128(reinterpret_cast<const __m128i*>(leaf->keys + i));
        below = _mm_sub_epi32(below, _mm_cmplt_epi32(keys, value));
    }
    below = _mm_add_epi32(below, _mm_shuffle_epi32(below, _MM_SHUFFLE(1, 0, 3, 2)));
    below = _mm_add_epi32(below, _mm_shuffle_epi32(below, _MM_SHUFFLE(2, 3, 0, 1)));
    at = _mm_cvtsi128_si32(below);
#endif
    for (; i < INDEX_LEAF_ENTRIES; ++i)
        at += leaf->keys[i] < info;
    return at;
}

// Marks the keys of leaf from place from on unused.
void leaf_clear_from(Leaf* leaf, int from)
{
    std::fill(leaf->keys + from, leaf->keys + INDEX_LEAF_ENTRIES, INT32_MAX);
}

// The child of inner that a value goes down into: past every key not above it.
int inner_child(const Inner* inner, std::int32_t info)
{
    int at = 0;
    for (int i = 0; i + 1 < static_cast<int>(inner->count); ++i)
        at += inner->keys[i] <= info;
    return at;
}

// Whether info falls in leaf: at or above its least value, unless it is the
// first leaf, and below the least of the leaf after, unless it is the last.
bool leaf_holds(const Leaf* leaf, std::int32_t info)
{
    return (!leaf->before || info >= leaf->keys[0])
        && (!leaf->after || info < leaf->after->keys[0]);
}

// The leaf info falls in, from the root, and the way down to it in path
// when one is given.
Leaf* descend(const TreeIndex& index, std::int32_t info, IndexPath* path)
{
    void* at = index.root;
    for (int level = 0; level < index.height; ++level) {
        Inner* inner = static_cast<Inner*>(at);
        const int child = inner_child(inner, info);
        if (path) {
            path->inner[level] = inner;
            path->at[level] = child;
        }
        at = inner->children[child];
    }
    return static_cast<Leaf*>(at);
}

// A node of the index from room made beforehand: it cannot be refused. Its
// fields are left for the caller to set: count, links and keys.
template <typename T> T* take_made(TreeIndex& index)
{
    MemoryRation none = {0};
    void* place = arena_take(index.blocks, none, sizeof(T), alignof(T));
    assert(place);
    return new (place) T;
}

// An empty leaf, from room made beforehand.
Leaf* take_leaf(TreeIndex& index)
{
    Leaf* leaf = take_made<Leaf>(index);
    leaf->before = leaf->after = nullptr;
    leaf->count = 0;
    leaf_clear_from(leaf, 0);
    return leaf;
}

// Puts info and its node at place at of leaf, which has room.
void leaf_insert(Leaf* leaf, int at, std::int32_t info, NodeHandle node)
{
    const int count = static_cast<int>(leaf->count);
    assert(count < INDEX_LEAF_ENTRIES && at >= 0 && at <= count);
    std::copy_backward(leaf->keys + at, leaf->keys + count, leaf->keys + count + 1);
    std::copy_backward(leaf->nodes + at, leaf->nodes + count, leaf->nodes + count + 1);
    leaf->keys[at] = info;
    leaf->nodes[at] = node;
    ++leaf->count;
}

// Moves the entries of from from place at on to the front of to.
void move_suffix(Leaf* from, int at, Leaf* to)
{
    const int moved = static_cast<int>(from->count) - at;
    const int count = static_cast<int>(to->count);
    std::copy_backward(to->keys, to->keys + count, to->keys + count + moved);
    std::copy_backward(to->nodes, to->nodes + count, to->nodes + count + moved);
    std::copy(from->keys + at, from->keys + from->count, to->keys);
    std::copy(from->nodes + at, from->nodes + from->count, to->nodes);
    to->count += static_cast<std::uint32_t>(moved);
    from->count = static_cast<std::uint32_t>(at);
    leaf_clear_from(from, at);
}

// Moves the entries of from before place at to the end of to.
void move_prefix(Leaf* from, int at, Leaf* to)
{
    std::copy(from->keys, from->keys + at, to->keys + to->count);
    std::copy(from->nodes, from->nodes + at, to->nodes + to->count);
    to->count += static_cast<std::uint32_t>(at);
    std::copy(from->keys + at, from->keys + from->count, from->keys);
    std::copy(from->nodes + at, from->nodes + from->count, from->nodes);
    from->count -= static_cast<std::uint32_t>(at);
    leaf_clear_from(from, static_cast<int>(from->count));
}

// The key between the leaf at the end of path and the one after it, or the
// one before it, lives in the lowest inner node where the way down did not
// take the last, or the first, child.
void set_key_after(const TreeIndex& index, const IndexPath& path, std::int32_t least)
{
    for (int level = index.height - 1; level >= 0; --level) {
        if (path.at[level] + 1 < static_cast<int>(path.inner[level]->count)) {
            path.inner[level]->keys[path.at[level]] = least;
            return;
        }
    }
    assert(!"no leaf after");
}

void set_key_before(const TreeIndex& index, const IndexPath& path, std::int32_t least)
{
    for (int level = index.height - 1; level >= 0; --level) {
        if (path.at[level] > 0) {
            path.inner[level]->keys[path.at[level] - 1] = least;
            return;
        }
    }
    assert(!"no leaf before");
}

// Puts child into inner at place at, with key: the least value under the
// child after the new one when at is 0, else under the new one.
void inner_insert(Inner* inner, int at, void* child, std::int32_t key)
{
    const int count = static_cast<int>(inner->count);
    assert(count < INDEX_INNER_CHILDREN && at >= 0 && at <= count);
    const int key_at = at == 0 ? 0 : at - 1;
    std::copy_backward(inner->keys + key_at, inner->keys + (count - 1), inner->keys + count);
    std::copy_backward(inner->children + at, inner->children + count, inner->children + count + 1);
    inner->keys[key_at] = key;
    inner->children[at] = child;
    ++inner->count;
}

// Hangs child, a new node one level below level, into the inner node at
// level on path at place at, as inner_insert does, splitting full inner
// nodes up the path and growing a new root when the old one splits. Room
// for every node it makes was made before.
void add_child(TreeIndex& index, const IndexPath& path, int level, int at, void* child,
    std::int32_t key, Edge edge)
{
    for (; level >= 0; --level) {
        Inner* inner = path.inner[level];
        if (inner->count < static_cast<std::uint32_t>(INDEX_INNER_CHILDREN)) {
            inner_insert(inner, at, child, key);
            return;
        }
        // All children and keys in order, the new one among them, then cut:
        // near the end of the index it grows at, in the middle elsewhere.
        void* children[INDEX_INNER_CHILDREN + 1];
        std::int32_t keys[INDEX_INNER_CHILDREN];
        const int count = INDEX_INNER_CHILDREN;
        const int key_at = at == 0 ? 0 : at - 1;
        std::copy(inner->children, inner->children + at, children);
        children[at] = child;
        std::copy(inner->children + at, inner->children + count, children + at + 1);
        std::copy(inner->keys, inner->keys + key_at, keys);
        keys[key_at] = key;
        std::copy(inner->keys + key_at, inner->keys + (count - 1), keys + key_at + 1);
        const int cut = edge == EDGE_RIGHT ? count - 1 : edge == EDGE_LEFT ? 2 : (count + 1) / 2;
        // Fewer than the least only at the end of the level the index grows at.
        assert(cut >= INDEX_INNER_LEAST || edge == EDGE_LEFT);
        assert(count + 1 - cut >= INDEX_INNER_LEAST || edge == EDGE_RIGHT);
        Inner* right = take_made<Inner>(index);
        inner->count = static_cast<std::uint32_t>(cut);
        std::copy(children, children + cut, inner->children);
        std::copy(keys, keys + cut - 1, inner->keys);
        right->count = static_cast<std::uint32_t>(count + 1 - cut);
        std::copy(children + cut, children + count + 1, right->children);
        std::copy(keys + cut, keys + count, right->keys);
        // The key between the two halves goes up, beside the new half.
        child = right;
        key = keys[cut - 1];
        at = level > 0 ? path.at[level - 1] + 1 : 1;
    }
    Inner* root = take_made<Inner>(index);
    root->count = 2;
    root->children[0] = index.root;
    root->children[1] = child;
    root->keys[0] = key;
    index.root = root;
    ++index.height;
}

// Hangs the new leaf into the index, beside leaf, the one at the end of path:
// after it, or before it when leaf is the first and the new one takes only
// values below all of leaf's.
void add_leaf(TreeIndex& index, const IndexPath& path, Leaf* leaf, Leaf* added, bool before)
{
    // The ways down through the nodes it changes are no longer the same.
    index.path_leaf = nullptr;
    if (before) {
        added->after = leaf;
        leaf->before = added;
    } else {
        added->before = leaf;
        added->after = leaf->after;
        if (leaf->after)
            leaf->after->before = added;
        leaf->after = added;
    }
    const Edge edge = before ? EDGE_LEFT : added->after ? EDGE_NONE : EDGE_RIGHT;
    if (index.height == 0) {
        Inner* root = take_made<Inner>(index);
        root->count = 2;
        root->children[0] = before ? added : leaf;
        root->children[1] = before ? leaf : added;
        root->keys[0] = before ? leaf->keys[0] : added->keys[0];
        index.root = root;
        index.height = 1;
        return;
    }
    const int parent = index.height - 1;
    const int at = before ? path.at[parent] : path.at[parent] + 1;
    add_child(index, path, parent, at, added, before ? leaf->keys[0] : added->keys[0], edge);
}

// Enters info and node at place at of leaf, the full leaf at the end of path:
// into a neighbour that has room for what lies past it, or for what lies
// before it; otherwise into a new leaf, which takes what lies past it, or
// info alone at either end of leaf. Room for every node it makes was made
// before. Returns the leaf info went into.
Leaf* enter_full(
    TreeIndex& index, const IndexPath& path, Leaf* leaf, int at, std::int32_t info, NodeHandle node)
{
    const int count = static_cast<int>(leaf->count);
    const int past = count - at;
    const auto room = [](const Leaf* next, int moved) {
        return next && static_cast<int>(next->count) + std::max(moved, 1) <= INDEX_LEAF_ENTRIES;
    };
    if (room(leaf->after, past)) {
        Leaf* after = leaf->after;
        if (past > 0) {
            move_suffix(leaf, at, after);
            leaf_insert(leaf, at, info, node);
        } else {
            leaf_insert(after, 0, info, node);
        }
        set_key_after(index, path, after->keys[0]);
        return past > 0 ? leaf : after;
    }
    if (room(leaf->before, at)) {
        Leaf* before = leaf->before;
        if (at > 0) {
            move_prefix(leaf, at, before);
            leaf_insert(leaf, 0, info, node);
        } else {
            leaf_insert(before, static_cast<int>(before->count), info, node);
        }
        set_key_before(index, path, leaf->keys[0]);
        return at > 0 ? leaf : before;
    }
    Leaf* added = take_leaf(index);
    if (past == 0 || at == 0) {
        leaf_insert(added, 0, info, node);
        add_leaf(index, path, leaf, added, at == 0);
        return added;
    }
    move_suffix(leaf, at, added);
    leaf_insert(leaf, at, info, node);
    add_leaf(index, path, leaf, added, false);
    return leaf;
}

// The node of an entry, by its place in leaf; the place may be one past
// either end, in the neighbouring leaf. Null past the ends of the index.
Node* node_near(const NodeTable& table, const Leaf* leaf, int at)
{
    if (at < 0) {
        leaf = leaf->before;
        return leaf ? node_at(table, leaf->nodes[leaf->count - 1]) : nullptr;
    }
    if (at == static_cast<int>(leaf->count)) {
        leaf = leaf->after;
        return leaf ? node_at(table, leaf->nodes[0]) : nullptr;
    }
    return node_at(table, leaf->nodes[at]);
}

// Moves the way down in path to the leaf after the one it leads to, or
// before it: up to the lowest inner node with a child beyond, and down its
// outermost children.
void path_step(const TreeIndex& index, IndexPath& path, bool forward)
{
    int level = index.height - 1;
    while (forward ? path.at[level] + 1 == static_cast<int>(path.inner[level]->count)
                   : path.at[level] == 0)
        --level;
    assert(level >= 0);
    path.at[level] += forward ? 1 : -1;
    for (++level; level < index.height; ++level) {
        path.inner[level]
            = static_cast<Inner*>(path.inner[level - 1]->children[path.at[level - 1]]);
        path.at[level] = forward ? 0 : static_cast<int>(path.inner[level]->count) - 1;
    }
}

// Puts the way down to leaf in index.path: stepped from the one kept when it
// led to a neighbour, else found by a descent for info, a value in leaf.
void path_to(TreeIndex& index, const Leaf* leaf, std::int32_t info)
{
    const Leaf* kept = index.path_leaf;
    if (kept && kept != leaf && (kept->after == leaf || kept->before == leaf))
        path_step(index, index.path, kept->after == leaf);
    else if (kept != leaf)
        descend(index, info, &index.path);
    index.path_leaf = leaf;
    assert(descend(index, info, nullptr) == leaf);
}

// Starts the empty index with its first entry, in a leaf that is the root.
bool index_start(TreeIndex& index, MemoryRation& ration, std::int32_t info, NodeHandle node)
{
    if (!arena_reserve(index.blocks, ration, sizeof(Leaf)))
        return false;
    Leaf* leaf = take_leaf(index);
    leaf_insert(leaf, 0, info, node);
    index.root = leaf;
    index.height = 0;
    index.finger = leaf;
    index.finger_at = 0;
    index.count = 1;
    return true;
}

}  // namespace

bool index_fill(TreeIndex& index, MemoryRation& ration, const NodeTable& table, Node* root)
{
    assert(!index_in_use(index));
    // Morris's in-order walk. Before going down the left of a node, the
    // rightmost node of that left subtree, whose right link is empty, is
    // pointed back at the node; meeting that thread again means the left
    // subtree is done, and the thread is cut. Each edge is passed at most
    // three times.
    bool room = true;
    for (Node* node = root; node;) {
        if (Node* left = node->left) {
            Node* last = left;
            while (last->right && last->right != node)
                last = last->right;
            if (!last->right) {
                last->right = node;
                node = left;
                continue;
            }
            last->right = nullptr;
        }
        // In order, so each node goes at the end, in the finger's leaf.
        // After a refusal the walk goes on only to cut its threads.
        if (room) {
            const NodeHandle handle = node_table_find(table, node);
            if (!index_in_use(index)) {
                room = index_start(index, ration, node->info, handle);
            } else {
                const IndexSpot end = {{}, index.finger, static_cast<int>(index.finger->count)};
                room = index_add(index, ration, end, node->info, handle);
            }
        }
        node = node->right;
    }
    return room;
}

IndexSpot index_spot(TreeIndex& index, const NodeTable& table, std::int32_t info)
{
    assert(index_in_use(index));
    // Sorted runs stay in the finger's leaf; a zig-zag, whose two runs meet
    // at a boundary of leaves, goes back and forth across it.
    Leaf* leaf = index.finger;
    if (!leaf_holds(leaf, info)) {
        if (leaf->after && leaf_holds(leaf->after, info))
            leaf = leaf->after;
        else if (leaf->before && leaf_holds(leaf->before, info))
            leaf = leaf->before;
        else
            leaf = descend(index, info, nullptr);
    }
    const int at = leaf_rank(leaf, info, leaf == index.finger ? index.finger_at : -1);
    if (at < static_cast<int>(leaf->count) && leaf->keys[at] == info)
        return {{nullptr, node_at(table, leaf->nodes[at])->side, 0}, leaf, at};
    // The predecessor's right link is empty exactly when the successor is
    // above it, or when there is no successor.
    if (Node* before = node_near(table, leaf, at - 1); before && !before->right)
        return {{&before->right, SIDE_RIGHT, 0}, leaf, at};
    // Otherwise the successor is below the predecessor, the leftmost node of
    // its right subtree, and its left link is empty.
    Node* after = node_near(table, leaf, at);
    assert(after && !after->left);
    return {{&after->left, SIDE_LEFT, 0}, leaf, at};
}

bool index_add(TreeIndex& index, MemoryRation& ration, const IndexSpot& found, std::int32_t info,
    NodeHandle node)
{
    Leaf* leaf = found.leaf;
    assert(leaf_holds(leaf, info) && leaf_rank(leaf, info) == found.at);
    assert(found.at == static_cast<int>(leaf->count) || leaf->keys[found.at] != info);
    if (leaf->count < static_cast<std::uint32_t>(INDEX_LEAF_ENTRIES)) {
        leaf_insert(leaf, found.at, info, node);
        index.finger_at = found.at;
    } else {
        // A full leaf may make a new one, and each inner node up to a new
        // root with it: the room for all of them is made first, so that a
        // refusal leaves the index as it was.
        if (!arena_reserve(index.blocks, ration, INDEX_NODE_BYTES * (index.height + 2)))
            return false;
        path_to(index, leaf, info);
        leaf = enter_full(index, index.path, leaf, found.at, info, node);
        index.finger_at = leaf_rank(leaf, info);
        assert(index.height <= INDEX_HEIGHT_MAX);
    }
    index.finger = leaf;
    ++index.count;
    return true;
}

void index_release(TreeIndex& index)
{
    arena_release(index.blocks);
    index.root = nullptr;
    index.height = 0;
    index.finger = nullptr;
    index.count = 0;
    index.path_leaf = nullptr;
}

bool index_check(const TreeIndex& index)
{
    if (!index.root)
        return index.count == 0;
    // Every node with the range its values must lie in: at least low (when
    // has_low), below high (when has_high), and at its level.
    struct Range {
        const void* node;
        int level;
        bool has_low;
        std::int32_t low;
        bool has_high;
        std::int32_t high;
    };
    Range pending[INDEX_HEIGHT_MAX * INDEX_INNER_CHILDREN + 1];
    int waiting = 0;
    pending[waiting++] = {index.root, 0, false, 0, false, 0};
    const Leaf* expected = nullptr;  // the next leaf in order, from the last one's link
    const Leaf* last = nullptr;
    std::int64_t values = 0;
    // Per inner level, in order: whether a node has been met, and whether
    // one with fewer than the least has, past the first, which must then be
    // the last.
    bool met[INDEX_HEIGHT_MAX] = {};
    bool few_met[INDEX_HEIGHT_MAX] = {};
    while (waiting > 0) {
        const Range range = pending[--waiting];
        if (range.level == index.height) {
            const Leaf* leaf = static_cast<const Leaf*>(range.node);
            if (leaf->count < 1 || leaf->count > static_cast<std::uint32_t>(INDEX_LEAF_ENTRIES))
                return false;
            if ((last && leaf != expected) || leaf->before != last)
                return false;
            for (auto i = leaf->count; i < static_cast<std::uint32_t>(INDEX_LEAF_ENTRIES); ++i) {
                if (leaf->keys[i] != INT32_MAX)
                    return false;
            }
            for (std::uint32_t i = 0; i < leaf->count; ++i) {
                const std::int32_t key = leaf->keys[i];
                if ((i > 0 && key <= leaf->keys[i - 1]) || (range.has_low && key < range.low)
                    || (range.has_high && key >= range.high))
                    return false;
            }
            if (range.has_low && leaf->keys[0] != range.low)
                return false;
            values += leaf->count;
            last = leaf;
            expected = leaf->after;
            continue;
        }
        const Inner* inner = static_cast<const Inner*>(range.node);
        if (inner->count < 2 || inner->count > static_cast<std::uint32_t>(INDEX_INNER_CHILDREN))
            return false;
        if (few_met[range.level])
            return false;
        few_met[range.level]
            = met[range.level] && inner->count < static_cast<std::uint32_t>(INDEX_INNER_LEAST);
        met[range.level] = true;
        // Children go on the stack last first, so that they come off in order.
        for (int i = static_cast<int>(inner->count) - 1; i >= 0; --i) {
            Range child = {inner->children[i],
                range.level + 1,
                range.has_low,
                range.low,
                range.has_high,
                range.high};
            if (i > 0) {
                child.has_low = true;
                child.low = inner->keys[i - 1];
            }
            if (i + 1 < static_cast<int>(inner->count)) {
                child.has_high = true;
                child.high = inner->keys[i];
            }
            if (i > 0 && i + 1 < static_cast<int>(inner->count) && child.low >= child.high)
                return false;
            pending[waiting++] = child;
        }
    }
    return last && !last->after && values == index.count;
}
