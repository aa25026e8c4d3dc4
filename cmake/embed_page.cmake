# Puts the page together from its files and writes it as C++ source: the
# template with its style and scripts in their places, cut at the place of
# the data into PAGE_BEFORE_DATA and PAGE_AFTER_DATA (page_assets.h). With
# MARKED on, the style's and the scripts' places keep their marks in the
# template, /*bst:style*/ and /*bst:script*/: the web page carries the same
# style and scripts as its own, and fills them in the page the program
# inside it writes, which so carries no second copy of them.
#   cmake -D TEMPLATE=page.html -D STYLE=page.css -D SCRIPTS="a.js;b.js"
#         [-D MARKED=ON] -D OUTPUT=page_assets.cpp -P embed_page.cmake
file(READ "${TEMPLATE}" page)
file(READ "${STYLE}" style)
set(scripts "")
foreach(script IN LISTS SCRIPTS)
    file(READ "${script}" text)
    string(APPEND scripts "${text}")
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/page_parts.cmake)
if(MARKED)
    page_fill(page "${style}" "${scripts}" "" MARKED)
else()
    page_fill(page "${style}" "${scripts}" "")
endif()
# The place of the numbers' panel is only the web page's.
string(REPLACE "<!--bst:numbers-->\n" "" page "${page}")
string(FIND "${page}" "/*bst:data*/" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} has no place for the data")
endif()
string(SUBSTRING "${page}" 0 ${at} before)
math(EXPR after_at "${at} + 12")
string(SUBSTRING "${page}" ${after_at} -1 after)
# The text goes into raw string literals, which this would end.
string(FIND "${page}" ")bstpage\"" ender)
if(NOT ender EQUAL -1)
    message(FATAL_ERROR "the page's files hold )bstpage\", which ends the literal")
endif()
file(WRITE "${OUTPUT}.new" "// Made by cmake/embed_page.cmake from pictures/page/; do not edit.
#include \"page_assets.h\"

const std::string_view PAGE_BEFORE_DATA = R\"bstpage(${before})bstpage\";
const std::string_view PAGE_AFTER_DATA = R\"bstpage(${after})bstpage\";
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
