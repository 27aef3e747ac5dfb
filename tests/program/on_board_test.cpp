// The program's start-up pieces on the simulated PC: identification of
// every preset, the memory size, and the title screen as the chip holds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chip_flags.h"
#include "common/simulated_pc.h"
#include "driver/program_main.h"
#include "session/session.h"
#include "video/chip_id.h"

namespace {

struct PresetCase {
    const char* preset;
    const char* model;
    uint16_t family_code;
    uint16_t family_bit;
    // is_201, is_201b, is_30x, is_60x, has_bus_select, has_ext_patterns_2
    const char* flags;
};

void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.preset; }

class PresetIdentification : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PresetIdentification, IdentifiesAsItsRowOfTheTable) {
    const PresetCase& c = GetParam();
    SimulatedPc pc({.model = c.preset});
    session = TestSession{};
    identify_chip();
    EXPECT_STREQ(session.model_text, c.model);
    EXPECT_EQ(session.family_code, c.family_code);
    EXPECT_EQ(session.family_bit, c.family_bit);
    EXPECT_EQ(chip_flags_of_session(), c.flags);
}

// The KT-101 fails the unlock: family 1, and its ID (none) lies outside the
// table, which names a KT-102.
const PresetCase PRESETS[] = {
    {"KT-101", "KT-102", 1, 0x001, "000000"},      {"KT-102", "KT-102", 2, 0x001, "000000"},
    {"KT-201", "KT-201", 2, 0x001, "100000"},      {"KT-201-B", "KT-201-B", 2, 0x001, "010000"},
    {"KT-202", "KT-202", 3, 0x002, "000000"},      {"KT-202/203", "KT-202/203", 4, 0x004, "000000"},
    {"KT-205", "KT-205", 5, 0x008, "000000"},      {"KT-206", "KT-206", 5, 0x010, "000010"},
    {"KT-207", "KT-207", 7, 0x020, "000010"},      {"KT-204", "KT-204", 4, 0x004, "000000"},
    {"KT-302", "KT-302", 10, 0x040, "001000"},     {"KT-302-33", "KT-302", 10, 0x040, "001000"},
    {"KT-304", "KT-304", 10, 0x400, "000000"},     {"KT-301", "KT-301", 5, 0x080, "001010"},
    {"KT-303", "KT-303", 10, 0x040, "001001"},     {"KT-U303", "KT-U303", 10, 0x040, "001001"},
    {"KT-305", "KT-305", 10, 0x040, "001001"},     {"KT-60X", "KT-60X", 5, 0x010, "000110"},
    {"KT-60X-42", "KT-60X", 5, 0x010, "000110"},   {"KT-60X-44", "KT-60X", 5, 0x010, "000110"},
    {"KT-50X", "KT-50X", 20, 0x100, "000000"},     {"UNKNOWN", "KT-102", 2, 0x001, "000000"},
};

INSTANTIATE_TEST_SUITE_P(EveryPreset, PresetIdentification, ::testing::ValuesIn(PRESETS));

TEST(MemorySize, CodeForEveryMemorySize) {
    struct Row { uint32_t kb; uint16_t units; uint16_t code; };
    for (const Row row : {Row{256, 4, 0}, Row{512, 8, 1}, Row{1024, 16, 2}, Row{2048, 32, 3}, Row{3072, 48, 4},
                          Row{4096, 64, 5}}) {
        SimulatedPc pc({.memory_kb = row.kb});
        session = TestSession{};
        identify_chip();
        read_memory_size();
        EXPECT_EQ(session.memory_64k, row.units) << row.kb;
        EXPECT_EQ(session.memory_code, row.code) << row.kb;
    }
}

// The title screen as it stands while the program waits on it.
class TitleScreen : public ::testing::Test {
protected:
    SimulatedPc pc{{.keys = "Enter Esc"}};
    std::vector<uint8_t> planes;  // copy of video memory at the title wait
    bool screen_blanked = true;

    void SetUp() override {
        pc.platform().set_wait_hook([this](const char* wait, const ScreenLabel&) {
            if (std::string(wait) != "title_screen") return;
            const auto vram = pc.machine().chip().vram();
            planes.assign(vram.begin(), vram.end());
        });
        const char* argv[] = {"kalvix", "/m"};
        program_main(2, argv);
    }
    // Colour index of a mode-12h pixel: one bit from each plane.
    int colour(int x, int y) const {
        const size_t offset = static_cast<size_t>(y * 80 + x / 8);
        int c = 0;
        for (int p = 0; p < 4; ++p)
            if (planes[offset * 4 + p] & (0x80 >> (x & 7))) c |= 1 << p;
        return c;
    }
};

TEST_F(TitleScreen, RectanglesFramesAndBannerInTheirColours) {
    ASSERT_FALSE(planes.empty()) << "the title screen never waited";
    struct Point { int x, y, colour; };
    const Point points[] = {
        {0, 0, 15}, {639, 479, 15},     // the white ground
        {525, 415, 8},                  // the shadow
        {200, 350, 0},                  // the panel
        {145, 300, 9}, {505, 300, 9},   // the colour-9 border
        {143, 300, 1}, {144, 300, 1},   // the two colour-1 borders
        {130, 300, 9}, {131, 300, 9},   // the bevel's left edges
        {519, 300, 1},                  // the bevel's right edge
        {0, 90, 15}, {8, 90, 0},        // the banner starts at byte 1 of row 90
        {8, 93, 15},
    };
    for (const Point& p : points) EXPECT_EQ(colour(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(TitleScreen, TitleTextIsDrawnInWhite) {
    ASSERT_FALSE(planes.empty());
    int white = 0;
    for (int y = 18 * 16; y < 19 * 16; ++y)          // text row 19
        for (int x = 27 * 8; x < (27 + 25) * 8; ++x)  // "KT-50X MANUFACTURING TEST" from column 28
            white += colour(x, y) == 15;
    EXPECT_GT(white, 25 * 10);
}

// The fourth line (text row 24, pixel rows 368-383) stays inside the inner
// frame: its borders at x = 503-505 keep their colours, and the line's
// white pixels end before them.
TEST_F(TitleScreen, FourthLineStaysInsideTheInnerFrame) {
    ASSERT_FALSE(planes.empty());
    int white = 0;
    for (int y = 368; y < 384; ++y) {
        EXPECT_EQ(colour(503, y), 1) << y;
        EXPECT_EQ(colour(504, y), 1) << y;
        EXPECT_EQ(colour(505, y), 9) << y;
        for (int x = 146; x < 503; ++x) white += colour(x, y) == 15;
    }
    EXPECT_GT(white, 20 * 10) << "the line is drawn";
}

}  // namespace
