#include "session.h"

#include <string>
#include <vector>

#include "console_err.h"
#include "console_fixture.h"
#include "dialogue.h"
#include "tree_image.h"

namespace {

// The session's pictures, quiet, as the heap runs out at each block in turn:
// the tree's, the page's log and the pictures' own all come from the tree's
// ration. Whatever is refused, the run either ends as it would with no
// limit, or tells that memory ran out, once, and prints what it would print
// of the numbers read until then: the values, and the picture whole or, when
// the picture's own memory was refused, not at all; never another picture.
class SessionOutOfMemory : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        err_fd_ = test_temp_file();
        ASSERT_GE(err_fd_, 0);
        err_attach(err_fd_);
    }
    void TearDown() override
    {
        err_attach(PLATFORM_STDERR);
        test_close(err_fd_);
        ConsoleTest::TearDown();
    }

    struct Ran {
        std::string out;
        std::string err;
        bool out_of_memory;
    };

    // A session over typed, its tree's ration blocks long (negative: no
    // limit).
    Ran run(const Options& options, const std::string& typed, long blocks)
    {
        input(typed);
        clear_output();
        const std::string err_before = told();
        Tree tree(SMALL_TOP);
        tree.ration.blocks = blocks;
        PathStack stack = {{}, -1};
        const SessionEnd end = session_run(options, tree, stack);
        EXPECT_EQ(stack.top, -1);
        return {output(), told().substr(err_before.size()), end.out_of_memory};
    }

    std::string told()
    {
        err_flush();
        return test_contents(err_fd_);
    }

private:
    int err_fd_ = -1;
};

// The first count numbers, one per line, until the end of the input.
std::string typed(const std::vector<std::int32_t>& numbers, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += std::to_string(numbers[i]) + "\n";
    return text;
}

TEST_F(SessionOutOfMemory, APictureIsWholeOrToldNeverAnother)
{
    Options quiet = {};
    quiet.quiet = true;
    quiet.width = 80;
    Options draw = quiet;
    draw.draw = true;
    Options trace = quiet;
    trace.trace = true;
    Options dot = quiet;
    dot.dot = true;
    Options html = quiet;
    html.html = true;
    struct Row {
        const char* name;
        Options options;
        // What the picture prints when the heap refuses its own memory: the
        // values alone, or nothing at all; null for a picture that takes none.
        const char* refused_shows;
    };
    const Row rows[] = {
        {"-q", quiet, nullptr},
        {"-q -d", draw, "the values"},
        {"-q -t", trace, nullptr},
        {"--dot", dot, nullptr},
        {"--html", html, "nothing"},
    };
    const std::vector<std::int32_t> numbers = {50, 30, 70, 20, 40, 60, 80, 10};
    const std::string all = typed(numbers, numbers.size()) + "0\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // What the run prints of the first k numbers with no limit.
        std::vector<std::string> whole;
        std::vector<std::string> values;
        for (std::size_t k = 0; k <= numbers.size(); ++k) {
            whole.push_back(run(row.options, typed(numbers, k), -1).out);
            values.push_back(run(quiet, typed(numbers, k), -1).out);
        }
        bool picture_refused = false;
        bool ended_well = false;
        for (long blocks = 0; !ended_well; ++blocks) {
            ASSERT_LT(blocks, 100) << "the run never ends well";
            const Ran ran = run(row.options, all, blocks);
            if (!ran.out_of_memory) {
                EXPECT_EQ(ran.out, whole.back()) << blocks << " blocks";
                EXPECT_EQ(ran.err, "") << blocks << " blocks";
                ended_well = true;
                continue;
            }
            EXPECT_EQ(ran.err, "bst-postorder: out of memory\n") << blocks << " blocks";
            bool known = false;
            for (std::size_t k = 0; k <= numbers.size(); ++k) {
                const bool shown_alone = row.refused_shows
                    && ran.out == (std::string(row.refused_shows) == "nothing" ? "" : values[k]);
                known = known || ran.out == whole[k] || shown_alone;
                picture_refused = picture_refused || (shown_alone && ran.out != whole[k]);
            }
            EXPECT_TRUE(known) << blocks << " blocks: " << ran.out;
        }
        EXPECT_EQ(picture_refused, row.refused_shows != nullptr);
    }
}

}  // namespace
