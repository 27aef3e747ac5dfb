// Menu items that run until the operator stops them, chosen by a key script
// that ends with the choice: under /t each ends by itself and its menu comes
// back, where the used-up script ends the run naming that menu.
#include <gtest/gtest.h>

#include <string>

#include "run_kalvix.h"

namespace {

constexpr char CLOCK[] = "--clock=2026-12-21T08:00:00";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct MenuItemRun {
    const char* name;
    const char* board;
    const char* fault;  // "" for none
    const char* keys;
    const char* menu_wait;  // where the run ends once the item is over
};
void PrintTo(const MenuItemRun& c, std::ostream* os) { *os << c.name; }

class UnattendedMenuItem : public testing::TestWithParam<MenuItemRun> {};

TEST_P(UnattendedMenuItem, EndsByItselfAndItsMenuComesBack) {
    const MenuItemRun& r = GetParam();
    KalvixFolder folder;
    std::vector<std::string> args = {CLOCK, "--board", r.board, "--keys", r.keys};
    if (r.fault[0] != 0) args.insert(args.end(), {"--fault", r.fault});
    args.insert(args.end(), {"/m", "/t"});
    const KalvixRun run = folder.run(args);
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_TRUE(contains(run.err, std::string("the program is waiting at ") + r.menu_wait + ";")) << run.err;
}

// Title screen, then the right column: row 15 the cursor menu, 20 the
// BitBLT menu, 23 the memory-mapped one.
INSTANTIATE_TEST_SUITE_P(
    Items, UnattendedMenuItem,
    testing::Values(
        MenuItemRun{"SysToScrStress", "KT-50X", "", "Enter Right Down*20 Enter Down*17 Enter",
                    "menu_select (Sys to Scr Stress Test (Mode 60h))"},
        MenuItemRun{"ScrToScrStress", "KT-50X", "", "Enter Right Down*20 Enter Down*18 Enter",
                    "menu_select (Scr to Scr Stress Test (Mode 60h))"},
        MenuItemRun{"Freestyle", "KT-50X", "", "Enter Right Down*20 Enter Down*21 Enter",
                    "menu_select (Freestyle test (requires mouse))"},
        MenuItemRun{"MemoryMappedStress", "KT-50X", "", "Enter Right Down*23 Enter Down*18 Enter",
                    "menu_select (Scr to Scr Stress Test (Mode 60h))"},
        MenuItemRun{"ShortMenuStress", "KT-305", "", "Enter Right Down*20 Enter Down*15 Enter",
                    "menu_select (Scr to Scr Stress Test (Mode 60h))"},
        MenuItemRun{"CursorFreestyle", "KT-50X", "", "Enter Right Down*15 Enter Down*14 Enter \"12\" Enter",
                    "menu_select (32x32 Freestyle Test (requires mouse driver))"},
        MenuItemRun{"StuckEngineHostTransfer", "KT-50X", "BLTBUSY=stuck", "Enter Right Down*20 Enter Down*7 Enter",
                    "menu_select (System to Screen (9x4 boxes))"},
        // The click that ends the loop is not also a click on the menu.
        MenuItemRun{"ClickEndsCursorFreestyleOnly", "KT-50X", "",
                    "Enter Right Down*15 Enter Down*14 Enter \"12\" Enter LeftClick",
                    "menu_select (32x32 Freestyle Test (requires mouse driver))"}),
    [](const testing::TestParamInfo<MenuItemRun>& info) { return std::string(info.param.name); });

// A stuck engine no longer stops an unattended script at its host transfer:
// the test after it runs.
TEST(UnattendedScript, StuckEngineGoesOnPastTheHostTransfer) {
    KalvixFolder folder;
    folder.write_file("blt.scr", "BITBLT System to Screen (9x4 boxes)\nBITBLT Screen to Screen Test\n");
    const KalvixRun run = folder.run({CLOCK, "--fault", "BLTBUSY=stuck", "/ublt.scr", "/t"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "BITBLT, SCREEN TO SCREEN. (Mode 5Fh)")) << run.out;
}

}  // namespace
