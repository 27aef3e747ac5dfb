// The live window end to end under a virtual X server (window_smoke.sh):
// kalvix opens its window, the window is captured, a key typed into it
// ends the run. Skipped, saying why, where no virtual X server can run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/file_contents.h"
#include "common/scratch_path.h"

namespace {

namespace fs = std::filesystem;

bool have_tool(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0; }

uint32_t big_endian(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// Width, height and the number of pixels that are not black in an XWD
// capture of a 24/32-bit visual.
struct Capture {
    uint32_t width = 0, height = 0, lit = 0;
};
bool read_xwd(const fs::path& path, Capture& c, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 100) return why = "capture too short", false;
    const uint32_t header = big_endian(b, 0), bits_per_pixel = big_endian(b, 44), line = big_endian(b, 48);
    const uint32_t colours = big_endian(b, 76);  // ncolors
    c.width = big_endian(b, 16);
    c.height = big_endian(b, 20);
    if (bits_per_pixel != 32) return why = "capture has " + std::to_string(bits_per_pixel) + " bits per pixel", false;
    const size_t data = size_t{header} + size_t{colours} * 12;
    if (b.size() < data + size_t{line} * c.height) return why = "capture truncated", false;
    for (uint32_t y = 0; y < c.height; ++y) {
        for (uint32_t x = 0; x < c.width; ++x) {
            const uint8_t* p = &b[data + size_t{y} * line + size_t{x} * 4];
            if ((p[0] | p[1] | p[2] | p[3]) != 0) ++c.lit;
        }
    }
    return true;
}

// Runs window_smoke.sh under a virtual X server; false when none can run
// here (the reason in `log`).
bool run_smoke(const fs::path& work, const char* how, std::string& log) {
    fs::remove_all(work);
    fs::create_directories(work);
    const std::string script = std::string(KALVIX_SOURCE_DIR) + "/tests/frontend/window_smoke.sh";
    // Each test process starts its search for a free X display elsewhere:
    // two servers started at once from the same number race for it.
    const std::string first_display = std::to_string(100 + ::getpid() % 20000);
    const std::string command = "timeout 420 xvfb-run -a -n " + first_display +
                                " -s '-screen 0 1280x1024x24' bash '" + script + "' '" +
                                KALVIX_BINARY + "' '" + work.string() + "' " + how + " >'" +
                                (work / "log.txt").string() + "' 2>&1";
    std::system(command.c_str());
    log = file_contents(work / "log.txt");
    return log.find("window-smoke: display") != std::string::npos;
}

class WindowSmoke : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"xvfb-run", "Xvfb", "xdotool", "xwd"}) {
            if (!have_tool(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
        }
    }
};

TEST_F(WindowSmoke, OpensShowsTakesAKeyAndEnds) {
    const fs::path work = scratch_path("window_smoke");
    std::string log;
    if (!run_smoke(work, "keys", log)) GTEST_SKIP() << "Xvfb is not usable here:\n" << log;
    EXPECT_NE(log.find("window-smoke: kalvix ended with 0"), std::string::npos) << log;

    Capture capture;
    std::string why;
    ASSERT_TRUE(read_xwd(work / "window.xwd", capture, why)) << why << "\n" << log;
    EXPECT_GE(capture.width, 640u);
    EXPECT_GE(capture.height, 400u);
    EXPECT_GT(capture.lit, capture.width * capture.height / 20) << "the window shows (almost) nothing";
    EXPECT_FALSE(fs::is_empty(work / "shots")) << "the menu's waits leave screenshots";
    EXPECT_NE(log.find("window-smoke: title kalvix - title screen - mode 12h - waiting for the operator"),
              std::string::npos) << log;
    EXPECT_NE(log.find("window-smoke: F12 screenshot saved"), std::string::npos) << log;
    fs::remove_all(work);
}

TEST_F(WindowSmoke, ASignalWithTheWindowOpenIsAnOperatorAbort) {
    const fs::path work = scratch_path("window_smoke_close");
    std::string log;
    if (!run_smoke(work, "close", log)) GTEST_SKIP() << "Xvfb is not usable here:\n" << log;
    EXPECT_NE(log.find("window-smoke: kalvix ended with 3"), std::string::npos) << log;
    EXPECT_NE(file_contents(work / "stderr.txt").find("kalvix: SIGTERM: the run was interrupted"), std::string::npos);
    EXPECT_NE(file_contents(work / "stdout.txt").find("Abnormal program termination"), std::string::npos);
    fs::remove_all(work);
}

}  // namespace
