/*
 * Checks how a DOS device name becomes a host path: a table of names runs through
 * hw::host_path_for, where letter case and a trailing colon do not matter and a name that is no
 * device comes back unchanged.
 */
#include <gtest/gtest.h>

#include "dos_devices.h"

namespace {

struct Case {
    const char* name;
    const char* path;
};

class DosDeviceNames : public ::testing::TestWithParam<Case> {};

TEST_P(DosDeviceNames, MapToHostPaths) {
    hw::DosDevicePaths paths;
    // The array counts from 0, so index 1 is COM2; COM1 and COM4 keep their default paths.
    paths.com[1] = "/tmp/com2.log";
    EXPECT_EQ(hw::host_path_for(GetParam().name, paths), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(Names, DosDeviceNames,
                         ::testing::Values(Case{"COM1", "/dev/ttyS0"}, Case{"com2", "/tmp/com2.log"},
                                           Case{"COM4:", "/dev/ttyS3"}, Case{"LPT1", "/dev/lp0"},
                                           Case{"lpt3", "/dev/lp2"},
                                           // Not devices: names of ordinary files.
                                           Case{"COM5", "COM5"}, Case{"LPT4", "LPT4"}, Case{"COM0", "COM0"},
                                           Case{"COM12", "COM12"}, Case{"~video.rpt", "~video.rpt"},
                                           Case{"COM1.TXT", "COM1.TXT"}));

}  // namespace
