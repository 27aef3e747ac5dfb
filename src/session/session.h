// The one record of the run: options, chip facts, output streams, counters
// and operator-interface state. Zero at start; `reset_session` sets the
// option defaults. Every subsystem reads and writes it.
//
// Texts are NUL-terminated byte arrays of fixed size (code page 437).
// Fields that belong to later subsystems are added in their own marked
// blocks at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/screen_label.h"

constexpr size_t ERROR_REPORT_LINES = 16;
constexpr size_t REPORT_LINE_SIZE = 81;          // 80 characters + terminator

constexpr size_t REPORT_FILE_NAME_SIZE = 82;     // at most 81 characters
constexpr size_t SCRIPT_FILE_NAME_SIZE = 81;     // at most 80 characters
constexpr size_t MODEL_TEXT_SIZE = 24;           // at most 23 characters
constexpr size_t TITLE_TEXT_SIZE = 40;           // at most 39 characters
constexpr size_t CURRENT_TEST_NAME_SIZE = 41;    // at most 40 characters
constexpr size_t SCREEN_TITLE_SIZE = 96;         // a test's full name, or what a screen is
constexpr size_t SCREEN_STEP_SIZE = 48;          // "page 3", "72 MHz"
constexpr size_t DEVICE_NAME_SIZE = 5;           // "LPT1" / "COM3" + terminator

constexpr const char DEFAULT_REPORT_FILE[] = "~video.rpt";
constexpr const char SHORT_VERSION_TEXT[] = "v.5.11 \xE1" "3";     // E1h: sharp s in code page 437
constexpr const char LONG_VERSION_TEXT[] = "VERSION 5.11 \xE1" "3";

constexpr size_t MENU_ITEM_ROWS = 24;             // main menu rows 2..25
constexpr size_t MENU_LEFT_SLOT = 38;
constexpr size_t MENU_RIGHT_SLOT = 47;
constexpr size_t BIOS_VERSION_TEXT_SIZE = 12;    // at most 11 characters

using ReportLines = char[ERROR_REPORT_LINES][REPORT_LINE_SIZE];

// The eight signatures of one screen, index = pixel data bit 0-7.
struct SignatureSet {
    uint16_t bit[8];
};
constexpr uint16_t SIGNATURE_SLOTS = 33;          // hook calls of one signature pass

// Whether the reference file has been read this run.
enum class ReferenceFileState : uint8_t { NotTried, Loaded, NotAvailable };

struct TestSession {
    // ---- Options (command line; defaults from reset_session) ----
    uint8_t show_help;            // /h, /?
    uint8_t menu_mode;            // /m
    uint8_t self_tests_only;      // /x
    uint8_t patterns_only;        // /n
    uint16_t pattern_seconds;     // /d<n>, 1..9
    uint8_t verbose;              // /v (forced on in menu mode)
    uint8_t quiet;                // /q
    uint32_t max_errors;          // /e<n>, compared as unsigned
    uint8_t pause_after_error;    // /w
    uint8_t script_delay;         // /t: waits end by themselves
    uint16_t pass_count;          // /r<n>, compared as unsigned
    uint16_t com_port;            // /c<n>: 0 off, 1..4
    uint16_t lpt_port;            // /p<n>: 0 off, 1..3
    uint8_t file_output;          // /f
    char report_file_name[REPORT_FILE_NAME_SIZE];
    uint8_t extended_tests;       // /+
    uint8_t script_mode;          // /u
    char script_file_name[SCRIPT_FILE_NAME_SIZE];
    uint16_t signature_tests;     // /s; also set while those tests run

