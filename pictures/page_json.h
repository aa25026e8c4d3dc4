// The page's data as JSON, written element by element into a line and
// printed as it goes: the few pieces every part of the data is made of.
#pragma once

#include <string_view>

#include "out_line.h"

// json_string(line, text) appends text as a JSON string that is safe inside
// a script element: quotes and backslashes escaped, control characters and
// the characters of markup as \u00HH. text is UTF-8, which goes as it stands.
void json_string(OutLine& line, std::string_view text);

// json_element(line, first) starts the next element of an array or object:
// a comma before all but the first, and first cleared.
void json_element(OutLine& line, bool& first);

// json_element_out(line) prints the elements built in line and empties it,
// with no line break: the elements of the tree's arrays, one or more for
// each node, run on, as a break would cost the page a byte each and tell the
// browser nothing.
void json_element_out(OutLine& line);

// json_name(line, name, number, first) appends the next member of an object
// that names numbers, "NAME":number, as json_element starts it.
void json_name(OutLine& line, std::string_view name, int number, bool& first);
