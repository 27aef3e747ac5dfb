/*
 * Routes hardware, clock, console and file calls to the one Platform object held in g_platform.
 * The free functions reach it through platform(), so an object has to be installed before the
 * first call. Helpers for indexed registers, BIOS data, video memory and the speaker are built on
 * the basic port and memory calls, so the installed object sees each of their accesses.
 */
#include "platform/platform.h"

#include <cstdlib>
#include <string>

#include "platform/bios_data_area.h"
#include "platform/vga_ports.h"

namespace {
// Not owned: nothing here deletes it, so the installer must keep the object alive while it is
// installed.
Platform* g_platform = nullptr;

constexpr uint16_t VRAM_SEGMENT = 0xA000;
}  // namespace

// Handing back the old pointer lets ScopedPlatform restore it, so nested scopes must end in
// reverse order.
Platform* install_platform(Platform* p) {
    Platform* previous = g_platform;
    g_platform = p;
    return previous;
}

// Ends the program when nothing is installed, so callers can use the reference without a check.
Platform& platform() {
    if (g_platform == nullptr) {
        std::fputs("kalvix: no platform installed\n", stderr);
        std::abort();
    }
    return *g_platform;
}

uint8_t port_in(uint16_t port) { return platform().port_in(port); }
void port_out(uint16_t port, uint8_t value) { platform().port_out(port, value); }
void port_out_word(uint16_t port, uint16_t value) { platform().port_out_word(port, value); }

// Selects the register, then reads the data port one above: index 09h at 3C4h is read from 3C5h.
// The index register is left on the new index.
uint8_t reg_read(uint16_t index_port, uint8_t index) {
    port_out(index_port, index);
    return port_in(static_cast<uint16_t>(index_port + 1));
}

void reg_write(uint16_t index_port, uint8_t index, uint8_t value) {
    // The low byte goes to the index port and the high byte to the data port: index 09h with value
    // 30h is sent as 3009h.
    port_out_word(index_port, static_cast<uint16_t>(value << 8 | index));
}

uint8_t peek_byte(uint16_t segment, uint16_t offset) { return platform().peek_byte(segment, offset); }
void poke_byte(uint16_t segment, uint16_t offset, uint8_t value) {
    platform().poke_byte(segment, offset, value);
}
uint16_t peek_word(uint16_t segment, uint16_t offset) { return platform().peek_word(segment, offset); }
void poke_word(uint16_t segment, uint16_t offset, uint16_t value) {
    platform().poke_word(segment, offset, value);
}

uint16_t alloc_conventional(uint32_t bytes) { return platform().alloc_conventional(bytes); }

uint8_t bios_data_byte(uint16_t offset) { return peek_byte(bda::SEGMENT, offset); }
uint16_t bios_data_word(uint16_t offset) { return peek_word(bda::SEGMENT, offset); }
void set_bios_data_byte(uint16_t offset, uint8_t value) { poke_byte(bda::SEGMENT, offset, value); }

uint8_t vram_read(uint16_t offset) { return peek_byte(VRAM_SEGMENT, offset); }
void vram_write(uint16_t offset, uint8_t value) { poke_byte(VRAM_SEGMENT, offset, value); }
uint16_t vram_read_word(uint16_t offset) { return peek_word(VRAM_SEGMENT, offset); }
void vram_write_word(uint16_t offset, uint16_t value) { poke_word(VRAM_SEGMENT, offset, value); }

uint16_t text_screen_segment() {
    // Bit 0 of the misc output register is the colour or monochrome addressing choice, read afresh
    // on each call.
    return (port_in(port::MISC_OUTPUT_READ) & 1) ? 0xB800 : 0xB000;
}

void bios_video(REGS& regs) { platform().bios_video(regs); }
void bios_keyboard(REGS& regs) { platform().bios_keyboard(regs); }
void mouse_call(REGS& regs) { platform().mouse_call(regs); }

bool key_pending() { return platform().key_pending(); }
int read_key() { return platform().read_key(); }

uint8_t keyboard_shift_flags() {
    REGS r;
    // The function number 02h goes in AH, the high half of AX; the flags come back in AL.
    r.ax = 0x0200;
    bios_keyboard(r);
    return r.al();
}

uint32_t time_seconds() { return platform().time_seconds(); }
uint32_t time_ms() { return platform().time_ms(); }
void local_time_text(char out[25]) { platform().local_time_text(out); }

void speaker_tone(uint32_t frequency_hz, uint32_t ms) {
    if (frequency_hz == 0) return;
    // 1000 Hz gives 1193 (04A9h), sent as A9h and then 04h. From 19 Hz up the quotient fits the
    // timer's 16 bits.
    const uint32_t divisor = 1193280u / frequency_hz;
    // The control byte must come first: it selects timer 2 and makes it expect the low byte, then
    // the high byte.
    port_out(port::TIMER_CONTROL, 0xB6);
    port_out(port::TIMER_2, static_cast<uint8_t>(divisor & 0xFF));
    port_out(port::TIMER_2, static_cast<uint8_t>((divisor >> 8) & 0xFF));
    // Keeps the port's other bits while the two low bits turn the sound on, and allows the exact
    // old value to be put back.
    const uint8_t gate = port_in(port::SPEAKER_GATE);
    port_out(port::SPEAKER_GATE, static_cast<uint8_t>(gate | 0x03));
    const uint32_t start = time_ms();
    // Busy wait. The unsigned difference stays right when the clock wraps: from FFFFFFF0h to 10h
    // counts as 32 ms.
    while (time_ms() - start < ms) {
    }
    port_out(port::SPEAKER_GATE, gate);
}

void console_write(const char* bytes, size_t count) { platform().console_write(bytes, count); }
void dos_console_bell() { console_write("\a", 1); }

std::FILE* open_file(const char* name, const char* mode) { return platform().open_file(name, mode); }
std::FILE* open_replacement_file(const char* name, const char* target) {
    return platform().open_replacement_file(name, target);
}
bool lock_file(const char* name) { return platform().lock_file(name); }
void unlock_file(const char* name) { platform().unlock_file(name); }
int rename_file(const char* from, const char* to) { return platform().rename_file(from, to); }
int replace_file(const char* from, const char* to) { return platform().replace_file(from, to); }
int remove_file(const char* name) { return platform().remove_file(name); }
void explain_open_failure(const char* name) { platform().explain_open_failure(name); }
void report_output_lost(const char* name, const char* reason) { platform().output_lost(name, reason); }

void operator_wait(const char* wait_name, const char* context) {
    platform().operator_wait(wait_name, context);
}

// Title "DAC test" and step "page 3" become "DAC test, page 3"; a null or empty step adds no
// comma. The text lives only until operator_wait returns.
void Platform::operator_wait_on(const char* wait_name, const ScreenLabel& screen) {
    std::string context = screen.title != nullptr ? screen.title : "";
    if (screen.step != nullptr && *screen.step != 0) context += std::string(", ") + screen.step;
    operator_wait(wait_name, context.c_str());
}

void operator_wait_on(const char* wait_name, const ScreenLabel& screen) {
    platform().operator_wait_on(wait_name, screen);
}
void operator_wait_over(WaitEnd how) { platform().operator_wait_over(how); }
