/*
 * Keeps pass loops in step through counters and flags held in the session.
 */
#include "driver/passes/pass_loop.h"

#include <cstdio>

#include "output/message_router.h"
#include "session/session.h"

bool start_next_pass() {
    // With pass_count 2 and passes_done at 0, two calls return true and the third returns false.
    if (session.passes_done >= session.pass_count || session.aborted) return false;
    session.pass_failed = 0;
    ++session.passes_done;
    if (session.pass_count > 1) {
        char text[32];
        std::snprintf(text, sizeof text, "STARTING PASS %d\n", session.passes_done);
        message_out(text);
    }
    return true;
}
