// Which DOS names are devices, and where their output goes on the host.
#include <gtest/gtest.h>

#include "host/dos_files.h"

namespace {

// Checks how DosFiles tells device names from file names and where each ends up on the host. COM1
// to COM4 and LPT1 to LPT3 count as devices in either case and with at most one trailing colon,
// and are reported in upper case without it; other names are ordinary files.
TEST(DeviceNames, DeviceNamesAreMatchedAsDosDoes) {
    struct Case {
        const char* name;
        const char* device;  // nullptr: an ordinary file
    };
    const Case cases[] = {
        {"COM1", "COM1"}, {"com4", "COM4"}, {"Lpt2:", "LPT2"}, {"LPT3", "LPT3"},
        {"COM5", nullptr}, {"LPT4", nullptr}, {"COM0", nullptr}, {"COM", nullptr},
        {"COM1::", nullptr}, {"COM12", nullptr}, {"xCOM1", nullptr}, {"~video.rpt", nullptr},
    };
    for (const Case& c : cases) {
        const auto device = DosFiles::device_name(c.name);
        if (c.device == nullptr) {
            EXPECT_FALSE(device) << c.name;
        } else {
            // value_or turns a missed device into a plain mismatch instead of reading an empty
            // optional.
            EXPECT_EQ(device.value_or("(file)"), c.device) << c.name;
        }
    }
}

TEST(DeviceNames, HostPathsComeFromTheLauncherOrDefaultToTheDeviceName) {
    // The lists hold host paths for COM1 to COM4 and LPT1 to LPT3; an empty entry falls back to
    // the device name.
    const DosFiles files({{"/tmp/serial.txt", "", "", ""}, {"", "/tmp/printer2", ""}});
    EXPECT_EQ(files.host_path("com1"), "/tmp/serial.txt");
    EXPECT_EQ(files.host_path("COM2"), "COM2");
    EXPECT_EQ(files.host_path("lpt2:"), "/tmp/printer2");
    EXPECT_EQ(files.host_path("LPT1"), "LPT1");
    EXPECT_EQ(files.host_path("reports/run.rpt"), "reports/run.rpt");

    // With a directory given, relative names and defaulted device names go below it, while
    // absolute paths stay as they are.
    const DosFiles in_dir({{"/tmp/serial.txt", "", "", ""}, {"", "", ""}}, "/work/run");
    EXPECT_EQ(in_dir.host_path("COM1"), "/tmp/serial.txt");
    EXPECT_EQ(in_dir.host_path("COM2"), "/work/run/COM2");
    EXPECT_EQ(in_dir.host_path("~video.rpt"), "/work/run/~video.rpt");
    EXPECT_EQ(in_dir.host_path("/var/x"), "/var/x");
}

}  // namespace
