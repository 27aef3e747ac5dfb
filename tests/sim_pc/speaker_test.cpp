// Timer channel 2 and the speaker gate: the tones the program sounds.
#include <gtest/gtest.h>

#include <cmath>

#include "common/simulated_pc.h"

namespace {

TEST(Speaker, EachToneIsRecordedWithFrequencyAndLength) {
    SimulatedPc pc;
    speaker_tone(1000, 16);
    speaker_tone(800, 16);
    ASSERT_EQ(pc.tones().size(), 2u);
    const sim::Tone& first = pc.tones()[0];
    // The timer runs at 1193182 Hz, and 1193182 / 1000 gives 1193 once the fraction is dropped.
    // That divisor really sounds at about 1000.15 Hz, hence the tolerance on the frequency.
    EXPECT_EQ(first.divisor, 1193u);
    EXPECT_NEAR(first.frequency_hz, 1000.0, 1.0);
    EXPECT_NEAR(first.duration_ns / 1e6, 16.0, 0.5);
    EXPECT_NEAR(pc.tones()[1].frequency_hz, 800.0, 1.0);
    EXPECT_GE(pc.tones()[1].start_ns, first.start_ns + first.duration_ns);
    EXPECT_EQ(port_in(0x61) & 0x03, 0) << "the gate is restored";
}

TEST(Speaker, OnlyGateAndDataTogetherSound) {
    SimulatedPc pc;
    // B6h selects channel 2, low byte then high byte, square wave. The two writes to port 42h that
    // follow are therefore one divisor.
    port_out(0x43, 0xB6);
    port_out(0x42, 0xA9);
    port_out(0x42, 0x04);  // 04A9h = 1193: 1 kHz
    // Bit 0 of port 61h is the timer gate and bit 1 the speaker data.
    for (const uint8_t half : {0x01, 0x02}) {
        port_out(0x61, half);
        // Lets a millisecond pass, so that a tone started by mistake would have a real length.
        pc.machine().clock().advance_ns(1'000'000);
        port_out(0x61, 0x00);
    }
    EXPECT_TRUE(pc.tones().empty());
    // A tone enters the list only when it ends, so this one can be seen only through sounding().
    port_out(0x61, 0x03);
    EXPECT_TRUE(pc.machine().speaker().sounding());
    EXPECT_TRUE(pc.tones().empty()) << "a tone still sounding is not finished";
}

TEST(Speaker, ANewDivisorWhileSoundingStartsANewTone) {
    SimulatedPc pc;
    port_out(0x43, 0xB6);
    port_out(0x42, 0xA9);
    port_out(0x42, 0x04);
    port_out(0x61, 0x03);
    pc.machine().clock().advance_ns(5'000'000);
    port_out(0x42, 0x52);  // low byte alone does not change the tone yet
    EXPECT_TRUE(pc.tones().empty());
    port_out(0x42, 0x09);  // 0952h = 2386: 500 Hz
    pc.machine().clock().advance_ns(3'000'000);
    port_out(0x61, 0x00);
    // The gate was closed just once: the first tone was ended by the completed divisor, and the
    // second is timed from there.
    ASSERT_EQ(pc.tones().size(), 2u);
    EXPECT_NEAR(pc.tones()[0].frequency_hz, 1000.0, 1.0);
    EXPECT_NEAR(pc.tones()[1].frequency_hz, 500.0, 1.0);
    EXPECT_NEAR(pc.tones()[1].duration_ns / 1e6, 3.0, 0.01);
}

TEST(Speaker, OtherChannelsControlWordsLeaveChannel2Alone) {
    SimulatedPc pc;
    port_out(0x43, 0xB6);
    port_out(0x42, 0xA9);
    // This arrives between the two bytes of channel 2's divisor. If it reset the byte order there,
    // the 04h below would be taken as a low byte and the divisor would not be 04A9h.
    port_out(0x43, 0x36);  // channel 0, lobyte/hibyte: the system timer's
    port_out(0x42, 0x04);
    port_out(0x61, 0x03);
    port_out(0x61, 0x00);
    ASSERT_EQ(pc.tones().size(), 1u);
    EXPECT_EQ(pc.tones()[0].divisor, 0x04A9u);
}

}  // namespace
