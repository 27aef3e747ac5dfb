// The program's one way to the PC: ports, memory below 1 MB, the video BIOS,
// keyboard, mouse driver, clocks, console and files.
//
// Everything in src/ reaches hardware through the free functions declared
// here. They forward to the Platform that the executable installs at start:
// the simulated PC (sim/) or the raw hardware of a Linux machine (hw/).
// Nothing in src/ may know which one is behind the seam.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/regs.h"
#include "platform/screen_label.h"

// A platform: one PC the program runs on. All calls are synchronous; a port
// read is a call that returns a byte.
class Platform {
public:
    virtual ~Platform() = default;

    // I/O ports. A word write sends the low byte to port, the high byte to
    // port + 1, as one instruction (OUT DX, AX).
    virtual uint8_t port_in(uint16_t port) = 0;
    virtual void port_out(uint16_t port, uint8_t value) = 0;
    virtual void port_out_word(uint16_t port, uint16_t value) = 0;

    // Real-mode memory, segment:offset (the A000h window, text buffers,
    // BIOS data area, vectors, ROM, conventional memory).
    virtual uint8_t peek_byte(uint16_t segment, uint16_t offset) = 0;
    virtual void poke_byte(uint16_t segment, uint16_t offset, uint8_t value) = 0;
    virtual uint16_t peek_word(uint16_t segment, uint16_t offset) = 0;
    virtual void poke_word(uint16_t segment, uint16_t offset, uint16_t value) = 0;

    // A paragraph-aligned block of conventional memory of at least `bytes`;
    // returns its segment, or 0 when there is no room.
    virtual uint16_t alloc_conventional(uint32_t bytes) = 0;

    // Software interrupts: 10h video BIOS, 16h keyboard BIOS, 33h mouse driver.
    virtual void bios_video(REGS& regs) = 0;
    virtual void bios_keyboard(REGS& regs) = 0;
    virtual void mouse_call(REGS& regs) = 0;

    // Keyboard: whether a key waits; a key without echo, an extended key
    // as 0 and then its scan code on the next call. read_key blocks.
    virtual bool key_pending() = 0;
    virtual int read_key() = 0;

    // Clocks: calendar seconds, monotonic milliseconds, and the
    // 24-character local time ("Mon Dec 21 08:38:04 2026", no newline;
    // `out` receives 25 bytes including the terminator).
    virtual uint32_t time_seconds() = 0;
    virtual uint32_t time_ms() = 0;
    virtual void local_time_text(char out[25]) = 0;

    // The console (standard output): bytes in code page 437, shown on the
    // board's screen through the BIOS teletype where the platform does that.
    virtual void console_write(const char* bytes, size_t count) = 0;

    // Files and the character devices COM1-COM4 and LPT1-LPT3 (opened for
    // writing like files). Returns nullptr when the file cannot be opened.
    virtual std::FILE* open_file(const char* name, const char* mode) = 0;
    virtual int rename_file(const char* from, const char* to) = 0;
    // Renames `from` onto `to` in one step, replacing a `to` that exists
    // (rename_file refuses an existing target, as DOS does): readers see
    // the old file or the new one, never neither.
    virtual int replace_file(const char* from, const char* to) = 0;
    virtual int remove_file(const char* name) = 0;
    // A new file `name` (refused when a file of that name exists) that is
    // to replace `target` once written whole: its lost writes are told
    // under target's name, the one the user knows, and it is no file of
    // the run's until replace_file has made it the target.
    virtual std::FILE* open_replacement_file(const char* name, const char* target) {
        (void)target;
        return open_file(name, "wx");
    }
    // An advisory lock that keeps other runs from rewriting the file `name`
    // while this one reads and replaces it; waits while another run holds
    // it. False when it could not be had. Platforms without other runs
    // have nothing to lock.
    virtual bool lock_file(const char* /*name*/) { return true; }
    virtual void unlock_file(const char* /*name*/) {}
    // The program could not open `name` and has said so in its own words:
    // tell the host's operator why, in one line on standard error naming
    // the host path and the reason. Platforms without host files say nothing.
    virtual void explain_open_failure(const char* /*name*/) {}
    // The program could not write `name` whole for `reason` where the host
    // cannot see it (an open or a rename that failed; a failed write to an
    // open file the host sees itself): it counts as lost output, as a full
    // disk does. Platforms without host files say nothing.
    virtual void output_lost(const char* /*name*/, const char* /*reason*/) {}

