# Makes from the options' table (app/options.cmake) what the build needs of
# it: the parser's rows as C++ (option_table.h), the man page with its
# OPTIONS filled in, and the rows of the README's table of options (which
# docs_test.py compares with the README's own).
#   cmake -D TABLE=app/options.cmake -D SOURCE_DIR=. -D MAN_TEMPLATE=app/bst-postorder.1.in
#         -D VERSION=1.0 -D HEADER=option_table.h -D MAN_PAGE=bst-postorder.1
#         -D README_ROWS=options.md -D DEPFILE=option_table.d -P options_table.cmake
# Only CMake runs here, so that it runs wherever the program is built,
# cross-built for another machine too.

cmake_minimum_required(VERSION 3.25)

set(bst_limits "")
set(bst_rows 0)

# bst_limit(NAME HEADER): the constant NAME, read off its definition in
# HEADER, so that the man page may show its value.
function(bst_limit name header)
    file(READ "${SOURCE_DIR}/${header}" text)
    if(NOT text MATCHES "constexpr[^;=]* ${name} = ([0-9]+);")
        message(FATAL_ERROR "${header} defines no ${name} as a constant number")
    endif()
    set(bst_limit_${name} ${CMAKE_MATCH_1} PARENT_SCOPE)
    set(bst_limit_header_${name} ${header} PARENT_SCOPE)
    set(bst_limits ${bst_limits} ${name} PARENT_SCOPE)
endfunction()

# bst_option(...): one row, as app/options.cmake tells.
function(bst_option)
    cmake_parse_arguments(PARSE_ARGV 0 row "" "LETTER;ARGUMENT;FROM;TO;SETS;DOES;HELP;EXAMPLE;MAN"
        "NAMES")
    # A value is tested by its length, since CMake takes some words (N, NO,
    # OFF) for false.
    foreach(field LETTER ARGUMENT FROM TO SETS DOES HELP EXAMPLE MAN)
        string(LENGTH "${row_${field}}" ${field})
    endforeach()
    if(NOT row_NAMES OR row_UNPARSED_ARGUMENTS OR NOT HELP OR NOT MAN)
        message(FATAL_ERROR "an option needs NAMES, HELP and MAN: ${row_NAMES} ${row_UNPARSED_ARGUMENTS}")
    endif()
    if(SETS AND DOES OR NOT SETS AND NOT DOES)
        message(FATAL_ERROR "--${row_NAMES} either SETS a field or DOES help or version")
    endif()
    if(ARGUMENT AND (NOT FROM OR NOT TO OR NOT SETS) OR NOT ARGUMENT AND (FROM OR TO))
        message(FATAL_ERROR "--${row_NAMES} takes ${row_ARGUMENT}: a number FROM and TO, that it SETS")
    endif()
    foreach(name IN LISTS row_NAMES)
        if(NOT name MATCHES "^[a-z][a-z0-9-]+$")
            message(FATAL_ERROR "--${name}: a long name is small letters, digits and dashes")
        endif()
    endforeach()
    if(LETTER AND NOT row_LETTER MATCHES "^[A-Za-z0-9]$")
        message(FATAL_ERROR "-${row_LETTER}: a short name is one letter or digit")
    endif()
    if(ARGUMENT AND NOT row_ARGUMENT MATCHES "^[A-Z]+$")
        message(FATAL_ERROR "${row_ARGUMENT}: an argument is named in capitals")
    endif()
    list(LENGTH row_NAMES count)
    if(ARGUMENT AND count GREATER 1)
        message(FATAL_ERROR "--${row_NAMES} takes ${row_ARGUMENT}: one long name, then")
    endif()
    if(DOES AND NOT row_DOES MATCHES "^(help|version)$")
        message(FATAL_ERROR "--${row_NAMES} DOES ${row_DOES}: only help and version are done")
    endif()
    # The help's words are filled into lines: as written here, one blank
    # between words.
    string(STRIP "${row_HELP}" help)
    string(REGEX REPLACE "[ \t\n]+" " " help "${help}")
    set(n ${bst_rows})
    foreach(field NAMES LETTER ARGUMENT FROM TO SETS DOES EXAMPLE MAN)
        set(bst_row_${n}_${field} "${row_${field}}" PARENT_SCOPE)
    endforeach()
    set(bst_row_${n}_HELP "${help}" PARENT_SCOPE)
    math(EXPR n "${n} + 1")
    set(bst_rows ${n} PARENT_SCOPE)
