// The frontend around a whole run of the program on the simulated PC:
// screenshots at the operator's waits and at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/scratch_path.h"
#include "common/simulated_pc.h"
#include "display/chip_display.h"
#include "driver/program_main.h"
#include "frontend/frontend.h"
#include "frontend/png_file.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> files_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FrontendRun, ScreenshotAtEachWaitAndAtExit) {
    const fs::path dir = scratch_path("frontend_run");
    fs::remove_all(dir);
    SimulatedPc pc({.keys = "Esc"});
    std::string error;
    auto frontend = frontend::Frontend::create({.screenshots_dir = dir.string(), .screenshot_at_exit = true}, error);
    ASSERT_TRUE(frontend) << error;
    frontend->attach(pc.machine(), pc.platform());
    const char* argv[] = {"kalvix", "/n"};
    const int status = program_main(2, argv);
    frontend->finish();

    EXPECT_EQ(status, 3) << "Esc at the first wait is the operator's abort";
    // "Press any key to start display tests ..." is the one wait, in text mode.
    const std::vector<std::string> names = files_in(dir);
    EXPECT_EQ(names, (std::vector<std::string>{"0001-mode03-Display_tests_prompt.png", "0002-mode03-exit.png"}));
    ASSERT_EQ(names.size(), 2u);
    // The exit picture is the screen the program left when it ended (the
    // prompt the Esc answered), not the blank one of the start-up mode
    // restored after it.
    const auto prompt = frontend::read_png((dir / names.front()).string(), error);
    const auto exit_picture = frontend::read_png((dir / names.back()).string(), error);
    ASSERT_TRUE(prompt && exit_picture) << error;
    EXPECT_EQ(exit_picture->pixels, prompt->pixels);
    EXPECT_NE(exit_picture->pixels, sim::monitor_picture(pc.machine().chip(), pc.machine().clock().now_ns()).pixels);
    fs::remove_all(dir);
}

TEST(FrontendRun, RefusesABadScreenshotDirectoryBeforeTheRun) {
    std::string error;
    EXPECT_FALSE(frontend::Frontend::create({.screenshots_dir = "/proc/kalvix-no"}, error));
    EXPECT_NE(error.find("/proc/kalvix-no"), std::string::npos) << error;
}

// The environment variable `name` set to `value` (unset for nullptr) for
// the object's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* saved = std::getenv(name);
        if (saved) saved_ = saved;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// No display, or one that cannot be reached (a stale DISPLAY of an ended
// ssh session): the window is refused with the reason, never opened on a
// driver that shows nothing.
TEST(FrontendRun, WindowWithoutAReachableDisplayIsRefusedClearly) {
    struct Case {
        const char* display;
        const char* reason;
    };
    for (const Case& c : {Case{nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                          Case{":4321", "cannot open the display (DISPLAY=:4321)"}}) {
        ScopedEnv display("DISPLAY", c.display);
        ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
        std::string error;
        EXPECT_FALSE(frontend::Frontend::create({.window = true}, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
