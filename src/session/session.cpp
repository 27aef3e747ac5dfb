/*
 * Holds the run's single record and keeps the name of the current screen in it. Naming a screen
 * clears its step and its not-available mark, so the title must be set before either of them.
 * current_screen then hands the three to the operator waits.
 */
#include "session/session.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

TestSession session{};

// Resets only the options and counters listed; chip facts, open streams and screen names keep
// their values.
void reset_session() {
    session.show_help = 0;
    session.menu_mode = 0;
    session.self_tests_only = 0;
    session.patterns_only = 0;
    session.pattern_seconds = 0;
    session.verbose = 0;
    session.quiet = 0;
    session.max_errors = 1;
    session.pause_after_error = 0;
    session.script_delay = 0;
    session.pass_count = 1;
    session.com_port = 0;
    session.lpt_port = 0;
    session.file_output = 0;
    session.report_file_name[0] = 0;
    session.extended_tests = 0;
    session.script_mode = 0;
    session.script_file_name[0] = 0;
    session.signature_tests = 0;

    session.total_failures = 0;
    session.memory_compare_errors = 0;
    session.failed_memory_locations = 0;
    session.failed_registers = 0;
    session.register_compare_errors = 0;
    session.passes_done = 0;
    session.aborted = 0;
    session.report_shown = 0;
}

void set_current_test_name(const char* name) {
    // Cut to 40 characters here, while name_screen has room for 95.
    std::snprintf(session.current_test_name, sizeof session.current_test_name, "%s", name);
    name_screen(name);
}

void name_screen(const char* title) {
    std::snprintf(session.screen_title, sizeof session.screen_title, "%s", title != nullptr ? title : "");
    session.screen_step[0] = 0;
    session.screen_not_available = 0;
}

void name_screen_step(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(session.screen_step, sizeof session.screen_step, format, args);
    va_end(args);
}

ScreenStepScope::ScreenStepScope(const char* step) {
    // Must be saved before name_screen_step overwrites it; both arrays have the same size.
    std::memcpy(saved_, session.screen_step, sizeof saved_);
    name_screen_step("%s", step);
}

ScreenStepScope::~ScreenStepScope() { std::memcpy(session.screen_step, saved_, sizeof saved_); }

void mark_screen_not_available() {
    // Keeps the suffix from being added twice.
    if (session.screen_not_available) return;
    session.screen_not_available = 1;
    const size_t used = std::strlen(session.screen_step);
    // "page 3" becomes "page 3, not available"; an empty step gets no comma. A long step has the
    // suffix cut at the field's end.
    std::snprintf(session.screen_step + used, sizeof session.screen_step - used, "%snot available",
                  used > 0 ? ", " : "");
}

ScreenLabel current_screen() {
    // The label points into session, so later renaming shows through it.
    return {session.screen_title, session.screen_step, session.screen_not_available != 0};
}
