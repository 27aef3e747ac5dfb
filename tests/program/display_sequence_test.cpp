// The default display sequence of every chip family, unattended (/t) from
// start to end on one board of each family code: the screens it shows, in
// order, as the operator waits name them; the monitor timing selection put
// back after the extended screens; the start-up mode restored at the end.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/simulated_pc.h"
#include "diag/signature/signature_pass.h"
#include "driver/program_main.h"
#include "driver/registry/test_table.h"
#include "driver/run_modes.h"
#include "platform/bios_data_area.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_modes.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

// One screen as the operator waits saw it; the several waits of one screen
// (the eight pages of mode 3, say: one name, one mode) are one entry.
struct Shown {
    std::string name;  // the test named at the wait
    uint8_t mode;
    uint8_t sr09, sr0a;  // the BIOS's monitor timing selection
};

struct SequenceRun {
    int status = -1;
    std::vector<Shown> shown;
    uint8_t mode_after = 0;

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Shown& s : shown) out.push_back(s.name);
        return out;
    }
};

constexpr uint8_t START_MODE = 0x01;  // 40-column text, so that the restore shows

SequenceRun run_sequence(const char* model, const std::vector<const char*>& switches) {
    SimulatedPc pc({.model = model});
    session = TestSession{};
    set_bios_mode(START_MODE);
    SequenceRun run;
    pc.platform().set_wait_hook([&](const char*, const ScreenLabel& screen) {
        const char* context = screen.title;
        const uint8_t* seq = pc.machine().chip().state().seq;
        const uint8_t mode = peek_byte(0x40, bda::VIDEO_MODE);
        if (!run.shown.empty()) {
            const Shown& last = run.shown.back();
            if (last.name == context && last.mode == mode) return;
        }
        run.shown.push_back({context, mode, seq[0x09], seq[0x0A]});
    });
    std::vector<const char*> argv{"kalvix", "/t", "/n", "/q"};
    argv.insert(argv.end(), switches.begin(), switches.end());
    run.status = program_main(static_cast<int>(argv.size()), argv.data());
    pc.platform().set_wait_hook({});
    run.mode_after = peek_byte(0x40, bda::VIDEO_MODE);
    return run;
}

using Indexes = std::vector<uint16_t>;

