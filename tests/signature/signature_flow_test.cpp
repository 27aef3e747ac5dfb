// The signature tests on the simulated board with pictures of their own:
// capture and compare, what a fault on the board shows as, the reference
// file (reading, rewriting, failing to rewrite), and the hook's bounds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/forwarding_platform.h"
#include "common/simulated_pc.h"
#include "diag/graphics_misc/misc_graphics.h"
#include "diag/signature/reference_file.h"
#include "diag/signature/signature_hook.h"
#include "diag/signature/signature_pass.h"
#include "driver/registry/dispatcher.h"
#include "driver/registry/test_table.h"
#include "host/file_lock.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_modes.h"
#include "video/chip_id.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// ---- A fixture chip with known pictures ----

// Three screens stand in for the pattern tests of the pass: the first two
// tests of the list draw mode 13h pictures (two screens, then one), the
// rest show nothing. Pixel (x, y) of screen s is (x + s * y) for the top
// 40 lines, black below.
int screens_drawn = 0;

void draw_screen(int screen) {
    set_bios_mode(0x13);
    for (uint16_t y = 0; y < 40; ++y)
        for (uint16_t x = 0; x < 320; ++x) vram_write(static_cast<uint16_t>(y * 320 + x), static_cast<uint8_t>(x + screen * y));
    ++screens_drawn;
    signature_hook(0x13);
}

void fixture_runner(uint16_t index) {
    if (index == SIGNATURE_PASS_LIST[0]) {
        draw_screen(1);
        draw_screen(2);
    } else if (index == SIGNATURE_PASS_LIST[1]) {
        draw_screen(3);
    }
    set_bios_mode(3);
}

// Forwards to the simulated PC, with file operations that can be made to fail.
class FileFaults : public ForwardingPlatform {
public:
    explicit FileFaults(Platform& inner) : ForwardingPlatform(inner) {}

    enum class Fault { None, TempRefused, TempWritesFail, ReplaceFails, ReferenceUnreadable, ReferenceReadFails };
    Fault fault = Fault::None;
    int temp_names_taken = 0;  // this many temporary names are found to exist already
    std::vector<std::string> temp_opens;  // "name mode" of each temporary file opened

    // A temporary file's open, with the planted fault: a name found taken,
    // a refusal, or a file whose writes fail. False: open it as asked.
    bool temp_fault(const char* name, const std::string& how, std::FILE*& file) {
        if (std::strncmp(name, "kq", 2) != 0) return false;
        temp_opens.push_back(std::string(name) + how);
        file = nullptr;
        if (temp_names_taken > 0) {
            --temp_names_taken;
            errno = EEXIST;
            return true;
        }
        if (fault == Fault::TempRefused) {
            errno = EACCES;
            return true;
        }
        if (fault != Fault::TempWritesFail) return false;
        file = std::fopen("/dev/full", "w");
        return true;
    }
    std::FILE* open_replacement_file(const char* name, const char* target) override {
        std::FILE* file = nullptr;
        if (temp_fault(name, std::string(" for ") + target, file)) return file;
        return ForwardingPlatform::open_replacement_file(name, target);
    }
    std::FILE* open_file(const char* name, const char* mode) override {
        const bool temp = std::strncmp(name, "kq", 2) == 0;
        std::FILE* file = nullptr;
        if (temp_fault(name, std::string(" ") + mode, file)) return file;
        if (!temp && mode[0] == 'r' && fault == Fault::ReferenceUnreadable) {
            errno = EACCES;
            return nullptr;
        }
        if (!temp && mode[0] == 'r' && fault == Fault::ReferenceReadFails) return std::fopen("/", "r");  // reads fail
        return ForwardingPlatform::open_file(name, mode);
    }
    bool lock_file(const char* name) override {
        lock_asked = true;
        return ForwardingPlatform::lock_file(name);
    }
    std::atomic<bool> lock_asked{false};
    int replace_file(const char* from, const char* to) override {
        if (fault == Fault::ReplaceFails) {
            errno = EACCES;
            return -1;
        }
        return ForwardingPlatform::replace_file(from, to);
    }
    std::vector<std::string> lost;  // "name: reason" of each output the program says it lost
    void output_lost(const char* name, const char* reason) override {
        lost.push_back(std::string(name) + ": " + reason);
    }
};

