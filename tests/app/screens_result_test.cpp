// The screens a run showed, as the run result lists them and the
// screenshots name them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/run_kalvix.h"
#include "frontend/png_file.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The name without its "NNNN-" order prefix.
std::string without_order(const std::string& file) { return file.substr(file.find('-') + 1); }

// Takes one long run and checks it from both sides: the image files in shots against each other,
// then the document's list of screens against those files.
TEST(ScreensResult, NoTwoScreenshotsOfTheDefaultRunShareANameUnlessTheyShowOnePicture) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({"--clock", "2026-01-05T08:00:00", "--screenshots", "shots", "--result",
                                      "run.json", "/+", "/t"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, std::vector<fs::path>> by_name;
    for (const auto& entry : fs::directory_iterator(folder.path() / "shots"))
        by_name[without_order(entry.path().filename().string())].push_back(entry.path());
    // Guards the loops below, which would succeed without comparing anything if few or no
    // screenshots had been written.
    ASSERT_GT(by_name.size(), 40u) << "the default /+ run shows more screens than that";
    for (const auto& [name, paths] : by_name) {
        std::string error;
        const auto first = frontend::read_png(paths.front().string(), error);
        ASSERT_TRUE(first) << error;
        // Comparing each later picture with the first is enough, since pictures equal to the first
        // are equal to each other.
        for (size_t n = 1; n < paths.size(); ++n) {
            const auto other = frontend::read_png(paths[n].string(), error);
            ASSERT_TRUE(other) << error;
            EXPECT_EQ(first->pixels, other->pixels) << name << " names two different pictures";
        }
    }

    // The document lists every screen with its screenshot, in order.
    const json doc = json::parse(folder.file_text("run.json"));
    const json& screens = doc.at("screens");
    // Files sharing a name were put in one group, so the group sizes are added up. The number of
    // names alone would be too small for the comparison with the list of screens.
    size_t shots = 0;
    for (const auto& list : by_name) shots += list.second.size();
    ASSERT_EQ(screens.size(), shots);
    for (size_t n = 0; n < screens.size(); ++n) {
        const json& s = screens[n];
        // The document counts from 1 while the loop counts from 0.
        EXPECT_EQ(s.at("number"), n + 1);
        const fs::path shot = s.at("screenshot").get<std::string>();
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "%04zu-mode", n + 1);
        // rfind() from position 0 can match only at the start, so this is a test for a prefix. For
        // the first screen in mode 03h the name must begin with 0001-mode03, the h being cut off.
        EXPECT_EQ(shot.filename().string().rfind(prefix + s.at("mode").get<std::string>().substr(0, 2), 0), 0u)
            << shot;
        EXPECT_TRUE(fs::exists(folder.path() / shot)) << shot;
        // No key was given, and /t lets the waits run out, so time_out is the expected end
        // throughout.
        EXPECT_EQ(s.at("ended_by"), "time_out") << s.at("name");
    }
    EXPECT_EQ(screens[0].at("name"), "Display tests prompt");
}

// The script asks for a mode the board cannot show and then for one it can. The first must be
// listed as well, and must not keep the second from running.
TEST(ScreensResult, ListsAScreenWhoseModeIsNotAvailable) {
    KalvixFolder folder;
    folder.write_file("S.TXT", "Mode 5F_60Hz Test Screen\nMode 3 Test Screen\n");
    const KalvixRun run = folder.run({"--board", "KT-101", "--result", "run.json", "/t", "/uS.TXT"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json screens = json::parse(folder.file_text("run.json")).at("screens");
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0].at("name"), "Mode 5F_60Hz Test Screen, not available");
    EXPECT_EQ(screens[0].at("available"), false);
    // The entry holds null as its screenshot, so a reader must check available or the null before
    // opening a file.
    EXPECT_EQ(screens[0].at("screenshot"), nullptr);
    EXPECT_EQ(screens[1].at("name"), "Mode 3 Test Screen");
    EXPECT_EQ(screens[1].at("available"), true);
    EXPECT_EQ(screens[1].at("mode"), "03h");
    EXPECT_EQ(screens[1].at("resolution"), "720x400");
    EXPECT_EQ(screens[1].at("colours"), "text");
}

}  // namespace
