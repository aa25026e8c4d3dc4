# Builds the program as WebAssembly with the emscripten whose emcc is on the
# PATH (Debian's package emscripten, or an emsdk's):
#   cmake --preset web   (or -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake)
find_program(BST_EMCC emcc)
if(NOT BST_EMCC)
    message(FATAL_ERROR "no emcc on the PATH: the web build needs emscripten (apt-get install emscripten)")
endif()
# emcc is a link into emscripten's own folder, which holds its CMake
# toolchain.
file(REAL_PATH "${BST_EMCC}" bst_emcc)
get_filename_component(bst_emscripten "${bst_emcc}" DIRECTORY)
include("${bst_emscripten}/cmake/Modules/Platform/Emscripten.cmake")
