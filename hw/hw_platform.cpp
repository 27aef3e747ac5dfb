#include "hw_platform.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/bios_data_area.h"
#include "platform/dos_console.h"
#include "platform/operator_gone.h"

namespace hw {

namespace {

constexpr uint16_t FLAG_ZERO = 0x0040;

int64_t steady_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

HwPlatform::HwPlatform(RealModeMemory& memory, PortIo& ports, KeySource& keys, HwPlatformOptions options)
    : memory_(memory),
      ports_(ports),
      keys_(keys),
      options_(std::move(options)),
      bios_(memory, ports, options_.bios_limits),
      files_(options_.devices, "", options_.output_loss),
      start_ms_(steady_ms()) {
    seed_lock_flags();
}

uint8_t HwPlatform::port_in(uint16_t port) { return ports_.in8(port); }
void HwPlatform::port_out(uint16_t port, uint8_t value) { ports_.out8(port, value); }
void HwPlatform::port_out_word(uint16_t port, uint16_t value) { ports_.out16(port, value); }

uint8_t HwPlatform::peek_byte(uint16_t segment, uint16_t offset) {
    if (segment == bda::SEGMENT && offset == bda::SHIFT_FLAGS) return shift_flags();
    return memory_.read8(RealModeMemory::linear(segment, offset));
}
void HwPlatform::poke_byte(uint16_t segment, uint16_t offset, uint8_t value) {
    memory_.write8(RealModeMemory::linear(segment, offset), value);
}
uint16_t HwPlatform::peek_word(uint16_t segment, uint16_t offset) { return memory_.read16(segment, offset); }
void HwPlatform::poke_word(uint16_t segment, uint16_t offset, uint16_t value) {
    memory_.write16(segment, offset, value);
}
uint16_t HwPlatform::alloc_conventional(uint32_t bytes) { return memory_.alloc_conventional(bytes); }

void HwPlatform::bios_video(REGS& regs) { bios_.interrupt(0x10, regs); }

// The system BIOS's own int 16h would read the keyboard controller, which
// belongs to the kernel; the keys come from the terminal instead.
void HwPlatform::bios_keyboard(REGS& regs) {
    switch (regs.ah()) {
        case 0x00:
        case 0x10:
            key_split_.forget();
            regs.ax = next_key_word();
            break;
        case 0x01:
        case 0x11:
            pump_keys(0);
            if (decoder_.has_key()) {
                regs.ax = decoder_.peek();
                regs.flags = static_cast<uint16_t>(regs.flags & ~FLAG_ZERO);
            } else {
                regs.flags = static_cast<uint16_t>(regs.flags | FLAG_ZERO);
            }
            break;
        case 0x02:
        case 0x12: regs.set_al(shift_flags()); break;
        default: break;
    }
}

// No mouse driver is offered: function 0 reports none installed, the
// others leave the registers as an empty vector's IRET would.
void HwPlatform::mouse_call(REGS& regs) {
    if (regs.ax == 0x0000) {
        regs.ax = 0x0000;
        regs.bx = 0x0000;
    }
}

bool HwPlatform::key_pending() {
    if (key_split_.holding()) return true;
    pump_keys(0);
    return decoder_.has_key();
}

int HwPlatform::read_key() {
    if (key_split_.holding()) return key_split_.take_held();
    return key_split_.first_byte(next_key_word());
}

uint16_t HwPlatform::next_key_word() {
    while (!decoder_.has_key()) {
        // Keys piped in are a key script: its end is the end of the run, as
        // on the simulated PC.
        if (input_ended_) throw OperatorGone("read_key", "standard input has ended");
        pump_keys(100);
    }
    return decoder_.pop();
}

void HwPlatform::pump_keys(int timeout_ms) {
    uint8_t buffer[64];
    bool ended = false;
    size_t n = keys_.read_bytes(buffer, sizeof buffer, timeout_ms, ended);
    while (n > 0) {
        decoder_.feed(buffer, n);
        n = keys_.read_bytes(buffer, sizeof buffer, 0, ended);
    }
    // A lone ESC: the rest of a sequence comes at once or not at all.
    while (decoder_.holding() && !ended) {
        n = keys_.read_bytes(buffer, sizeof buffer, options_.escape_wait_ms, ended);
        if (n == 0) break;
        decoder_.feed(buffer, n);
    }
    if (decoder_.holding()) decoder_.flush();
    input_ended_ = input_ended_ || ended;
}

// Shift, Ctrl and Alt (bits 0-3) follow the terminal live; the lock bits
// (4-6) are taken from it once at start and then belong to the BIOS data
// area, where the program switches Num Lock off and back on as on DOS.
uint8_t HwPlatform::shift_flags() {
    const uint32_t where = bda::linear(bda::SHIFT_FLAGS);
    if (const auto live = keys_.shift_flags()) {
        memory_.write8(where, static_cast<uint8_t>((memory_.read8(where) & 0xF0) | (*live & 0x0F)));
    }
    return memory_.read8(where);
}

void HwPlatform::seed_lock_flags() {
    const uint32_t where = bda::linear(bda::SHIFT_FLAGS);
    if (const auto live = keys_.shift_flags()) {
        memory_.write8(where, static_cast<uint8_t>((memory_.read8(where) & 0x80) | (*live & 0x7F)));
    }
}

uint32_t HwPlatform::time_seconds() { return static_cast<uint32_t>(std::time(nullptr)); }

uint32_t HwPlatform::time_ms() { return static_cast<uint32_t>(steady_ms() - start_ms_); }

void HwPlatform::local_time_text(char out[25]) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    format_time_text(calendar_time(local), out);
}

CalendarTime calendar_time(const std::tm& t) {
    return CalendarTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday, t.tm_hour, t.tm_min, t.tm_sec};
}

