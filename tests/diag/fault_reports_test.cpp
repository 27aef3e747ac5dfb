// Faulty boards: each fault class is caught by the test meant for it, with
// the report a real board with that defect gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/param_name.h"
#include "diag_board.h"
#include "session/session.h"
#include "video/bios_modes.h"

namespace {

using T = DiagBoard::Test;

// One faulty board and what is expected of it. The rows in CASES fill the fields by position, so a
// new field belongs at the end with a default, as memory_kb has, or the rows have to change.
struct FaultCase {
    const char* name;
    std::string model;
    std::vector<std::string> faults;
    uint8_t mode_before;  // 0: the start-up mode 3
    T test;
    // The byte run() returns. The extended graphics, CRTC and sequencer rows expect 0 here
    // although failures are counted, so for them only the counters and the report show that the
    // fault was caught.
    uint8_t result;
    const char* header;  // the report's first line up to its time stamp
    std::string body;    // the rest of the report
    // Where a test writes a whole range of values, this counts the failing ones. A stuck bit
    // spoils the half of 256 values that need the other level, giving 128; an inverted bit, or one
    // stuck high outside the mask, spoils all 256. The hidden PEL mask is tried up to C5h: bit 3
    // is set in 96 of the values up to BFh and in none from C0h to C5h, hence 96.
    uint32_t total_failures;
    uint16_t register_errors;
    // Checked against two session counters, the compare errors and the failed locations. A mode
    // that cannot be set counts as a failure but leaves this at 0, since no memory was compared.
    uint32_t memory_errors;
    uint32_t memory_kb = 0;  // 0: 256 KB on the KT-202, 1 MB elsewhere for the memory tests, else the preset's
};

constexpr const char* REGISTER_HEADER = "\n*** REGISTER WRITE/READ/COMPARE ERROR   ";
constexpr const char* RETRACE_HEADER = "\n*** ERROR DETECTING VERT/HORIZ RETRACE   ";
constexpr const char* MEMORY_HEADER = "\n*** MEMORY WRITE/READ/COMPARE ERROR   ";

// In the memory rows the fault names a plane offset and the report an address the test used. Test
// 1 reports words: plane byte 1235h is the high byte of the word at 1234h, so bit 3 shows as 800h,
// and 12344h is page 1, offset 2344h. Test 2 sees the planes interleaved, four bytes to each
// offset: FFFFFh * 4 + 3 = 3FFFFFh, which is page 63, offset FFFFh. The write value is the first
// that shows the fault, such as 04h for plane 2.
const FaultCase CASES[] = {
    {"CR09 bit 7 stuck at 0; CR0A-CR18 untested", "KT-50X", {"CR09.7=0", "CR0A.0=0"}, 0, T::Crtc, 1,
     REGISTER_HEADER,
     "    Test failed on:  CRTC Registers\n\n"
     "    Read register: 3D5H   Index register: 3D4H loaded with 09H\n"
     "    Bit 7 stuck low(0)\n\n",
     128, 128, 0},
    {"CR09 bit 7 stuck at 0, monochrome setup", "KT-50X", {"CR09.7=0"}, 7, T::Crtc, 1, REGISTER_HEADER,
     "    Test failed on:  CRTC Registers\n\n"
     "    Read register: 3B5H   Index register: 3B4H loaded with 09H\n"
     "    Bit 7 stuck low(0)\n\n",
     128, 128, 0},
    {"SR02 bit 4 stuck at 1 under mask 0Fh", "KT-205", {"SR02.4=1"}, 0, T::Sequencer, 1, REGISTER_HEADER,
     "    Test failed on:  Sequencer Registers\n\n"
     "    Read register: 3C5H   Index register: 3C4H loaded with 02H\n"
     "    Bit 4 stuck high(1)\n"
     "    One or more reserved/unused bits were set to 1 in the value read\n\n",
     256, 256, 0},
    {"GR05 bit 0 inverted", "KT-50X", {"GR05.0=inv"}, 0, T::GraphicsController, 1, REGISTER_HEADER,
     "    Test failed on:  Graphics Controller Registers\n\n"
     "    Read register: 3CFH   Index register: 3CEH loaded with 05H\n"
     "    Bit 0 always opposite of expected value\n\n",
     256, 256, 0},
    {"status port always 01h", "KT-50X", {"STATUS=01"}, 0, T::InputStatus, 1, RETRACE_HEADER,
     "    Test failed on:  Input Status Register 1\n"
     "    while configured for video mode 3, using 28 MHz clock\n\n"
     "    No vertical retrace detected    No horizontal retrace detected    Active video bit(0) stuck high\n",
     1, 0, 0},
    {"status port always 09h", "KT-50X", {"STATUS=09"}, 0, T::InputStatus, 1, RETRACE_HEADER,
     "    Test failed on:  Input Status Register 1\n"
     "    while configured for video mode 3, using 28 MHz clock\n\n"
     "    No active video detected    No horizontal retrace detected    Vertical retrace bit(7) stuck high\n",
     1, 0, 0},
    {"status port always 08h, monochrome setup", "KT-50X", {"STATUS=08"}, 7, T::InputStatus, 1, RETRACE_HEADER,
     "    Test failed on:  Input Status Register 1\n"
     "    while configured for video mode 7, using 28 MHz clock\n\n"
     "    No active video detected    No horizontal retrace detected    Vertical retrace bit(7) stuck high\n",
     1, 0, 0},
    {"DAC entry 0 drops red bit 5", "KT-50X", {"DAC[0].red.5=0"}, 0, T::DacPalette, 1, REGISTER_HEADER,
     "    Test failed on:  25MHz DAC Color Palette\n\n"
     "    Palete index: 000H\n"
     "    Value read:    00H red  00H green  1FH blue\n"
     "    Expected:      20H      00H        1FH\n\n",
     1, 1, 0},
    {"DAC entry 9Ah green bit 0 stuck at 1", "KT-50X", {"DAC[9A].green.0=1"}, 0, T::DacPalette, 1,
     REGISTER_HEADER,
     "    Test failed on:  25MHz DAC Color Palette\n\n"
     "    Palete index: 09AH\n"
     "    Value read:    00H red  01H green  3FH blue\n"
     "    Expected:      00H      00H        3FH\n\n",
     1, 1, 0},
    {"DAC state reads 03h", "KT-50X", {"DACSTATE=03"}, 0, T::DacState, 1, "\n*** DAC STATE ERROR   ",
     "    Unexpected state read from DAC State Reg\n\n"
     "    Expected write mode (11B)    Found: 03H\n\n",
     1, 1, 0},
    {"misc output bit 2 stuck at 0", "KT-50X", {"MISC.2=0"}, 0, T::MiscOutput, 1, REGISTER_HEADER,
     "    Test failed on:  Misc. Output Register\n\n"
     "    Read register: 3CCH\n"
     "    Bit 2 stuck low(0)\n\n",
     128, 128, 0},
    {"PEL mask bit 6 stuck at 1", "KT-50X", {"PEL.6=1"}, 0, T::PelMask, 1, REGISTER_HEADER,
     "    Test failed on:  PEL Mask Register\n\n"
     "    Read register: 3C6H\n"
     "    Bit 6 stuck high(1)\n\n",
     128, 128, 0},
    {"AR12 bit 1 stuck at 0", "KT-50X", {"AR12.1=0"}, 0, T::AttributeController, 1, REGISTER_HEADER,
     "    Test failed on:  Attribute Controller Registers\n\n"
     "    Read register: 3C1H   Index register: 3C0H loaded with 12H\n"
     "    Bit 1 stuck low(0)\n\n",
     128, 128, 0},
    {"VRAM plane 2 bit 3 stuck at 0, 256 KB", "KT-202", {"VRAM[1235].plane2.3=0"}, 0, T::Memory1, 1,
     MEMORY_HEADER,
     "    Test failed on:  256K Memory, Write Mode 2, Read Mode 1\n\n"
     "    Write value: 04H\n"
     "    Memory Page: 0\n"
     "    Address:     a000:1234\n"
     "    Bad Pixels:  800H (a one bit indicates a bad pixel)\n\n",
     1, 0, 1},
    {"VRAM plane 0 bit 0 stuck at 1, 1 MB: second bank", "KT-50X", {"VRAM[12344].plane0.0=1"}, 0, T::Memory1, 1,
     MEMORY_HEADER,
     "    Test failed on:  1024K Memory, Write Mode 2, Read Mode 1\n\n"
     "    Write value: 00H\n"
     "    Memory Page: 1\n"
     "    Address:     a000:2344\n"
     "    Bad Pixels:  01H (a one bit indicates a bad pixel)\n\n",
     1, 0, 1},
    {"VRAM plane 1 bit 7 stuck at 0, packed: fails first on FFh", "KT-50X", {"VRAM[4000].plane1.7=0"}, 0,
     T::Memory2, 1, MEMORY_HEADER,
     "    Test failed on:  1024K Memory, Write/Read Test\n\n"
     "    Test Mode:      5FH\n"
     "    Page Number:    1\n"  // plane offset 4000h of plane 1 is linear byte 10001h
     "    Memory address: A000:0001H\n"
     "    Write value:    FFH\n"
     "    Read value:     7FH\n\n",
     1, 0, 1},
    {"VRAM last byte of 4 MB, plane 3 bit 0 stuck at 0", "KT-50X", {"VRAM[FFFFF].plane3.0=0"}, 0, T::Memory2, 1,
     MEMORY_HEADER,
     "    Test failed on:  4096K Memory, Write/Read Test\n\n"
     "    Test Mode:      5FH\n"
     "    Page Number:    63\n"
     "    Memory address: A000:FFFFH\n"
     "    Write value:    11H\n"
     "    Read value:     10H\n\n",
     1, 0, 1, 4096},
    {"CRTC protection broken", "KT-50X", {"CRPROTECT=off"}, 0, T::Crtc, 1, "\n*** CRTC WRITE PROTECT VIOLATION   ",
     "    A protected register was modified\n\n"
     "    Read register: 3D5H   Index register: 3D4H loaded with 00H\n"
     "    Value written: A0H   Value read: A0H   Expected (original value): 5FH\n\n",
     1, 1, 0},
    {"attribute palette writable while the display owns it", "KT-50X", {"ARPROTECT=off"}, 0,
     T::AttributeController, 1, "\n*** ATTRIBUTE CONTROLLER WRITE PROTECT VIOLATION   24.24s",
     "    A protected register was modified\n\n"
     "    Read register: 3C1H   Index register: 3C0H loaded with 20H\n"
     "    Value written: FFH   Value read: 3FH   Expected (original value): 00H\n\n",
     1, 1, 0},
    {"sequencer index register drops bit 2", "KT-50X", {"SRIDX.2=0"}, 0, T::Sequencer, 1, REGISTER_HEADER,
     "    Test failed on:  Sequencer Registers\n\n"
     "    Read register: 3C4H\n"
     "    Value read: 00H       Expected: 04H\n\n",
     1, 1, 0},
    {"feature control bit 1 stuck at 1", "KT-50X", {"FEAT.1=1"}, 0, T::FeatureControl, 1, REGISTER_HEADER,
     "    Test failed on:  Feature Control Register\n\n"
     "    Read register: 3CAH\n"
     "    Bit 1 stuck high(1)\n\n",
     128, 128, 0},
    {"hidden PEL mask bit 3 stuck at 0", "KT-50X", {"HPEL.3=0"}, 0, T::HiddenPelMask, 1, REGISTER_HEADER,
     "    Test failed on:  Extended (hidden) PEL Mask Register\n\n"
     "    Read register: 3C6H\n"
     "    Bit 3 stuck low(0)\n\n",
     96, 96, 0},
    // Without the hidden register every access reaches the ordinary PEL
    // mask, which the unlocking sequence itself clears: 01h-C5h all fail.
    {"no hidden PEL mask register", "KT-50X", {"HIDDENPEL=absent"}, 0, T::HiddenPelMask, 1, REGISTER_HEADER,
     "    Test failed on:  Extended (hidden) PEL Mask Register\n\n"
     "    Read register: 3C6H\n"
     "    Bit 0 stuck low(0)\n    Bit 1 stuck low(0)\n    Bit 2 stuck low(0)\n    Bit 3 stuck low(0)\n"
     "    Bit 4 stuck low(0)\n    Bit 5 stuck low(0)\n    Bit 6 stuck low(0)\n    Bit 7 stuck low(0)\n\n",
     197, 197, 0},
    {"KT-303 status port stuck in blanking: the clock register wait gives up", "KT-303", {"STATUS=01"}, 0,
     T::Sequencer, 1, RETRACE_HEADER,
     "    Test failed on:  Sequencer Registers\n"
     "    while waiting for the end of a blanking interval\n"
     "    to write 3C5H, index register 3C4H loaded with 01H\n\n"
     "    Blanking bit(0) stuck high\n",
     1, 0, 0},
    {"KT-303 status port never in blanking", "KT-303", {"STATUS=00"}, 0, T::Sequencer, 1, RETRACE_HEADER,
     "    Test failed on:  Sequencer Registers\n"
     "    while waiting for the end of a blanking interval\n"
     "    to write 3C5H, index register 3C4H loaded with 01H\n\n"
     "    No blanking interval detected\n",
     1, 0, 0},
    {"extended graphics register GR0B bit 4 stuck at 0", "KT-50X", {"GR0B.4=0"}, 0, T::ExtGraphicsController, 0,
     REGISTER_HEADER,
     "    Test failed on:  Extended Graphics Controller Registers\n"
     "\n    Read Port: 3cfh"
     "\n    Index Port: 3ceh"
     "\n    Index: bh"
     "\n    Bit 4 stucks at 0",
     1, 1, 0},
    {"graphics index register drops bit 5: the walk ends at GR20", "KT-50X", {"GRIDX.5=0"}, 0,
     T::ExtGraphicsController, 0, REGISTER_HEADER,
     "    Test failed on:  Extended Graphics Controller Registers\n"
     "\n    Read Port: 3ceh"
     "\n    Write Value: 20h"
     "\n    Read Value: 0h",
     1, 1, 0},
    {"extended CRTC register CR1A bit 1 stuck at 0", "KT-50X", {"CR1A.1=0"}, 0, T::ExtCrtc, 0, REGISTER_HEADER,
     "    Test failed on:  Extended CRTC Registers\n\n"
     "    Read register: 3D5H   Index register: 3D4H loaded with 1AH\n"
     "    Bit 1 stuck low(0)\n\n",
     128, 128, 0},
    {"SR08 bit 2 stuck at 1 on a chip that compares it", "KT-205", {"SR08.2=1"}, 0, T::ExtSequencer, 0,
     REGISTER_HEADER,
     "    Test failed on:  Extended Sequencer Registers\n\n"
     "    Read register: 3C5H   Index register: 3C4H loaded with 08H\n"
     "    Bit 2 stuck high(1)\n\n",
     128, 128, 0},
    {"memory test 1 on a board whose BIOS cannot set its mode", "KT-101", {}, 0, T::Memory1, 1, MEMORY_HEADER,
     "    Test failed on:  1024K Memory, Write Mode 2, Read Mode 1\n\n"
     "    Test Mode:      5DH could not be set\n\n",
     1, 0, 0},
    {"memory test 2 on a board whose BIOS cannot set its mode", "KT-101", {}, 0, T::Memory2, 1, MEMORY_HEADER,
     "    Test failed on:  1024K Memory, Write/Read Test\n\n"
     "    Test Mode:      5FH could not be set\n\n",
     1, 0, 0},
};

// The test framework finds this through the namespace of FaultCase; without it a failing case
// would be printed as raw bytes instead of its name.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FaultReports : public ::testing::TestWithParam<FaultCase> {};

// The order matters: the board sets up the session, the mode is changed on that board, and the
// report and counters are read only after the run that fills them.
TEST_P(FaultReports, CaughtWithTheReportOfARealBoard) {
    const FaultCase& c = GetParam();
    // The designated initialisers must keep the member order of DiagBoardOptions. The Enter keys
    // are queued ahead because the extended sequencer test shows a failure and then waits for a
    // key or click.
    DiagBoardOptions options{.model = c.model, .faults = c.faults, .keys = "Enter*4"};
    // The row's own size wins. Otherwise the memory tests get a fixed size, because their reports
    // name it (256K or 1024K) and a preset's size could alter the text. For other tests the option
    // stays 0 and the preset decides.
    if (c.memory_kb != 0)
        options.memory_kb = c.memory_kb;
    else if (c.test == T::Memory1 || c.test == T::Memory2)
        options.memory_kb = c.model == "KT-202" ? 256 : 1024;
    DiagBoard board(options);
    // Has to follow the board's construction, which starts in mode 3. Mode 7 moves the CRTC to
    // 3B4h/3B5h, so the CR09 fault is reported at 3B5h in place of 3D5h.
    if (c.mode_before != 0) set_bios_mode(c.mode_before);

    EXPECT_EQ(board.run(c.test), c.result);

    // The input status test has its own retrace report. The KT-303 rows also expect a retrace
    // header, but they run the sequencer test and so read the ordinary report.
    const std::string report = c.test == T::InputStatus ? board.retrace_report() : board.report();
    // Finds the end of the first line, past the time stamp. The asterisks that open the header are
    // followed by a space, so they do not match. The marker is five characters long, hence the + 5
    // where the body starts.
    const size_t header_end = report.find("***\n\n");
    // Must stop the test: npos + 5 wraps round to 4, and the body would then be compared with text
    // from inside the header.
    ASSERT_NE(header_end, std::string::npos) << report;
    EXPECT_EQ(report.substr(0, std::string(c.header).size()), c.header) << report;
    // Takes everything to the end of the report, so surplus lines fail as well as missing ones.
    EXPECT_EQ(report.substr(header_end + 5), c.body);
    EXPECT_EQ(session.total_failures, c.total_failures);
    EXPECT_EQ(session.register_compare_errors, c.register_errors);
    EXPECT_EQ(session.memory_compare_errors, c.memory_errors);
    EXPECT_EQ(session.failed_memory_locations, c.memory_errors);
}

INSTANTIATE_TEST_SUITE_P(FaultClasses, FaultReports, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return param_name(info.param.name); });

}  // namespace

