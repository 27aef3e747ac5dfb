/*
 * Answers the program's port, memory, BIOS, clock and file calls from plain arrays and queues that
 * a test fills beforehand and inspects afterwards. A port write sets an index or stores into the
 * register file it selects, and reads of the data ports use that same index. The BIOS handlers
 * work on the memory array that peeks and pokes reach, so a mode set shows up at 40h:49h. The
 * clock ignores real time: status reads, key and mouse polls and clock reads each advance it a
 * millisecond, and reading a key can jump it forward.
 */
#include "fake_pc.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "common/file_contents.h"

namespace {
// The mask wraps addresses at 1 MB, keeping every index inside the memory array: 40h:49h gives
// 449h, and FFFFh:10h gives 0.
uint32_t linear(uint16_t segment, uint16_t offset) { return ((uint32_t{segment} << 4) + offset) & 0xFFFFF; }

std::string hex(unsigned v, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", width, v);
    return buf;
}
}  // namespace

FakePc::FakePc() : memory(1 << 20, 0) {
    static int serial = 0;
    // The process ID separates test processes running at once, and the serial separates objects
    // within one process.
    folder = std::filesystem::temp_directory_path() /
             ("kalvix_fake_pc_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(folder);
    memory[linear(0x40, 0x49)] = 3;
    memory[linear(0x40, 0x4A)] = 80;
    memory[linear(0x40, 0x84)] = 24;
    memory[linear(0x40, 0x85)] = 16;
    // Low byte first: the CRTC base port reads back as 3D4h, the colour address.
    memory[linear(0x40, 0x63)] = 0xD4;
    memory[linear(0x40, 0x64)] = 0x03;
    session = TestSession{};
}

FakePc::~FakePc() {
    // The streams are closed before their folder goes, and nulled so that the global session keeps
    // no dangling pointer.
    for (std::FILE** stream : {&session.report_stream, &session.lpt_stream, &session.com_stream, &session.script_stream})
        if (*stream != nullptr) {
            std::fclose(*stream);
            *stream = nullptr;
        }
    // With an error code, a failed removal is reported there instead of thrown out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::string FakePc::file_text(const std::string& name) const { return file_contents(folder / name); }

uint8_t FakePc::port_in(uint16_t port) {
    port_log.push_back("in " + hex(port, 3));
    switch (port) {
    case 0x3C5: return seq[seq_index];
    case 0x3CF: return gc[gc_index];
    case 0x3D5:
    case 0x3B5: return crtc[crtc_index];
    case 0x3CC: return misc_output;
    case 0x3DA:
    case 0x3BA: ++status_reads; tick(); return status_port_value;
    default: return 0xFF;
    }
}

void FakePc::write_indexed(uint16_t port, uint8_t value) {
    switch (port) {
    case 0x3C4: seq_index = value; break;
    case 0x3C5:
        // SR06 never holds the raw value: 12h stays 12h while the unlock works, and anything else
        // reads back as 0Fh.
        if (seq_index == 0x06) value = (unlock_works && value == 0x12) ? 0x12 : 0x0F;
        if (seq_index == 0x1F && !sr1f_writable) break;
        seq[seq_index] = value;
        break;
    case 0x3CE: gc_index = value; break;
    case 0x3CF: gc[gc_index] = value; break;
    case 0x3D4:
    case 0x3B4: crtc_index = value; break;
    case 0x3D5:
    case 0x3B5: crtc[crtc_index] = value; break;
    default: break;
    }
}

void FakePc::port_out(uint16_t port, uint8_t value) {
    port_log.push_back("out " + hex(port, 3) + "=" + hex(value, 2));
    write_indexed(port, value);
}

// Low byte to the port, high byte to the next one: 1009h at 3CEh stores 10h in gc[9]. The log gets
// one entry, not two.
void FakePc::port_out_word(uint16_t port, uint16_t value) {
    port_log.push_back("outw " + hex(port, 3) + "=" + hex(value, 4));
    write_indexed(port, static_cast<uint8_t>(value & 0xFF));
    write_indexed(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

uint8_t FakePc::peek_byte(uint16_t segment, uint16_t offset) { return memory[linear(segment, offset)]; }
void FakePc::poke_byte(uint16_t segment, uint16_t offset, uint8_t value) { memory[linear(segment, offset)] = value; }
uint16_t FakePc::peek_word(uint16_t segment, uint16_t offset) {
    return static_cast<uint16_t>(peek_byte(segment, offset) | peek_byte(segment, static_cast<uint16_t>(offset + 1)) << 8);
}
void FakePc::poke_word(uint16_t segment, uint16_t offset, uint16_t value) {
    poke_byte(segment, offset, static_cast<uint8_t>(value));
    poke_byte(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

uint16_t FakePc::alloc_conventional(uint32_t bytes) {
    const uint16_t segment = next_free_segment;
    // Rounds up to whole 16-byte paragraphs: 100 bytes take 7.
    next_free_segment = static_cast<uint16_t>(next_free_segment + (bytes + 15) / 16);
    return segment;
}

void FakePc::bios_video(REGS& r) {
    // Recorded before the call is answered, so tests see the registers as passed in.
    video_calls.push_back(r);
    switch (r.ah()) {
    // Bit 7 asks for memory to be left uncleared and is not part of the mode: 92h stores 12h.
    case 0x00: memory[linear(0x40, 0x49)] = r.al() & 0x7F; break;
    case 0x0F: r.set_al(memory[linear(0x40, 0x49)]); break;
    case 0x11:
        if (r.al() == 0x30) {
            r.es = 0xC000;
            r.bp = r.bh() == 0x06 ? 0x1000 : r.bh() == 0x02 ? 0x2000 : 0x3000;
        }
        break;
    case 0x12:
        switch (r.bl()) {
        case 0x80: r.ax = static_cast<uint16_t>(0xAB00 | chip_id); break;
        case 0x81: r.ax = info_word; break;
        case 0x85: r.set_al(memory_64k_units); break;
        // Only bit 0 of ext_a7 can show: 0 gives FEh, 1 gives FFh.
        case 0xA7: r.set_al(static_cast<uint8_t>(0xFE | ext_a7)); break;
        default: break;
        }
        break;
    case 0x4F:
        if (r.al() == 0x00) {
            poke_word(r.es, static_cast<uint16_t>(r.di + 0x12), memory_64k_units);
            r.ax = 0x004F;
        }
        break;
    default: break;
    }
}

void FakePc::bios_keyboard(REGS& r) {
    if (r.ah() == 0x02) r.set_al(memory[linear(0x40, 0x17)]);
}

void FakePc::mouse_call(REGS& r) {
    tick();
    if (!mouse_driver) {
        if (r.ax == 0) r.ax = 0;
        return;
    }
    switch (r.ax) {
    case 0: r.ax = 0xFFFF; r.bx = 2; break;
    case 3: {
        uint16_t down = 0;
        for (const Click& c : clicks)
            if (now_ms >= c.from_ms && now_ms < c.until_ms) down = static_cast<uint16_t>(down | c.buttons);
        r.bx = down;
        break;
    }
    case 5: r.bx = 0; break;
    default: break;
    }
}

bool FakePc::key_pending() {
    tick();
    // Only the front key is checked, so keys arrive in the order queued, whatever their times.
    return !keys.empty() && keys.front().at_ms <= now_ms;
}

int FakePc::read_key() {
    if (keys.empty()) throw std::runtime_error("fake pc: read_key with no key left");
    // Stands in for blocking: the clock jumps to the key's time.
    if (keys.front().at_ms > now_ms) now_ms = keys.front().at_ms;
    const int key = keys.front().key;
    keys.pop_front();
    return key;
}

uint32_t FakePc::time_seconds() {
    tick();
    return now_ms / 1000;
}
uint32_t FakePc::time_ms() {
    tick();
    return now_ms;
}
void FakePc::local_time_text(char out[25]) { std::snprintf(out, 25, "%s", "Mon Dec 21 08:38:04 2026"); }

void FakePc::console_write(const char* bytes, size_t count) { console.append(bytes, count); }

std::FILE* FakePc::open_file(const char* name, const char* mode) {
    // Noted before the refusal, so failed attempts are listed too.
    opened.push_back(name);
    if (unopenable.count(name)) return nullptr;
    return std::fopen((folder / name).c_str(), mode);
}
int FakePc::rename_file(const char* from, const char* to) {
    return std::rename((folder / from).c_str(), (folder / to).c_str());
}
int FakePc::replace_file(const char* from, const char* to) {
    return std::rename((folder / from).c_str(), (folder / to).c_str());
}
int FakePc::remove_file(const char* name) { return std::remove((folder / name).c_str()); }

void FakePc::operator_wait(const char* wait_name, const char*) { waits.push_back(wait_name); }
