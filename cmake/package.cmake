# Packages from the install rules: a Debian package and a tarball that
# unpacks under any prefix (tar -xzf ... -C /usr/local).
set(BST_MAINTAINER "bst-postorder developers <bst-postorder@example.org>" CACHE STRING
    "Who the packages name as their maintainer, as \"Name <address>\"")
# The first packaging of this upstream version; a new one counts up.
set(BST_DEBIAN_REVISION 1 CACHE STRING "The Debian revision of the package's version")
set(BST_DEBIAN_VERSION ${PROJECT_VERSION}-${BST_DEBIAN_REVISION})

if(WIN32)
    # The program for Windows, in a zip: bst-postorder-VERSION-win64.zip.
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_NAME bst-postorder)
    set(CPACK_PACKAGE_FILE_NAME bst-postorder-${PROJECT_VERSION}-win64)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    set(CPACK_STRIP_FILES ON)
    include(CPack)
    return()
endif()

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_NAME bst-postorder)
set(CPACK_PACKAGE_VENDOR "bst-postorder developers")
set(CPACK_PACKAGE_CONTACT "${BST_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "read whole numbers into a binary search tree and print them in post-order")
# The longer description, in lines that dpkg shows as they stand.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "bst-postorder asks for whole numbers on standard input, one prompt for"
    "each, and puts them into an unbalanced binary search tree: 0 ends the"
    "input and a number already in the tree is refused. It then prints every"
    "value in post-order with a walk that neither recurses nor needs parent"
    "links. With --quiet it prints the values alone, for scripts.")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
# Tells the install rules which package they fill, for what only one of
# them carries (see BST_PACKAGING in CMakeLists.txt).
configure_file(${CMAKE_CURRENT_LIST_DIR}/package-generator.cmake.in
    ${PROJECT_BINARY_DIR}/package-generator.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/package-generator.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BST_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${BST_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library dependencies, read off the binary by dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# What Debian's policy asks of every package besides the program: the
# licence in the machine-readable copyright format, with the text of
# LICENSE indented as that format has it, and the changelog.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE bst_license)
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" bst_license "${bst_license}")
string(REGEX REPLACE "\n+$" "" bst_license "${bst_license}")
string(REPLACE "\n\n" "\n.\n" bst_license "${bst_license}")
string(REPLACE "\n" "\n " bst_license " ${bst_license}")
file(WRITE ${PROJECT_BINARY_DIR}/debian/copyright
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: bst-postorder\n"
    "\n"
    "Files: *\n"
    "Copyright: 2026 bst-postorder developers\n"
    "License: Expat\n"
    "${bst_license}\n")
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.Debian.in
    ${PROJECT_BINARY_DIR}/debian/changelog.Debian @ONLY)
# The web page's registration, for when the Debian package (under /usr)
# carries it.
file(WRITE ${PROJECT_BINARY_DIR}/debian/doc-base/bst-postorder
    "Document: bst-postorder\n"
    "Title: bst-postorder: the post-order walk in a browser\n"
    "Author: bst-postorder developers\n"
    "Abstract: A page that runs bst-postorder on the numbers typed into it and\n"
    " plays its walk step by step: the tree, the path stack and the code.\n"
    "Section: Programming\n"
    "\n"
    "Format: HTML\n"
    "Index: /usr/share/doc/bst-postorder/bst-postorder.html\n"
    "Files: /usr/share/doc/bst-postorder/bst-postorder.html\n")

include(CPack)
