// Captions of a BitBLT test run from a script land on their own rows of the
// mode's 30, whatever ran before it: nothing, a cursor test, a write-mode
// test. The console copy starts a new line where the program moved to
// another row, so two captions on one row would run together.
#include <gtest/gtest.h>

#include <string>

#include "run_kalvix.h"

namespace {

constexpr char CLOCK[] = "--clock=2026-12-21T08:00:00";
constexpr char CAPTIONS[] = "ALL FOUR PATTERNS ABOVE WERE BITBLT FROM SYSTEM MEMORY.\nBITBLT, SYSTEM TO SCREEN. (Mode 5Fh)\n";

struct ScriptCase {
    const char* name;
    const char* lines;
};
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class ScriptCaptions : public testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptCaptions, LandOnTheirOwnRows) {
    KalvixFolder folder;
    folder.write_file("run.scr", std::string(GetParam().lines) + "BITBLT System to Screen (9x4 boxes)\n");
    const KalvixRun run = folder.run({CLOCK, "/urun.scr", "/t"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(CAPTIONS), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Before, ScriptCaptions,
                         testing::Values(ScriptCase{"Nothing", ""},
                                         ScriptCase{"CursorTest", "32x32 HWC Pattern Address Test\n"},
                                         ScriptCase{"TextScreen", "Mode 3 Test Screen\n"}),
                         [](const testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

}  // namespace
