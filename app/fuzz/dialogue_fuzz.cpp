// Fuzz target: arbitrary bytes typed into the whole dialogue.
//
// Each input runs one session on memory files and must end well: no crash
// or hang (the sanitizers and the fuzzer's timeout catch those), output that
// ends with the closing "\n ", an empty path stack afterwards, and the
// numbers the input has accepted printed by the walk in post-order, as a
// plain search tree of them has it. Then the
// same input runs in quiet mode, which must print the same values in the
// same order, alone on one line, and one line on its error stream for each
// refused item; with the trace and the picture, which must keep that line
// and end in the summary; as a graph; and as a page. All of it over a tree
// of the program's schedule and over one that lays out its top from two
// nodes on.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "console_err.h"
#include "console_in.h"
#include "console_out.h"
#include "dialogue.h"
#include "node.h"
#include "options.h"
#include "page_tables.h"
#include "path_stack.h"
#include "session.h"
#include "temp_files.h"
#include "tree.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& output)
{
    std::fprintf(stderr, "dialogue_fuzz: %s\noutput: \"%s\"\n", what, output.c_str());
    std::abort();
}

// The numbers the tree must hold, worked out from the bytes alone: items
// are split at white space; an optional sign and digits in the signed 32-bit
// range is a number; the first number is the root, a later 0 ends the input,
// a repeat is dropped.
std::vector<std::int64_t> accepted(std::string_view typed, std::size_t& refused)
{
    refused = 0;
    std::vector<std::int64_t> numbers;
    std::set<std::int64_t> seen;
    const std::string_view space = " \t\n\r\v\f";
    for (std::size_t at = typed.find_first_not_of(space); at != std::string_view::npos;) {
        std::size_t end = std::min(typed.find_first_of(space, at), typed.size());
        std::string_view item = typed.substr(at, end - at);
        at = typed.find_first_not_of(space, end);

        const bool negative = item[0] == '-';
        std::string_view digits = item.substr(item[0] == '-' || item[0] == '+' ? 1 : 0);
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
            ++refused;
            continue;
        }
        digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
        if (digits.size() > 10) {
            ++refused;
            continue;
        }
        std::int64_t value = digits.empty() ? 0 : std::stoll(std::string(digits));
        value = negative ? -value : value;
        if (value < INT32_MIN || value > INT32_MAX) {
            ++refused;
            continue;
        }
        if (!numbers.empty() && value == 0)
            break;
        if (seen.insert(value).second)
            numbers.push_back(value);
    }
    return numbers;
}

// The post-order of the search tree of numbers, in the order they came and
// each once: built and walked here, plainly, without the program's code.
std::vector<std::int64_t> post_order(const std::vector<std::int64_t>& numbers)
{
    constexpr std::size_t NONE = SIZE_MAX;
    std::vector<std::size_t> left(numbers.size(), NONE);
    std::vector<std::size_t> right(numbers.size(), NONE);
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        std::size_t at = 0;
        for (;;) {
            std::size_t& link = numbers[i] < numbers[at] ? left[at] : right[at];
            if (link == NONE) {
                link = i;
                break;
            }
            at = link;
        }
    }
    std::vector<std::int64_t> order;
    std::vector<std::pair<std::size_t, bool>> pending;
    if (!numbers.empty())
        pending.push_back({0, false});
    while (!pending.empty()) {
        auto [at, done] = pending.back();
        pending.pop_back();
        if (done) {
            order.push_back(numbers[at]);
            continue;
        }
        pending.push_back({at, true});
        if (right[at] != NONE)
            pending.push_back({right[at], false});
        if (left[at] != NONE)
            pending.push_back({left[at], false});
    }
    return order;
}

