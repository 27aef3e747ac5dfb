#include "session/session.h"

#include <cstring>

TestSession session{};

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
    std::snprintf(session.current_test_name, sizeof session.current_test_name, "%s", name);
}
