// Conventional memory blocks and segment:offset addressing.
#include <gtest/gtest.h>

#include <set>

#include "common/simulated_pc.h"
#include "pc/conventional_allocator.h"

namespace {

// Checks the memory the program sees on the simulated PC: blocks handed out as segment numbers,
// and bytes reached through segment:offset pairs. An address is segment * 16 + offset, so blocks
// are measured in 16-byte paragraphs, and segment 0 means that an allocation failed. Tests using
// the platform functions create a SimulatedPc first.
TEST(ConventionalMemory, BlocksAreDistinctAndDoNotOverlap) {
    SimulatedPc pc;
    const uint16_t a = platform().alloc_conventional(20480);
    const uint16_t b = platform().alloc_conventional(1);
    const uint16_t c = platform().alloc_conventional(20480);
    ASSERT_NE(a, 0);
    EXPECT_EQ(b, a + 20480 / 16);
    EXPECT_EQ(c, b + 1) << "a 1-byte block still takes a whole paragraph";
    // The block is real RAM: what is written there stays.
    poke_byte(a, 20479, 0x5A);
    EXPECT_EQ(peek_byte(a, 20479), 0x5A);
    EXPECT_EQ(peek_byte(b, 0), 0x00);
}

// Allocates until the 0 that signals exhaustion. A block of 20480 bytes is 500h paragraphs and may
// end at A000h at the latest, and the set counts distinct segments only.
TEST(ConventionalMemory, RoomForManyBitBltBuffersButNotBeyond640K) {
    SimulatedPc pc;
    std::set<uint16_t> segments;
    for (uint16_t s = platform().alloc_conventional(20480); s != 0; s = platform().alloc_conventional(20480)) {
        segments.insert(s);
        ASSERT_LE(s + 20480 / 16, 0xA000) << "a block reaching into the video window";
    }
    EXPECT_GE(segments.size(), 10u);
    EXPECT_EQ(platform().alloc_conventional(0x100000), 0) << "more than conventional memory";
}

// 17 bytes need two paragraphs, so the next block starts at first + 2. Adding 15 to FFFFFFFFh for
// the rounding would wrap in 32 bits, yet such a request has to fail.
TEST(ConventionalMemory, OddSizesRoundUpToParagraphs) {
    sim::ConventionalAllocator alloc;
    const uint16_t first = alloc.allocate(17);
    EXPECT_EQ(alloc.allocate(16), first + 2);
    EXPECT_EQ(alloc.allocate(0xFFFFFFFFu), 0) << "a size that overflows paragraphs";
}

TEST(Addressing, SegmentOffsetAliasesTheSameByte) {
    SimulatedPc pc;
    poke_byte(0x1234, 0x0005, 0xA5);
    EXPECT_EQ(peek_byte(0x1000, 0x2345), 0xA5);
}

// The low byte belongs at linear 2FFFFh and the high byte at 20000h, not at 30000h; both
// candidates are zeroed first to tell them apart.
TEST(Addressing, WordAtOffsetFFFFWrapsInsideTheSegment) {
    SimulatedPc pc;
    poke_byte(0x2000, 0x0000, 0x00);
    poke_byte(0x3000, 0x0000, 0x00);
    poke_word(0x2000, 0xFFFF, 0xBEEF);
    EXPECT_EQ(peek_byte(0x2000, 0xFFFF), 0xEF);
    EXPECT_EQ(peek_byte(0x2000, 0x0000), 0xBE) << "high byte at offset 0 of the same segment";
    EXPECT_EQ(peek_byte(0x3000, 0x0000), 0x00);
    EXPECT_EQ(peek_word(0x2000, 0xFFFF), 0xBEEF);
}

TEST(Addressing, TheTopOfMemoryWrapsToZero) {
    SimulatedPc pc;
    poke_byte(0xFFFF, 0x0010, 0x77);  // linear 100000h is 00000h on a real-mode PC
    EXPECT_EQ(peek_byte(0x0000, 0x0000), 0x77);
}

}  // namespace
