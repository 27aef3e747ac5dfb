// The raw-hardware platform on a small fake machine: console through the
// board's BIOS teletype, keys with BIOS semantics, no mouse, files.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "fake_board.h"
#include "hw_platform.h"
#include "platform/operator_gone.h"

namespace {

using hw_test::FakeLowMemory;
using hw_test::RecordingPorts;

// Runs hw::HwPlatform on a fake machine: low memory, recorded ports and scripted key input.
// Machine wires these together, and a test then sets BIOS data bytes or key chunks, calls the
// platform and checks the port log, the registers or the memory. Console output is seen through a
// small int 10h handler planted in low memory, which turns a teletype call into two logged port
// writes. The handler and any starting BIOS bytes have to be in place before the platform is
// built, because it reads some of them at that moment.
class ScriptedKeys : public hw::KeySource {
public:
    std::deque<std::string> chunks;  // one chunk per read
    bool ends = false;               // after the chunks, the input is over
    std::optional<uint8_t> flags;

    // Gives one chunk per call and ignores the wait argument, so a test never sleeps here. Bytes
    // past the capacity are dropped, so chunks must stay short. With no chunk left it returns 0:
    // ended stays false for a terminal where nobody has typed yet, and becomes true for piped
    // input that has run out.
    size_t read_bytes(uint8_t* buffer, size_t capacity, int, bool& ended) override {
        if (chunks.empty()) {
            ended = ends;
            return 0;
        }
        // A copy, not a reference: pop_front destroys the string in the queue before its bytes are
        // read.
        const std::string chunk = chunks.front();
        chunks.pop_front();
        const size_t n = std::min(capacity, chunk.size());
        std::copy_n(chunk.begin(), n, buffer);
        return n;
    }
    // An empty optional means the input has no live shift state, and the BIOS data area byte is
    // then the only source.
    std::optional<uint8_t> shift_flags() override { return flags; }
};

// int 10h reports AX and BX on port E9h, so each teletype call shows.
struct Machine {
    FakeLowMemory low;
    RecordingPorts ports;
    ScriptedKeys keys;
    std::string host_copy;
    std::vector<bool> copy_on_another_row;  // per console write
    // Optional, so that both can be built late in the constructor body, after the low memory has
    // been filled. The platform is declared last and so is destroyed before the memory it was
    // given.
    std::optional<hw::RealModeMemory> memory;
    std::optional<hw::HwPlatform> platform;

    // The before hook runs ahead of everything else, so a test can plant state that the platform
    // samples while it is being built. The console_copy lambda captures this, so a Machine must
    // stay where it was constructed.
    explicit Machine(const std::function<void(FakeLowMemory&, ScriptedKeys&)>& before = {}) {
        if (before) before(low, keys);
        // For the letter A the teletype call has AX = 0E41h and BX = 0107h, logged as E41 and then
        // 107. The first exchange brings BX into AX for the second out, and the second exchange
        // puts both registers back before the return.
        low.install_handler(0x10, 0x0100,
                            {0xBA, 0xE9, 0x00,  // mov dx, 00E9h
                             0xEF,              // out dx, ax
                             0x93,              // xchg ax, bx
                             0xEF,              // out dx, ax
                             0x93,              // xchg ax, bx
                             0xCF});            // iret
        // This page number comes back as the high byte of BX, hence the 107 in the expected logs.
        low.vectors[0x462] = 1;                 // active display page
        memory.emplace(low.sources());
        hw::HwPlatformOptions options;
        options.console_copy = [this](const char* b, size_t n, bool another_row) {
            host_copy.append(b, n);
            copy_on_another_row.push_back(another_row);
        };
        platform.emplace(*memory, ports, keys, options);
    }
};

TEST(HwPlatform, ConsoleGoesThroughTheBiosTeletypeWithNewlineAsCrLf) {
    Machine m;
    m.platform->console_write("A\n", 2);
    EXPECT_EQ(m.ports.log, (std::vector<std::string>{"out16 E9=E41", "out16 E9=107", "out16 E9=E0D",
                                                     "out16 E9=107", "out16 E9=E0A", "out16 E9=107"}));
    EXPECT_EQ(m.host_copy, "A\n");
}

// The cursor of the active page (1) as the board's BIOS keeps it.
void set_cursor(Machine& m, int row, int column) {
    // The BIOS keeps one column and row pair per page from 450h on, column first, so page 1 has
    // its pair at 450h + 2 * 1 = 452h.
    m.low.vectors[0x452] = static_cast<uint8_t>(column);
    m.low.vectors[0x453] = static_cast<uint8_t>(row);
}

// The next multiple of eight after column 3 is 8, so 8 - 3 = 5 blanks are sent, each as its own
// teletype call.
TEST(HwPlatform, TabGoesToTheNextMultipleOfEightColumnsAsOnDos) {
    Machine m;
    set_cursor(m, 0, 3);
    m.platform->console_write("\t", 1);
    std::vector<std::string> blanks;
    for (int i = 0; i < 5; ++i) blanks.insert(blanks.end(), {"out16 E9=E20", "out16 E9=107"});
    EXPECT_EQ(m.ports.log, blanks) << "five blanks from column 3";
    EXPECT_EQ(m.host_copy, "\t") << "the host copy keeps the program's byte";
}

// The first write has no earlier row to differ from and reports false. The second finds the cursor
// still on row 4. Moving it to row 5 in between stands for output by someone else, so the third
// reports true.
TEST(HwPlatform, ConsoleCopyIsToldWhenAWriteBeginsOnAnotherRow) {
    Machine m;
    set_cursor(m, 4, 10);
    m.platform->console_write("Type:", 5);
    m.platform->console_write(" KT", 3);
    set_cursor(m, 5, 10);
    m.platform->console_write("BIOS:", 5);
    EXPECT_EQ(m.copy_on_another_row, (std::vector<bool>{false, false, true}));
}

TEST(HwPlatform, LocalTimeTextPadsTheDayWithABlank) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so month 11 is December; weekday 2 is
    // Tuesday.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 1;
    t.tm_wday = 2;
    t.tm_hour = 8;
    t.tm_min = 5;
    t.tm_sec = 9;
    char text[25];
    format_time_text(hw::calendar_time(t), text);
    EXPECT_STREQ(text, "Tue Dec  1 08:05:09 2026");
}

