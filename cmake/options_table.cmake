# Makes from the options' table (app/options.cmake) what the build needs of
# it: the parser's rows, conflicts and the help's usage line as C++
# (option_table.h), the man page with its SYNOPSIS and OPTIONS filled in,
# the rows of the README's table of options and the synopsis as plain text
# (which docs_test.py compares with the README's own).
#   cmake -D TABLE=app/options.cmake -D SOURCE_DIR=. -D MAN_TEMPLATE=app/bst-postorder.1.in
#         -D PROGRAM=bst-postorder -D VERSION=1.0 -D HEADER=option_table.h
#         -D MAN_PAGE=bst-postorder.1 -D README_ROWS=options.md -D SYNOPSIS=synopsis.txt
#         -D DEPFILE=option_table.d -P options_table.cmake
# Only CMake runs here, so that it runs wherever the program is built,
# cross-built for another machine too.

cmake_minimum_required(VERSION 3.25)

set(bst_limits "")
set(bst_rows 0)
set(bst_conflicts 0)
set(bst_synopsis_given FALSE)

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

# bst_conflict(option WORDS words NOT_WITH option... [WITH option...]): one
# conflict, as app/options.cmake tells; each option by its first long name,
# checked once every row is read.
function(bst_conflict alone)
    cmake_parse_arguments(PARSE_ARGV 1 row "" "WORDS" "NOT_WITH;WITH")
    string(LENGTH "${row_WORDS}" words)
    if(NOT words OR NOT row_NOT_WITH OR row_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "the conflict of --${alone} needs WORDS and NOT_WITH: ${row_UNPARSED_ARGUMENTS}")
    endif()
    set(n ${bst_conflicts})
    set(bst_conflict_${n}_ALONE "${alone}" PARENT_SCOPE)
    set(bst_conflict_${n}_WORDS "${row_WORDS}" PARENT_SCOPE)
    set(bst_conflict_${n}_NOT_WITH "${row_NOT_WITH}" PARENT_SCOPE)
    set(bst_conflict_${n}_WITH "${row_WITH}" PARENT_SCOPE)
    math(EXPR n "${n} + 1")
    set(bst_conflicts ${n} PARENT_SCOPE)
endfunction()

# bst_synopsis(OPERAND name OPTIONS option...): the synopsis's first line,
# as app/options.cmake tells.
function(bst_synopsis)
    cmake_parse_arguments(PARSE_ARGV 0 row "" "OPERAND" "OPTIONS")
    if(NOT row_OPERAND OR NOT row_OPTIONS OR row_UNPARSED_ARGUMENTS OR bst_synopsis_given)
        message(FATAL_ERROR "one synopsis, with an OPERAND and its OPTIONS: ${row_UNPARSED_ARGUMENTS}")
    endif()
    set(bst_synopsis_given TRUE PARENT_SCOPE)
    set(bst_synopsis_operand "${row_OPERAND}" PARENT_SCOPE)
    set(bst_synopsis_options "${row_OPTIONS}" PARENT_SCOPE)
endfunction()

include(${TABLE})
if(NOT bst_synopsis_given)
    message(FATAL_ERROR "${TABLE} gives no bst_synopsis")
endif()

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

# The place of each row by its first long name, which the conflicts and
# the synopsis name it by.
set(first_names "")
foreach(n RANGE ${last})
    list(GET bst_row_${n}_NAMES 0 first)
    list(APPEND first_names ${first})
endforeach()

# bst_row_of(name what out): the place of the row named name, which must be
# a row that SETS a field; with FLAG, a flag's (no ARGUMENT).
function(bst_row_of name what out)
    cmake_parse_arguments(PARSE_ARGV 3 want "FLAG" "" "")
    list(FIND first_names "${name}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${what} names --${name}, which is no option's first long name")
    endif()
    string(LENGTH "${bst_row_${at}_SETS}" sets)
    string(LENGTH "${bst_row_${at}_ARGUMENT}" argument)
    if(NOT sets OR want_FLAG AND argument)
        message(FATAL_ERROR "${what} names --${name}, which is no option that sets a flag")
    endif()
    set(${out} ${at} PARENT_SCOPE)
