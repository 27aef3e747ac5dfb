#include "driver/program_main.h"

#include <cstdio>
#include <cstring>

#include "driver/command_line.h"
#include "driver/help_screen.h"
#include "driver/refused_bios.h"
#include "driver/run_modes.h"
#include "driver/title_screen.h"
#include "output/console.h"
#include "output/message_router.h"
#include "output/mouse.h"
#include "output/program_end.h"
#include "output/run_journal.h"
#include "output/screen_lib.h"
#include "platform/bios_data_area.h"
#include "platform/exit_status.h"
#include "platform/operator_gone.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"
#include "video/chip_id.h"

namespace {

constexpr uint8_t NUM_LOCK = bda::shift::NUM_LOCK;

// Opens an output for writing; on failure restores the mode, prints why and
// ends with status 0 (nothing has run yet).
std::FILE* open_or_end(const char* name, const char* mode, const char* failure_format) {
    std::FILE* stream = open_file(name, mode);
    if (stream == nullptr) {
        restore_video_mode();
        console_printf(failure_format, session.device_name);
        char said[96];
        std::snprintf(said, sizeof said, failure_format, session.device_name);
        said[std::strcspn(said, "\n")] = 0;
        journal_note_end(JournalEnd::OutputNotOpened, said);
        explain_open_failure(name);  // the host path and the reason, on the host's side
        end_program(EXIT_NORMAL);
    }
    return stream;
}

// "LPT" or "COM", the port digit (1..4), terminator.
void set_device_name(const char* device, uint16_t port) {
    std::snprintf(session.device_name, sizeof session.device_name, "%.3s%c", device,
                  static_cast<char>('0' + port % 10));
}

void open_outputs() {
    if (session.file_output)
        session.report_stream =
            open_or_end(session.report_file_name, "w", "Could not open message file, aborting...\n\n");
    if (session.script_mode)
        session.script_stream =
            open_or_end(session.script_file_name, "r", "Could not open user-defined script file, aborting...\n\n");
    const char* device_failure = "Could not open message output device at %s, aborting...\n\n";
    if (session.lpt_port != 0) {
        set_device_name("LPT", session.lpt_port);
        session.lpt_stream = open_or_end(session.device_name, "w", device_failure);
    }
    if (session.com_port != 0) {
        set_device_name("COM", session.com_port);
        session.com_stream = open_or_end(session.device_name, "w", device_failure);
    }
}

void switch_num_lock_off() {
    const uint8_t flags = keyboard_shift_flags();
    session.numlock_was_on = (flags & NUM_LOCK) ? 1 : 0;
    if (flags & NUM_LOCK) set_bios_data_byte(bda::SHIFT_FLAGS, static_cast<uint8_t>(flags - NUM_LOCK));
}

// Nobody will answer the wait: the operator's abort, as Esc at a wait.
int abort_for(const OperatorGone& gone) {
    report_operator_gone(gone);
    journal_note_end(JournalEnd::OperatorGone, gone.what());
    // Once begun, the abort runs to its end: another signal or a closed
    // monitor meanwhile changes nothing.
    const OperatorGoneHeld held;
    try {
        operator_abort();
    } catch (const ProgramExit& end) {
        return end.status;
    }
    return EXIT_ABNORMAL;
}

void run(int argc, const char* const* argv) {
    session.startup_mode = bios_data_byte(bda::VIDEO_MODE);
    identify_chip();
    if (session.family_code >= 2) refuse_vorsat_bios();

    reset_session();
    read_bios_font_addresses();

    if (parse_command_line(argc, argv) != 0) {
        restore_video_mode();
        console_text("\n*** INVALID CMD LINE PARAMETER OR SYNTAX ***\n");
        journal_note_end(JournalEnd::CommandLineError);
        abnormal_end();
    }
    if (session.show_help) {
        restore_video_mode();
        print_help_screen();
        end_program(EXIT_NORMAL);
    }

    // The menu's tables need the memory size on family 2 and above.
    if (session.family_code >= 2) read_memory_size();
    prepare_menu_items(session.family_code);
    open_outputs();

    if (session.menu_mode) {
        draw_title_screen();
        switch_num_lock_off();
        run_main_menu();
    }

    set_bios_mode(3);
    scr_set_video_mode(3);
    message_printf("\n%s  %s\n", session.title_text, LONG_VERSION_TEXT);

    mouse_reset();
    if (session.script_mode) {
        run_script_passes();
    } else {
        if (!session.patterns_only) {
            run_register_passes();
            print_summary();
        }
        if (!session.self_tests_only) run_display_sequence();
    }
    close_all_files();
    restore_video_mode();
}

}  // namespace

int program_main(int argc, const char* const* argv) {
    session = TestSession{};
    journal_reset();
    scr_reset();
    int status = EXIT_NORMAL;
    try {
        run(argc, argv);
    } catch (const ProgramExit& end) {
        status = end.status;
    } catch (const OperatorGone& gone) {
        status = abort_for(gone);
    } catch (...) {
        // Anything else (the platform failing) is the caller's to report;
        // the files are closed on the way out.
        close_all_files();
        throw;
    }
    close_all_files();
    return status;
}
