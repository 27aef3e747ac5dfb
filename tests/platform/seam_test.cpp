// The seam's own helpers: what reaches the platform for each of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/null_platform.h"
#include "platform/platform.h"

namespace {

// Records port traffic; answers every read with a fixed byte.
class PortRecorder : public NullPlatform {
public:
    std::vector<std::string> log;
    uint8_t read_value = 0;

    // The entry is made before the value is returned, so reads and writes stand in the log in the
    // order they were made.
    uint8_t port_in(uint16_t port) override {
        log.push_back("in " + hex(port));
        return read_value;
    }
    void port_out(uint16_t port, uint8_t value) override { log.push_back("out " + hex(port) + "=" + hex(value)); }
    void port_out_word(uint16_t port, uint16_t value) override {
        log.push_back("outw " + hex(port) + "=" + hex(value));
    }
    // Each call moves the clock on by 5 ms, so a loop that waits for time to pass comes to an end
    // without a real delay.
    uint32_t time_ms() override { return ms += 5; }

    uint32_t ms = 0;

private:
    static std::string hex(unsigned v) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%X", v);
        return buf;
    }
};

struct Installed {
    // Declared before installed, so the recorder exists before the platform refers to it and is
    // destroyed after it.
    PortRecorder rec;
    ScopedPlatform installed{rec};
};

TEST(Seam, RegWriteIsOneWordWriteOfValueTimes256PlusIndex) {
    Installed p;
    // 12h * 256 + 06h = 1206h: the low byte reaches the index port 3C4h, the high byte the data
    // port 3C5h.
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
    // Stops here if the log is short, as the lines below index it.
    ASSERT_GE(p.rec.log.size(), 6u);
    EXPECT_EQ(p.rec.log[0], "out 43=B6");
    EXPECT_EQ(p.rec.log[1], "out 42=A9");  // 1193280 / 1000 = 1193 = 04A9h
    EXPECT_EQ(p.rec.log[2], "out 42=4");
    EXPECT_EQ(p.rec.log[3], "in 61");
    // 30h with the two lowest bits set is 33h; the last write puts 30h back.
    EXPECT_EQ(p.rec.log[4], "out 61=33");
    EXPECT_EQ(p.rec.log.back(), "out 61=30");
}

}  // namespace
