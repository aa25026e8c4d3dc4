// The page's data against the walk in memory: at every step of trees whose
// path goes past the stack, the links the page's data says are lent, with
// the parents they hold, and the walk's two places for the path past the
// stack, are exactly the links the real walk has changed in the tree and
// the places it holds.
#include "page_tables.h"
#include "tree_page.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console_fixture.h"
#include "tree_image.h"

namespace {

// A link by its owner's value and the value of the node it holds (0 for
// none; no test tree holds 0).
using Link = std::pair<std::int32_t, std::int32_t>;

// The walk's places past the stack, the deepest's value and its parent's.
using Places = std::optional<std::pair<std::int32_t, std::int32_t>>;

// How the path past the stack is kept once a step is done: the links that
// hold something else than the tree's own, by owner, and the places.
struct Kept {
    std::vector<Link> lent;
    Places places;
    bool operator==(const Kept& other) const
    {
        return lent == other.lent && places == other.places;
    }
};

std::int32_t value_of(const Node* node)
{
    return node ? node->info : 0;
}

// A node and its links as they were before the walk.
struct Pristine {
    const Node* node;
    const Node* left;
    const Node* right;
};

std::vector<Pristine> pristine(const Node* root)
{
    std::vector<Pristine> nodes;
    std::vector<const Node*> pending = {root};
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        nodes.push_back({node, node->left, node->right});
        pending.push_back(node->left);
        pending.push_back(node->right);
    }
    return nodes;
}

// At every step of the walk, each node's links read against their pristine
// copy, and the walk's own places.
struct MemoryScan : WalkVisit {
    std::vector<Pristine> nodes;
    std::vector<Kept> steps;
    void scan(const WalkPath& path)
    {
        Kept kept;
        for (const Pristine& was : nodes) {
            for (auto [now, then] :
                {std::pair{was.node->left, was.left}, {was.node->right, was.right}})
                if (now != then)
                    kept.lent.emplace_back(was.node->info, value_of(now));
        }
        std::sort(kept.lent.begin(), kept.lent.end());
        if (path.spill.count > 0)
            kept.places = std::pair{path.spill.deepest->info, path.spill.parent->info};
        steps.push_back(kept);
    }
    void arrived(const Node*, Side, const WalkPath& path)
    {
        scan(path);
    }
    void printed(const Node*, WalkPrint, const WalkPath& path)
    {
        scan(path);
    }
    void pushed(const Node*, bool, const WalkPath& path)
    {
        scan(path);
    }
    void popped(const Node*, bool, const WalkPath& path)
    {
        scan(path);
    }
    void looked(const Node*, const WalkPath& path)
    {
        scan(path);
    }
};

// A step as the page's data has it: its kind, its node's value, and the
// values after them.
struct DataStep {
    int kind;
    std::int32_t value;
    std::vector<std::int32_t> more;
};

// The numbers of a JSON array of numbers that starts at at, up to its ].
std::vector<std::int32_t> numbers_at(const std::string& page, std::size_t at)
{
    std::vector<std::int32_t> numbers;
    while (at < page.size() && page[at] != ']') {
        std::size_t used = 0;
        numbers.push_back(std::stoi(page.substr(at + 1, 16), &used));
        at += 1 + used;
    }
    return numbers;
}

