/*
 * Fills the buffer that in_byte empties: in_refill writes out waiting output when the read would
 * have to wait, then reads a block, and once the input has ended it stays ended until in_attach
 * starts afresh.
 */
#include "console_in.h"

#include <cerrno>

#include "console_out.h"
#include "platform.h"

ConsoleIn console_in = {PLATFORM_STDIN, 0, false, 0, 0, {}};

void in_attach(int fd)
{
    console_in.fd = fd;
    console_in.error = 0;
    console_in.ended = false;
    console_in.next = 0;
    console_in.filled = 0;
}

int in_refill()
{
    ConsoleIn& in = console_in;
    if (in.ended)
        return -1;
    if (!platform_input_ready(in.fd))
        out_flush();
    if (out_failed()) {
        in.ended = true;
        return -1;
    }
    const long got = platform_read(in.fd, in.buffer, sizeof in.buffer);
    if (got <= 0) {
        in.error = got < 0 ? errno : 0;
        in.ended = true;
        return -1;
    }
    in.filled = static_cast<std::size_t>(got);
    // Byte 0 is returned here, so in_byte goes on from 1.
    in.next = 1;
    return in.buffer[0];
}

int in_open(const char* name)
{
    int fd = -1;
    const int error = platform_open_input(name, fd);
    if (!error)
        in_attach(fd);
    return error;
}