    // ---- Chip facts (identification) ----
    uint16_t family_code;         // 1, 2, 3, 4, 5, 7, 10 or 20
    uint16_t family_bit;          // one bit: rows of the extended register tables
    char model_text[MODEL_TEXT_SIZE];
    char title_text[TITLE_TEXT_SIZE];
    uint16_t is_201;
    uint16_t is_201b;
    uint16_t is_30x;
    uint16_t is_60x;
    uint16_t has_bus_select;
    uint16_t has_ext_patterns_2;
    uint16_t bios_info;           // BIOS 12h/BX=0081h
    uint16_t memory_64k;          // display memory in 64 KB units (VESA 4F00h)
    uint16_t memory_code;         // 0 = 256 KB .. 5 = 4 MB
    uint16_t startup_mode;        // BIOS mode byte at 0040:0049h at start
    uint16_t font_segment;        // video BIOS fonts (int 10h 1130h)
    uint16_t font_8x16;
    uint16_t font_8x14;
    uint16_t font_8x8;

    // ---- Output devices ----
    std::FILE* report_stream;
    std::FILE* lpt_stream;
    std::FILE* com_stream;
    std::FILE* script_stream;
    char device_name[DEVICE_NAME_SIZE];

    // ---- Counters and results ----
    uint16_t passes_done;
    uint16_t failed_registers;
    uint16_t register_compare_errors;
    uint32_t total_failures;
    uint32_t failed_memory_locations;
    uint32_t memory_compare_errors;
    uint8_t pass_failed;
    uint8_t aborted;              // the error limit was reached; only ever set
    uint16_t report_shown;        // the running test showed its own report
    char current_test_name[CURRENT_TEST_NAME_SIZE];
    uint8_t last_result;
    uint8_t retrace_result;

    // ---- Reports and operator waits ----
    ReportLines error_report;     // ErrorReport
    ReportLines retrace_report;   // RetraceReport (input status test only)
    uint16_t wait_seconds;        // 2 in a timed wait under /t, else 0
    uint8_t last_key;             // key read by timed_pause / wait_continue
    uint16_t mouse_present;       // the mouse driver answered the reset
    uint16_t numlock_was_on;      // Num Lock was on when menu mode started
    // What the waits tell the host is on the screen (the program shows
    // neither): the full name of the test or screen, and which of its
    // screens this is; see name_screen.
    char screen_title[SCREEN_TITLE_SIZE];
    char screen_step[SCREEN_STEP_SIZE];
    uint8_t screen_not_available; // the screen says its mode is not available

    // ---- Video helper state ----
    uint16_t scratch_sr09;        // save_scratch_registers
    uint16_t scratch_sr0a;
    uint16_t bank_sr09;           // save_bank_registers
    uint16_t bank_sr0a;
    uint16_t memory_kb;           // bios_memory_kb, once asked
    uint8_t memory_kb_known;

    // ==== Fields of later subsystems: add each in its own marked block ====

    // ---- Dispatcher and the BitBLT engine state it resets ----
    uint8_t use_mmio;             // BitBLT through the memory-mapped registers
    uint8_t host_transfer;        // a BitBLT test moves data to or from system memory
    uint8_t sr08_bit6;            // SR08 bit 6 as sampled when a script starts

    // ---- BitBLT tests (diag/bitblt) ----
    uint16_t system_segment;      // system_buffer, allocated once per run (0: not yet)

    // ---- Register test engine (diag/registers) ----
    uint8_t hidden_dac_mode;      // the engine reaches 3C6h's hidden PEL mask register

    // ---- Main menu and text-screen toolkit ----
    char menu_left_items[MENU_ITEM_ROWS][MENU_LEFT_SLOT];    // screen rows 2..25
    char menu_right_items[MENU_ITEM_ROWS][MENU_RIGHT_SLOT];
    uint16_t menu_row;            // 2..25
    uint16_t menu_column;         // 0 left, 34 right
    uint8_t menu_key;             // last key, 0 after a redraw
    uint16_t menu_request;        // left by a sub-menu: reopen it, or 5 after Esc
    uint16_t menu_chain;          // 1: a test's entry dialog was cancelled
    int16_t mouse_item;           // from mouse_hit
    uint16_t mouse_column;
    uint16_t left_limit_y;        // lowest clickable pixel row of each column
    uint16_t right_limit_y;
    int16_t selection_index;      // item the last pick list ended on
    int16_t last_menu_key;        // and its key: 0Dh chosen, 1Bh left