// The steps of the data in a page, [told,value,...] each, or told alone at
// the node of the step before, one after the other with commas between
// them, told the row of the ways a step is told, [kind,[parts]] each on a
// line of its own.
std::vector<DataStep> data_steps(const std::string& page)
{
    std::vector<DataStep> steps;
    std::vector<int> kinds;
    const std::string told = "\"told\":[\n";
    std::size_t row = page.find(told);
    if (row == std::string::npos)
        return steps;
    for (row += told.size(); row < page.size() && page[row] != ']'; row = page.find('\n', row) + 1)
        kinds.push_back(std::stoi(page.substr(page.find('[', row) + 1, 4)));
    const std::string opening = "\"steps\":[";
    std::size_t at = page.find(opening);
    if (at == std::string::npos)
        return steps;
    at += opening.size();
    while (at < page.size() && page[at] != ']') {
        if (page[at] == ',' || page[at] == '\n') {
            ++at;
            continue;
        }
        if (page[at] != '[') {
            std::size_t used = 0;
            const int told = std::stoi(page.substr(at, 16), &used);
            steps.push_back(
                {kinds.at(static_cast<std::size_t>(told)), steps.at(steps.size() - 1).value, {}});
            at += used;
            continue;
        }
        // At the step's [: numbers_at reads past each comma, and the [ is
        // read as one.
        const std::vector<std::int32_t> numbers = numbers_at(page, at);
        DataStep step = {kinds.at(static_cast<std::size_t>(numbers.at(0))), numbers.at(1), {}};
        step.more.assign(numbers.begin() + 2, numbers.end());
        steps.push_back(step);
        at = page.find(']', at) + 1;
    }
    return steps;
}

// How the page reads the data: a step past the stack with v, the walk
// keeping the way back itself, [p], or in a lent link, [p, h], has the walk
// hold v and its parent p, and in the second p's link to v lent, holding
// h; a step back from a lent link, [p, h], has p the deepest and h its
// parent, the link of p to v given back, and one back from the way the
// walk kept, [], nothing past the stack. Any other shape, or a link given
// back that was not lent, is a step told wrongly, and stands as a lent
// link no tree has.
std::vector<Kept> told(const std::vector<DataStep>& steps)
{
    const Link WRONG = {0, 0};
    std::vector<Kept> kept;
    Kept now;
    for (const DataStep& step : steps) {
        const auto& more = step.more;
        if ((step.kind == STEP_KEEP_ITSELF && more.size() == 1)
            || (step.kind == STEP_KEEP_IN_LINK && more.size() == 2)) {
            now.places = std::pair{step.value, more[0]};
            if (more.size() == 2)
                now.lent.emplace_back(more[0], more[1]);
        } else if (step.kind == STEP_TAKE_KEPT && more.empty()) {
            now.places.reset();
        } else if (step.kind == STEP_TAKE_FROM_LINK && more.size() == 2) {
            now.places = std::pair{more[0], more[1]};
            const auto given = std::find(now.lent.begin(), now.lent.end(), Link{more[0], more[1]});
            if (given != now.lent.end())
                now.lent.erase(given);
            else
                now.lent.push_back(WRONG);
        } else if (!more.empty()) {
            now.lent.push_back(WRONG);
        }
        std::sort(now.lent.begin(), now.lent.end());
        kept.push_back(now);
    }
    return kept;
}

// The first step at which the data tells another story than memory, or -1.
long first_difference(const std::vector<Kept>& memory, const std::vector<Kept>& data)
{
    const std::size_t steps = std::min(memory.size(), data.size());
    for (std::size_t k = 0; k < steps; ++k)
        if (!(memory[k] == data[k]))
            return static_cast<long>(k);
    return memory.size() == data.size() ? -1 : static_cast<long>(steps);
}

