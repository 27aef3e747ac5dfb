/*
 * Carries the program's hardware, BIOS, console, clock and file calls over to a simulated machine
 * and decides when a program waiting for input gets it. Polling calls advance the virtual clock
 * and add to idle_ns_; at the limit idle_poll releases the next scripted input or ends the run
 * with an exception. operator_wait_on names the wait and starts the idle count afresh, and console
 * output or a released input also resets it. in_wait_ stays set from that announcement to the next
 * port write and decides whether clock reads count as idling.
 */
#include "sim_platform.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "pc/bios_data_area.h"
#include "pc/bus_costs.h"
#include "pc/calendar.h"
#include "platform/dos_console.h"
#include "host/interruption.h"
#include "platform/operator_gone.h"

namespace sim {

SimPlatform::SimPlatform(Machine& machine) : machine_(machine) {}

// Unlike the port writes, a read leaves in_wait_ alone, so a program that polls a status port
// while it waits is still in its wait.
uint8_t SimPlatform::port_in(uint16_t port) {
    throw_if_interrupted();
    return machine_.io_read(port);
}

void SimPlatform::port_out(uint16_t port, uint8_t value) {
    throw_if_interrupted();
    in_wait_ = false;
    machine_.io_write(port, value);
}

void SimPlatform::port_out_word(uint16_t port, uint16_t value) {
    throw_if_interrupted();
    in_wait_ = false;
    machine_.io_write_word(port, value);
}

uint8_t SimPlatform::peek_byte(uint16_t segment, uint16_t offset) {
    throw_if_interrupted();
    return machine_.mem_read(linear_address(segment, offset));
}

void SimPlatform::poke_byte(uint16_t segment, uint16_t offset, uint8_t value) {
    throw_if_interrupted();
    machine_.mem_write(linear_address(segment, offset), value);
}

uint16_t SimPlatform::peek_word(uint16_t segment, uint16_t offset) {
    throw_if_interrupted();
    // A plain word access at offset FFFFh would run on into the next 64 KB: for B800:FFFF the high
    // byte must come from B800:0000 (linear B8000h), not from linear C8000h.
    if (offset == 0xFFFF) {  // the offset wraps inside the segment
        const uint8_t low = peek_byte(segment, offset);
        return static_cast<uint16_t>(low | peek_byte(segment, 0) << 8);
    }
    return machine_.mem_read_word(linear_address(segment, offset));
}

void SimPlatform::poke_word(uint16_t segment, uint16_t offset, uint16_t value) {
    throw_if_interrupted();
    // Same wrap as in peek_word: the low byte goes to FFFFh, the high byte to offset 0 of the same
    // segment.
    if (offset == 0xFFFF) {
        poke_byte(segment, offset, static_cast<uint8_t>(value));
        poke_byte(segment, 0, static_cast<uint8_t>(value >> 8));
        return;
    }
    machine_.mem_write_word(linear_address(segment, offset), value);
}

uint16_t SimPlatform::alloc_conventional(uint32_t bytes) { return machine_.alloc_conventional(bytes); }

void SimPlatform::bios_video(REGS& regs) {
    throw_if_interrupted();
    // Mode sets through AH=00h match on AH alone, as AL holds the mode; the VESA one needs all of
    // AX, since AH=4Fh is shared by other functions.
    if (mode_set_hook_ && (regs.ah() == 0x00 || regs.ax == 0x4F02)) mode_set_hook_();
    machine_.int10(regs);
}

void SimPlatform::bios_keyboard(REGS& regs) {
    throw_if_interrupted();
    switch (regs.ah()) {
        case 0x00:
        case 0x10:
            // A blocking read must have its key before int16 runs, so the waiting is done here,
            // where scripted input can be released and the run can be ended.
            if (!machine_.keyboard().has_key()) wait_for_key("int 16h read");
            break;
        case 0x01:
        case 0x11:
        case 0x02:
        case 0x12:
            idle_poll();
            break;
        default:
            break;
    }
    machine_.int16(regs);
}

void SimPlatform::mouse_call(REGS& regs) {
    throw_if_interrupted();
    // Status queries are what a wait loop polls.
    if (regs.ax == 3 || regs.ax == 5 || regs.ax == 6) idle_poll();
    machine_.int33(regs);
}

// Polls even when a key is already there, so each call costs virtual time and a loop on it makes
// progress.
bool SimPlatform::key_pending() {
    throw_if_interrupted();
    idle_poll();
    return key_split_.holding() || machine_.keyboard().has_key();
}

int SimPlatform::read_key() {
    throw_if_interrupted();
    // The held second byte of an earlier key goes out before a new key is fetched; otherwise the
    // two bytes of an extended key would be torn apart.
    if (key_split_.holding()) return key_split_.take_held();
    if (!machine_.keyboard().has_key()) wait_for_key("read_key");
    REGS r;
    r.ax = 0x0000;
    machine_.int16(r);
    return key_split_.first_byte(r.ax);
}

void SimPlatform::wait_for_key(const char* wait_name) {
    while (!machine_.keyboard().has_key()) {
        // The released input need not be a key, so the loop checks the keyboard again and goes on
        // through the script until one arrives.
        if (machine_.input().release_next() != nullptr) {
            idle_ns_ = 0;
            continue;
        }
        // Without a key nothing can end this wait - unless an operator is
        // there to type one (it arrives through the idle hook).
        if (!live_operator_) throw OperatorGone(wait_name, wait_context_, used_up_advice_);
        idle_poll();
    }
}

// Outside a wait the time still advances and the idle hook still runs, but idle_ns_ stays as it
// is, so clock reads alone cannot reach the idle limit.
void SimPlatform::clock_poll() {
    if (in_wait_) {
        idle_poll();
        return;
    }
    throw_if_interrupted();
    machine_.clock().advance_ns(bus_cost::IDLE_POLL_NS);
    if (idle_hook_) idle_hook_();
}

void SimPlatform::idle_poll() {
    throw_if_interrupted();
    machine_.clock().advance_ns(bus_cost::IDLE_POLL_NS);
    idle_ns_ += bus_cost::IDLE_POLL_NS;
    if (idle_hook_) idle_hook_();
    if (idle_ns_ < INPUT_IDLE_LIMIT_NS) return;
    // Reset before the release, so the next input is again a full limit away. This also spaces out
    // the attempts when the script is used up but a live operator, or a hold on the abort, keeps
    // the run going.
    idle_ns_ = 0;
    if (machine_.input().release_next() == nullptr && !live_operator_ && !operator_gone_held()) {
        throw OperatorGone(wait_name_, wait_context_, used_up_advice_);
    }
}

uint32_t SimPlatform::time_seconds() {
    clock_poll();
    return static_cast<uint32_t>(machine_.clock().epoch_seconds());
}

uint32_t SimPlatform::time_ms() {
    clock_poll();
    // The 32-bit count wraps after 2^32 ms, about 49.7 days of virtual time.
    return static_cast<uint32_t>(machine_.clock().now_ns() / 1'000'000);
}

void SimPlatform::local_time_text(char out[25]) {
    idle_poll();
    const std::string text = sim::local_time_text(machine_.clock().epoch_seconds());
    // Clearing all 25 bytes and copying at most 24 keeps the text terminated, even if it had to be
    // cut.
    std::memset(out, 0, 25);
    std::memcpy(out, text.data(), std::min<size_t>(text.size(), 24));
}

void SimPlatform::teletype(uint8_t byte) {
    REGS r;
    // Int 10h AH=0Eh with the character in AL: 'A' gives AX=0E41h. BH takes the active page from
    // the BIOS data area, read anew for each byte.
    r.ax = static_cast<uint16_t>(0x0E00 | byte);
    const uint8_t page = machine_.memory().read(bda::linear(bda::ACTIVE_PAGE));
    r.bx = static_cast<uint16_t>(page << 8 | 0x07);
    machine_.int10(r);
}

uint16_t SimPlatform::cursor_position() {
    const uint8_t page = machine_.memory().read(bda::linear(bda::ACTIVE_PAGE));
    return machine_.memory().read_word(bda::linear(bda::cursor_pos(page)));
}

void SimPlatform::console_write(const char* bytes, size_t count) {
    throw_if_interrupted();
    if (bytes == nullptr || count == 0) return;
    // A program that prints is not stuck in a wait (think of a script of
    // "delay" lines: timed pauses with messages between them).
    idle_ns_ = 0;
    // Must be asked before the output moves the cursor; rows_ compares with the row that the
    // previous write ended on, which is recorded after the output.
    const bool on_another_row = rows_.begins_on_another_row(cursor_row());
    dos_console_output(
        bytes, count, [this](uint8_t byte) { teletype(byte); }, [this] { return cursor_column(); });
    rows_.ended_on(cursor_row());
    if (console_sink_) console_sink_(bytes, count, on_another_row);
}

std::FILE* SimPlatform::open_file(const char* name, const char* mode) {
    std::FILE* file = machine_.files().open(name, mode);
    const std::string_view m = mode != nullptr ? mode : "";
    // Any mode that can write counts, so "r+" is noted and "rb" is not; a failed open leaves no
    // entry.
    if (file != nullptr && m.find_first_of("wa+") != std::string_view::npos) note_file_written(name);
    return file;
}

int SimPlatform::rename_file(const char* from, const char* to) {
    const int result = machine_.files().rename(from, to);
    if (result == 0) note_file_written(to);
    return result;
}

int SimPlatform::replace_file(const char* from, const char* to) {
    const int result = machine_.files().replace(from, to);
    if (result == 0) note_file_written(to);
    return result;
}

// Compares host paths rather than the names given, so different DOS names that lead to one host
// file make one entry. Appending only unknown paths keeps the order of first writes.
void SimPlatform::note_file_written(const char* dos_name) {
    const std::string path = machine_.files().host_path(dos_name);
    for (const std::string& known : files_written_)
        if (known == path) return;
    files_written_.push_back(path);
}
int SimPlatform::remove_file(const char* name) { return machine_.files().remove(name); }
// The name is not noted here: the target enters files_written_ when replace_file succeeds.
std::FILE* SimPlatform::open_replacement_file(const char* name, const char* target) {
    return machine_.files().open_replacement(name, target);
}
bool SimPlatform::lock_file(const char* name) { return machine_.files().lock(name); }
void SimPlatform::unlock_file(const char* name) { machine_.files().unlock(name); }
void SimPlatform::explain_open_failure(const char* name) { machine_.files().explain_open_failure(name); }
void SimPlatform::output_lost(const char* name, const char* reason) { machine_.files().note_lost(name, reason); }

void SimPlatform::operator_wait(const char* wait_name, const char* context) {
    ScreenLabel screen;
    screen.title = context != nullptr ? context : "";
    operator_wait_on(wait_name, screen);
}

void SimPlatform::operator_wait_on(const char* wait_name, const ScreenLabel& screen) {
    throw_if_interrupted();
    wait_name_ = wait_name != nullptr && *wait_name ? wait_name : "an operator wait";
    // Title and step are joined for the message of OperatorGone: "Copy" and "pass 2" give "Copy,
    // pass 2". Copies are kept because idle_poll may throw long after this call has returned.
    wait_context_ = screen.title != nullptr ? screen.title : "";
    if (screen.step != nullptr && *screen.step != 0) wait_context_ += std::string(", ") + screen.step;
    if (wait_hook_) wait_hook_(wait_name_.c_str(), screen);
    idle_ns_ = 0;
    in_wait_ = true;
    // The result is ignored on purpose of timing: a used-up script does not end the run here, but
    // in a later idle_poll or wait_for_key.
    machine_.input().release_next();
}

void SimPlatform::operator_wait_over(WaitEnd how) {
    if (wait_end_hook_) wait_end_hook_(how);
}

}  // namespace sim