struct Board {
    explicit Board(SimulatedPcOptions options = {}) : pc(options), files(pc.platform()) {
        session = TestSession{};
        reset_session();
        identify_chip();
        read_memory_size();
        session.script_delay = 1;  // every wait ends by itself
        screens_drawn = 0;
    }
    std::string path(const std::string& name) const { return pc.folder() + "/" + name; }
    std::string file(const std::string& name) const { return pc.file_text(name); }
    void write(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }
    bool temp_files_left() const {
        for (const auto& entry : std::filesystem::directory_iterator(pc.folder()))
            if (entry.path().filename().string().rfind("kq", 0) == 0) return true;
        return false;
    }

    void compare_pass() {
        session.signature_tests = 1;
        session.signature_output = 0;
        run_signature_pass(fixture_runner);
    }
    void capture_reference() {
        session.signature_tests = 1;
        session.signature_output = 1;
        capture_new_reference(fixture_runner);
        session.signature_output = 0;
    }

    SimulatedPc pc;
    FileFaults files;
};

std::string section_text(const std::string& model, uint16_t first_value) {
    std::ostringstream out;
    out << "[" << model << "]\n";
    char value[8];
    for (int slot = 0; slot < SIGNATURE_SLOTS; ++slot) {
        for (int bit = 0; bit < 8; ++bit) {
            std::snprintf(value, sizeof value, "%04x ", static_cast<unsigned>(first_value + slot * 8 + bit) & 0xFFFF);
            out << value;
        }
        out << "\n";
    }
    return out.str();
}

// ---- Capture and compare ----

TEST(SignatureFlow, CaptureThenCompareOnAGoodBoardFindsNoMismatch) {
    Board board;
    board.capture_reference();
    EXPECT_EQ(screens_drawn, 3);
    EXPECT_THAT(board.pc.console(), HasSubstr("A new Reference Signature for KT-50X is generated, and is\n"
                                              "stored in file kalvix.sig."));
    EXPECT_THAT(board.file("kalvix.sig"), HasSubstr("[KT-50X]\n"));
    EXPECT_FALSE(board.temp_files_left());

    board.pc.clear_console();
    board.compare_pass();
    EXPECT_EQ(session.signature_slot, 3);
    EXPECT_THAT(board.pc.console(), Not(HasSubstr("MISMATCH")));
}

TEST(SignatureFlow, AStuckVideoMemoryBitInAComparedScreenNamesItsBit) {
    Board good;
    good.capture_reference();
    const std::string reference = good.file("kalvix.sig");

    // Pixel (5, 10) of mode 13h: address 3205, plane 1 at offset 801. Its
    // value on screen 2 is 5 + 20 = 19h; bit 6 stuck high makes it 59h.
    Board faulty({.faults = {"VRAM[321].plane1.6=1"}});
    faulty.write("kalvix.sig", reference);
    faulty.compare_pass();
    const std::string console = faulty.pc.console();
    EXPECT_THAT(console, HasSubstr("SIGNATURE GENERATOR TEST\nMODE 13   \n\n\a"
                                   "SIGNATURE MISMATCH FOUND ON PIXEL DATA BIT 6:\n\n  SIGNATURE READ = "));
    EXPECT_THAT(console, Not(HasSubstr("ON PIXEL DATA BIT 5:")));
    EXPECT_THAT(console, Not(HasSubstr("ON PIXEL DATA BIT 7:")));
}

