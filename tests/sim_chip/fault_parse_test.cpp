// Fault texts of the launcher: what each accepted form means, and that
// every malformed one is refused with a message naming it.
#include <gtest/gtest.h>

#include "board/fault.h"
#include "board/fault_forms.h"

namespace {

using sim::Fault;
using sim::FaultKind;
using sim::FaultRegister;

// Feeds fault texts to sim::parse_fault and checks both outcomes. Accepted texts are compared
// field by field with a table. Refused ones must leave the output as it was and produce a message
// that quotes the text and names the problem. Whether a parsed fault suits a board is a second
// step, fault_fits_board, because the parser is not given a memory size. The last test runs the
// example of each listed fault form through the same parser.
struct Accepted {
    const char* text;
    FaultKind kind;
    FaultRegister reg;
    uint8_t index, bit, other_bit, value;
};
void PrintTo(const Accepted& c, std::ostream* os) { *os << c.text; }

class FaultAccepted : public ::testing::TestWithParam<Accepted> {};

TEST_P(FaultAccepted, ParsesIntoItsFields) {
    const Accepted& a = GetParam();
    Fault f;
    std::string error;
    ASSERT_TRUE(sim::parse_fault(a.text, f, error)) << error;
    // The text is kept exactly as given, case included, although matching ignores case: sr0b.2=INV
    // stays in that spelling.
    EXPECT_EQ(f.text, a.text);
    EXPECT_EQ(f.kind, a.kind);
    // These three kinds concern no single register, so the Sequencer in their rows is a filler and
    // is not compared. The signature, DAC and VRAM kinds are not exempt: their reg must come out
    // as Sequencer and their index as 0.
    if (a.kind != FaultKind::CrtcProtectionBroken && a.kind != FaultKind::PaletteProtectionBroken &&
        a.kind != FaultKind::HiddenPelMissing) {
        EXPECT_EQ(f.reg, a.reg);
        EXPECT_EQ(f.index, a.index);
    }
    // Fields that a form does not use must come out as 0, the value in the table.
    EXPECT_EQ(f.bit, a.bit);
    EXPECT_EQ(f.other_bit, a.other_bit);
    EXPECT_EQ(f.value, a.value);
}

// For a register bit the stuck level is part of the kind, so value stays 0 even for GR05.3=1. DAC
// and VRAM bits have one kind for both levels and put the level in value, as DAC[*].blue.0=1 does.
// A fixed value may have one hex digit: DACSTATE=3 means 03h.
INSTANTIATE_TEST_SUITE_P(
    Forms, FaultAccepted,
    ::testing::Values(
        Accepted{"CR09.7=0", FaultKind::BitStuckLow, FaultRegister::Crtc, 0x09, 7, 0, 0},
        Accepted{"GR05.3=1", FaultKind::BitStuckHigh, FaultRegister::Graphics, 0x05, 3, 0, 0},
        Accepted{"sr0b.2=INV", FaultKind::BitInverted, FaultRegister::Sequencer, 0x0B, 2, 0, 0},
        Accepted{"SR1F=ro", FaultKind::IgnoresWrites, FaultRegister::Sequencer, 0x1F, 0, 0, 0},
        Accepted{"AR14.0=bit3", FaultKind::BitFollowsOther, FaultRegister::Attribute, 0x14, 0, 3, 0},
        Accepted{"STATUS=01", FaultKind::FixedValue, FaultRegister::InputStatus1, 0, 0, 0, 0x01},
        Accepted{"STATUS.3=0", FaultKind::BitStuckLow, FaultRegister::InputStatus1, 0, 3, 0, 0},
        Accepted{"DACSTATE=3", FaultKind::FixedValue, FaultRegister::DacState, 0, 0, 0, 0x03},
        Accepted{"GRIDX.6=0", FaultKind::BitStuckLow, FaultRegister::GraphicsIndex, 0, 6, 0, 0},
        Accepted{"CRIDX=ro", FaultKind::IgnoresWrites, FaultRegister::CrtcIndex, 0, 0, 0, 0},
        Accepted{"MISC.2=1", FaultKind::BitStuckHigh, FaultRegister::MiscOutput, 0, 2, 0, 0},
        Accepted{"HPEL.7=inv", FaultKind::BitInverted, FaultRegister::HiddenPel, 0, 7, 0, 0},
        Accepted{"CRPROTECT=off", FaultKind::CrtcProtectionBroken, FaultRegister::Sequencer, 0, 0, 0, 0},
        Accepted{"ARPROTECT=OFF", FaultKind::PaletteProtectionBroken, FaultRegister::Sequencer, 0, 0, 0, 0},
        Accepted{"HiddenPel=absent", FaultKind::HiddenPelMissing, FaultRegister::Sequencer, 0, 0, 0, 0},
        Accepted{"SigGen=stalled", FaultKind::SignatureStalled, FaultRegister::Sequencer, 0, 0, 0, 0},
        Accepted{"DAC[0].red.5=0", FaultKind::DacBitStuck, FaultRegister::Sequencer, 0, 5, 0, 0},
        Accepted{"DAC[*].blue.0=1", FaultKind::DacBitStuck, FaultRegister::Sequencer, 0, 0, 0, 1},
        Accepted{"VRAM[1F2A0].plane2.3=0", FaultKind::VramBitStuck, FaultRegister::Sequencer, 0, 3, 0, 0}));

TEST(FaultFields, DacAndVramAddresses) {
    // One Fault serves all three parses, so each success must overwrite the fields of the one
    // before: the entry goes from A5h to -1, the mark for every entry.
    Fault f;
    std::string error;
    ASSERT_TRUE(sim::parse_fault("DAC[A5].green.4=1", f, error));
    EXPECT_EQ(f.dac_entry, 0xA5);
    EXPECT_EQ(f.dac_component, 1);
    ASSERT_TRUE(sim::parse_fault("DAC[*].red.0=0", f, error));
    EXPECT_EQ(f.dac_entry, -1);
    ASSERT_TRUE(sim::parse_fault("VRAM[1F2A0].plane2.3=0", f, error));
    // The offset is read as hex and stays an offset within the plane; the plane number is held
    // apart from it.
    EXPECT_EQ(f.vram_offset, 0x1F2A0u);
    EXPECT_EQ(f.plane, 2);
}

struct Refused {
    const char* text;
    const char* problem;  // part of the message
};
void PrintTo(const Refused& c, std::ostream* os) { *os << c.text; }

class FaultRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(FaultRefused, NamesTheTextAndTheProblem) {
    Fault f;
    // A marker that a refused parse must not overwrite, so that a caller keeps its earlier fault
    // after an error.
    f.text = "untouched";
    std::string error;
    EXPECT_FALSE(sim::parse_fault(GetParam().text, f, error));
    EXPECT_EQ(f.text, "untouched");
    // The quotes are part of the search, so the empty text must still show up as ''.
    EXPECT_NE(error.find(std::string("'") + GetParam().text + "'"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
}

// Each row breaks one rule, often just past a limit: AR15 follows the last attribute register
// AR14, red.6 is beyond the six bits of a DAC component, and CR09=100 has one digit too many for a
// byte. CR09.7=bit7 is well formed but would make a bit follow itself.
INSTANTIATE_TEST_SUITE_P(
    Malformed, FaultRefused,
    ::testing::Values(Refused{"", "missing '='"}, Refused{"CR09.7", "missing '='"},
                      Refused{"CR09.7=0=1", "more than one"}, Refused{"=0", "nothing on one side"},
                      Refused{"CR09.7=", "nothing on one side"}, Refused{"XR09.7=0", "unknown register"},
                      Refused{"CR.7=0", "unknown register"}, Refused{"CR123.7=0", "one or two hex digits"},
                      Refused{"CRZZ.1=0", "one or two hex digits"}, Refused{"AR15.0=1", "AR00 to AR14"},
                      Refused{"CR09.8=0", "bit must be 0 to 7"}, Refused{"CR09.-1=0", "bit must be 0 to 7"},
                      Refused{"CR09.7=2", "expected 0, 1, inv"}, Refused{"CR09.7=bit7", "cannot follow itself"},
                      Refused{"CR09.7=bit9", "bitN needs N"}, Refused{"CR09=xyz", "expected 'ro' or a hex byte"},
                      Refused{"CR09=100", "expected 'ro' or a hex byte"},
                      Refused{"STATUS=ro", "read-only already"}, Refused{"CRPROTECT=on", "only '=off'"},
                      Refused{"HIDDENPEL=0", "only '=absent'"}, Refused{"SIGGEN=off", "only '=stalled'"}, Refused{"DAC[100].red.0=0", "00 to FF or *"},
                      Refused{"DAC[0.red.0=0", "expected DAC[entry]"},
                      Refused{"DAC[0].pink.0=0", "red., .green. or .blue."},
                      Refused{"DAC[0].red.6=0", "bits 0 to 5"}, Refused{"DAC[0].red.1=inv", "stuck at 0 or 1"},
                      Refused{"VRAM[].plane0.0=0", "1 to 5 hex digits"},
                      Refused{"VRAM[123456].plane0.0=0", "1 to 5 hex digits"},
                      Refused{"VRAM[10].plane4.0=0", "plane must be 0 to 3"},
                      Refused{"VRAM[10].plane.0=0", "expected .plane"},
                      Refused{"VRAM[10].plane1.9=0", "bit must be 0 to 7"},
                      Refused{"VRAM[10].plane1.2=inv", "stuck at 0 or 1"}));

TEST(FaultFitsBoard, VramOffsetMustLieInsideThePlanes) {
    Fault f;
    std::string error;
    // 10000h is the first offset past a 64 KB plane. A 256 KB board has four such planes and ends
    // at FFFFh, while 512 KB gives 128 KB planes and holds it. The parse succeeds either way.
    ASSERT_TRUE(sim::parse_fault("VRAM[10000].plane0.0=1", f, error));
    EXPECT_FALSE(sim::fault_fits_board(f, 256, error));
    EXPECT_NE(error.find("'VRAM[10000].plane0.0=1'"), std::string::npos) << error;
    EXPECT_NE(error.find("256 KB"), std::string::npos) << error;
    EXPECT_TRUE(sim::fault_fits_board(f, 512, error));
    // f held a VRAM offset that 256 KB refuses; a register fault parsed into it must fit, since it
    // has no address to check.
    ASSERT_TRUE(sim::parse_fault("CR09.7=0", f, error));
    EXPECT_TRUE(sim::fault_fits_board(f, 256, error));
}

}  // namespace

// The examples kalvix --list-faults prints are texts the parser takes.
TEST(FaultForms, EveryExampleParses) {
    // Walking the list itself means that a form added to it later is checked without a change
    // here.
    for (const sim::FaultForm& form : sim::fault_forms()) {
        Fault fault;
        std::string why;
        // The message carries the form, the example and the parser's reason, as the loop goes on
        // after a failure.
        EXPECT_TRUE(sim::parse_fault(form.example, fault, why)) << form.form << ": " << form.example << ": " << why;
    }
}