uint16_t HwPlatform::cursor_position() {
    return peek_word(bda::SEGMENT, bda::cursor_pos(peek_byte(bda::SEGMENT, bda::ACTIVE_PAGE)));
}

void HwPlatform::console_write(const char* bytes, size_t count) {
    if (bytes == nullptr || count == 0) return;
    const bool on_another_row = rows_.begins_on_another_row(cursor_position() >> 8);
    dos_console_output(
        bytes, count, [this](uint8_t byte) { teletype(byte); }, [this] { return cursor_position() & 0xFF; });
    rows_.ended_on(cursor_position() >> 8);
    if (options_.console_copy) options_.console_copy(bytes, count, on_another_row);
}

void HwPlatform::teletype(uint8_t ch) {
    REGS r;
    r.ax = static_cast<uint16_t>(0x0E00 | ch);
    r.bx = static_cast<uint16_t>(peek_byte(bda::SEGMENT, bda::ACTIVE_PAGE) << 8 | 0x07);
    bios_.interrupt(0x10, r);
}

std::FILE* HwPlatform::open_file(const char* name, const char* mode) { return files_.open(name, mode); }
int HwPlatform::rename_file(const char* from, const char* to) { return files_.rename(from, to); }
int HwPlatform::replace_file(const char* from, const char* to) { return files_.replace(from, to); }
int HwPlatform::remove_file(const char* name) { return files_.remove(name); }
std::FILE* HwPlatform::open_replacement_file(const char* name, const char* target) {
    return files_.open_replacement(name, target);
}
bool HwPlatform::lock_file(const char* name) { return files_.lock(name); }
void HwPlatform::unlock_file(const char* name) { files_.unlock(name); }
void HwPlatform::explain_open_failure(const char* name) { files_.explain_open_failure(name); }
void HwPlatform::output_lost(const char* name, const char* reason) { files_.note_lost(name, reason); }

// An operator at a terminal may take all the time in the world; piped
// keys that have run out can never answer the wait.
void HwPlatform::operator_wait(const char* wait_name, const char* context) {
    if (key_pending() || !input_ended_) return;
    throw OperatorGone(wait_name, context != nullptr ? context : "");
}

}  // namespace hw
