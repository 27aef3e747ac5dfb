// The status box as the host's copy of the console shows it: each of its
// positioned lines on a line of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/simulated_pc.h"
#include "driver/menu/status_screen.h"
#include "output/mouse.h"
#include "output/screen_lib.h"
#include "platform/console_copy.h"
#include "session/session.h"
#include "video/bios_modes.h"
#include "video/chip_id.h"

namespace {

TEST(StatusScreenCopy, EachLineOfTheBoxStandsOnItsOwnLine) {
    SimulatedPc pc({.model = "KT-205", .keys = "Esc"});
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ConsoleCopy copy(file);
    pc.platform().set_console_sink(copy.sink());
    session = TestSession{};
    identify_chip();
    reset_session();
    set_bios_mode(3);
    scr_set_video_mode(3);
    scr_set_text_rows(50);
    mouse_reset();
    show_video_status();

    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
    std::fclose(file);
    EXPECT_NE(text.find("Video Controller Type:       KT-205\nBIOS Version:                1.20\n"), std::string::npos)
        << text;
}

}  // namespace