TEST(SignatureFlow, OutputShowsEachScreenAndDataGeneratorLeavesSr18Clear) {
    Board board;
    session.signature_tests = 1;
    session.signature_output = 1;
    session.data_generator = 1;
    run_signature_pass(fixture_runner);
    EXPECT_THAT(board.pc.console(), HasSubstr("DATA GENERATOR OUTPUT   \nMODE 13   \n\n Pixel Data Select 0 = "));
    EXPECT_THAT(board.pc.console(), Not(HasSubstr("MISMATCH")));
    port_out(0x3C4, 0x18);
    EXPECT_EQ(port_in(0x3C5), 0x00);
}

TEST(SignatureFlow, EscAtASignatureDisplayEndsThePassAfterThatTest) {
    Board board({.keys = "Esc Esc"});
    session.script_delay = 0;
    session.signature_tests = 1;
    session.signature_output = 1;
    run_signature_pass(fixture_runner);
    // The first test still shows its second screen; the second test never runs.
    EXPECT_EQ(screens_drawn, 2);
    EXPECT_EQ(session.signature_last_key, 0x1B);
}

TEST(SignatureFlow, UnderTimedWaitsThePassRunsToItsEnd) {
    Board board;
    board.compare_pass();
    EXPECT_EQ(screens_drawn, 3);
}

// ---- The hook's bounds ----

TEST(SignatureHook, AnotherCurrentModeCapturesNothingButUsesItsSlot) {
    Board board;
    set_bios_mode(0x12);
    session.signature_slot = 4;
    session.signatures.bit[0] = 0x1234;
    signature_hook(0x13);
    EXPECT_EQ(session.signature_slot, 5);
    EXPECT_EQ(session.signatures.bit[0], 0x1234);
}

TEST(SignatureHook, CallsPastTheLastSlotTouchNoTable) {
    Board board;
    set_bios_mode(0x13);
    session.signature_output = 1;
    session.store_reference = 1;
    for (uint16_t slot : {uint16_t{SIGNATURE_SLOTS}, uint16_t{SIGNATURE_SLOTS + 200}, uint16_t{0xFFFF}}) {
        const TestSession before = session;
        session.signature_slot = slot;
        signature_hook(0x13);
        EXPECT_EQ(session.signature_slot, static_cast<uint16_t>(slot + 1));
        EXPECT_EQ(std::memcmp(session.reference_table, before.reference_table, sizeof before.reference_table), 0);
    }
    session.signature_output = 0;  // comparing: no reference, no report
    session.signature_slot = SIGNATURE_SLOTS;
    signature_hook(0x13);
    EXPECT_THAT(board.pc.console(), Not(HasSubstr("MISMATCH")));
}

TEST(SignatureHook, AGeneratorThatNeverFinishesIsReportedOnceAndEndsThePass) {
    Board board({.faults = {"SIGGEN=stalled"}});
    board.compare_pass();
    const std::string console = board.pc.console();
    EXPECT_THAT(console, HasSubstr("SIGNATURE GENERATOR DID NOT FINISH ON PIXEL DATA BIT 0, TESTS ENDED.\n"));
    EXPECT_EQ(console.find("DID NOT FINISH"), console.rfind("DID NOT FINISH"));
    EXPECT_EQ(screens_drawn, 2);  // the rest of the first test, then the pass stops
    EXPECT_EQ(session.signature_stalled, 0);
}

// A mismatch report sets mode 3, which clears every page: the pages of the
// 8-page screen still to be signed must be put back, so that a fault on
// page 0 is told on page 0 only.
TEST(SignatureHook, AMismatchOnOnePageLeavesTheOtherPagesToBeJudged) {
    Board board({.faults = {"VRAM[0].plane0.0=1"}});  // the first character of page 0
    std::vector<uint16_t> slots_told;  // the slot of each report, at its wait
    board.pc.platform().set_wait_hook([&](const char*, const ScreenLabel&) {
        const std::string console = board.pc.console();
        size_t reports = 0;
        for (size_t at = console.find("MISMATCH FOUND"); at != std::string::npos; at = console.find("MISMATCH FOUND", at + 1))
            ++reports;
        if (reports > slots_told.size()) slots_told.push_back(session.signature_slot);
    });
    session.signature_tests = 1;
    run_signature_pass([](uint16_t index) {
        if (index == SIGNATURE_PASS_LIST[0]) run_test(index);  // the 8 pages only
    });
    ASSERT_FALSE(slots_told.empty()) << board.pc.console();
    for (uint16_t slot : slots_told) EXPECT_EQ(slot, 0) << board.pc.console();
    EXPECT_EQ(session.signature_slot, 8);
}