Indexes operator+(Indexes a, const Indexes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The names of table entries as a wait shows them: the full name.
std::vector<std::string> names_of(const Indexes& indexes) {
    std::vector<std::string> out;
    for (uint16_t i : indexes) out.push_back(test_name(i));
    return out;
}

// The pieces of the sequences, as table entries.
const Indexes STANDARD = {12, 14, 15, 24, 23, 16, 17, 18, 19, 20, 21, 22};  // Mode 3 ... Mode 13 Palette
const Indexes WRITE_MODES_5F = {97, 95, 96};
const Indexes WRITE_MODES_64 = {107, 105, 106};
const Indexes CURSOR_XY = {63};             // the default cursor set: X/Y at 32x32 ...
const Indexes CURSOR_XY_BOTH = {63, 67};    // ... and at 64x64 from family code 3 with 1 MB
const Indexes CURSOR_FULL = {60, 61, 62, 63, 64, 65, 66, 67};
const Indexes CURSOR_XY_60X_FULL = {63, 63, 63, 67, 67, 67};  // one screen each in modes 5Fh, 64h, 66h
const Indexes MISC_GRAPHICS = {52, 53, 54, 55, 56, 57, 58, 59};
const Indexes ROTATE_DAC = {51};
const Indexes MODE_3_PAGES = {13};
const Indexes EXTENDED_NEWER = {25, 31, 45, 34, 29, 36};
const Indexes EXTENDED_NEWER_HICOLOR = {39, 41, 42, 44, 49};
const Indexes LARGE_BITBLT = {71, 72, 73};
const Indexes TAIL_B = CURSOR_XY_BOTH + WRITE_MODES_5F + WRITE_MODES_64 + ROTATE_DAC;

Indexes signature_pass(size_t screens) {
    return Indexes(SIGNATURE_PASS_LIST, SIGNATURE_PASS_LIST + screens);
}

struct SequenceCase {
    const char* label;
    const char* model;
    std::vector<const char*> switches;
    Indexes screens;
    // The first screen after the extended screens, where the timing
    // selection is back to what it was at the first screen (-1: none).
    int restored_at;
    // The modes of the cursor screens in order, where the set runs outside
    // mode 12h (empty: not checked).
    std::vector<uint8_t> cursor_modes = {};
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.label; }

const SequenceCase CASES[] = {
    {"family 1", "KT-101", {}, Indexes{12, 14, 15, 24, 16, 17, 19, 25} + MODE_3_PAGES, -1},
    {"family 2, KT-201-B with 1 MB", "KT-201-B", {},
     STANDARD + Indexes{25, 31, 34, 28} + WRITE_MODES_5F + Indexes{36, 38, 39, 42} + CURSOR_XY + ROTATE_DAC +
         MODE_3_PAGES,
     23},
    {"family 2 under /+", "KT-102", {"/+"},
     STANDARD + Indexes{25, 31, 34, 28} + WRITE_MODES_5F + Indexes{60, 61, 62, 63} + ROTATE_DAC +
         MISC_GRAPHICS + MODE_3_PAGES,
     19},
    {"family 3", "KT-202", {},
     STANDARD + EXTENDED_NEWER + EXTENDED_NEWER_HICOLOR + MODE_3_PAGES + TAIL_B, 23},
    {"family 4", "KT-204", {},
     STANDARD + EXTENDED_NEWER + EXTENDED_NEWER_HICOLOR + MODE_3_PAGES + TAIL_B, 23},
    {"family 5", "KT-205", {},
     STANDARD + EXTENDED_NEWER + Indexes{46} + EXTENDED_NEWER_HICOLOR + Indexes{50} + LARGE_BITBLT + MODE_3_PAGES +
         TAIL_B,
     25},
    {"family 5 under /+: the full cursor set and the miscellaneous tests", "KT-205", {"/+"},
     STANDARD + EXTENDED_NEWER + Indexes{46} + EXTENDED_NEWER_HICOLOR + Indexes{50} + LARGE_BITBLT + MODE_3_PAGES +
         CURSOR_FULL + WRITE_MODES_5F + WRITE_MODES_64 + ROTATE_DAC + MISC_GRAPHICS,
     25},
    {"family 7", "KT-207", {},
     STANDARD + EXTENDED_NEWER + Indexes{46} + EXTENDED_NEWER_HICOLOR + Indexes{50} + LARGE_BITBLT + MODE_3_PAGES +
         TAIL_B,
     25},
    {"family 10, chip ID 39h: no mode 7, 54h or 55h", "KT-305", {},
     Indexes{12, 15, 16, 17, 18, 19, 20, 21, 22} + EXTENDED_NEWER + Indexes{46} + EXTENDED_NEWER_HICOLOR +
         Indexes{50} + LARGE_BITBLT + MODE_3_PAGES + TAIL_B,
     22},
    {"family 20", "KT-50X", {},
     STANDARD + EXTENDED_NEWER + Indexes{46} + EXTENDED_NEWER_HICOLOR + Indexes{50} + LARGE_BITBLT + MODE_3_PAGES +
         TAIL_B,
     25},
    // The KT-60X's cursor set is the X/Y test over the extended screens:
    // modes 5Fh, 64h and 66h at 32x32, then the same at 64x64.
    {"family 5, KT-60X under /+: the cursor set in modes 5Fh, 64h, 66h", "KT-60X", {"/+"},
     STANDARD + EXTENDED_NEWER + Indexes{46} + EXTENDED_NEWER_HICOLOR + Indexes{50} + LARGE_BITBLT + MODE_3_PAGES +
         CURSOR_XY_60X_FULL + WRITE_MODES_5F + WRITE_MODES_64 + ROTATE_DAC + MISC_GRAPHICS,
     25, {0x5F, 0x64, 0x66, 0x5F, 0x64, 0x66}},
    {"family 20 under /s: the signature pass, then mode 3 by hand and tail B", "KT-50X", {"/s"},
     Indexes{68} + signature_pass(SIGNATURE_PASS_TESTS) + Indexes{68, 12} + TAIL_B, -1},
};

class DisplaySequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(DisplaySequence, ShowsItsFamilysScreensInOrderAndEndsByItself) {
    const SequenceCase& c = GetParam();
    const SequenceRun run = run_sequence(c.model, c.switches);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.mode_after, START_MODE);
    EXPECT_THAT(run.names(), ElementsAreArray(names_of(c.screens)));
    if (!c.cursor_modes.empty()) {
        const std::vector<std::string> cursor_names = names_of(CURSOR_FULL);
        std::vector<uint8_t> modes;
        for (const Shown& s : run.shown) {
            const bool cursor_screen = std::find(cursor_names.begin(), cursor_names.end(), s.name) != cursor_names.end();
            if (cursor_screen) modes.push_back(s.mode);
        }
        EXPECT_THAT(modes, ElementsAreArray(c.cursor_modes));
    }
    if (c.restored_at < 0 || run.shown.size() <= static_cast<size_t>(c.restored_at)) return;
    const Shown& first = run.shown.front();
    const Shown& after = run.shown[static_cast<size_t>(c.restored_at)];
    EXPECT_EQ(after.sr09, first.sr09) << after.name;
    EXPECT_EQ(after.sr0a, first.sr0a) << after.name;
    bool selected_inside = false;
    for (int i = 0; i < c.restored_at; ++i) selected_inside |= run.shown[static_cast<size_t>(i)].sr09 != first.sr09;
    EXPECT_TRUE(selected_inside) << "the extended screens chose no timing, so the restore shows nothing";
}

INSTANTIATE_TEST_SUITE_P(OnePresetPerFamily, DisplaySequence, ::testing::ValuesIn(CASES));

// The prompt before the sequence, on a chip without one (so nothing else
// follows): /q drops prompt and wait, /d drops only the prompt.
TEST(DisplaySequencePrompt, QuietDropsPromptAndWaitADelayOnlyThePrompt) {
    struct PromptCase {
        uint8_t quiet;
        uint16_t pattern_seconds;
        bool prompt;
        size_t waits;
    };
    for (const PromptCase& c : {PromptCase{0, 0, true, 1}, PromptCase{0, 3, false, 1}, PromptCase{1, 0, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "quiet " << int(c.quiet) << " /d" << c.pattern_seconds);
        SimulatedPc pc({.keys = "Enter"});
        session = TestSession{};
        reset_session();
        session.family_code = 6;  // no sequence of its own
        session.quiet = c.quiet;
        session.pattern_seconds = c.pattern_seconds;
        run_display_sequence();
        if (c.prompt) {
            EXPECT_THAT(pc.console(), HasSubstr("Press any key to start display tests ...\n"));
        } else {
            EXPECT_THAT(pc.console(), Not(HasSubstr("Press any key")));
        }
        EXPECT_EQ(pc.waits().size(), c.waits);
    }
}

}  // namespace
