// The seam's own helpers: what reaches the platform for each of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

// Records port traffic; answers every read with a fixed byte.
class PortRecorder : public Platform {
public:
    std::vector<std::string> log;
    uint8_t read_value = 0;

    uint8_t port_in(uint16_t port) override {
        log.push_back("in " + hex(port));
        return read_value;
    }
    void port_out(uint16_t port, uint8_t value) override { log.push_back("out " + hex(port) + "=" + hex(value)); }
    void port_out_word(uint16_t port, uint16_t value) override {
        log.push_back("outw " + hex(port) + "=" + hex(value));
    }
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
    uint32_t time_ms() override { return ms += 5; }
    void local_time_text(char out[25]) override { out[0] = 0; }
    void console_write(const char*, size_t) override {}
    std::FILE* open_file(const char*, const char*) override { return nullptr; }
    int rename_file(const char*, const char*) override { return -1; }
    int replace_file(const char*, const char*) override { return -1; }
    int remove_file(const char*) override { return -1; }
    void operator_wait(const char*, const char*) override {}

    uint32_t ms = 0;

private:
    static std::string hex(unsigned v) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%X", v);
        return buf;
    }
};

struct Installed {
    PortRecorder rec;
    Platform* previous;
    Installed() : previous(install_platform(&rec)) {}
    ~Installed() { install_platform(previous); }
};

TEST(Seam, RegWriteIsOneWordWriteOfValueTimes256PlusIndex) {
    Installed p;
    reg_write(0x3C4, 0x06, 0x12);
    EXPECT_EQ(p.rec.log, (std::vector<std::string>{"outw 3C4=1206"}));
}

TEST(Seam, RegReadWritesIndexThenReadsDataPort) {
    Installed p;
    p.rec.read_value = 0x5A;
    EXPECT_EQ(reg_read(0x3D4, 0x11), 0x5A);
    EXPECT_EQ(p.rec.log, (std::vector<std::string>{"out 3D4=11", "in 3D5"}));
}

TEST(Seam, SpeakerToneProgramsTimerTwoAndRestoresTheGate) {
    Installed p;
    p.rec.read_value = 0x30;
    speaker_tone(1000, 16);
    ASSERT_GE(p.rec.log.size(), 6u);
    EXPECT_EQ(p.rec.log[0], "out 43=B6");
    EXPECT_EQ(p.rec.log[1], "out 42=A9");  // 1193280 / 1000 = 1193 = 04A9h
    EXPECT_EQ(p.rec.log[2], "out 42=4");
    EXPECT_EQ(p.rec.log[3], "in 61");
    EXPECT_EQ(p.rec.log[4], "out 61=33");
    EXPECT_EQ(p.rec.log.back(), "out 61=30");
}

}  // namespace