namespace {

// Two faulty registers in one run show that the extended sequencer test does not stop at the
// first, unlike the plain CRTC test, which leaves CR0A untested after CR09 fails.
TEST(ExtendedFailures, EachIsShownAtOnceAndTheTestGoesOn) {
    DiagBoard board({.model = "KT-50X", .faults = {"SR10.0=0", "SR14.7=1"}, .keys = "Enter Enter"});

    EXPECT_EQ(board.run(T::ExtSequencer), 0);

    size_t shown = 0;
    // One wait per failing register is expected, not one per failing value: two waits against 256
    // counted failures.
    for (const std::string& wait : board.pc().waits())
        if (wait == "wait_key_or_click|Extended Sequencer Registers") ++shown;
    EXPECT_EQ(shown, 2u);
    const std::string& console = board.pc().console();
    const size_t first = console.find("loaded with 10H\n    Bit 0 stuck low(0)\n");
    const size_t second = console.find("loaded with 14H\n    Bit 7 stuck high(1)\n");
    // Both positions must be known before they are compared: npos is the largest size_t, so a
    // missing second report would pass the order check below.
    ASSERT_NE(first, std::string::npos) << console;
    ASSERT_NE(second, std::string::npos) << console;
    EXPECT_LT(first, second);
    // SR10 bit 0 stuck low fails for the 128 odd values and SR14 bit 7 stuck high for the 128
    // values below 80h, 256 in total.
    EXPECT_EQ(session.total_failures, 256u);
    EXPECT_EQ(session.register_compare_errors, 256);
    EXPECT_EQ(session.report_shown, 1) << "the pass/fail flush that follows prints nothing more";
}

// The same fault fails 128 times on the KT-205. Here the SR08 mask is 7Bh, 0111 1011 in binary, so
// the stuck bit is left out of the comparison. No key is scripted, since no failure should be
// shown.
TEST(ExtendedFailures, Sr08MaskFollowsThe30xFlag) {
    // Bit 2 of SR08 is not compared on the 30x chips.
    DiagBoard board({.model = "KT-302", .faults = {"SR08.2=1"}});
    // This test returns 0 even when registers fail, so the result proves little by itself; the
    // failure count below is the real check.
    EXPECT_EQ(board.run(T::ExtSequencer), 0);
    EXPECT_EQ(session.total_failures, 0u) << board.report();
}

}  // namespace
