# What the scripts that put a page together share: the page's style and
# scripts put into its template, each let run by its hash alone. The
# functions keep the policies of the CMake the build asks for, whatever
# script includes them.
cmake_policy(VERSION 3.25)

# hex_to_base64(hex variable): the bytes that hex spells, in base64. Three
# bytes at a time, taken from the list of them, so that a module of some
# hundred kilobytes takes a second, not the minutes that cutting the string
# at each step would. One byte or two left over are padded with zero bits
# to a group of three, and the digits past them written as =.
function(hex_to_base64 hex variable)
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    string(LENGTH "${hex}" length)
    math(EXPR whole "${length} / 6 * 6")
    string(SUBSTRING "${hex}" ${whole} -1 rest)
    string(LENGTH "${rest}" left)
    if(left GREATER 0)
        string(SUBSTRING "${hex}" 0 ${whole} hex)
        string(SUBSTRING "${rest}0000" 0 6 rest)
        string(APPEND hex "${rest}")
    endif()
    string(REGEX MATCHALL "......" groups "${hex}")
    set(out "")
    # The four digits of a group spelt out, not looped over: a loop would
    # take half as long again.
    foreach(group IN LISTS groups)
        math(EXPR a "0x${group} >> 18")
        math(EXPR b "(0x${group} >> 12) & 63")
        math(EXPR c "(0x${group} >> 6) & 63")
        math(EXPR d "0x${group} & 63")
        string(SUBSTRING "${alphabet}" ${a} 1 a)
        string(SUBSTRING "${alphabet}" ${b} 1 b)
        string(SUBSTRING "${alphabet}" ${c} 1 c)
        string(SUBSTRING "${alphabet}" ${d} 1 d)
        string(APPEND out "${a}${b}${c}${d}")
    endforeach()
    if(left EQUAL 2)
        string(REGEX REPLACE "..$" "==" out "${out}")
    elseif(left EQUAL 4)
        string(REGEX REPLACE ".$" "=" out "${out}")
    endif()
    set(${variable} "${out}" PARENT_SCOPE)
endfunction()

# page_trimmed(variable text comment): text without the blanks that start
# its lines, its empty lines and what the regular expression comment
# matches: its comments.
function(page_trimmed variable text comment)
    string(REGEX REPLACE "\n[ \t]+" "\n" text "\n${text}")
    string(REGEX REPLACE "${comment}" "" text "${text}")
    string(REGEX REPLACE "\n\n+" "\n" text "${text}")
    string(REGEX REPLACE "^\n" "" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# page_part(variable text kind): text as a page carries it, kind "script"
# or "style". Each page carries its scripts and style, so what only their
# readers need stays in the files: the blanks that start a line, the lines
# that are a // comment alone, the style's comments and the empty lines.
# None of it can be inside a string: the scripts have no string that runs
# on past its line, and the style none that holds a comment's mark.
function(page_part variable text kind)
    if(kind STREQUAL "script")
        page_trimmed(text "${text}" "\n//[^\n]*")
    else()
        page_trimmed(text "${text}" "/\\*[^*]*\\*+([^*/][^*]*\\*+)*/")
    endif()
    # Inline, a script ends at the first "</script" and a style at "</style".
    string(TOLOWER "${text}" lower)
    string(FIND "${lower}" "</${kind}" ender)
    if(NOT ender EQUAL -1)
        message(FATAL_ERROR "a ${kind} of the page holds </${kind}, which would end it in the page")
    endif()
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# page_hash(variable text): the source of a page's policy that lets text,
# a script or a style, run by its SHA-256: 'sha256-...'.
function(page_hash variable text)
    string(SHA256 hash "${text}")
    hex_to_base64(${hash} hash)
    set(${variable} "'sha256-${hash}'" PARENT_SCOPE)
endfunction()

# page_fill(page_variable style scripts script_sources [MARKED]): the
# template in the variable named page_variable with style and scripts in
# their places and the page's Content Security Policy letting run only
# them, by their SHA-256, and whatever else script_sources names. MARKED
# leaves the template's marks of the style's and the scripts' places as
# they are, for a page that fills them from a copy of its own; the policy
# is the one for the style and scripts filled in.
function(page_fill page_variable style scripts script_sources)
    page_part(scripts "${scripts}" script)
    page_part(style "${style}" style)
    page_hash(style_hash "${style}")
    page_hash(script_hash "${scripts}")
    set(text "${${page_variable}}")
    string(REPLACE "/*bst:style-hash*/" "${style_hash}" text "${text}")
    string(REPLACE "/*bst:script-hash*/" "${script_hash}${script_sources}" text "${text}")
    if(NOT "MARKED" IN_LIST ARGN)
        string(REPLACE "/*bst:style*/" "${style}" text "${text}")
        string(REPLACE "/*bst:script*/" "${scripts}" text "${text}")
    endif()
    set(${page_variable} "${text}" PARENT_SCOPE)
endfunction()
