# Puts the page together from its files and writes it as C++ source: the
# template with its style and scripts in their places, cut at the place of
# the data into PAGE_BEFORE_DATA and PAGE_AFTER_DATA (page_assets.h).
#   cmake -D TEMPLATE=page.html -D STYLE=page.css -D SCRIPTS="a.js;b.js"
#         -D OUTPUT=page_assets.cpp -P embed_page.cmake
file(READ "${TEMPLATE}" page)
file(READ "${STYLE}" style)
set(scripts "")
foreach(script IN LISTS SCRIPTS)
    file(READ "${script}" text)
    string(APPEND scripts "${text}")
endforeach()
# hex_to_base64(hex variable): the bytes that hex spells, in base64.
function(hex_to_base64 hex variable)
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    string(LENGTH "${hex}" length)
    set(out "")
    set(at 0)
    while(at LESS length)
        set(group 0)
        set(bytes 0)
        foreach(k 0 1 2)
            math(EXPR from "${at} + 2 * ${k}")
            if(from LESS length)
                string(SUBSTRING "${hex}" ${from} 2 byte)
                math(EXPR group "(${group} << 8) | 0x${byte}")
                math(EXPR bytes "${bytes} + 1")
            else()
                math(EXPR group "${group} << 8")
            endif()
        endforeach()
        foreach(k 0 1 2 3)
            math(EXPR shift "18 - 6 * ${k}")
            math(EXPR digit "(${group} >> ${shift}) & 63")
            if(k GREATER bytes)
                string(APPEND out "=")
            else()
                string(SUBSTRING "${alphabet}" ${digit} 1 char)
                string(APPEND out "${char}")
            endif()
        endforeach()
        math(EXPR at "${at} + 6")
    endwhile()
    set(${variable} "${out}" PARENT_SCOPE)
endfunction()

# The page's own style and script are let run by their hashes alone, so
# that no other inline script or style would, were one ever injected.
string(SHA256 style_hash "${style}")
string(SHA256 script_hash "${scripts}")
hex_to_base64(${style_hash} style_hash)
hex_to_base64(${script_hash} script_hash)
string(REPLACE "/*bst:style-hash*/" "'sha256-${style_hash}'" page "${page}")
string(REPLACE "/*bst:script-hash*/" "'sha256-${script_hash}'" page "${page}")
string(REPLACE "/*bst:style*/" "${style}" page "${page}")
string(REPLACE "/*bst:script*/" "${scripts}" page "${page}")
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
