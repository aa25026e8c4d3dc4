# Puts the web page together: the page that --html writes, its data left
# empty, with the panel that takes numbers in its place and the program
# inside it, the WebAssembly module in base64, allowed to be compiled by the
# page's policy ('wasm-unsafe-eval') and by nothing else. The page's style
# and scripts are those of --html, each an element of its own, with the web
# page's own after them: the program inside, built with the marks of their
# places left in the page it writes (embed_page.cmake's MARKED), takes them
# from these elements, the same text the program of any other build holds.
#   cmake -D TEMPLATE=walk.html -D PAGE_STYLE=walk.css -D WEB_STYLE=web.css
#         -D PAGE_SCRIPTS="a.js;b.js" -D WEB_SCRIPTS="c.js;d.js"
#         -D NUMBERS=numbers.html -D PROGRAM=bst-postorder.wasm
#         -D OUTPUT=bst-postorder.html -P embed_web.cmake
include(${CMAKE_CURRENT_LIST_DIR}/page_parts.cmake)

# read_joined(variable files): the text of the files, one after another.
function(read_joined variable files)
    set(joined "")
    foreach(file IN LISTS files)
        file(READ "${file}" text)
        string(APPEND joined "${text}")
    endforeach()
    set(${variable} "${joined}" PARENT_SCOPE)
endfunction()

file(READ "${TEMPLATE}" page)
read_joined(page_style "${PAGE_STYLE}")
read_joined(web_style "${WEB_STYLE}")
read_joined(page_scripts "${PAGE_SCRIPTS}")
read_joined(web_scripts "${WEB_SCRIPTS}")
page_part(page_style "${page_style}" style)
page_part(web_style "${web_style}" style)
page_part(page_scripts "${page_scripts}" script)
page_part(web_scripts "${web_scripts}" script)
foreach(part page_style web_style page_scripts web_scripts)
    page_hash(${part}_hash "${${part}}")
endforeach()
file(READ "${NUMBERS}" numbers)
file(READ "${PROGRAM}" program HEX)
hex_to_base64("${program}" program)
string(REPLACE "/*bst:program*/" "${program}" numbers "${numbers}")
# The marks first, the text that goes in them last, which may name them.
string(REPLACE "<!--bst:numbers-->\n" "${numbers}" page "${page}")
string(REPLACE "/*bst:data*/" "" page "${page}")
string(REPLACE "/*bst:style-hash*/" "${page_style_hash} ${web_style_hash}" page "${page}")
string(REPLACE "/*bst:script-hash*/" "${page_scripts_hash} ${web_scripts_hash} 'wasm-unsafe-eval'"
    page "${page}")
foreach(mark "<style>/*bst:style*/</style>" "<script>/*bst:script*/</script>")
    string(FIND "${page}" "${mark}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${TEMPLATE} has no ${mark}")
    endif()
endforeach()
string(REPLACE "<style>/*bst:style*/</style>"
    "<style id=\"page-style\">${page_style}</style>\n<style>${web_style}</style>" page "${page}")
string(REPLACE "<script>/*bst:script*/</script>"
    "<script id=\"page-script\">${page_scripts}</script>\n<script>${web_scripts}</script>" page "${page}")
file(WRITE "${OUTPUT}.new" "${page}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
