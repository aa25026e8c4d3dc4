// The page's own HTML, CSS and JavaScript, from the files in pictures/page/,
// put together at build time: the page is the text before the data, the
// data, and the text after it.
#pragma once

#include <string_view>

extern const std::string_view PAGE_BEFORE_DATA;
extern const std::string_view PAGE_AFTER_DATA;