// The values the walk printed: what follows the last prompt, with the
// stack's messages taken out.
std::vector<std::int64_t> printed(const std::string& output)
{
    std::size_t at = output.rfind(PROMPT_NEXT);
    if (at == std::string::npos)
        return {};
    std::string walk = output.substr(at + PROMPT_NEXT.size());
    for (std::size_t full; (full = walk.find(MSG_STACK_FULL)) != std::string::npos;)
        walk.erase(full, MSG_STACK_FULL.size());
    if (walk.rfind("\n ", 0) != 0)
        fail("the walk does not start with \"\\n \"", output);
    std::vector<std::int64_t> values;
    for (std::size_t i = 2; i < walk.size();) {
        if (walk[i] != ' ')
            fail("a value is not preceded by a blank", output);
        std::size_t end = walk.find(' ', i + 1);
        end = end == std::string::npos ? walk.size() : end;
        values.push_back(std::stoll(walk.substr(i + 1, end - i - 1)));
        i = end;
    }
    return values;
}

// The values a page's data has the walk print, in order. Each way a step
// is told is a line of the data's "told", [kind,[words...]], and each step
// is [told,value,...], or told alone at the node of the step before.
std::vector<std::int64_t> page_prints(const std::string& page)
{
    std::vector<int> kinds;
    const std::string told = "\"told\":[\n";
    std::size_t at = page.find(told);
    for (at = at == std::string::npos ? page.size() : at + told.size();
         at < page.size() && (page[at] == '[' || page.compare(at, 2, ",[") == 0);
         at = page.find('\n', at) + 1)
        kinds.push_back(std::atoi(page.c_str() + page.find('[', at) + 1));
    std::vector<std::int64_t> values;
    const std::string steps = "\"steps\":[";
    at = page.find(steps);
    if (at == std::string::npos)
        return values;
    std::int64_t value = 0;
    for (at += steps.size(); at < page.size() && page[at] != ']'; ++at) {
        const bool alone = page[at] != '[';
        char* end = nullptr;
        const long way = std::strtol(page.c_str() + at + (alone ? 0 : 1), &end, 10);
        if (!alone)
            value = std::strtoll(end + 1, &end, 10);
        if (way < 0 || static_cast<std::size_t>(way) >= kinds.size())
            fail("a step of the page is told in no way the page has", page.substr(at, 40));
        const int kind = kinds[static_cast<std::size_t>(way)];
        if (kind == STEP_PRINT_LEAF || kind == STEP_PRINT_AFTER_RIGHT
            || kind == STEP_PRINT_NO_RIGHT)
            values.push_back(value);
        at = alone ? static_cast<std::size_t>(end - page.c_str()) : page.find(']', at) + 1;
        if (at >= page.size() || page[at] != ',')
            break;
    }
    return values;
}

// Runs one session on what in holds, with the options given, over a tree
// of schedule; returns what it printed, and in told what it wrote on its
// error stream, each kept in a temporary file of its own.
std::string session_on(
    int in, const Options& options, const TreeSchedule& schedule, std::string& told)
{
    const int out = test_temp_file();
    const int err = test_temp_file();
    if (out < 0 || err < 0)
        fail("cannot make the temporary files", "");
    test_rewind(in);
    in_attach(in);
    out_attach(out);
    err_attach(err);
    PathStack stack = {{}, -1, options.slots ? options.slots : PATH_STACK_SIZE};
    Tree tree(schedule);
    session_run(options, tree, stack);
    err_attach(PLATFORM_STDERR);
    tree_release(tree);
    const std::string printed = test_contents(out);
    if (stack.top != -1)
        fail("the path stack is not empty after the walk", printed);
    told = test_contents(err);
    test_close(out);
    test_close(err);
    return printed;
}