// Changes of the data's lent links or places by one, each of which the
// comparison must catch: a lend left out, one more, one that holds another
// node, a link given back that was not the one lent, a place moved.
std::vector<std::pair<std::string, std::vector<DataStep>>> mutants(
    const std::vector<DataStep>& steps)
{
    std::vector<std::pair<std::string, std::vector<DataStep>>> made;
    auto with = [&](const std::string& name, auto pick, auto change) {
        auto mutant = steps;
        const auto found = std::find_if(mutant.begin(), mutant.end(), pick);
        if (found == mutant.end())
            return;
        change(*found);
        made.emplace_back(name, mutant);
    };
    auto keep = [](std::size_t size) {
        return [size](const DataStep& s) {
            return s.kind == (size == 1 ? STEP_KEEP_ITSELF : STEP_KEEP_IN_LINK)
                && s.more.size() == size;
        };
    };
    auto take = [](const DataStep& s) {
        return s.kind == STEP_TAKE_FROM_LINK && s.more.size() == 2;
    };
    with("a lend left out", keep(2), [](DataStep& s) { s.more.pop_back(); });
    with("a lend more", keep(1), [](DataStep& s) { s.more.push_back(s.value); });
    with("a lent link holding another", keep(2), [](DataStep& s) { s.more[1] = s.value; });
    with("another link given back", take, [](DataStep& s) { s.more[1] = s.value; });
    with("the walk's parent moved", keep(2), [](DataStep& s) { s.more[0] = s.more[1]; });
    with(
        "a step back that left places",
        [](const DataStep& s) { return s.kind == STEP_TAKE_KEPT && s.more.empty(); },
        [](DataStep& s) {
            s.more = {s.value, s.value};
        });
    // A lent link told as the way back the walk keeps itself, and the one
    // it kept as taken from a link: each claims a lend the walk did not make.
    with(
        "a lend told as kept by the walk", keep(2), [](DataStep& s) { s.kind = STEP_KEEP_ITSELF; });
    with("a way kept told as a lend", keep(1), [](DataStep& s) { s.kind = STEP_KEEP_IN_LINK; });
    return made;
}

class PageLinks : public ConsoleTest { };

TEST_F(PageLinks, TheDataNamesTheLinksTheWalkHasChangedInMemoryAtEveryStep)
{
    struct Row {
        std::string name;
        Order order;
        std::int32_t slots;
        bool lends;  // whether the walk lends a link: its path goes two past the stack
    };
    const Row rows[] = {
        {"a chain of 21", ascending(1, 21), PATH_STACK_SIZE, false},
        {"a chain of 25", ascending(1, 25), PATH_STACK_SIZE, true},
        {"a chain of 40 down", descending(40, 40), PATH_STACK_SIZE, true},
        {"a zig-zag of 30", zig_zag(30), PATH_STACK_SIZE, true},
        {"a zig-zag of 45", zig_zag(45), PATH_STACK_SIZE, true},
        {"runs of 30, shuffled", shuffled_runs(6, 30, 1), PATH_STACK_SIZE, true},
        {"runs of 25, shuffled", shuffled_runs(8, 25, 2), PATH_STACK_SIZE, true},
        {"a random tree under a chain",
            joined(ascending(1, 22), random_order(300, 100, 100000, 3)),
            PATH_STACK_SIZE,
            true},
        // Small trees on small stacks.
        {"a chain of 4 on 3 slots", ascending(1, 4), 3, false},
        {"a chain of 6 on 3 slots", ascending(1, 6), 3, true},
        {"a chain of 6 down on 3 slots", descending(6, 6), 3, true},
        {"a zig-zag of 9 on 2 slots", zig_zag(9), 2, true},
        {"a random tree on 1 slot", random_order(60, 1, 1000, 4), 1, true},
        {"runs of 8, shuffled, on 3 slots", shuffled_runs(4, 8, 5), 3, true},
    };
    for (const auto& [name, order, slots, lends] : rows) {
        SCOPED_TRACE(name);
        Node* root = by_descent(order);
        const std::vector<NodeImage> before = image(root);
        PathStack stack = {{}, -1, slots};
        MemoryScan scan;
        scan.nodes = pristine(root);
        walk_engine(stack, root, scan);
        ASSERT_EQ(image(root), before);

        clear_output();
        tree_page(stack, root, {80, nullptr});
        const std::vector<DataStep> steps = data_steps(output());
        ASSERT_EQ(steps.size(), scan.steps.size());
        EXPECT_EQ(first_difference(scan.steps, told(steps)), -1);
        // The walk went past the stack and lent links, or the test is idle.
        const auto most = std::max_element(scan.steps.begin(),
            scan.steps.end(),
            [](const Kept& a, const Kept& b) { return a.lent.size() < b.lent.size(); });
        EXPECT_EQ(most->lent.size() > 0, lends);
        // The comparison sees a change by one.
        for (const auto& [change, mutant] : mutants(steps)) {
            SCOPED_TRACE(change);
            EXPECT_NE(first_difference(scan.steps, told(mutant)), -1);
        }
    }
}

}  // namespace