// Each flow of the data generator starts afresh: one that did not finish
// does not leave the next one doing nothing.
TEST(SignatureHook, AfterAStallTheNextCaptureTriesAgain) {
    Board board({.model = "KT-60X", .faults = {"SIGGEN=stalled"}, .keys = "Enter \"13\" Enter Space Enter \"13\" Enter Space"});
    session.script_delay = 0;  // each wait takes its key
    for (int run = 0; run < 2; ++run) {
        board.pc.clear_console();
        session.selection_index = 8;  // "Data Generator Output"
        run_misc_graphics_menu(run_test);
        EXPECT_THAT(board.pc.console(), HasSubstr("SIGNATURE GENERATOR DID NOT FINISH ON PIXEL DATA BIT 0"))
            << "run " << run;
    }
}

// ---- The reference file ----

TEST(ReferenceFile, RecaptureMovesTheChipsSectionToTheEndAndKeepsTheOthers) {
    Board board;
    const std::string other = "; made on the line\n" + section_text("KT-303", 0x1000) + "\n";
    const std::string later = section_text("KT-205", 0x2000);
    board.write("kalvix.sig", other + section_text("KT-50X", 0x0BAD) + later);
    board.capture_reference();

    const std::string rewritten = board.file("kalvix.sig");
    ASSERT_EQ(rewritten.compare(0, other.size() + later.size(), other + later), 0) << rewritten;
    const std::string ours = rewritten.substr(other.size() + later.size());
    EXPECT_EQ(ours.rfind("[KT-50X]\n", 0), 0u) << ours;
    EXPECT_EQ(ours.find("0bad"), std::string::npos);  // slot 0 captured anew
    EXPECT_EQ(std::count(ours.begin(), ours.end(), '\n'), 1 + SIGNATURE_SLOTS);
    EXPECT_FALSE(board.temp_files_left());

    // The slots the fixture does not draw keep what the old section had.
    EXPECT_THAT(ours, HasSubstr("\n0bd5 0bd6 0bd7 0bd8 0bd9 0bda 0bdb 0bdc \n"));
    session.reference_file_state = ReferenceFileState::NotTried;
    std::memset(session.reference_table, 0, sizeof session.reference_table);
    ASSERT_TRUE(load_reference_file());
    EXPECT_EQ(session.reference_table[5].bit[0], 0x0BAD + 5 * 8);
    EXPECT_NE(session.reference_table[0].bit[0], 0x0BAD);
}

// A file an editor saved with a byte-order mark: the chip's first-line
// section is replaced, not kept beside the new one.
TEST(ReferenceFile, RecaptureDropsTheOldSectionAfterAByteOrderMark) {
    Board board;
    board.write("kalvix.sig", "\xEF\xBB\xBF" + section_text("KT-50X", 0x0BAD) + section_text("KT-303", 0x1000));
    board.capture_reference();
    const std::string rewritten = board.file("kalvix.sig");
    EXPECT_EQ(rewritten.rfind(section_text("KT-303", 0x1000), 0), 0u) << rewritten;
    EXPECT_EQ(rewritten.find("[KT-50X]"), rewritten.rfind("[KT-50X]")) << "one section of the chip";
}