endfunction()

# The conflicts: the parser's rows, each option by its place.
set(not_with_arrays "")
set(conflict_rows "")
set(alone_rows "")
if(bst_conflicts GREATER 0)
    math(EXPR last_conflict "${bst_conflicts} - 1")
    foreach(c RANGE ${last_conflict})
        set(alone "${bst_conflict_${c}_ALONE}")
        bst_row_of("${alone}" "a conflict" at FLAG)
        if(at IN_LIST alone_rows)
            message(FATAL_ERROR "--${alone} goes alone in two conflicts")
        endif()
        list(APPEND alone_rows ${at})
        set(places "")
        foreach(other IN LISTS bst_conflict_${c}_NOT_WITH)
            bst_row_of("${other}" "the conflict of --${alone}" place FLAG)
            if(place EQUAL at OR place IN_LIST places)
                message(FATAL_ERROR "the conflict of --${alone} names --${other} twice, or itself")
            endif()
            list(APPEND places ${place})
        endforeach()
        foreach(other IN LISTS bst_conflict_${c}_WITH)
            bst_row_of("${other}" "the conflict of --${alone}" place)
        endforeach()
        string(MAKE_C_IDENTIFIER "${alone}" id)
        string(TOUPPER "${id}" id)
        list(JOIN places ", " places)
        string(APPEND not_with_arrays
            "inline constexpr std::size_t OPTION_NOT_WITH_${id}[] = {${places}};\n")
        bst_literal("${bst_conflict_${c}_WORDS}" words)
        string(APPEND conflict_rows "    {${at}, ${words}, OPTION_NOT_WITH_${id}},\n")
    endforeach()
    set(conflicts_span "inline constexpr OptionConflict OPTION_CONFLICT_ROWS[] = {
${conflict_rows}};
inline constexpr std::span<const OptionConflict> OPTION_CONFLICTS = OPTION_CONFLICT_ROWS;")
else()
    set(conflicts_span "inline constexpr std::span<const OptionConflict> OPTION_CONFLICTS = {};")
endif()

# The synopsis: its first line, the options it names, each in brackets; a
# line for each option that goes alone, with what it goes WITH; and a line of
# the options that do something, one or another. An option is shown by its
# letter, or else its first long name. Every option that sets something is
# on a line.
# bst_shown_option(n text roff): row n as the synopsis shows it, in brackets
# when optional, as plain text and as roff's lines.
function(bst_shown_option n optional text roff)
    list(GET bst_row_${n}_NAMES 0 first)
    string(LENGTH "${bst_row_${n}_LETTER}" has_letter)
    if(has_letter)
        set(plain "-${bst_row_${n}_LETTER}")
        set(bold "\\-${bst_row_${n}_LETTER}")
    else()
        set(plain "--${first}")
        set(bold "\\-\\-${first}")
    endif()
    string(LENGTH "${bst_row_${n}_ARGUMENT}" has_argument)
    if(optional AND has_argument)
        set(${text} "[${plain} ${bst_row_${n}_ARGUMENT}]" PARENT_SCOPE)
        set(${roff} ".RB [ ${bold}\n.IR ${bst_row_${n}_ARGUMENT} ]" PARENT_SCOPE)
    elseif(optional)
        set(${text} "[${plain}]" PARENT_SCOPE)
        set(${roff} ".RB [ ${bold} ]" PARENT_SCOPE)
    else()
        set(${text} "${plain}" PARENT_SCOPE)
        set(${roff} "${bold}" PARENT_SCOPE)
    endif()
endfunction()

