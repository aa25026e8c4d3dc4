// A test fixture that puts the program's console on temporary files:
// input() gives it bytes to read, output() returns everything it has
// printed, on every platform.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console_in.h"
#include "console_out.h"
#include "platform.h"
#include "temp_files.h"

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        out_fd_ = test_temp_file();
        ASSERT_GE(out_fd_, 0);
        out_attach(out_fd_);
        input("");
    }

    void TearDown() override
    {
        out_attach(PLATFORM_STDOUT);
        in_attach(PLATFORM_STDIN);
        test_close(out_fd_);
        test_close(in_fd_);
    }

    void input(std::string_view bytes)
    {
        test_close(in_fd_);
        in_fd_ = test_temp_file();
        ASSERT_GE(in_fd_, 0);
        ASSERT_EQ(test_write(in_fd_, bytes), static_cast<long>(bytes.size()));
        test_rewind(in_fd_);
        in_attach(in_fd_);
    }

    // Forgets what has been printed so far: the output goes on in a new file.
    void clear_output()
    {
        out_flush();
        test_close(out_fd_);
        out_fd_ = test_temp_file();
        ASSERT_GE(out_fd_, 0);
        out_attach(out_fd_);
    }

    std::string output()
    {
        out_flush();
        return test_contents(out_fd_);
    }

private:
    int out_fd_ = -1;
    int in_fd_ = -1;
};
