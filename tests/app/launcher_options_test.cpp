// What the launcher makes of its options: the board, the clock, the ports,
// and where the program's own words begin.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/board_config.h"
#include "input/key_script.h"
#include "launcher_options.h"

namespace {

// Calls the parser as main would, with the program name in front of the words. argv points into
// the strings of `words`, so its pointers are good until this function returns. No null pointer
// follows the last word; the count alone marks the end.
app::LauncherDecision parse(std::vector<std::string> words, app::LauncherOptions& options) {
    std::vector<const char*> argv{"kalvix"};
    for (const std::string& w : words) argv.push_back(w.c_str());
    return app::parse_launcher_options(static_cast<int>(argv.size()), argv.data(), options);
}

// Only the clock is given, so the board values checked here are the parser's defaults. 52h is also
// the ID by which identify_chip knows the KT-50X.
TEST(LauncherOptions, DefaultsAreTheKt50xWithItsOwnMemory) {
    app::LauncherOptions o;
    const app::LauncherDecision d = parse({"--clock", "2026-12-21T08:38:04"}, o);
    ASSERT_TRUE(d.run_program) << d.text;
    EXPECT_EQ(o.board.model, "KT-50X");
    EXPECT_EQ(o.board.chip_id, 0x52);
    EXPECT_TRUE(o.board.mouse_driver);
    // The program name stays in front even when no program words follow it.
    EXPECT_EQ(o.program_words, std::vector<std::string>{"kalvix"});
}

TEST(LauncherOptions, ProgramWordsStartAtTheFirstWordWithoutDoubleDash) {
    struct Row {
        std::vector<std::string> words;
        std::vector<std::string> program;
    };
    // The first word that is neither a launcher option nor the value of one ends the launcher's
    // part, and everything after it is passed on untouched, even --board in the first row. KT-205
    // in the second row is a value and so does not end it, while --no-mouse takes no value, which
    // leaves /x as the first program word. A single dash, as in -m, does not make a launcher
    // option.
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

// Board names and size letters are accepted in lower case too, and each --fault adds to the list
// instead of replacing the one before.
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
    // The number before the point goes into the high byte and the digits after it into the low
    // byte, so 2.31 becomes 0231h.
    EXPECT_EQ(o.board.bios_version, 0x0231);
}

// K and M are taken in either case, and M stands for 1024 KB, so 2m gives 2048.
TEST(LauncherOptions, MemorySizes) {
    struct Row { const char* text; uint32_t kb; };
    for (const Row row : {Row{"256K", 256}, Row{"512K", 512}, Row{"1M", 1024}, Row{"2m", 2048}, Row{"3M", 3072},
                          Row{"4M", 4096}}) {
        app::LauncherOptions o;
        ASSERT_TRUE(parse({"--memory", row.text}, o).run_program) << row.text;
        EXPECT_EQ(o.board.memory_kb, row.kb);
    }
}

// A board carries only the memory its chip can reach: the KT-101 has no
// bank register, the chips up to the KT-204 bank in 4 KB units (1 MB).
TEST(LauncherOptions, MemorySizesPerFamily) {
    // `ok` tells whether the board can carry the memory. Where it is false the launcher must
    // refuse with status 2 and a message that names the board and starts its list of sizes at
    // 256K.
    struct Row { const char* board; const char* memory; bool ok; };
    const Row rows[] = {
        {"KT-101", "256K", true},   {"KT-101", "512K", false}, {"KT-101", "4M", false},
        {"KT-102", "1M", true},     {"KT-102", "2M", false},   {"KT-201-B", "1M", true},
        {"KT-202", "256K", true},   {"KT-202", "2M", false},   {"KT-204", "3M", false},
        {"KT-202/203", "1M", true}, {"UNKNOWN", "2M", false},  {"KT-205", "4M", true},
        {"KT-301", "2M", true},     {"KT-60X", "4M", true},    {"KT-50X", "256K", true},
    };
    for (const Row& row : rows) {
        app::LauncherOptions o;
        const app::LauncherDecision d = parse({"--board", row.board, "--memory", row.memory}, o);
        EXPECT_EQ(d.run_program, row.ok) << row.board << " " << row.memory << ": " << d.text;
        if (!row.ok) {
            EXPECT_EQ(d.exit_status, 2);
            EXPECT_NE(d.text.find(std::string("a ") + row.board + " board carries 256K"), std::string::npos) << d.text;
        }
    }
    // Every preset as built fits itself.
    for (const std::string& name : sim::preset_names()) {
        app::LauncherOptions o;
        EXPECT_TRUE(parse({"--board", name}, o).run_program) << name;
    }
}

// The offset is hexadecimal and counts within a plane. 256 KB over four planes leaves 64 KB each,
// with FFFFh as the last offset, so 10000h is the first one outside.
TEST(LauncherOptions, FaultOutsideTheBoardsMemoryIsRefused) {
    app::LauncherOptions o;
    const app::LauncherDecision d = parse({"--memory", "256K", "--fault", "VRAM[10000].plane0.0=1"}, o);
    EXPECT_FALSE(d.run_program);
    EXPECT_EQ(d.exit_status, 2);
    EXPECT_NE(d.text.find("VRAM[10000].plane0.0=1"), std::string::npos) << d.text;
    // The same fault with twice the memory is accepted, which shows that the refusal above came
    // from the memory size and not from the way the fault is written.
    EXPECT_TRUE(parse({"--memory", "512K", "--fault", "VRAM[10000].plane0.0=1"}, o).run_program);
}

// A fault in a block the chip does not have would change nothing: the board
// would pass as good with the fault asked for.
TEST(LauncherOptions, FaultInABlockTheChipLacksIsRefused) {
    // `missing` is the block named in the refusal, or null when the fault must be accepted. Most
    // rows pair a chip that lacks a block with one that has it, such as KT-204 and KT-205 for the
    // BitBLT engine. The last row shows that the KT-101, which lacks several blocks, still takes a
    // fault in a CRTC register.
    struct Row { const char* board; const char* fault; const char* missing; };
    const Row rows[] = {
        {"KT-204", "BLTBUSY=stuck", "BitBLT engine"},        {"KT-205", "BLTBUSY=stuck", nullptr},
        {"KT-101", "BLTADDR.3=1", "BitBLT engine"},          {"KT-301", "BLTROP=nodest", nullptr},
        {"KT-201", "SIGGEN=stalled", "signature generator"}, {"KT-202", "SIGGEN=stalled", nullptr},
        {"KT-101", "CURSOR.x.3=1", "hardware cursor"},       {"KT-102", "CURSOR.plane1=0", nullptr},
        {"KT-101", "CR09.7=0", nullptr},
    };
    for (const Row& row : rows) {
        app::LauncherOptions o;
        const app::LauncherDecision d = parse({"--board", row.board, "--fault", row.fault}, o);
        EXPECT_EQ(d.run_program, row.missing == nullptr) << row.board << " " << row.fault << ": " << d.text;
        if (row.missing != nullptr) {
            EXPECT_EQ(d.exit_status, 2);
            EXPECT_EQ(d.text, std::string("kalvix: --fault '") + row.fault + "': a " + row.board + " board has no " +
                                  row.missing);
        }
    }
}

// An option that holds a single value may appear once, even if the repeated value is the same, and
// the forms --clock=value and --clock value count as one option. --fault collects its values and
// --no-mouse is a plain switch, so both may be repeated. In the --com1 row the repeat must be
// reported, although the word after the first --com1 looks like an option itself.
TEST(LauncherOptions, AValueGivenTwiceIsRefused) {
    const struct {
        std::vector<std::string> words;
        const char* text;  // "" when the words are fine
    } cases[] = {
        {{"--board", "KT-205", "--board", "KT-101"}, "kalvix: --board: given more than once"},
        {{"--clock=2026-01-01T00:00:00", "--memory", "1M", "--clock", "2026-01-01T00:00:00"},
         "kalvix: --clock: given more than once"},
        {{"--com1", "--com1", "--com1", "b"}, "kalvix: --com1: given more than once"},
        {{"--fault", "CR09.7=0", "--fault=SR1F=ro"}, ""},
        {{"--no-mouse", "--no-mouse"}, ""},
    };
    for (const auto& c : cases) {
        app::LauncherOptions o;
        const app::LauncherDecision d = parse(c.words, o);
        EXPECT_EQ(d.run_program, *c.text == '\0') << c.words[0] << ": " << d.text;
        if (*c.text != '\0') {
            EXPECT_EQ(d.exit_status, 2);
            EXPECT_EQ(d.text, c.text);
        }
    }
}

TEST(LauncherOptions, BiosVersionForms) {
    struct Row { const char* text; bool ok; uint16_t version; };
    // The minor digits are AL in hexadecimal, as the status screen shows
    // them: "2.1A" is a version a BIOS reports.
    const Row rows[] = {{"1.05", true, 0x0105}, {"12.99", true, 0x0C99}, {"255.00", true, 0xFF00},
                        {"2.1A", true, 0x021A}, {"2.1a", true, 0x021A}, {"0.FF", true, 0x00FF},
                        {"256.00", false, 0}, {"1.5", false, 0}, {"1.050", false, 0}, {".05", false, 0},
                        {"1,05", false, 0}, {"1.0G", false, 0}, {"-1.05", false, 0}, {"A.05", false, 0},
                        {"1.+5", false, 0}};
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
    // The two clocks lie on either side of the turn of the year, 23:59:58 and 00:00:00, so the
    // start times must differ by 2 seconds. Comparing the difference spares the test an absolute
    // epoch value.
    EXPECT_EQ(later.clock_start_epoch - o.clock_start_epoch, 2);
    // The options count ports from 1 and the arrays from 0, so --com4 lands in com[3] and --lpt2
    // in lpt[1].
    EXPECT_EQ(o.devices.com[3], "c4.txt");
    EXPECT_EQ(o.devices.lpt[1], "p2.txt");
    EXPECT_EQ(o.key_script.events.size(), 2u);
}

// Help also keeps the program from running, but ends with status 0, where a refused option ends
// with 2.
TEST(LauncherOptions, HelpEndsWithStatus0AndTheText) {
    app::LauncherOptions o;
    const app::LauncherDecision d = parse({"--help", "/v"}, o);
    EXPECT_FALSE(d.run_program);
    EXPECT_EQ(d.exit_status, 0);
    EXPECT_NE(d.text.find("--board"), std::string::npos);
}

// Key files: a byte-order mark is skipped, bytes that are not printable
// ASCII are shown escaped in the message, and only a regular file of
// bounded size is read.
class KeyFile : public ::testing::Test {
protected:
    // The process ID in the name keeps test processes that run at the same time out of each
    // other's directory, which TearDown deletes with all its contents.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kalvix-key-file-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Returns the path with @ in front, the form in which --keys takes a file instead of key
    // words. The stream is a temporary, so the file is flushed and closed by the end of its
    // statement, before the parser opens it. Binary mode keeps the bytes as given.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return "@" + (dir / name).string();
    }
};

