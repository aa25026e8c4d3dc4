#include "console_out.h"

#include <cstring>

#include "console_err.h"
#include "console_write.h"
#include "decimal.h"
#include "platform.h"

ConsoleOut console_out = {PLATFORM_STDOUT, 0, 0, {}};

void out_attach(int fd)
{
    console_out.fd = fd;
    console_out.error = 0;
    console_out.used = 0;
}

// Once per buffer: kept out of the way of the printing that fills it.
[[gnu::noinline]] void out_flush()
{
    ConsoleOut& out = console_out;
    err_flush();
    if (out.used > 0 && !out_failed())
        out.error = console_write_all(out.fd, out.buffer, out.used);
    out.used = 0;
}

void out_text(std::string_view text)
{
    ConsoleOut& out = console_out;
    if (out_failed())
        return;
    // Texts are mostly a few dozen bytes, far below the buffer's size; one
    // longer than the buffer (the page's scripts) goes out straight after
    // what was buffered, never into the buffer past its end.
    if (text.size() > OUT_BUFFER_SIZE - out.used) {
        out_flush();
        if (out_failed())
            return;
        if (text.size() > OUT_BUFFER_SIZE) {
            out.error = console_write_all(out.fd, text.data(), text.size());
            return;
        }
    }
    std::memcpy(out.buffer + out.used, text.data(), text.size());
    out.used += text.size();
}

namespace {

// Room for a value and its blank, " -2147483648", with what decimal_put may
// take beyond it.
constexpr std::size_t OUT_VALUE_MAX = 1 + DECIMAL_MAX;

// Prints value in decimal, after a blank when blank is set, straight into
// the buffer: values are most of a batch run's output, and a copy through
// a text of their own would cost a call and a copy each.
void out_decimal(std::int32_t value, bool blank)
{
    ConsoleOut& out = console_out;
    if (out_failed())
        return;
    if (OUT_BUFFER_SIZE - out.used < OUT_VALUE_MAX) {
        out_flush();
        if (out_failed())
            return;
    }
    char* at = out.buffer + out.used;
    if (blank)
        *at++ = ' ';
    at = decimal_put(at, value);
    out.used = static_cast<std::size_t>(at - out.buffer);
}

}  // namespace

void out_number(std::int32_t value)
{
    out_decimal(value, false);
}

void out_value(std::int32_t value)
{
    out_decimal(value, true);
}

int out_terminal_columns()
{
    return platform_terminal_columns(console_out.fd);
}
