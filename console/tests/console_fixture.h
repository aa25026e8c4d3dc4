// A test fixture that puts the program's console on memory files: input()
// gives it bytes to read, output() returns everything it has printed.
#pragma once

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "console_in.h"
#include "console_out.h"

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        out_fd_ = memfd_create("output", 0);
        ASSERT_GE(out_fd_, 0);
        out_attach(out_fd_);
        input("");
    }

    void TearDown() override
    {
        out_attach(STDOUT_FILENO);
        in_attach(STDIN_FILENO);
        close(out_fd_);
        close(in_fd_);
    }

    void input(std::string_view bytes)
    {
        if (in_fd_ >= 0)
            close(in_fd_);
        in_fd_ = memfd_create("input", 0);
        ASSERT_GE(in_fd_, 0);
        ASSERT_EQ(write(in_fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ASSERT_EQ(lseek(in_fd_, 0, SEEK_SET), 0);
        in_attach(in_fd_);
    }

    // Forgets what has been printed so far.
    void clear_output()
    {
        out_flush();
        ASSERT_EQ(ftruncate(out_fd_, 0), 0);
        ASSERT_EQ(lseek(out_fd_, 0, SEEK_SET), 0);
    }

    std::string output()
    {
        out_flush();
        std::string text(static_cast<std::size_t>(lseek(out_fd_, 0, SEEK_END)), '\0');
        EXPECT_EQ(pread(out_fd_, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
        return text;
    }

private:
    int out_fd_ = -1;
    int in_fd_ = -1;
};