TEST_F(KeyFile, ByteOrderMarkIsSkipped) {
    app::LauncherOptions o;
    // The literal is split after the mark because a hexadecimal escape takes in every hex digit
    // that follows, and the D of Down is one.
    const app::LauncherDecision d = parse({"--keys", write("bom.keys", "\xEF\xBB\xBF" "Down Enter\n")}, o);
    ASSERT_TRUE(d.run_program) << d.text;
    EXPECT_EQ(o.key_script.events.size(), 2u);
}

TEST_F(KeyFile, RawBytesInTheMessageAreEscaped) {
    app::LauncherOptions o;
    const app::LauncherDecision d = parse({"--keys", write("binary.keys", "Down \xFF\xFE[2J\n")}, o);
    ASSERT_FALSE(d.run_program);
    EXPECT_EQ(d.exit_status, 2);
    // The doubled backslashes make this look for the visible text \xFF\xFE, not for the raw bytes.
    EXPECT_NE(d.text.find("bad word \"\\xFF\\xFE[2J\""), std::string::npos) << d.text;
    // Covers the whole message, so a line break or any byte of 80h and above would fail as well,
    // whether char is signed or not.
    for (const char c : d.text) EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << d.text;
}

// A control byte that separates nothing is named, with its line, rather
// than ending a word and being read as an empty one.
TEST_F(KeyFile, AStrayControlByteIsNamed) {
    const struct {
        std::string text;
        std::string said;
    } cases[] = {
        {"Down\n\vEnter\n", "line 2 holds a vertical tab"},
        {"Down\fEnter", "line 1 holds a form feed"},
        {"Down Enter\x01", "line 1 holds the control byte 01h"},
        {"\"ab\" \x1B[2J", "line 1 holds the control byte 1Bh"},
    };
    for (const auto& c : cases) {
        app::LauncherOptions o;
        const app::LauncherDecision d = parse({"--keys", write("control.keys", c.text)}, o);
        EXPECT_FALSE(d.run_program) << c.said;
        EXPECT_NE(d.text.find(c.said + ": words are separated by blanks, tabs and line ends"), std::string::npos)
            << d.text;
    }
}