endfunction()

include(${TABLE})

# bst_shown(text out): text with each @NAME@ of a limit as its value; a
# name that is no limit's is a mistake.
function(bst_shown text out)
    foreach(name IN LISTS bst_limits)
        string(REPLACE "@${name}@" "${bst_limit_${name}}" text "${text}")
    endforeach()
    if(text MATCHES "@[A-Za-z_0-9]+@")
        message(FATAL_ERROR "${CMAKE_MATCH_0} is no limit that ${TABLE} names")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# bst_bound(text out): the C++ of a number's bound, a limit's name or digits.
function(bst_bound text out)
    if(NOT text MATCHES "^[0-9]+$" AND NOT text IN_LIST bst_limits)
        message(FATAL_ERROR "${text} is neither digits nor a limit that ${TABLE} names")
    endif()
    set(${out} ${text} PARENT_SCOPE)
endfunction()

# The C++ text of a raw string literal.
function(bst_literal text out)
    if(text MATCHES "\\)bstopt\"")
        message(FATAL_ERROR "${TABLE} holds )bstopt\", which would end a literal")
    endif()
    set(${out} "R\"bstopt(${text})bstopt\"" PARENT_SCOPE)
endfunction()

set(headers "")
set(asserts "")
set(limit_rows "")
foreach(name IN LISTS bst_limits)
    get_filename_component(header "${bst_limit_header_${name}}" NAME)
    list(APPEND headers ${header})
    string(APPEND asserts "static_assert(${name} == ${bst_limit_${name}}, \"the man page shows ${name} as ${bst_limit_${name}}\");\n")
    string(APPEND limit_rows "    {\"${name}\", ${name}},\n")
endforeach()
list(REMOVE_DUPLICATES headers)
list(SORT headers)
set(includes "")
foreach(header IN LISTS headers)
    string(APPEND includes "#include \"${header}\"\n")
endforeach()

