# Puts the web page together: the page that --html writes, its data left
# empty, with the panel that takes numbers in its place and the program
# inside it, the WebAssembly module in base64, allowed to be compiled by the
# page's policy ('wasm-unsafe-eval') and by nothing else.
#   cmake -D TEMPLATE=walk.html -D STYLES="a.css;b.css" -D SCRIPTS="a.js;b.js"
#         -D NUMBERS=numbers.html -D PROGRAM=bst-postorder.wasm
#         -D OUTPUT=bst-postorder.html -P embed_web.cmake
include(${CMAKE_CURRENT_LIST_DIR}/page_parts.cmake)
file(READ "${TEMPLATE}" page)
set(style "")
foreach(file IN LISTS STYLES)
    file(READ "${file}" text)
    string(APPEND style "${text}")
endforeach()
set(scripts "")
foreach(file IN LISTS SCRIPTS)
    file(READ "${file}" text)
    string(APPEND scripts "${text}")
endforeach()
file(READ "${NUMBERS}" numbers)
file(READ "${PROGRAM}" program HEX)
hex_to_base64("${program}" program)
string(REPLACE "/*bst:program*/" "${program}" numbers "${numbers}")
page_fill(page "${style}" "${scripts}" " 'wasm-unsafe-eval'")
string(REPLACE "<!--bst:numbers-->\n" "${numbers}" page "${page}")
string(REPLACE "/*bst:data*/" "" page "${page}")
file(WRITE "${OUTPUT}.new" "${page}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
