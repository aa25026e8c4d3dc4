# Packages from the install rules: a Debian package and a tarball that
# unpacks under any prefix (tar -xzf ... -C /usr/local).
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_NAME bst-postorder)
set(CPACK_PACKAGE_VENDOR "bst-postorder developers")
set(CPACK_PACKAGE_CONTACT "bst-postorder developers <bst-postorder@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "read whole numbers into a binary search tree and print them in post-order")
# The longer description, in lines that dpkg shows as they stand.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "bst-postorder asks for whole numbers on standard input, one prompt for"
    "each, and puts them into an unbalanced binary search tree: 0 ends the"
    "input and a number already in the tree is refused. It then prints every"
    "value in post-order with a walk that neither recurses nor needs parent"
    "links.")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_CUSTOM_INSTALL_VARIABLES BST_PACKAGING=ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library dependencies, read off the binary by dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
