// What the launcher makes of its options: the board, the clock, the ports,
// and where the program's own words begin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher_options.h"

namespace {

app::LauncherDecision parse(std::vector<std::string> words, app::LauncherOptions& options) {
    std::vector<const char*> argv{"kalvix"};
    for (const std::string& w : words) argv.push_back(w.c_str());
    return app::parse_launcher_options(static_cast<int>(argv.size()), argv.data(), options);
}

TEST(LauncherOptions, DefaultsAreTheKt50xWithItsOwnMemory) {
    app::LauncherOptions o;
    const app::LauncherDecision d = parse({"--clock", "2026-12-21T08:38:04"}, o);
    ASSERT_TRUE(d.run_program) << d.text;
    EXPECT_EQ(o.board.model, "KT-50X");
    EXPECT_EQ(o.board.chip_id, 0x52);
    EXPECT_TRUE(o.board.mouse_driver);
    EXPECT_EQ(o.program_words, std::vector<std::string>{"kalvix"});
}

TEST(LauncherOptions, ProgramWordsStartAtTheFirstWordWithoutDoubleDash) {
    struct Row {
        std::vector<std::string> words;
        std::vector<std::string> program;
    };
    const Row rows[] = {
        {{"/v", "--board", "KT-205"}, {"kalvix", "/v", "--board", "KT-205"}},
        {{"--board", "KT-205", "/v", "/e", "3"}, {"kalvix", "/v", "/e", "3"}},
        {{"--board=KT-205", "-m"}, {"kalvix", "-m"}},
        {{"--no-mouse", "/x"}, {"kalvix", "/x"}},
        {{"--fault", "CR09.7=0", "--fault", "SR1F=ro", "stray"}, {"kalvix", "stray"}},
    };
    for (const Row& row : rows) {
        app::LauncherOptions o;
        const app::LauncherDecision d = parse(row.words, o);
        ASSERT_TRUE(d.run_program) << d.text;
        EXPECT_EQ(o.program_words, row.program);
    }
}

TEST(LauncherOptions, BoardDetailsReachTheBoardConfig) {
    app::LauncherOptions o;
    const app::LauncherDecision d =
        parse({"--board", "kt-205", "--memory", "512k", "--fault", "CR09.7=0", "--fault", "SR1F=ro", "--no-mouse",
               "--mono-adapter", "--vorsat-bios", "--bios-version", "2.31"},
              o);
    ASSERT_TRUE(d.run_program) << d.text;
    EXPECT_EQ(o.board.chip_id, 0x15);
    EXPECT_EQ(o.board.memory_kb, 512u);
    ASSERT_EQ(o.board.faults.size(), 2u);
    EXPECT_FALSE(o.board.mouse_driver);
    EXPECT_TRUE(o.board.mono_adapter);
    EXPECT_TRUE(o.board.vorsat_bios);
    EXPECT_EQ(o.board.bios_version, 0x0231);
}

TEST(LauncherOptions, MemorySizes) {
    struct Row { const char* text; uint32_t kb; };
    for (const Row row : {Row{"256K", 256}, Row{"512K", 512}, Row{"1M", 1024}, Row{"2m", 2048}, Row{"3M", 3072},
                          Row{"4M", 4096}}) {
        app::LauncherOptions o;
        ASSERT_TRUE(parse({"--memory", row.text}, o).run_program) << row.text;
        EXPECT_EQ(o.board.memory_kb, row.kb);
    }
}

TEST(LauncherOptions, FaultOutsideTheBoardsMemoryIsRefused) {
    app::LauncherOptions o;
    const app::LauncherDecision d = parse({"--memory", "256K", "--fault", "VRAM[10000].plane0.0=1"}, o);
    EXPECT_FALSE(d.run_program);
    EXPECT_EQ(d.exit_status, 2);
    EXPECT_NE(d.text.find("VRAM[10000].plane0.0=1"), std::string::npos) << d.text;
    EXPECT_TRUE(parse({"--memory", "512K", "--fault", "VRAM[10000].plane0.0=1"}, o).run_program);
}

TEST(LauncherOptions, BiosVersionForms) {
    struct Row { const char* text; bool ok; uint16_t version; };
    const Row rows[] = {{"1.05", true, 0x0105}, {"12.99", true, 0x0C99}, {"255.00", true, 0xFF00},
                        {"256.00", false, 0}, {"1.5", false, 0}, {"1.050", false, 0}, {".05", false, 0},
                        {"1,05", false, 0}, {"1.0a", false, 0}, {"-1.05", false, 0}};
    for (const Row& row : rows) {
        app::LauncherOptions o;
        const app::LauncherDecision d = parse({"--bios-version", row.text}, o);
        EXPECT_EQ(d.run_program, row.ok) << row.text;
        if (row.ok) {
            EXPECT_EQ(o.board.bios_version, row.version) << row.text;
        } else {
            EXPECT_EQ(d.exit_status, 2);
        }
    }
}

TEST(LauncherOptions, ClockAndPortsAndKeys) {
    app::LauncherOptions o;
    const app::LauncherDecision d = parse(
        {"--clock", "1999-12-31T23:59:58", "--com4", "c4.txt", "--lpt2", "p2.txt", "--keys", "Down Enter"}, o);
    ASSERT_TRUE(d.run_program) << d.text;
    app::LauncherOptions later;
    ASSERT_TRUE(parse({"--clock", "2000-01-01T00:00:00"}, later).run_program);
    EXPECT_EQ(later.clock_start_epoch - o.clock_start_epoch, 2);
    EXPECT_EQ(o.devices.com[3], "c4.txt");
    EXPECT_EQ(o.devices.lpt[1], "p2.txt");
    EXPECT_EQ(o.key_script.events.size(), 2u);
}

TEST(LauncherOptions, HelpEndsWithStatus0AndTheText) {
    app::LauncherOptions o;
    const app::LauncherDecision d = parse({"--help", "/v"}, o);
    EXPECT_FALSE(d.run_program);
    EXPECT_EQ(d.exit_status, 0);
    EXPECT_NE(d.text.find("--board"), std::string::npos);
}

}  // namespace
