// A screen chosen in a sub-menu waits (and is photographed) under the name
// of the item chosen, as the main menu's screens do under their tests'
// names, instead of whatever ran before.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/screen_board.h"
#include "diag/bitblt/blt_menu.h"
#include "diag/cursor/cursor_menu.h"
#include "diag/patterns/extended_items.h"
#include "diag/writemodes/write_mode_menu.h"
#include "driver/registry/dispatcher.h"
#include "session/session.h"
#include "video/bios_modes.h"

namespace {

TEST(SubMenus, TheChosenScreenWaitsUnderTheItemsName) {
    struct Case {
        const char* menu;
        std::function<void()> open;
        const char* own_name = nullptr;  // the name the test gives itself, else the item's
    };
    const Case cases[] = {
        {"extended patterns", [] { run_extended_patterns_menu(0); }},
        // The cursor tests carry the dispatcher's names, as in the default set.
        {"hardware cursor", [] { run_cursor_menu(); }, "32x32 HWC Pattern Address Test"},
        {"write modes", [] { write_mode_menu(run_test); }},
        {"BitBLT", [] { run_bitblt_menu(); }},
    };
    for (const Case& c : cases) {
        ScreenBoard board({.keys = "Enter"});
        set_bios_mode(3);
        set_current_test_name("Earlier Test");
        std::string chosen;
        std::vector<std::string> screens;  // the contexts of the waits after the choice
        board.pc().platform().set_wait_hook([&](const char* wait, const ScreenLabel& screen) {
        const char* context = screen.title;
            if (std::string(wait) == "menu_select") {
                if (screens.empty()) chosen = context;
            } else {
                screens.emplace_back(context);
            }
        });
        session.selection_index = 0;
        c.open();
        ASSERT_FALSE(chosen.empty()) << c.menu;
        ASSERT_FALSE(screens.empty()) << c.menu << ": no screen waited";
        // The screen carries the item's full name (the program's test-name
        // field holds 40 characters of it).
        EXPECT_EQ(screens.front(), c.own_name != nullptr ? std::string(c.own_name) : chosen) << c.menu;
    }
}

}  // namespace
