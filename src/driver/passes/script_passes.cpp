#include <cstdio>

#include "driver/run_modes.h"
#include "driver/registry/script_runner.h"
#include "driver/session.h"
#include "output/message_router.h"

void run_script_passes() {
    char text[40];
    while (session.passes_done < session.pass_count && !session.aborted) {
        session.pass_failed = 0;
        ++session.passes_done;
        if (session.pass_count > 1) {
            std::snprintf(text, sizeof text, "STARTING PASS %d\n", session.passes_done);
            message_out(text);
            std::rewind(session.script_stream);
        }
        run_script();
    }
}