// After the lone escape byte the platform has to read on before it can tell a sequence from the
// Esc key. ESC [ A is the up arrow, delivered as 0 and then its scan code 48h.
TEST(HwPlatform, ExtendedKeyReadsAsZeroThenScanCode) {
    Machine m;
    m.keys.chunks = {"\x1b", "[A", "x"};  // the sequence split across reads
    EXPECT_TRUE(m.platform->key_pending());
    EXPECT_EQ(m.platform->read_key(), 0);
    // The second half of an extended key counts as pending too; a caller that polls before each
    // read would otherwise lose the scan code.
    EXPECT_TRUE(m.platform->key_pending());
    EXPECT_EQ(m.platform->read_key(), 0x48);
    EXPECT_EQ(m.platform->read_key(), 'x');
    EXPECT_FALSE(m.platform->key_pending());
}

// The source has nothing more but has not ended either, so the platform must stop looking for a
// sequence and hand out the byte itself.
TEST(HwPlatform, LoneEscapeIsTheEscKey) {
    Machine m;
    m.keys.chunks = {"\x1b"};
    EXPECT_EQ(m.platform->read_key(), 0x1B);
}

// AH selects the function: 01h looks and leaves the key in place, 00h takes it. Bit 6 of the flags
// is the zero flag, set when no key is waiting.
TEST(HwPlatform, KeyboardBiosStatusLooksWithoutTakingAndReadTakes) {
    Machine m;
    REGS r;
    r.ax = 0x0100;
    m.platform->bios_keyboard(r);
    EXPECT_NE(r.flags & 0x40, 0) << "zero flag: no key";

    m.keys.chunks = {"\x1b[24~"};
    r = REGS{};
    r.ax = 0x0100;
    m.platform->bios_keyboard(r);
    EXPECT_EQ(r.flags & 0x40, 0);
    EXPECT_EQ(r.ax, 0x8600);  // F12
    r = REGS{};
    r.ax = 0x0000;
    m.platform->bios_keyboard(r);
    EXPECT_EQ(r.ax, 0x8600);
    EXPECT_FALSE(m.platform->key_pending());
}

TEST(HwPlatform, LockFlagsAreSeededOnceShiftKeysFollowTheTerminal) {
    // Insert mode (bit 7) in the BIOS data area; Num Lock on at start.
    Machine m([](FakeLowMemory& low, ScriptedKeys& keys) {
        low.vectors[0x417] = 0x80;
        keys.flags = 0x20;
    });
    // 80h from the data area plus 20h from the terminal gives A0h: seeding adds the lock bit and
    // keeps what was there.
    EXPECT_EQ(m.low.vectors[0x417], 0xA0);
    REGS r;
    r.ax = 0x0200;
    m.keys.flags = 0x22;  // left shift held
    m.platform->bios_keyboard(r);
    EXPECT_EQ(r.al(), 0xA2);
    // The program switches Num Lock off through the BIOS data area; it
    // stays off although the terminal's own lock is still on.
    m.platform->poke_byte(0x40, 0x17, 0x80);
    // The poked 80h plus the live left shift 02h gives 82h. Bit 20h stays clear, which shows that
    // locks are not copied from the terminal again.
    EXPECT_EQ(m.platform->peek_byte(0x40, 0x17), 0x82);
}

