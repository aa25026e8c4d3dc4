#include "platform.h"

// windows.h before the headers that build on it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <malloc.h>
#include <shellapi.h>

#include <cerrno>
#include <cstring>

namespace {

// The byte that a Windows console user types, with Enter, to end the input.
constexpr unsigned char CONSOLE_END = 0x1a;

// The handle behind fd; INVALID_HANDLE_VALUE for none.
HANDLE handle_of(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

bool is_console(HANDLE handle)
{
    DWORD mode;
    return GetConsoleMode(handle, &mode) != 0;
}

// text, a UTF-16 string, as UTF-8 in a block of the heap; null when the heap
// refuses it.
char* utf8_of(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    char* converted = size > 0
        ? static_cast<char*>(platform_block(static_cast<std::size_t>(size), 1))
        : nullptr;
    if (converted
        && WideCharToMultiByte(CP_UTF8, 0, text, -1, converted, size, nullptr, nullptr) != size) {
        platform_block_free(converted);
        converted = nullptr;
    }
    return converted;
}

// name, UTF-8, as UTF-16 in a block of the heap; null when name is not
// UTF-8 or the heap refuses the block.
wchar_t* utf16_of(const char* name)
{
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, nullptr, 0);
    auto* wide = size > 0 ? static_cast<wchar_t*>(platform_block(
                     static_cast<std::size_t>(size) * sizeof(wchar_t), alignof(wchar_t)))
                          : nullptr;
    if (wide && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, wide, size) != size) {
        platform_block_free(wide);
        wide = nullptr;
    }
    return wide;
}

// Whether fd, a console, has had its input ended by a Ctrl-Z.
bool console_ended[3];

}  // namespace

void platform_start()
{
    _setmode(PLATFORM_STDIN, _O_BINARY);
    _setmode(PLATFORM_STDOUT, _O_BINARY);
    _setmode(PLATFORM_STDERR, _O_BINARY);
}

char** platform_arguments(int argc, char** argv)
{
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words)
        return argv;
    char** converted = count == argc ? static_cast<char**>(platform_block(
                           (static_cast<std::size_t>(count) + 1) * sizeof(char*), alignof(char*)))
                                     : nullptr;
    if (converted)
        converted[count] = nullptr;
    for (int i = 0; converted && i < count; ++i) {
        converted[i] = utf8_of(words[i]);
        if (!converted[i])
            converted = nullptr;  // what was converted stays: it is small, and the run is short
    }
    LocalFree(words);
    return converted ? converted : argv;
}

bool platform_input_ready(int fd)
{
    HANDLE handle = handle_of(fd);
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
        return true;
    case FILE_TYPE_PIPE: {
        // A pipe whose writer has gone reads its end at once.
        DWORD waiting = 0;
        if (!PeekNamedPipe(handle, nullptr, 0, nullptr, &waiting, nullptr))
            return GetLastError() == ERROR_BROKEN_PIPE;
        return waiting > 0;
    }
    case FILE_TYPE_CHAR:
        // A console gives nothing before Enter, and what is typed before it
        // cannot be seen; any other device, NUL, answers at once.
        return !is_console(handle);
    default:
        return false;
    }
}

long platform_read(int fd, unsigned char* data, std::size_t size)
{
    const bool console = fd >= 0 && fd < 3 && is_console(handle_of(fd));
    if (console && console_ended[fd])
        return 0;
    const unsigned int most = size > 0x7fffffff ? 0x7fffffff : static_cast<unsigned int>(size);
    const int got = _read(fd, data, most);
    if (got > 0 && console) {
        if (const void* end = std::memchr(data, CONSOLE_END, static_cast<std::size_t>(got))) {
            console_ended[fd] = true;
            return static_cast<const unsigned char*>(end) - data;
        }
    }
    return got;
}

long platform_write(int fd, const char* data, std::size_t size)
{
    const unsigned int most = size > 0x7fffffff ? 0x7fffffff : static_cast<unsigned int>(size);
    return _write(fd, data, most);
}

int platform_terminal_columns(int fd)
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(handle_of(fd), &info))
        return 0;
    return info.srWindow.Right - info.srWindow.Left + 1;
}

int platform_open_input(const char* name, int& fd)
{
    // Names are opened by their UTF-16, which holds every name; one that is
    // not UTF-8 can only have come from the code page, and is opened so.
    wchar_t* wide = utf16_of(name);
    // Windows refuses to open a directory with "Permission denied": it is
    // told as a directory, as elsewhere.
    const DWORD attributes = wide ? GetFileAttributesW(wide) : GetFileAttributesA(name);
    int error = 0;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        fd = -1;
        error = EISDIR;
    } else {
        const int flags = _O_RDONLY | _O_BINARY | _O_NOINHERIT;
        fd = wide ? _wopen(wide, flags) : _open(name, flags);
        error = fd < 0 ? errno : 0;
    }
    platform_block_free(wide);
    return error;
}

void platform_close(int fd)
{
    _close(fd);
}

// Windows has no posix_memalign, and a block of its _aligned_malloc goes
// back only through _aligned_free: every block comes from it.
void* platform_block(std::size_t bytes, std::size_t alignment)
{
    return _aligned_malloc(
        bytes, alignment < alignof(std::max_align_t) ? alignof(std::max_align_t) : alignment);
}

void platform_block_free(void* block)
{
    _aligned_free(block);
}

// Huge pages on Windows need a privilege that a user's program seldom has.
std::size_t platform_huge_page_bytes()
{
    return 0;
}

void platform_huge_pages(void*, std::size_t) { }
