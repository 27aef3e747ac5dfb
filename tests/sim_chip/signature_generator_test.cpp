// The signature generator behind SR18-SR1A, driven as the factory program
// drives it (clear, release, start, poll the busy bit, read the result) on
// a board whose video BIOS set the mode: what it sees of the picture, how
// long it takes on the virtual clock, and its faults.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "chip/display_timing.h"
#include "common/preset_board.h"
#include "sim_bios/bios_rig.h"

namespace {

using bios_test::BiosRig;

struct Capture {
    bool finished = false;
    uint16_t signature = 0;
    uint64_t busy_ns = 0;  // from the start write to the first read of bit 0 clear
};

struct Rig : BiosRig {
    explicit Rig(const std::string& model = "KT-50X", std::vector<std::string> faults = {})
        : BiosRig(preset_board(model, faults)) {}

    void out(uint16_t port, uint8_t v) { bus.io_write(port, v); }
    uint8_t in(uint16_t port) { return bus.io_read(port); }
    void sr(uint8_t index, uint8_t v) { bus.io_write_word(0x3C4, static_cast<uint16_t>(v << 8 | index)); }
    uint8_t sr(uint8_t index) {
        out(0x3C4, index);
        return in(0x3C5);
    }

    Capture capture(int bit, bool data_generator = false, int frames_allowed = 4) {
        sr(0x06, 0x12);
        const uint8_t select = static_cast<uint8_t>(bit * 4);
        sr(0x18, select | 0x02);
        sr(0x18, select);
        sr(0x18, static_cast<uint8_t>(select | 0x01 | (data_generator ? 0x20 : 0)));
        const uint64_t start = clock.now_ns();
        const uint64_t limit = start + static_cast<uint64_t>(frames_allowed * frame_ns());
        Capture c;
        while (clock.now_ns() < limit) {
            if ((sr(0x18) & 0x01) == 0) {
                c.finished = true;
                break;
            }
        }
        c.busy_ns = clock.now_ns() - start;
        c.signature = static_cast<uint16_t>(sr(0x19) | sr(0x1A) << 8);
        return c;
    }
    std::array<uint16_t, 8> capture_all(bool data_generator = false) {
        std::array<uint16_t, 8> set{};
        for (int b = 0; b < 8; ++b) {
            const Capture c = capture(b, data_generator);
            EXPECT_TRUE(c.finished) << "bit " << b;
            set[b] = c.signature;
        }
        return set;
    }
    double frame_ns() { return bus.chip.timing().frame_period_ns; }

    // Mode 13h, one byte per pixel at A000:y*320+x.
    void pixel13(int x, int y, uint8_t v) { bus.mem_write(0xA0000 + y * 320 + x, v); }
    void fill13(uint8_t (*colour)(int x, int y)) {
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) pixel13(x, y, colour(x, y));
    }
};

uint8_t stripes(int x, int y) { return static_cast<uint8_t>((x * 7 + y * 3) ^ (x >> 3)); }

// Bits whose signatures differ between two sets.
std::vector<int> differing_bits(const std::array<uint16_t, 8>& a, const std::array<uint16_t, 8>& b) {
    std::vector<int> bits;
    for (int i = 0; i < 8; ++i)
        if (a[i] != b[i]) bits.push_back(i);
    return bits;
}

TEST(SignatureGenerator, BusyForOneToTwoFramesThenTheResultStands) {
    Rig rig;
    rig.set_mode(0x12);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Capture c = rig.capture(0);
        ASSERT_TRUE(c.finished);
        EXPECT_GE(c.busy_ns, static_cast<uint64_t>(rig.frame_ns()));
        EXPECT_LE(c.busy_ns, static_cast<uint64_t>(2 * rig.frame_ns() + 10000));
    }
    EXPECT_EQ(rig.sr(0x18) & 0x01, 0);
}

TEST(SignatureGenerator, SamePictureSameSignatures) {
    Rig a, b;
    for (Rig* r : {&a, &b}) {
        r->set_mode(0x13);
        r->fill13(stripes);
    }
    b.clock.advance_ns(123456789);  // another moment, another frame phase
    const auto first = a.capture_all();
    EXPECT_EQ(a.capture_all(), first);
    EXPECT_EQ(b.capture_all(), first);
    // Different bits of a varied picture give different signatures.
    EXPECT_NE(first[0], first[1]);
    EXPECT_NE(first[3], first[7]);
}

TEST(SignatureGenerator, OnePixelBitChangesOnlyThatBitsSignature) {
    Rig rig;
    rig.set_mode(0x13);
    rig.fill13(stripes);
    const auto good = rig.capture_all();
    rig.pixel13(200, 150, static_cast<uint8_t>(stripes(200, 150) ^ 0x10));
    EXPECT_EQ(differing_bits(good, rig.capture_all()), std::vector<int>{4});
}