set(operand "${bst_synopsis_operand}")
set(shown_rows "")
set(line "${PROGRAM}")
set(roff ".B ${PROGRAM}")
foreach(name IN LISTS bst_synopsis_options)
    bst_row_of("${name}" "the synopsis" n)
    if(n IN_LIST alone_rows OR n IN_LIST shown_rows)
        message(FATAL_ERROR "the synopsis shows --${name} twice, or with what it goes without")
    endif()
    list(APPEND shown_rows ${n})
    bst_shown_option(${n} TRUE text lines)
    string(APPEND line " ${text}")
    string(APPEND roff "\n${lines}")
endforeach()
set(synopsis_text "${line} [${operand}]\n")
set(synopsis_roff "${roff}\n.RI [ ${operand} ]\n")
foreach(n IN LISTS alone_rows)
    bst_shown_option(${n} FALSE text bold)
    set(line "${PROGRAM} ${text}")
    set(roff ".B ${PROGRAM} ${bold}")
    list(FIND alone_rows ${n} c)
    foreach(name IN LISTS bst_conflict_${c}_WITH)
        bst_row_of("${name}" "the conflict" with)
        bst_shown_option(${with} TRUE text lines)
        string(APPEND line " ${text}")
        string(APPEND roff "\n${lines}")
    endforeach()
    string(APPEND synopsis_text "${line} [${operand}]\n")
    string(APPEND synopsis_roff ".br\n${roff}\n.RI [ ${operand} ]\n")
endforeach()
set(done_text "")
set(done_roff "")
foreach(n RANGE ${last})
    string(LENGTH "${bst_row_${n}_SETS}" sets)
    if(NOT sets)
        bst_shown_option(${n} FALSE text bold)
        list(APPEND done_text "${text}")
        list(APPEND done_roff "${bold}")
    elseif(NOT n IN_LIST shown_rows AND NOT n IN_LIST alone_rows)
        list(GET bst_row_${n}_NAMES 0 first)
        message(FATAL_ERROR "the synopsis does not show --${first}")
    endif()
endforeach()
if(done_text)
    list(JOIN done_text " | " text)
    list(JOIN done_roff " \" | \" " bold)
    string(APPEND synopsis_text "${PROGRAM} ${text}\n")
    string(APPEND synopsis_roff ".br\n.B ${PROGRAM}\n.BR ${bold}\n")
endif()
set(usage "Usage: ${PROGRAM} [OPTION]... [${operand}]")

# file(WRITE) then COPY_FILE ONLY_IF_DIFFERENT: what includes the header is
# built again only when the table changed it.
function(bst_write file text)
    file(WRITE "${file}.new" "${text}")
    file(COPY_FILE "${file}.new" "${file}" ONLY_IF_DIFFERENT)
    file(REMOVE "${file}.new")
endfunction()

bst_write("${HEADER}" "// Made by cmake/options_table.cmake from app/options.cmake; do not edit.
#pragma once

#include <cstddef>
#include <span>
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

${not_with_arrays}
${conflicts_span}

// The help's first line.
inline constexpr std::string_view OPTION_USAGE = \"${usage}\";
")

file(READ "${MAN_TEMPLATE}" page)
string(FIND "${page}" "@OPTIONS@\n" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${MAN_TEMPLATE} has no @OPTIONS@ line")
endif()
string(REPLACE "@OPTIONS@\n" "${man_rows}" page "${page}")
string(FIND "${page}" "@SYNOPSIS@\n" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${MAN_TEMPLATE} has no @SYNOPSIS@ line")
endif()
string(REPLACE "@SYNOPSIS@\n" "${synopsis_roff}" page "${page}")
string(REPLACE "@PROJECT_VERSION@" "${VERSION}" page "${page}")
bst_shown("${page}" page)
bst_write("${MAN_PAGE}" "${page}")

bst_write("${README_ROWS}" "${readme_rows}")
bst_write("${SYNOPSIS}" "${synopsis_text}")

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