    // The program is about to wait for the operator. `wait_name` names the
    // wait ("wait_continue", "read_key", ...), `context` what is on the
    // screen (usually the current test name). Scripted input, screenshots
    // and a live window hook in here; real hardware ignores it.
    virtual void operator_wait(const char* wait_name, const char* context) = 0;
    // The same with the screen's name in parts; a platform that keeps no
    // records takes it as one context text ("title, step").
    virtual void operator_wait_on(const char* wait_name, const ScreenLabel& screen);
    // The wait announced last has ended, and how (only the waits that know
    // tell this).
    virtual void operator_wait_over(WaitEnd /*how*/) {}
};

// Installs the platform the free functions below forward to; returns the
// previous one. The executable (or a test) owns the object.
Platform* install_platform(Platform* platform);
Platform& platform();

// Installs `platform` for as long as it lives; the previous one comes back.
class ScopedPlatform {
public:
    explicit ScopedPlatform(Platform& platform) : previous_(install_platform(&platform)) {}
    ~ScopedPlatform() { install_platform(previous_); }
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

private:
    Platform* previous_;
};

uint8_t port_in(uint16_t port);
void port_out(uint16_t port, uint8_t value);
void port_out_word(uint16_t port, uint16_t value);
uint8_t reg_read(uint16_t index_port, uint8_t index);
void reg_write(uint16_t index_port, uint8_t index, uint8_t value);

uint8_t peek_byte(uint16_t segment, uint16_t offset);
void poke_byte(uint16_t segment, uint16_t offset, uint8_t value);
uint16_t peek_word(uint16_t segment, uint16_t offset);
void poke_word(uint16_t segment, uint16_t offset, uint16_t value);
// A paragraph-aligned block of conventional memory; its segment, or 0.
uint16_t alloc_conventional(uint32_t bytes);
uint8_t bios_data_byte(uint16_t offset);   // 0040:offset
uint16_t bios_data_word(uint16_t offset);  // 0040:offset
void set_bios_data_byte(uint16_t offset, uint8_t value);

// The 64 KB window at A000h and the text buffer (B800h, or B000h with
// monochrome I/O addressing), offsets within the segment.
uint8_t vram_read(uint16_t offset);
void vram_write(uint16_t offset, uint8_t value);
uint16_t vram_read_word(uint16_t offset);
void vram_write_word(uint16_t offset, uint16_t value);
uint16_t text_screen_segment();

void bios_video(REGS& regs);
void bios_keyboard(REGS& regs);
void mouse_call(REGS& regs);

bool key_pending();
int read_key();
uint8_t keyboard_shift_flags();  // int 16h AH=02h

uint32_t time_seconds();
uint32_t time_ms();
void local_time_text(char out[25]);

// 1193280 / frequency to timer 2, speaker gate on for `ms`, then restored.
void speaker_tone(uint32_t frequency_hz, uint32_t ms);

void console_write(const char* bytes, size_t count);
void dos_console_bell();

std::FILE* open_file(const char* name, const char* mode);
void report_output_lost(const char* name, const char* reason);
int rename_file(const char* from, const char* to);
int replace_file(const char* from, const char* to);
int remove_file(const char* name);
std::FILE* open_replacement_file(const char* name, const char* target);
bool lock_file(const char* name);
void unlock_file(const char* name);
void explain_open_failure(const char* name);

void operator_wait(const char* wait_name, const char* context);
void operator_wait_on(const char* wait_name, const ScreenLabel& screen);
void operator_wait_over(WaitEnd how);
