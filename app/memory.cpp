/*
 * Reports a heap refusal and latches it for later queries.
 */
#include "memory.h"

#include "console_out.h"

namespace {
// Never cleared once set.
bool ran_out = false;
}

void memory_refused()
{
    ran_out = true;
    out_text(MSG_OUT_OF_MEMORY);
}

bool memory_ran_out()
{
    return ran_out;
}