set(names_arrays "")
set(rows "")
set(man_rows "")
set(readme_rows "")
set(letters "")
set(long_names "")
math(EXPR last "${bst_rows} - 1")
foreach(n RANGE ${last})
    foreach(field NAMES LETTER ARGUMENT FROM TO SETS DOES HELP EXAMPLE MAN)
        set(row_${field} "${bst_row_${n}_${field}}")
    endforeach()
    foreach(field LETTER ARGUMENT SETS EXAMPLE)
        string(LENGTH "${row_${field}}" has_${field})
    endforeach()
    list(GET row_NAMES 0 first)
    string(MAKE_C_IDENTIFIER "${first}" id)
    string(TOUPPER "${id}" id)
    if(has_LETTER AND row_LETTER IN_LIST letters)
        message(FATAL_ERROR "-${row_LETTER} stands for two options")
    endif()
    list(APPEND letters ${row_LETTER})
    foreach(name IN LISTS row_NAMES)
        if(name IN_LIST long_names)
            message(FATAL_ERROR "--${name} stands for two options")
        endif()
    endforeach()
    list(APPEND long_names ${row_NAMES})

    # The parser's row.
    set(quoted "")
    foreach(name IN LISTS row_NAMES)
        list(APPEND quoted "\"${name}\"")
    endforeach()
    list(JOIN quoted ", " quoted)
    string(APPEND names_arrays "inline constexpr std::string_view OPTION_NAMES_${id}[] = {${quoted}};\n")
    if(has_LETTER)
        set(letter "'${row_LETTER}'")
    else()
        set(letter "0")
    endif()
    if(has_ARGUMENT)
        set(kind OPTION_NUMBER)
        bst_bound("${row_FROM}" least)
        bst_bound("${row_TO}" most)
        set(flag nullptr)
        set(number "&Options::${row_SETS}")
    else()
        set(least 0)
        set(most 0)
        set(number nullptr)
        if(has_SETS)
            set(kind OPTION_FLAG)
            set(flag "&Options::${row_SETS}")
        else()
            string(TOUPPER "OPTION_${row_DOES}" kind)
            set(flag nullptr)
        endif()
    endif()
    bst_literal("${row_HELP}" help)
    bst_literal("${row_EXAMPLE}" example)
    string(APPEND rows "    {OPTION_NAMES_${id}, ${letter}, \"${row_ARGUMENT}\", ${kind}, ${flag}, ${number}, ${least}, ${most},
        ${help},
        ${example}},\n")

    # The man page's: its names, then its paragraphs.
    set(words "")
    if(has_LETTER)
        list(APPEND words "\\-${row_LETTER}")
    endif()
    foreach(name IN LISTS row_NAMES)
        list(APPEND words "\\-\\-${name}")
    endforeach()
    list(JOIN words " \", \" " line)
    if(has_ARGUMENT)
        string(APPEND line " =\\fI${row_ARGUMENT}\\fP")
    endif()
    list(LENGTH words count)
    if(count EQUAL 1 AND NOT has_ARGUMENT)
        set(line ".B ${line}")
    else()
        set(line ".BR ${line}")
    endif()
    bst_shown("${row_MAN}" man)
    string(STRIP "${man}" man)
    string(APPEND man_rows ".TP\n${line}\n${man}\n")

    # The README's: its names as code, then the help's words.
    set(words "")
    if(has_LETTER AND has_ARGUMENT)
        list(APPEND words "`-${row_LETTER} ${row_ARGUMENT}`")
    elseif(has_LETTER)
        list(APPEND words "`-${row_LETTER}`")
    endif()
    foreach(name IN LISTS row_NAMES)
        if(has_ARGUMENT)
            list(APPEND words "`--${name}=${row_ARGUMENT}`")
        else()
            list(APPEND words "`--${name}`")
        endif()
    endforeach()
    list(JOIN words ", " shown_names)
    bst_shown("${row_HELP}" what)
    if(has_EXAMPLE)
        string(APPEND what " `${row_EXAMPLE}`")
    endif()
    # A cell's bar, in code too, is written \| in the README's Markdown.
    string(REPLACE "|" "\\|" what "${what}")
    string(APPEND readme_rows "| ${shown_names} | ${what} |\n")
endforeach()

# file(WRITE) then COPY_FILE ONLY_IF_DIFFERENT: what includes the header is
# built again only when the table changed it.
function(bst_write file text)
    file(WRITE "${file}.new" "${text}")
    file(COPY_FILE "${file}.new" "${file}" ONLY_IF_DIFFERENT)
    file(REMOVE "${file}.new")
endfunction()

bst_write("${HEADER}" "// Made by cmake/options_table.cmake from app/options.cmake; do not edit.
#pragma once

#include <string_view>

#include \"option_row.h\"
${includes}
// The man page is made with these values, the help with the constants.
${asserts}
inline constexpr OptionLimit OPTION_LIMITS[] = {
${limit_rows}};

${names_arrays}
inline constexpr OptionRow OPTION_ROWS[] = {
${rows}};
")

file(READ "${MAN_TEMPLATE}" page)
string(FIND "${page}" "@OPTIONS@\n" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${MAN_TEMPLATE} has no @OPTIONS@ line")
endif()
string(REPLACE "@OPTIONS@\n" "${man_rows}" page "${page}")
string(REPLACE "@PROJECT_VERSION@" "${VERSION}" page "${page}")
bst_shown("${page}" page)
bst_write("${MAN_PAGE}" "${page}")

bst_write("${README_ROWS}" "${readme_rows}")

# What the build makes here is made again when the table, or a header it
# reads a constant from, changes.
set(depends "${TABLE}")
foreach(name IN LISTS bst_limits)
    list(APPEND depends "${SOURCE_DIR}/${bst_limit_header_${name}}")
endforeach()
list(REMOVE_DUPLICATES depends)
list(TRANSFORM depends REPLACE " " "\\\\ ")
list(JOIN depends " " depends)
file(WRITE "${DEPFILE}" "${HEADER}: ${depends}\n")
