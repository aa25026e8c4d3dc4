// Insertion many numbers at a time against the plain one, number by number:
// the same tree, node for node, and the same dialogue, byte for byte, however
// many numbers are taken at once and wherever the input is cut.
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "build_tree.h"
#include "console_fixture.h"
#include "dialogue.h"
#include "index_orders.h"
#include "tree_image.h"

namespace {

// Input handed over chunk bytes per read, wherever that cuts it: a pipe whose
// writer waits for each chunk to be read before it writes the next, so that
// each read takes exactly one chunk.
class ChunkedInput {
public:
    ChunkedInput(std::string bytes, std::size_t chunk)
    {
        if (!test_pipe(fds_)) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        writer_ = std::thread([this, bytes = std::move(bytes), chunk] {
            for (std::size_t at = 0; at < bytes.size() && !stop_; at += chunk) {
                const std::size_t size = std::min(chunk, bytes.size() - at);
                if (test_write(fds_[1], std::string_view(bytes).substr(at, size)) < 0)
                    break;
                while (!stop_ && test_pipe_unread(fds_[0]) > 0)
                    std::this_thread::yield();
            }
            test_close(fds_[1]);
        });
        in_attach(fds_[0]);
    }
    ~ChunkedInput()
    {
        // A reader that stopped early leaves chunks unread: the writer stops.
        stop_ = true;
        if (writer_.joinable())
            writer_.join();
        test_close(fds_[0]);
        in_attach(PLATFORM_STDIN);
    }

private:
    int fds_[2] = {-1, -1};
    std::atomic<bool> stop_ = false;
    std::thread writer_;
};

struct Built {
    std::vector<NodeImage> tree;
    std::string printed;
};

class BatchTest : public ConsoleTest {
protected:
    // Builds under a root holding first from the input given, batch_items
    // numbers at a time (0: one by one).
    Built build(std::int32_t first, int batch_items)
    {
        clear_output();
        Tree tree(SMALL_TOP);
        tree_add(tree, first, nullptr);
        Dialogue dialogue = dialogue_make(false);
        build_tree_in_batches(tree, dialogue, nullptr, batch_items);
        return {image(tree.root), output()};
    }

    Built build(std::int32_t first, const std::string& typed, int batch_items)
    {
        input(typed);
        return build(first, batch_items);
    }

    Built build_chunked(
        std::int32_t first, const std::string& typed, std::size_t chunk, int batch_items)
    {
        ChunkedInput chunked(typed, chunk);
        return build(first, batch_items);
    }
};

// Count of times part occurs in text.
std::size_t occurrences(const std::string& text, std::string_view part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Numbers with repeats among them, junk and numbers out of range here and
// there, and a 0 in the midst of them with more after it, never read.
struct Mixed {
    std::string typed;
    std::size_t items_to_zero;  // the items up to and with the 0
};

Mixed mixed_items()
{
    const char* const junk[]
        = {"x", "+", "-", "12a", "2147483648", "-2147483649", "99999999999999999999", "0x10"};
    const Order order = random_order(700, -300, 300, 11);
    Mixed mixed;
    std::size_t items = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i % 7 == 3)
            mixed.typed += std::string(junk[i / 7 % std::size(junk)]) + " ";
        else
            mixed.typed += std::to_string(order[i]) + (i % 5 ? " " : "\n");
        ++items;
        if (i == 500) {
            mixed.typed += "0\n";
            mixed.items_to_zero = ++items;
        }
    }
    return mixed;
}

TEST_F(BatchTest, EveryBatchSizeBuildsThePlainTree)
{
    for (const OrderRow& row : order_table()) {
        const std::string typed = typed_after_root(row.order);
        const Built plain = build(row.order.front(), typed, 0);
        ASSERT_EQ(plain.tree, image(by_descent(row.order))) << row.name;
        for (int batch = 1; batch <= SPOT_BATCH_MAX; ++batch) {
            const Built batched = build(row.order.front(), typed, batch);
            ASSERT_EQ(batched.tree, plain.tree) << row.name << ", " << batch << " at a time";
            ASSERT_EQ(batched.printed, plain.printed) << row.name << ", " << batch << " at a time";
        }
    }
}

// Refusals of every kind inside a batch keep their place in the dialogue,
// and a 0 inside one ends the input there: nothing after it is prompted for.
TEST_F(BatchTest, RefusalsAndAZeroInsideABatch)
{
    const Mixed mixed = mixed_items();
    const Built plain = build(1, mixed.typed, 0);
    ASSERT_EQ(occurrences(plain.printed, PROMPT_NEXT), mixed.items_to_zero);
    ASSERT_TRUE(plain.printed.ends_with(PROMPT_NEXT));
    ASSERT_GT(occurrences(plain.printed, MSG_DUPLICATE), 0u);
    ASSERT_GT(occurrences(plain.printed, MSG_NOT_A_NUMBER), 0u);
    ASSERT_GT(occurrences(plain.printed, MSG_OUT_OF_RANGE), 0u);
    for (int batch = 1; batch <= SPOT_BATCH_MAX; ++batch) {
        const Built batched = build(1, mixed.typed, batch);
        ASSERT_EQ(batched.tree, plain.tree) << batch << " at a time";
        ASSERT_EQ(batched.printed, plain.printed) << batch << " at a time";
    }
}

// The input cut at every place, inside items and between them: a batch
// takes only the items wholly there, and an item cut in two is read whole.
TEST_F(BatchTest, InputCutAnywhereReadsAsWhole)
{
    const Mixed mixed = mixed_items();
    const Built whole = build(1, mixed.typed, 0);
    for (std::size_t chunk = 1; chunk <= 40; ++chunk) {
        for (int batch : {0, 1, 5, SPOT_BATCH_MAX}) {
            const Built cut = build_chunked(1, mixed.typed, chunk, batch);
            ASSERT_EQ(cut.tree, whole.tree) << chunk << "-byte reads, " << batch << " at a time";
            ASSERT_EQ(cut.printed, whole.printed)
                << chunk << "-byte reads, " << batch << " at a time";
        }
    }
    // A chain long enough that the index takes over while input still comes.
    const Order order = joined(random_order(300, 1, 1000, 12), ascending(2000, 400));
    const std::string typed = typed_after_root(order);
    const Built plain = build(order.front(), typed, 0);
    for (std::size_t chunk : {1, 3, 64, 1000})
        ASSERT_EQ(build_chunked(order.front(), typed, chunk, SPOT_BATCH_MAX).tree, plain.tree)
            << chunk << "-byte reads";
}

}  // namespace
