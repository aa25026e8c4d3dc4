#include "platform.h"

// windows.h before the headers that build on it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <malloc.h>
#include <shellapi.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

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

// Whether handle, opened as FILE, is what the program reads numbers from:
// a file, a pipe or a console, each of which ends or answers what is typed.
bool is_readable_kind(HANDLE handle)
{
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
    case FILE_TYPE_PIPE:
        return true;
    case FILE_TYPE_CHAR:
        return is_console(handle);
    default:
        return false;
    }
}

// The error that tells why a file could not be opened, by Windows' error
// code: the errno of the same meaning where one means it on every
// platform, otherwise the code itself, to be told in Windows' words.
int open_error(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    default:
        return -static_cast<int>(code);
    }
}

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
    const int done = _write(fd, data, most);
    // A pipe whose reader has gone is ERROR_NO_DATA (ERROR_PIPE_NOT_CONNECTED
    // under Wine), for which the C runtime has no errno but EINVAL; elsewhere
    // it is EPIPE, and so it is here.
    if (done < 0
        && (_doserrno == ERROR_NO_DATA || _doserrno == ERROR_PIPE_NOT_CONNECTED
            || _doserrno == ERROR_BROKEN_PIPE))
        errno = EPIPE;
    return done;
}

int platform_terminal_columns(int fd)
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(handle_of(fd), &info))
        return 0;
    return info.srWindow.Right - info.srWindow.Left + 1;
}

std::string_view platform_reason(int error, PlatformReason& reason)
{
    if (error >= 0)
        return std::strerror(error);
    // The message in the system's language, on one line, as UTF-8: each
    // UTF-16 unit of it takes at most 3 bytes.
    wchar_t words[sizeof reason.text / 4];
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
        nullptr,
        static_cast<DWORD>(-error),
        0,
        words,
        static_cast<DWORD>(std::size(words)),
        nullptr);
    int size = length > 0 ? WideCharToMultiByte(CP_UTF8,
                   0,
                   words,
                   static_cast<int>(length),
                   reason.text,
                   static_cast<int>(sizeof reason.text),
                   nullptr,
                   nullptr)
                          : 0;
    if (size <= 0)
        size = std::snprintf(reason.text, sizeof reason.text, "Windows error %d", -error);
    // "The handle is invalid. \r\n" is "The handle is invalid" in a message.
    while (size > 0 && std::strchr(" \t\r\n", reason.text[size - 1]))
        --size;
    if (size > 0 && reason.text[size - 1] == '.')
        --size;
    return {reason.text, static_cast<std::size_t>(size)};
}

int platform_open_input(const char* name, int& fd)
{
    fd = -1;
    // Names are opened by their UTF-16, which holds every name; one that is
    // not UTF-8 can only have come from the code page, and is opened so.
    wchar_t* wide = utf16_of(name);
    // Windows refuses to open a directory with "Permission denied": it is
    // told as a directory, as elsewhere.
    const DWORD attributes = wide ? GetFileAttributesW(wide) : GetFileAttributesA(name);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        platform_block_free(wide);
        return EISDIR;
    }
    // Opened by the system, not the C runtime, so that its reason is
    // Windows' own and not the C runtime's guess at an errno. The handle is
    // not inherited.
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    HANDLE file = wide
        ? CreateFileW(
            wide, GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
        : CreateFileA(
            name, GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD code = file == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    platform_block_free(wide);
    if (file == INVALID_HANDLE_VALUE)
        return open_error(code);
    // A name such as AUX, NUL or COM1 opens a device, and a read of one but
    // a console may wait forever: FILE is read only when it is a file, a
    // pipe or a console, and any other device is refused before anything is
    // read, as a device name that is not for the program to read.
    if (!is_readable_kind(file)) {
        CloseHandle(file);
        return open_error(ERROR_BAD_DEVICE);
    }
    fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        const int error = errno;
        CloseHandle(file);
        return error;
    }
    return 0;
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
