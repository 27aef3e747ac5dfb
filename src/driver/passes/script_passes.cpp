/*
 * Runs the script once per pass, with start_next_pass deciding when to stop.
 */
#include <cstdio>

#include "driver/passes/pass_loop.h"
#include "driver/registry/script_runner.h"
#include "driver/run_modes.h"
#include "session/session.h"

void run_script_passes() {
    while (start_next_pass()) {
        // The stream stays open between passes, so a later pass must go back to its beginning.
        if (session.pass_count > 1) std::rewind(session.script_stream);
        run_script();
    }
}
