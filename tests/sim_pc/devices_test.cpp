// DOS files and the COM/LPT character devices, as the program opens them.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/simulated_pc.h"

namespace {

// Writes a file through the platform, as the program does; false when it
// cannot be opened.
bool write_file(const char* name, const char* text) {
    std::FILE* f = open_file(name, "w");
    if (f == nullptr) return false;
    std::fputs(text, f);
    // Closing flushes the buffered text, so a test can read the file back right afterwards.
    std::fclose(f);
    return true;
}

// The name com2: is normalised, so its output is found under COM2, and byte E1h arrives
// untranslated.
TEST(Files, WhatTheProgramWritesToADeviceLandsInItsFile) {
    SimulatedPc pc;
    ASSERT_TRUE(write_file("LPT1", "printer line\r\n"));
    ASSERT_TRUE(write_file("com2:", "serial \xE1\n"));
    EXPECT_EQ(pc.file_text("LPT1"), "printer line\r\n");
    EXPECT_EQ(pc.file_text("COM2"), "serial \xE1\n") << "the program's own bytes, no translation";
}

// A POSIX rename would silently replace the target, so the refusal has to come from the platform
// layer. Both files must keep their contents after the failed attempt, and the same rename
// succeeds once the target is removed.
TEST(Files, RenameRefusesToReplaceAFileAsDosDoes) {
    SimulatedPc pc;
    ASSERT_TRUE(write_file("a.sig", "old"));
    ASSERT_TRUE(write_file("b.sig", "keep"));
    EXPECT_NE(rename_file("a.sig", "b.sig"), 0);
    EXPECT_EQ(pc.file_text("a.sig"), "old");
    EXPECT_EQ(pc.file_text("b.sig"), "keep");
    EXPECT_EQ(remove_file("b.sig"), 0);
    EXPECT_EQ(rename_file("a.sig", "b.sig"), 0);
    EXPECT_FALSE(std::filesystem::exists(pc.folder() + "/a.sig"));
    EXPECT_EQ(pc.file_text("b.sig"), "old");
    EXPECT_NE(remove_file("a.sig"), 0) << "removing what is not there fails";
}

// A relative name lands in the simulated PC's own folder, where file_text looks; an absolute path
// is used unchanged.
TEST(Files, RelativeNamesAreInTheCurrentDirectoryAbsoluteOnesAsGiven) {
    SimulatedPc pc;
    ASSERT_TRUE(write_file("~video.rpt", "report"));
    EXPECT_EQ(pc.file_text("~video.rpt"), "report");
    const std::string absolute = pc.folder() + "/elsewhere.txt";
    ASSERT_TRUE(write_file(absolute.c_str(), ""));
    EXPECT_TRUE(std::filesystem::exists(absolute));
}

// A missing directory and an empty name both have to yield a null pointer, which write_file
// reports as false.
TEST(Files, AFileThatCannotBeOpenedGivesNull) {
    SimulatedPc pc;
    EXPECT_FALSE(write_file("no/such/dir/x.rpt", ""));
    EXPECT_EQ(open_file("", "w"), nullptr);
}

}  // namespace
