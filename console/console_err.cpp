#include "console_err.h"

#include <algorithm>
#include <cstring>

#include "console_write.h"
#include "decimal.h"
#include "platform.h"

namespace {

// Longer than any line the program writes: its name, a text from outside as
// text_shown shows it, a reason as the platform words it (on Windows, the
// system's message, as long as its language makes it), and the words of a
// message around them, which take no more than ERR_WORDS_MAX.
constexpr std::size_t ERR_WORDS_MAX = 256;
constexpr std::size_t ERR_LINE_MAX
    = PROGRAM_NAME.size() + sizeof(TextShown) + sizeof(PlatformReason) + ERR_WORDS_MAX;

// Lines waiting to go out, always whole: past 16 KiB of them, the next line
// sends them out first, and room for it is always left.
constexpr std::size_t ERR_BUFFER_SIZE = 16 * 1024 + ERR_LINE_MAX;

struct ConsoleErr {
    int fd;
    std::size_t used;
    char buffer[ERR_BUFFER_SIZE];
};

ConsoleErr console_err = {PLATFORM_STDERR, 0, {}};

// Adds the parts and a line break to the buffer as one line, after the
// program's name when named.
void add_line(bool named, std::initializer_list<std::string_view> parts)
{
    ConsoleErr& err = console_err;
    if (ERR_BUFFER_SIZE - err.used < ERR_LINE_MAX)
        err_flush();
    char* line = err.buffer + err.used;
    std::size_t used = 0;
    auto add = [&](std::string_view text) {
        std::size_t n = std::min(text.size(), ERR_LINE_MAX - 1 - used);
        std::memcpy(line + used, text.data(), n);
        used += n;
    };
    if (named) {
        add(PROGRAM_NAME);
        add(": ");
    }
    for (std::string_view part : parts)
        add(part);
    line[used++] = '\n';
    err.used += used;
}

}  // namespace

std::string_view err_decimal(std::int64_t value, char (&digits)[ERR_DECIMAL_MAX])
{
    return {digits, static_cast<std::size_t>(decimal_put(digits, value) - digits)};
}

void err_attach(int fd)
{
    err_flush();
    console_err.fd = fd;
}

void err_line(std::initializer_list<std::string_view> parts)
{
    add_line(true, parts);
}

void err_text(std::string_view text)
{
    add_line(false, {text});
}

void err_flush()
{
    ConsoleErr& err = console_err;
    (void)console_write_all(err.fd, err.buffer, err.used);
    err.used = 0;
}
