// A small stand-in PC for unit tests of the program's own logic: indexed
// registers that read back what was written (with the KT unlock and SR1F
// behaviour switchable), 1 MB of memory, a scripted video BIOS for the
// calls the program makes, a keyboard queue on a millisecond clock that
// each poll advances, a console capture and files in a scratch folder.
// Whole-board behaviour is tested on the simulated PC instead.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "session/session.h"

class FakePc : public Platform {
public:
    FakePc();
    ~FakePc() override;

    // ---- What the tests set up ----
    bool unlock_works = true;      // SR06 reads 12h after it is written
    bool sr1f_writable = true;
    uint8_t chip_id = 0x52;
    uint16_t info_word = 0x1234;
    uint8_t ext_a7 = 0;
    uint8_t memory_64k_units = 0x40;  // function 12h/85h and VESA offset 12h
    bool mouse_driver = true;
    uint8_t status_port_value = 0;    // 3DAh / 3BAh
    uint8_t misc_output = 0x67;       // read at 3CCh; bit 0: colour I/O
    std::set<std::string> unopenable; // file names open_file refuses

    // A key that becomes pending `at_ms` on the clock (0: at once).
    void press(int key, uint32_t at_ms = 0) { keys.push_back({at_ms, key}); }
    // Mouse buttons reported down from `from_ms` for `length_ms`.
    void click(uint16_t buttons, uint32_t from_ms, uint32_t length_ms = 1) {
        clicks.push_back({from_ms, from_ms + length_ms, buttons});
    }

    // ---- What the tests look at ----
    std::string console;
    std::vector<std::string> waits;       // operator_wait names, in order
    std::vector<std::string> opened;      // open_file names tried, in order
    std::vector<REGS> video_calls;        // int 10h calls as made
    std::vector<std::string> port_log;    // "out 3C4=06", "outw 3CE=1009", "in 3DA"
    int status_reads = 0;
    uint32_t now_ms = 0;
    std::array<uint8_t, 256> seq{}, gc{}, crtc{};
    std::vector<uint8_t> memory;
    std::filesystem::path folder;         // where open_file puts files
    std::string file_text(const std::string& name) const;

    // Installs itself for the lifetime of the object and zeroes the session.
    ScopedPlatform installed{*this};

    // ---- Platform ----
    uint8_t port_in(uint16_t port) override;
    void port_out(uint16_t port, uint8_t value) override;
    void port_out_word(uint16_t port, uint16_t value) override;
    uint8_t peek_byte(uint16_t segment, uint16_t offset) override;
    void poke_byte(uint16_t segment, uint16_t offset, uint8_t value) override;
    uint16_t peek_word(uint16_t segment, uint16_t offset) override;
    void poke_word(uint16_t segment, uint16_t offset, uint16_t value) override;
    uint16_t alloc_conventional(uint32_t bytes) override;
    void bios_video(REGS& regs) override;
    void bios_keyboard(REGS& regs) override;
    void mouse_call(REGS& regs) override;
    bool key_pending() override;
    int read_key() override;
    uint32_t time_seconds() override;
    uint32_t time_ms() override;
    void local_time_text(char out[25]) override;
    void console_write(const char* bytes, size_t count) override;
    std::FILE* open_file(const char* name, const char* mode) override;
    int rename_file(const char* from, const char* to) override;
    int replace_file(const char* from, const char* to) override;
    int remove_file(const char* name) override;
    void operator_wait(const char* wait_name, const char* context) override;

private:
    struct Key { uint32_t at_ms; int key; };
    struct Click { uint32_t from_ms, until_ms; uint16_t buttons; };
    std::deque<Key> keys;
    std::vector<Click> clicks;
    uint8_t seq_index = 0, gc_index = 0, crtc_index = 0;
    uint16_t next_free_segment = 0x2000;
    void write_indexed(uint16_t port, uint8_t value);
    // A wait that never ends is a fault under test, not a hang.
    void tick() {
        if (++now_ms > GIVE_UP_MS) throw std::runtime_error("fake pc: the program waited an hour of fake time");
    }
    static constexpr uint32_t GIVE_UP_MS = 3600u * 1000u;
};