TEST(ReferenceFile, SectionsAreFoundByHeaderInAnyLayoutAndLetterCase) {
    struct Case {
        const char* name;
        std::string text;
        bool loads;
        const char* told;  // the reason shown for a damaged section, or nullptr for none
    };
    std::string one_line = "[KT-50X]\n";
    for (int n = 0; n < SIGNATURE_SLOTS * 8; ++n) one_line += n % 2 ? " A38D" : "\t0xC973";
    std::string short_section = section_text("KT-50X", 0x100);
    short_section.resize(short_section.rfind('\n', short_section.size() - 2) + 1);  // the last slot cut off
    std::string bad_later = section_text("KT-50X", 0x100);
    bad_later.replace(bad_later.find("0105 "), 4, "01z5");
    const Case cases[] = {
        {"one line, upper case", "[KT-303]\n1 2 3\n" + one_line + "\n", true, nullptr},
        {"text after a short header", "[KT-50X] ab" + one_line.substr(8) + "\n", true, nullptr},
        {"a header line of exactly one part", "[KT-50X]   0123456" + one_line.substr(8) + "\n", true, nullptr},
        {"an editor's byte-order mark", "\xEF\xBB\xBF" + one_line + "\n", true, nullptr},
        {"short section", short_section, false, "it ends after 256 of its 264 numbers;"},
        {"another chip only", section_text("KT-303", 0x100), false, nullptr},
        {"header not at a line start", " " + section_text("KT-50X", 0x100), false, nullptr},
        {"number too large", "[KT-50X]\n1a38d" + section_text("KT-50X", 0x100).substr(9), false,
         "number 1 of its 264 is not a hexadecimal value from 0 to FFFF;"},
        {"not a number", "[KT-50X]\n-5 " + section_text("KT-50X", 0x100).substr(9), false,
         "number 1 of its 264 is not a hexadecimal value from 0 to FFFF;"},
        {"a bad digit further on", bad_later, false, "number 6 of its 264 is not a hexadecimal value from 0 to FFFF;"},
        {"the next section too soon", short_section + section_text("KT-303", 0x100), false,
         "number 257 of its 264 is not a hexadecimal value from 0 to FFFF;"},
    };
    for (const Case& c : cases) {
        Board board;
        board.write("kalvix.sig", c.text);
        session.reference_table[3].bit[3] = 0x7777;
        EXPECT_EQ(load_reference_file(), c.loads) << c.name;
        const std::string console = board.pc.console();
        if (c.told != nullptr) {
            EXPECT_THAT(console, HasSubstr(std::string("REFERENCE SIGNATURE FILE kalvix.sig, SECTION [KT-50X]\n  ") +
                                           c.told + "\n  its reference signatures are not used.\n"))
                << c.name;
        } else {
            EXPECT_THAT(console, Not(HasSubstr("REFERENCE SIGNATURE FILE"))) << c.name;
        }
        if (c.loads) {
            EXPECT_EQ(session.reference_table[0].bit[0], 0xC973) << c.name;
            EXPECT_EQ(session.reference_table[32].bit[7], 0xA38D) << c.name;
        } else {
            EXPECT_EQ(session.reference_table[3].bit[3], 0x7777) << c.name << ": the table is left as it was";
            EXPECT_EQ(session.reference_file_state, ReferenceFileState::NotAvailable) << c.name;
        }
    }
}

// A damaged section is told once, before the pass's first screen, and noted
// in the report file; the pass then compares with the built-in table.
TEST(ReferenceFile, ADamagedSectionIsToldOnceBeforeTheFirstScreen) {
    Board board;
    board.write("kalvix.sig", "[KT-50X]\n0bad 0bad\n");
    std::FILE* report = std::fopen(board.path("report.txt").c_str(), "w");
    ASSERT_NE(report, nullptr);
    session.report_stream = report;
    std::optional<int> screens_when_told;
    board.pc.platform().set_wait_hook([&](const char*, const ScreenLabel&) {
        if (!screens_when_told && board.pc.console().find("SECTION [KT-50X]") != std::string::npos)
            screens_when_told = screens_drawn;
    });
    board.compare_pass();
    session.report_stream = nullptr;
    std::fclose(report);

    const std::string console = board.pc.console();
    const std::string told = "REFERENCE SIGNATURE FILE kalvix.sig, SECTION [KT-50X]\n"
                             "  it ends after 2 of its 264 numbers;\n"
                             "  its reference signatures are not used.\n\n";
    EXPECT_THAT(console, HasSubstr(told + "\aPress any key to continue tests.\n"));
    EXPECT_EQ(console.find(told), console.rfind(told));
    EXPECT_EQ(screens_when_told, 0);
    EXPECT_EQ(board.file("report.txt"), told);
    EXPECT_EQ(screens_drawn, 3);
}

