/*
 * Fills in options still at zero, the stack's slots and the drawing's width, keeping a width
 * already set and refusing only a drawing that the terminal is too narrow for.
 */
#include <algorithm>

#include "console_err.h"
#include "options.h"
#include "path_stack.h"
#include "tree_draw.h"

bool options_resolve(Options& options, int terminal_columns)
{
    if (!options.slots)
        options.slots = PATH_STACK_SIZE;
    if (options.width)
        return true;
    if (terminal_columns == 0) {
        options.width = DRAW_WIDTH_DEFAULT;
        return true;
    }
    // Without --draw a narrow terminal is no error: the clamp raises its width to DRAW_WIDTH_MIN.
    if (terminal_columns >= DRAW_WIDTH_MIN || !options.draw) {
        options.width = std::clamp(terminal_columns, DRAW_WIDTH_MIN, DRAW_WIDTH_MAX);
        return true;
    }
    char columns[ERR_DECIMAL_MAX];
    char least[ERR_DECIMAL_MAX];
    err_line({"the terminal is ",
        err_decimal(terminal_columns, columns),
        terminal_columns == 1 ? " column wide: --draw needs " : " columns wide: --draw needs ",
        err_decimal(DRAW_WIDTH_MIN, least),
        " or more (-w N draws to N columns)"});
    return false;
}
