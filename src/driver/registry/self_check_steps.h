// The steps the dispatcher and the pass loops share when they run a
// self-checking test: counting its result, flushing its report, blanking
// the screen around it.
#pragma once

#include <cstdint>

using SelfCheckTest = uint8_t (*)();

// The standard VGA register tests in dispatch order (TEST_SEQUENCER on).
constexpr int STANDARD_REGISTER_TEST_COUNT = 8;
extern const SelfCheckTest STANDARD_REGISTER_TESTS[STANDARD_REGISTER_TEST_COUNT];

// A result of 1 fails the pass and counts one more failed register test.
void count_register_result(uint8_t result);
// Keeps the result as the last one and hands it to report_flush.
void flush_result(uint8_t result);
// Runs a register test unless the error limit was reached: optionally
// unlocked first, optionally with the screen blanked, counted and flushed.
void run_counted_test(SelfCheckTest test, bool blank_screen, bool unlock_first);
// A failed input status test: counted, its own report copied into the
// error report, flushed.
void report_retrace_failure();
// A memory test: the test counts its own failing locations; a failure
// only marks the pass. The test leaves its own graphics mode behind: text
// mode 3 is set again before its report or pass line.
void run_memory_test_flushed(SelfCheckTest test);
// The extended group: sequencer, graphics controller and CRTC, each unlocked
// first and with the screen blanked, then the hidden PEL mask register on
// chips that have it. Each is skipped once the error limit is reached.
void run_extended_register_tests();
// The DAC palette test as the default pass runs it: in text mode 3, so that
// its bar and its report show on a text screen whatever ran before.
void run_dac_palette_in_text_mode();