// A file that is there but cannot be read is told too; a missing one is not.
TEST(ReferenceFile, AnUnreadableFileIsTold) {
    {
        Board board;
        std::filesystem::create_directory(board.path("kalvix.sig"));
        EXPECT_FALSE(load_reference_file());
        EXPECT_THAT(board.pc.console(), HasSubstr("REFERENCE SIGNATURE FILE kalvix.sig\n  it cannot be opened ("));
    }
    {
        Board board;
        board.files.fault = FileFaults::Fault::ReferenceReadFails;
        EXPECT_FALSE(load_reference_file());
        EXPECT_THAT(board.pc.console(), HasSubstr("REFERENCE SIGNATURE FILE kalvix.sig\n  it could not be read;\n"));
    }
    {
        Board board;
        board.files.fault = FileFaults::Fault::ReferenceUnreadable;
        EXPECT_FALSE(load_reference_file());
        EXPECT_THAT(board.pc.console(), HasSubstr("REFERENCE SIGNATURE FILE kalvix.sig\n  it cannot be opened ("));
    }
    {
        Board board;
        EXPECT_FALSE(load_reference_file());
        EXPECT_THAT(board.pc.console(), Not(HasSubstr("REFERENCE SIGNATURE FILE")));
    }
}

TEST(ReferenceFile, AShortSectionFallsBackToTheBuiltInTable) {
    Board board;
    std::string text = section_text("KT-50X", 0x0000);
    text.resize(text.size() / 2);
    board.write("kalvix.sig", text);
    // Slot 0 of the built-in table is the first page of mode 3; a mode 3
    // screen of zeros mismatches it on bits 0 to 2, not against the file's 0000.
    set_bios_mode(3);
    session.signature_tests = 1;
    session.signature_slot = 0;
    signature_hook(3);
    EXPECT_THAT(board.pc.console(), HasSubstr("SIGNATURE SHOULD = A38Dh"));
    EXPECT_THAT(board.pc.console(), Not(HasSubstr("SIGNATURE SHOULD = 0h")));
}

// A capture the generator did not finish holds old or zero values: nothing
// is stored, and the closing text says so.
TEST(ReferenceFile, ACaptureTheGeneratorDidNotFinishStoresNothing) {
    const std::string old = section_text("KT-303", 0x1000) + section_text("KT-50X", 0x2000);
    for (const bool file_there : {true, false}) {
        Board board({.faults = {"SIGGEN=stalled"}});
        if (file_there) board.write("kalvix.sig", old);
        board.capture_reference();
        if (file_there) {
            EXPECT_EQ(board.file("kalvix.sig"), old);
        } else {
            EXPECT_FALSE(std::filesystem::exists(board.path("kalvix.sig")));
        }
        EXPECT_FALSE(board.temp_files_left());
        EXPECT_THAT(board.pc.console(), HasSubstr("\nNo new Reference Signature for KT-50X is generated: the signature"
                                                  "\ngenerator did not finish. File kalvix.sig is left as it was."));
        EXPECT_THAT(board.pc.console(), Not(HasSubstr("stored in file")));
    }
}