// Every check of one input, typed in the memory file in, over trees of
// schedule.
void check_sessions(
    const std::uint8_t* data, std::size_t size, int in, const TreeSchedule& schedule)
{
    std::string told;
    const std::string output = session_on(in, {}, schedule, told);
    if (output.size() < TEXT_CLOSING.size()
        || output.compare(output.size() - TEXT_CLOSING.size(), TEXT_CLOSING.size(), TEXT_CLOSING)
            != 0)
        fail("the output does not end with the closing \"\\n \"", output);
    if (!told.empty())
        fail("the dialogue told something on its error stream", told);

    std::size_t refused = 0;
    std::vector<std::int64_t> want
        = accepted(std::string_view(reinterpret_cast<const char*>(data), size), refused);
    const std::vector<std::int64_t> walked
        = printed(output.substr(0, output.size() - TEXT_CLOSING.size()));
    if (walked != post_order(want))
        fail("the walk did not print the accepted numbers in post-order", output);
    // On a stack of fewer slots, the same values.
    Options small = {};
    small.slots = 1 + static_cast<int>(size % PATH_STACK_SIZE);
    const std::string lending = session_on(in, small, schedule, told);
    if (printed(lending.substr(0, lending.size() - TEXT_CLOSING.size())) != walked)
        fail("a stack of fewer slots changed the values", lending);

    std::string line;
    for (std::int64_t value : walked)
        line += (line.empty() ? "" : " ") + std::to_string(value);
    if (!walked.empty())
        line += "\n";
    Options options = {};
    options.quiet = true;
    const std::string quiet = session_on(in, options, schedule, told);
    if (quiet != line)
        fail("quiet mode did not print the walk's values alone on one line", quiet);
    if (static_cast<std::size_t>(std::count(told.begin(), told.end(), '\n')) != refused)
        fail("quiet mode did not tell each refused item once", told);

    // The trace and the picture around the same values, then the graph.
    options.trace = options.draw = true;
    options.width = static_cast<int>(size % 100) + 30;
    const std::string pictured = session_on(in, options, schedule, told);
    if (!walked.empty() && pictured.find("\n" + line) == std::string::npos)
        fail("the trace and the picture lost the values", pictured);
    // The picture follows the values; each of its lines fits the width, and
    // its summary is broken into such lines.
    const std::size_t drawing
        = walked.empty() ? pictured.size() : pictured.find("\n" + line) + 1 + line.size();
    std::string summary;
    for (std::size_t at = drawing, end; at < pictured.size(); at = end + 1) {
        end = std::min(pictured.find('\n', at), pictured.size());
        if (end - at > static_cast<std::size_t>(options.width))
            fail("a line of the picture is wider than the width", pictured);
        summary += pictured.substr(at, end - at) + " ";
    }
    if (!walked.empty() && summary.find(" leaf; the walk's path needs ") == std::string::npos
        && summary.find(" leaves; the walk's path needs ") == std::string::npos)
        fail("the picture has no summary", pictured);
    options = {};
    options.quiet = options.dot = true;
    const std::string graph = session_on(in, options, schedule, told);
    if (!graph.starts_with("digraph bst {\n") || !graph.ends_with("}\n"))
        fail("the graph is not a digraph", graph);
    // The page, whole, with the values of the walk in the order it printed
    // them, unless the input held more items than a page takes.
    options = {};
    options.quiet = options.html = true;
    const std::string page = session_on(in, options, schedule, told);
    if (!page.empty() && (!page.starts_with("<!DOCTYPE html>") || !page.ends_with("</html>\n")))
        fail("the page is not whole", page.substr(0, 200));
    if (!page.empty() && page_prints(page) != walked)
        fail("the page's prints are not the walk's values", page.substr(0, 200));
}

// The schedule of the tree that lays its top out from two nodes on.
constexpr TreeSchedule SMALL_TOP
    = {2, TREE_SCHEDULE.top_nodes_max, TREE_SCHEDULE.descent_steps_max};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int in = test_temp_file();
    if (in < 0
        || test_write(in, std::string_view(reinterpret_cast<const char*>(data), size))
            != static_cast<long>(size))
        fail("cannot make the temporary files", "");
    for (const TreeSchedule& schedule : {TREE_SCHEDULE, SMALL_TOP})
        check_sessions(data, size, in, schedule);
    in_attach(PLATFORM_STDIN);
    out_attach(PLATFORM_STDOUT);
    test_close(in);
    return 0;
}