TEST_F(KeyFile, OnlyARegularFileOfBoundedSize) {
    const std::string fifo = (dir / "fifo").string();
    // Nothing writes to this FIFO, so a plain blocking open for reading would wait forever. The
    // launcher has to find out what it is without getting stuck, or this test hangs instead of
    // failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // big.keys is one byte over the limit. Its message spells the limit out as a number, so
    // changing MAX_KEY_SCRIPT_FILE_BYTES means changing the expected text as well. The text for
    // the missing file is the system's own for that error.
    const struct {
        std::string argument;
        const char* why;
    } cases[] = {
        {"@" + fifo, "not a regular file"},
        {"@" + dir.string(), "not a regular file"},
        {write("big.keys", std::string(sim::MAX_KEY_SCRIPT_FILE_BYTES + 1, ' ')), "larger than 1048576 bytes"},
        {"@" + (dir / "missing").string(), "No such file or directory"},
    };
    for (const auto& c : cases) {
        app::LauncherOptions o;
        const app::LauncherDecision d = parse({"--keys", c.argument}, o);
        EXPECT_FALSE(d.run_program) << c.argument;
        EXPECT_EQ(d.exit_status, 2) << c.argument;
        EXPECT_NE(d.text.find(c.why), std::string::npos) << d.text;
    }
    app::LauncherOptions o;
    // The blanks and the 5 letters of Enter add up to exactly the limit, which shows that a file
    // of the largest size is still accepted.
    EXPECT_TRUE(parse({"--keys", write("full.keys", std::string(sim::MAX_KEY_SCRIPT_FILE_BYTES - 5, ' ') + "Enter")}, o)
                    .run_program);
}

}  // namespace