// The rewrite keeps every other line as it stands, and the new section
// always starts a line of its own.
TEST(ReferenceFile, TheNewSectionStartsALineOfItsOwn) {
    struct Case {
        const char* name;
        std::string old;
        std::string kept;  // what comes before the new section
    };
    const std::string other = section_text("KT-303", 0x1000);
    const Case cases[] = {
        {"a last line without its newline", "; notes\n1111", "; notes\n1111\n"},
        {"a last section without its newline", other.substr(0, other.size() - 1), other},
        {"a file ending in a blank line", other + "\n", other + "\n"},
        {"an empty file", "", ""},
    };
    for (const Case& c : cases) {
        Board board;
        board.write("kalvix.sig", c.old);
        board.capture_reference();
        const std::string rewritten = board.file("kalvix.sig");
        EXPECT_EQ(rewritten.substr(0, c.kept.size() + 9), c.kept + "[KT-50X]\n") << c.name;
        board.pc.clear_console();
        EXPECT_TRUE(load_reference_file()) << c.name;
    }
}

// Another run that is between reading the file and renaming its own over
// it holds the lock: this run's rewrite waits, then reads what that run
// stored, so that neither section is lost.
TEST(ReferenceFile, ARewriteWaitsForAnotherRunsAndKeepsItsSection) {
    Board board;
    board.write("kalvix.sig", section_text("KT-303", 0x1000));
    FileLock other_run;
    ASSERT_TRUE(other_run.acquire(board.path("kalvix.sig.lock"), 1000));
    bool stored = false;
    std::thread capture([&] { stored = store_reference_file(); });
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!board.files.lock_asked && std::chrono::steady_clock::now() < give_up) std::this_thread::yield();
    if (!board.files.lock_asked) {
        other_run.release();
        capture.join();
        FAIL() << "the rewrite never asked for the reference file's lock";
    }
    board.write("kalvix.sig", section_text("KT-303", 0x1000) + section_text("KT-205", 0x2000));
    other_run.release();
    capture.join();
    EXPECT_TRUE(stored);
    const std::string rewritten = board.file("kalvix.sig");
    EXPECT_EQ(rewritten.rfind(section_text("KT-303", 0x1000) + section_text("KT-205", 0x2000) + "[KT-50X]\n", 0), 0u)
        << rewritten;
}

TEST(ReferenceFile, AFileThatCannotBeRewrittenIsLeftWhole) {
    using Fault = FileFaults::Fault;
    const struct {
        Fault fault;
        int temp_names_taken;
        std::vector<std::string> lost;  // a failed write the host sees itself
    } cases[] = {
        {Fault::TempRefused, 0, {"kalvix.sig: Permission denied"}},
        {Fault::TempWritesFail, 0, {}},
        {Fault::ReplaceFails, 0, {"kalvix.sig: Permission denied"}},
        {Fault::ReferenceUnreadable, 0, {"kalvix.sig: Permission denied"}},
        {Fault::None, 1000, {"kalvix.sig: every temporary name beside it is taken"}},
    };
    for (const auto& c : cases) {
        const Fault fault = c.fault;
        Board board;
        const std::string old = section_text("KT-303", 0x1000) + section_text("KT-50X", 0x2000);
        board.write("kalvix.sig", old);
        board.files.fault = fault;
        board.files.temp_names_taken = c.temp_names_taken;
        board.capture_reference();
        EXPECT_EQ(board.files.lost, c.lost) << "the output counts as lost: " << static_cast<int>(fault);
        EXPECT_EQ(board.file("kalvix.sig"), old) << static_cast<int>(fault);
        EXPECT_FALSE(board.temp_files_left()) << static_cast<int>(fault);
        EXPECT_THAT(board.pc.console(), HasSubstr("not be stored in file kalvix.sig; the file is left as it was."));
        EXPECT_THAT(board.pc.console(), Not(HasSubstr("and is\nstored in file")));
    }
}

TEST(ReferenceFile, TheTemporaryFileIsCreatedExclusivelyUnderAFreshName) {
    Board board;
    board.files.temp_names_taken = 5;
    board.capture_reference();
    EXPECT_THAT(board.file("kalvix.sig"), HasSubstr("[KT-50X]\n"));
    const std::vector<std::string>& opens = board.files.temp_opens;
    ASSERT_EQ(opens.size(), 6u);
    for (size_t i = 0; i < opens.size(); ++i) {
        EXPECT_EQ(opens[i].size(), 23u) << opens[i];                 // "kqXXXXXX for kalvix.sig"
        EXPECT_EQ(opens[i].substr(8), " for kalvix.sig") << opens[i];  // fails when the name exists
        for (size_t j = 0; j < i; ++j) EXPECT_NE(opens[i], opens[j]);  // never the same name twice
    }
}