TEST(SignatureGenerator, AStuckVideoMemoryBitShowsOnItsPixelBit) {
    // Mode 13h keeps pixel x of line y at plane x mod 4, plane offset
    // (y * 320 + x) / 4: pixel (9, 0) is plane 1, offset 2.
    Rig good, faulty("KT-50X", {"VRAM[2].plane1.6=1"});
    for (Rig* r : {&good, &faulty}) {
        r->set_mode(0x13);
        r->fill13([](int, int) -> uint8_t { return 0x05; });
    }
    EXPECT_EQ(differing_bits(good.capture_all(), faulty.capture_all()), std::vector<int>{6});
}

TEST(SignatureGenerator, SeesTheAttributeControllerButNotTheDac) {
    Rig rig;
    rig.set_mode(0x12);
    for (uint32_t o = 0; o < 80 * 480; o += 37) rig.bus.mem_write(0xA0000 + o, 0xA5);  // colour 15 dots
    const auto good = rig.capture_all();

    // The DAC's colour memory and the PEL mask lie after the generator.
    rig.out(0x3C8, 0x3F);
    for (int i = 0; i < 3; ++i) rig.out(0x3C9, 0x00);
    rig.out(0x3C6, 0x0F);
    EXPECT_EQ(rig.capture_all(), good);

    // Palette register 15 is what the pixel bus carries: 3Fh becomes 2Fh.
    rig.in(0x3DA);
    rig.out(0x3C0, 0x0F);
    rig.out(0x3C0, 0x2F);
    rig.out(0x3C0, 0x20);
    EXPECT_EQ(differing_bits(good, rig.capture_all()), std::vector<int>{4});
}

TEST(SignatureGenerator, WidePixelsCrossTheBusAByteAtATime) {
    Rig rig;
    rig.set_mode(0x64);  // 640 x 480, 5-6-5, pitch 1280 bytes
    const auto blank = rig.capture_all();
    rig.bus.mem_write(0xA0000 + 10 * 1280 + 2 * 20 + 1, 0x04);  // high byte of pixel (20, 10)
    EXPECT_EQ(differing_bits(blank, rig.capture_all()), std::vector<int>{2});
}

TEST(SignatureGenerator, ABlankFrameGivesOneSignatureForEveryBit) {
    Rig rig;
    rig.set_mode(0x12);
    const auto set = rig.capture_all();
    for (int b = 1; b < 8; ++b) EXPECT_EQ(set[b], set[0]) << "bit " << b;
    // Text modes 3 and 7 share their raster (900 x 449 dots): a blank
    // screen signs the same in both.
    rig.set_mode(0x03);
    const uint16_t mode3 = rig.capture(6).signature;
    rig.set_mode(0x07);
    EXPECT_EQ(rig.capture(6).signature, mode3);
}

TEST(SignatureGenerator, DataGeneratorIgnoresThePictureAndReadsBackWithoutItsBit) {
    Rig rig;
    rig.set_mode(0x13);
    const auto blank = rig.capture_all(true);
    EXPECT_EQ(rig.sr(0x18) & 0x20, 0);
    rig.fill13(stripes);
    EXPECT_EQ(rig.capture_all(true), blank);
    EXPECT_NE(rig.capture_all(false), blank);
    EXPECT_NE(blank[0], blank[1]);
}

TEST(SignatureGenerator, WritingTheStartBitZeroStopsACapture) {
    Rig rig;
    rig.set_mode(0x12);
    rig.sr(0x06, 0x12);
    rig.sr(0x18, 0x01);
    EXPECT_EQ(rig.sr(0x18), 0x01);
    rig.sr(0x18, 0x00);
    rig.clock.advance_ns(static_cast<uint64_t>(3 * rig.frame_ns()));
    EXPECT_EQ(rig.sr(0x18), 0x00);
}

TEST(SignatureGeneratorFaults, AStalledGeneratorStaysBusyUntilStopped) {
    Rig rig("KT-50X", {"SIGGEN=stalled"});
    rig.set_mode(0x12);
    EXPECT_FALSE(rig.capture(0, false, 10).finished);
    rig.sr(0x18, 0x00);
    EXPECT_EQ(rig.sr(0x18) & 0x01, 0);
}

TEST(SignatureGeneratorFaults, AStuckResultBitShowsInEverySignature) {
    Rig good, faulty("KT-50X", {"SR1A.3=1"});
    for (Rig* r : {&good, &faulty}) r->set_mode(0x12);
    const Capture g = good.capture(0), f = faulty.capture(0);
    EXPECT_EQ(f.signature, g.signature | 0x0800);
}

TEST(SignatureGeneratorFaults, ChipsBeforeTheKt202HaveNoGenerator) {
    Rig rig("KT-201-B");
    rig.set_mode(0x12);
    const Capture c = rig.capture(0, false, 2);
    EXPECT_EQ(rig.sr(0x18), 0x00);
    EXPECT_EQ(c.signature, 0x0000);
}

}  // namespace
