// A platform where nothing happens, for test fakes to derive from and
// override what they model: ports and memory read 0 and forget writes, the
// BIOS and mouse calls leave the registers alone, no key is ever pending,
// the clocks stand at 0, files cannot be opened, waits return at once.
#pragma once

#include "platform/platform.h"

class NullPlatform : public Platform {
public:
    uint8_t port_in(uint16_t) override { return 0; }
    void port_out(uint16_t, uint8_t) override {}
    void port_out_word(uint16_t, uint16_t) override {}
    uint8_t peek_byte(uint16_t, uint16_t) override { return 0; }
    void poke_byte(uint16_t, uint16_t, uint8_t) override {}
    uint16_t peek_word(uint16_t, uint16_t) override { return 0; }
    void poke_word(uint16_t, uint16_t, uint16_t) override {}
    uint16_t alloc_conventional(uint32_t) override { return 0; }
    void bios_video(REGS&) override {}
    void bios_keyboard(REGS&) override {}
    void mouse_call(REGS&) override {}
    bool key_pending() override { return false; }
    int read_key() override { return 0; }
    uint32_t time_seconds() override { return 0; }
    uint32_t time_ms() override { return 0; }
    void local_time_text(char out[25]) override { out[0] = '\0'; }
    void console_write(const char*, size_t) override {}
    std::FILE* open_file(const char*, const char*) override { return nullptr; }
    int rename_file(const char*, const char*) override { return -1; }
    int replace_file(const char*, const char*) override { return -1; }
    int remove_file(const char*) override { return -1; }
    void operator_wait(const char*, const char*) override {}
};
