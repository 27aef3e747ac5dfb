// Finding the kernel drivers that own the board, in a small sysfs tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "board_owners.h"

namespace {

namespace fs = std::filesystem;

// Builds a throwaway root with its own sys and dev folders and passes it to find_board_owners, so
// the results do not depend on the drivers of the machine running the tests.
class FakeSystem : public ::testing::Test {
protected:
    fs::path root;

    void SetUp() override {
        // The test's name keeps the tests of one run in separate trees. Clearing the folder first
        // removes what a run that ended before TearDown may have left.
        root = fs::temp_directory_path() /
               ("kalvix-owners-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "sys/class");
        fs::create_directories(root / "dev");
        // The kernel's VGA text console, bound: the usual state, no owner.
        text("sys/class/vtconsole/vtcon0/name", "(S) VGA+");
        text("sys/class/vtconsole/vtcon0/bind", "1");
    }
    void TearDown() override { fs::remove_all(root); }

    // Opening the stream truncates the file, so a second call replaces the value; the console test
    // flips bind from 0 to 1 this way. The added newline matches what sysfs attributes usually end
    // with.
    void text(const std::string& file, const std::string& content) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << content << "\n";
    }
    // As in sysfs, the driver's name is the last part of the path that the card's device/driver
    // link points to.
    void drm_card(const std::string& card, const std::string& driver) {
        fs::create_directories(root / "sys/bus/pci/drivers" / driver);
        fs::create_directories(root / "sys/class/drm" / card / "device");
        fs::create_symlink(root / "sys/bus/pci/drivers" / driver, root / "sys/class/drm" / card / "device/driver");
    }
    // One line for each owner, so an empty string means that the board is free.
    std::string all() {
        std::string joined;
        for (const std::string& m : hw::find_board_owners(root)) joined += m + "\n";
        return joined;
    }
};

TEST_F(FakeSystem, TextConsoleAloneLeavesTheBoardFree) { EXPECT_EQ(all(), ""); }

TEST_F(FakeSystem, GraphicsDriverIsNamedWithTheOptionsThatFreeIt) {
    drm_card("card0", "bochs-drm");
    fs::create_directories(root / "sys/class/drm/card0-Virtual-1");  // a connector, not a card
    const auto found = hw::find_board_owners(root);
    // An assertion, not an expectation, because found[0] below must exist. The count of 1 also
    // shows that the connector folder was passed over.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("\"bochs-drm\""), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("nomodeset"), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("modprobe.blacklist=bochs-drm"), std::string::npos) << found[0];
}

// fb0 exists in both places but is listed once, with its name from sysfs. fb1 has no sysfs entry,
// so its message goes from the path straight to "drives" with no quoted name.
TEST_F(FakeSystem, FramebufferIsNamedOnceFromSysfsOrDev) {
    text("sys/class/graphics/fb0/name", "VESA VGA");
    std::ofstream(root / "dev/fb0");
    std::ofstream(root / "dev/fb1");  // only in /dev
    const auto found = hw::find_board_owners(root);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0].find("/dev/fb0 (\"VESA VGA\")"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find("/dev/fb1 drives"), std::string::npos) << found[1];
}

// vtcon0 stays bound throughout and is not reported, so being bound is not enough: the framebuffer
// console must be the one bound. The advised command names the real /sys path, without the test's
// root in front.
TEST_F(FakeSystem, BoundFramebufferConsoleIsAnOwnerAnUnboundOneIsNot) {
    text("sys/class/vtconsole/vtcon1/name", "(M) frame buffer device");
    text("sys/class/vtconsole/vtcon1/bind", "0");
    EXPECT_EQ(all(), "");
    text("sys/class/vtconsole/vtcon1/bind", "1");
    const std::string found = all();
    EXPECT_NE(found.find("vtcon1"), std::string::npos) << found;
    EXPECT_NE(found.find("echo 0 > /sys/class/vtconsole/vtcon1/bind"), std::string::npos) << found;
}

}  // namespace
