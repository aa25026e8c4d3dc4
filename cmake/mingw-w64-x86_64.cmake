# Cross-builds for 64-bit Windows with Debian's MinGW-w64, the POSIX-thread
# flavour of its GCC (package g++-mingw-w64-x86-64-posix), whose std::thread
# the tests use:
#   cmake --preset windows   (or -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BST_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BST_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BST_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${BST_MINGW}-windres)
set(CMAKE_STRIP ${BST_MINGW}-strip)

# Libraries and headers from the MinGW tree only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${BST_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One file that runs on any Windows: the C++, GCC and thread runtimes
# linked in, so no DLL has to stand beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