TEST(HwPlatform, WithoutLiveShiftFlagsTheBiosDataAreaAnswers) {
    Machine m;
    // Set after construction, so the answer has to come from the byte as it stands at the time of
    // the call.
    m.low.vectors[0x417] = 0x20;
    REGS r;
    r.ax = 0x0200;
    m.platform->bios_keyboard(r);
    EXPECT_EQ(r.al(), 0x20);
}

TEST(HwPlatform, WaitingForAKeyAfterTheInputEndedIsAClearError) {
    Machine m;
    m.keys.chunks = {"q"};
    m.keys.ends = true;
    EXPECT_EQ(m.platform->read_key(), 'q');
    try {
        m.platform->read_key();
        // Reached only if read_key returns instead of throwing; without it the test would pass
        // silently.
        FAIL() << "read_key returned";
    } catch (const OperatorGone& e) {
        EXPECT_EQ(e.wait_name(), "read_key");
        EXPECT_NE(std::string(e.what()).find("standard input has ended"), std::string::npos) << e.what();
    }
}

// No key and no end of input means a person may still type, so the wait goes on. An unread key
// also keeps the run alive. Only when the input has ended and the last key is taken does the wait
// throw, carrying its own name and context.
TEST(HwPlatform, OperatorWaitEndsTheRunOnlyWhenPipedKeysHaveRunOut) {
    Machine m;
    EXPECT_NO_THROW(m.platform->operator_wait("wait_continue", "Mode 12 Test Screen"));  // a terminal: wait on
    m.keys.chunks = {"\x1b"};
    m.keys.ends = true;
    EXPECT_NO_THROW(m.platform->operator_wait("main_menu", "menu"));  // a key is still there
    EXPECT_EQ(m.platform->read_key(), 0x1B);
    try {
        m.platform->operator_wait("main_menu", "menu");
        FAIL() << "the wait went on";
    } catch (const OperatorGone& e) {
        EXPECT_EQ(e.wait_name(), "main_menu");
        EXPECT_EQ(e.context(), "menu");
    }
}

// The reset call answers 0 in AX, the usual sign of a missing driver, and clears BX. The status
// call leaves BX as the caller set it.
TEST(HwPlatform, NoMouseDriver) {
    Machine m;
    REGS r;
    r.ax = 0x0000;
    r.bx = 0x1234;
    m.platform->mouse_call(r);
    EXPECT_EQ(r.ax, 0x0000);
    EXPECT_EQ(r.bx, 0x0000);
    r = REGS{};
    r.ax = 0x0003;
    r.bx = 0x5555;
    m.platform->mouse_call(r);
    EXPECT_EQ(r.bx, 0x5555);  // nothing answers
}

TEST(HwPlatform, LocalTimeIsTheTwentyFourCharacterText) {
    Machine m;
    char text[25];
    m.platform->local_time_text(text);
    // "Mon Dec 21 08:38:04 2026"
    const std::string t = text;
    // A fatal check, because substr throws when its start lies beyond the end of a shorter text.
    ASSERT_EQ(t.size(), 24u) << t;
    EXPECT_EQ(t.substr(3, 1) + t.substr(7, 1) + t.substr(10, 1) + t.substr(19, 1), "    ") << t;
    EXPECT_EQ(t.substr(13, 1) + t.substr(16, 1), "::") << t;
    EXPECT_EQ(t.find_first_not_of("0123456789", 20), std::string::npos) << t;
}

// Built by hand and not through Machine, since the device paths must be in the options before the
// platform is constructed. LPT1 is entry 0 of the lpt list.
TEST(HwPlatform, DeviceNamesOpenTheirHostPaths) {
    FakeLowMemory low;
    RecordingPorts ports;
    ScriptedKeys keys;
    hw::RealModeMemory memory(low.sources());
    const auto path = std::filesystem::temp_directory_path() / "kalvix-hw-lpt1.txt";
    hw::HwPlatformOptions options;
    options.devices.lpt[0] = path.string();
    hw::HwPlatform platform(memory, ports, keys, options);
    std::FILE* f = platform.open_file("LPT1", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("report\n", f);
    // Closing flushes the buffered text; the file could still be empty when it is read below
    // otherwise.
    std::fclose(f);
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "report");
    std::filesystem::remove(path);
}

}  // namespace
