/*
 * Ends the run by throwing ProgramExit, so whatever an ending must restore or print comes before
 * the throw. operator_abort does its own clean-up, while abnormal_end leaves that to its caller.
 */
#include "output/program_end.h"

#include <cstdio>

#include "output/console.h"
#include "platform/exit_status.h"
#include "session/session.h"
#include "video/bios_modes.h"

void end_program(int status) { throw ProgramExit{status}; }

void abnormal_end() {
    // The text the DOS C run-time's abort() prints before exit status 3.
    console_text("Abnormal program termination\n");
    end_program(EXIT_ABNORMAL);
}

void operator_abort() {
    close_all_files();
    restore_video_mode();
    abnormal_end();
}

namespace {
// Takes the pointer by reference so that the session's own field becomes null: a second close does
// nothing, and write_stream skips the stream.
void close_stream(std::FILE*& stream) {
    if (stream != nullptr) {
        std::fclose(stream);
        stream = nullptr;
    }
}
}  // namespace

void close_all_files() {
    close_stream(session.report_stream);
    close_stream(session.lpt_stream);
    close_stream(session.com_stream);
    close_stream(session.script_stream);
}

void restore_video_mode() { set_bios_mode(static_cast<uint8_t>(session.startup_mode)); }

void exit_program() {
    restore_video_mode();
    console_printf("Exiting %s, %s...\n", session.title_text, SHORT_VERSION_TEXT);
    end_program(EXIT_NORMAL);
}