    // ---- Standard pattern screens ----
    uint16_t no_side_texts;       // the text screen leaves out its side texts (12 x 80 test)
    uint16_t gray_sum_on;         // the palette chart loads its palette summed to gray

    // ---- Extended mode screens (diag/patterns) ----
    uint16_t text_bytes_per_pixel;    // draw_text_direct: layout of the current mode
    uint16_t text_pitch;
    uint16_t text_bank_units;         // GR09 units per 64 KB
    uint16_t text32_bytes_per_pixel;  // draw_text_direct32: layout the 32-bit picture set
    uint16_t text32_pitch;
    uint16_t text32_bank_units;
    uint8_t colour_24[3];             // fill_rect_24: blue, green, red
    uint16_t grid_width;              // the grid picture's screen, as test_truecolor_wide got it
    uint16_t grid_height;
    uint8_t labels_75hz;              // the seventy-five-hertz menu labels are in force

    // ---- Write mode tests (diag/writemodes) ----
    uint8_t write_mode_last_key;  // key (1: a left click) that ended the last write-mode test; Esc ends run all

    // ---- Signature generator tests (diag/signature) ----
    uint8_t signature_output;     // the hook captures and shows (or stores) instead of comparing
    uint8_t store_reference;      // with signature_output: into the reference table, not shown
    uint8_t data_generator;       // capture the data generator's stream (SR18 bit 5); never compared
    uint8_t signature_last_key;   // key that ended the last signature display; Esc ends the pass
    uint8_t signature_stalled;    // the generator did not finish a capture: the pass ends
    uint16_t signature_slot;      // reference slot of the next hook call
    ReferenceFileState reference_file_state;
    SignatureSet signatures;      // the set last captured
    SignatureSet reference_table[SIGNATURE_SLOTS];  // from the reference file or a capture

    // ---- Video status screen ----
    char bios_version_text[BIOS_VERSION_TEXT_SIZE];
    uint16_t eeprom_high;         // the EEPROM word last written or read
    uint16_t eeprom_low;

    // ---- DAC comprehensive test ----
    uint16_t dac_error_runs;      // runs of this program that ended with DAC errors

    // ---- Hardware cursor tests (diag/cursor) ----
    uint16_t cursor_variant;      // 0-3 the 32x32 tests, 4-7 the same at 64x64
    uint8_t cursor_aborted;       // a left click ended the test's loop
    uint16_t cursor_memory_flag;  // 16 or 4, measured by the mode-12h setup (memory_code > 2)
};

// The record of this run.
extern TestSession session;

// Option defaults and the zeroed counters of a fresh run.
void reset_session();

// Copies `name` into current_test_name, cut to the field's size; the
// screens that follow are named after it, in full (name_screen).
void set_current_test_name(const char* name);

// Names the screens from here on (a prompt, a report) without changing the
// test name the program prints; the step is cleared.
void name_screen(const char* title);
// Which of the current test's screens comes next ("page 3"); printf-style.
void name_screen_step(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The next screen says its mode is not available (until the name changes);
// its step says so too.
void mark_screen_not_available();
// The current screen's name, for operator_wait_on.
ScreenLabel current_screen();

// Names the screens of its lifetime by `step` (a box or a report over the
// test's screen), then gives the test's step back.
class ScreenStepScope {
public:
    explicit ScreenStepScope(const char* step);
    ~ScreenStepScope();
    ScreenStepScope(const ScreenStepScope&) = delete;
    ScreenStepScope& operator=(const ScreenStepScope&) = delete;

private:
    char saved_[SCREEN_STEP_SIZE];
};