// ---- The built-in tables on a good board ----

// A good board of each table's family matches it, whatever its memory: the
// screens of the pass do not depend on the memory size (a KT-50X of 1 MB
// and one of 2 MB, where mode 5Fh once banked in 16 KB units and lost rows
// 96 to 383, slot 21, match the same table).
struct TableCase {
    const char* model;
    uint32_t memory_kb;  // 0: the preset's
};
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.model; }

class BuiltInTables : public ::testing::TestWithParam<TableCase> {};

TEST_P(BuiltInTables, AGoodBoardMismatchesOnlyWhereOurFontDiffersFromTheSilicons) {
    Board board({.model = GetParam().model, .memory_kb = GetParam().memory_kb});
    session.signature_tests = 1;
    run_signature_pass(run_test);
    const std::string console = board.pc.console();
    // Slot 8, the mode 7 screen: bits 3 and 4 carry its glyphs (see the table).
    const std::string mode7 = "SIGNATURE GENERATOR TEST\nMODE 7   \n\n\aSIGNATURE MISMATCH FOUND ON PIXEL DATA BIT ";
    EXPECT_THAT(console, HasSubstr(mode7 + "3:\n\n  SIGNATURE READ = A746h\n  SIGNATURE SHOULD = E316h\n"));
    EXPECT_THAT(console, HasSubstr(mode7 + "4:\n\n  SIGNATURE READ = FBD4h\n  SIGNATURE SHOULD = EEBFh\n"));
    size_t reports = 0;
    for (size_t at = console.find("MISMATCH FOUND"); at != std::string::npos; at = console.find("MISMATCH FOUND", at + 1))
        ++reports;
    EXPECT_EQ(reports, 2u) << console;
}

INSTANTIATE_TEST_SUITE_P(Boards, BuiltInTables,
                         ::testing::Values(TableCase{"KT-50X", 1024}, TableCase{"KT-50X", 2048},
                                           TableCase{"KT-303", 0}, TableCase{"KT-304", 0}, TableCase{"KT-207", 0}),
                         [](const auto& info) {
                             std::string name = std::string(info.param.model) + "_" +
                                                (info.param.memory_kb ? std::to_string(info.param.memory_kb / 1024) + "MB"
                                                                      : "preset");
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

// ---- The list of the pass ----

TEST(SignaturePass, RunsTheNamedScreensInOrder) {
    const char* const NAMES[SIGNATURE_PASS_TESTS] = {
        "Mode 3 Test Screen, 8 pages", "Mode 7 Test Screen", "Mode 1 Test Screen", "Mode 54 Test Screen",
        "Mode 55 Test Screen", "Mode 4 Test Screen", "Mode 6 Test Screen", "Mode 10 Test Screen",
        "Mode 12 Test Screen", "Mode 11 Test Screen", "Mode 13 Test Screen", "Mode 13 Palette",
        "Mode 58_56Hz Test Screen", "Mode 5D_44Hz Intl. Test Screen", "Mode 5F_60Hz Test Screen",
        "Mode 5C_56Hz Test Screen", "Mode 60_44Hz Intl. Test Screen", "Mode 64_60Hz Test Screen",
        "Mode 65_56Hz Test Screen", "Mode 66_60Hz Test Screen", "Mode 67_56Hz Test Screen", "Mode 6C Test Screen",
        "Mode 71_60Hz Test Screen", "Large Bitblt (Mode 5fh)", "Large Bitblt (Mode 64h)", "Large Bitblt (Mode 71h)",
    };
    for (int i = 0; i < SIGNATURE_PASS_TESTS; ++i) EXPECT_STREQ(test_name(SIGNATURE_PASS_LIST[i]), NAMES[i]);
}

}  // namespace
