// --screenshots: where the files go, what they are called and that each
// holds exactly the monitor picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/scratch_path.h"
#include "common/chip_on_desk.h"
#include "common/vga_fixture.h"
#include "frontend/png_file.h"
#include "frontend/screenshot_recorder.h"

namespace {

namespace fs = std::filesystem;

// The recorder is run against real directories: one test captures a simulated chip twice and reads
// the first file back, the other asks for recorders that cannot be created. This helper clears
// what an earlier run left under the name but does not create the directory, so each test decides
// what exists beforehand.
fs::path fresh_dir(const char* name) {
    const fs::path dir = scratch_path(name);
    fs::remove_all(dir);
    return dir;
}

TEST(ScreenshotRecorder, NumbersFilesAndStoresTheMonitorPicture) {
    display_test::ChipOnDesk desk;
    desk.program(display_test::VgaBoard(display_test::StandardMode::Packed13h).state);
    // Byte 5 of the first line is the sixth pixel. Mode 13h shows each pixel two dots wide, so it
    // covers dots 10 and 11, and the full green of entry 7 is expected at dot 10.
    desk.chip.mem_write(0xA0000 + 5, 0x07);
    desk.set_dac(0x07, 0, 63, 0);

    // Neither level exists yet, so the recorder has to create the parent as well.
    const fs::path dir = fresh_dir("kalvix_shots") / "nested";
    std::string error;
    auto recorder = frontend::ScreenshotRecorder::create(dir.string(), error);
    ASSERT_TRUE(recorder) << error;
    std::string first, second;
    ASSERT_TRUE(recorder->capture(desk.chip, 0x13, 0, "Mode 13 Test Screen", first, error)) << error;
    // An empty title must still give a usable name, and the number goes on counting.
    ASSERT_TRUE(recorder->capture(desk.chip, 0x13, 0, "", second, error)) << error;
    EXPECT_EQ(fs::path(first).filename(), "0001-mode13-Mode_13_Test_Screen.png");
    EXPECT_EQ(fs::path(second).filename(), "0002-mode13-screen.png");

    const auto image = frontend::read_png(first, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->pixels, sim::monitor_picture(desk.chip, 0).pixels);
    EXPECT_EQ(image->at(10, 0), 0x00FF00u);
    fs::remove_all(dir.parent_path());
}

TEST(ScreenshotRecorder, RefusesWhatIsNoWritableDirectory) {
    const fs::path base = fresh_dir("kalvix_shots_bad");
    fs::create_directories(base);
    const fs::path file = base / "plain-file";
    { std::FILE* f = std::fopen(file.c_str(), "wb"); std::fclose(f); }
    std::string error;
    EXPECT_FALSE(frontend::ScreenshotRecorder::create(file.string(), error));
    EXPECT_NE(error.find("plain-file"), std::string::npos) << error;
    // Emptied so that the check below sees only the message of the second refusal.
    error.clear();
    EXPECT_FALSE(frontend::ScreenshotRecorder::create("", error));
    EXPECT_FALSE(error.empty());
    fs::remove_all(base);
}

}  // namespace
