// The board's own interrupt code run under the real-mode emulator: what
// reaches memory and ports, what comes back, and calls that never return.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "bios_emulator.h"
#include "fake_board.h"

namespace {

using hw::BiosCallError;
using hw::BiosEmulator;
using hw::RealModeMemory;
using hw_test::FakeLowMemory;
using hw_test::RecordingPorts;
using Code = std::vector<uint8_t>;

// A machine whose int 10h is `code` at C000:0100.
struct Machine {
    FakeLowMemory low;
    RecordingPorts ports;
    std::optional<RealModeMemory> memory;
    std::optional<BiosEmulator> bios;

    // `more` adds other handlers before the ROM copy is taken.
    explicit Machine(const Code& int10, hw::BiosCallLimits limits = {},
                     const std::function<void(FakeLowMemory&)>& more = {}) {
        low.install_handler(0x10, 0x0100, int10);
        if (more) more(low);
        low.vectors[0x449] = 0x03;  // BIOS data: mode 3
        memory.emplace(low.sources());
        bios.emplace(*memory, ports, limits);
    }
    REGS call(REGS r) {
        bios->interrupt(0x10, r);
        return r;
    }
};

TEST(BiosEmulator, ReadsBiosDataWritesPortsAndKeepsItsOwnDataInTheRomCopy) {
    Machine m({
        0x1E,                    // push ds
        0xBB, 0x40, 0x00,        // mov bx, 0040h
        0x8E, 0xDB,              // mov ds, bx
        0xA0, 0x49, 0x00,        // mov al, [0049h]
        0xBA, 0xD4, 0x03,        // mov dx, 03D4h
        0xEE,                    // out dx, al
        0x2E, 0xA2, 0x80, 0x00,  // mov [cs:0080h], al
        0x1F,                    // pop ds
        0xCF,                    // iret
    });
    REGS r;
    r.ax = 0x0F00;
    r.ds = 0x1234;
    const REGS out = m.call(r);
    EXPECT_EQ(out.al(), 0x03);
    EXPECT_EQ(out.ds, 0x1234);
    EXPECT_EQ(m.ports.log, (std::vector<std::string>{"out8 3D4=3"}));
    EXPECT_EQ(m.memory->read8(0xC0080), 0x03);
    EXPECT_EQ(m.low.rom[0x80], 0xFF);  // the machine's ROM is untouched
}

TEST(BiosEmulator, ReturnsRegistersAndCarryFromRetf2) {
    Machine m({
        0x01, 0xC8,        // add ax, cx
        0x87, 0xF7,        // xchg si, di
        0xF9,              // stc
        0xCA, 0x02, 0x00,  // retf 2
    });
    REGS r;
    r.ax = 0x1000;
    r.cx = 0x0234;
    r.si = 0x1111;
    r.di = 0x2222;
    const REGS out = m.call(r);
    EXPECT_EQ(out.ax, 0x1234);
    EXPECT_EQ(out.si, 0x2222);
    EXPECT_EQ(out.di, 0x1111);
    EXPECT_EQ(out.flags & 1, 1);
}

TEST(BiosEmulator, WritesTheCallersBufferAtEsDi) {
    Machine m({0x26, 0xC6, 0x05, 0x5A, 0xCF});  // mov byte [es:di], 5Ah; iret
    const uint16_t block = m.memory->alloc_conventional(512);
    REGS r;
    r.es = block;
    r.di = 0x0010;
    m.call(r);
    EXPECT_EQ(m.memory->read8(RealModeMemory::linear(block, 0x10)), 0x5A);
}

TEST(BiosEmulator, WordAndDoublewordPortAccessesStayWhole) {
    Machine m({
        0xBA, 0xCE, 0x01,        // mov dx, 01CEh
        0xEF,                    // out dx, ax
        0x66, 0xED,              // in eax, dx
        0xCF,                    // iret
    });
    m.ports.answers[0x1CE] = 0xCAFE0042;
    REGS r;
    r.ax = 0x0A05;
    const REGS out = m.call(r);
    EXPECT_EQ(m.ports.log, (std::vector<std::string>{"out16 1CE=A05", "in32 1CE"}));
    EXPECT_EQ(out.ax, 0x0042);
}

TEST(BiosEmulator, PortsOfTheKernelAreNeverReached) {
    Machine m({
        0xE6, 0x21,  // out 21h, al   (interrupt mask)
        0xE4, 0x60,  // in al, 60h    (keyboard controller)
        0xE6, 0x70,  // out 70h, al   (real-time clock)
        0xE4, 0x61,  // in al, 61h    (speaker gate: allowed)
        0xCF,
    });
    m.ports.answers[0x61] = 0x30;
    const REGS out = m.call(REGS{});
    EXPECT_EQ(m.ports.log, (std::vector<std::string>{"in8 61"}));
    EXPECT_EQ(out.al(), 0x30);
}

TEST(BiosEmulator, WaitThroughInt15IsServedByTheHost) {
    Machine m({
        0xB4, 0x86,        // mov ah, 86h
        0x31, 0xC9,        // xor cx, cx
        0xBA, 0x01, 0x00,  // mov dx, 1
        0xF9,              // stc
        0xCD, 0x15,        // int 15h
        0xB0, 0x2A,        // mov al, 2Ah
        0xCF,
    }, {}, [](FakeLowMemory& low) {
        // Should the system BIOS's own int 15h run, it would never return.
        low.install_handler(0x15, 0x0200, {0xEB, 0xFE});
    });
    const REGS out = m.call(REGS{});
    EXPECT_EQ(out.al(), 0x2A);
}

TEST(BiosEmulator, NestedInterruptsGoThroughTheVectorTable) {
    Machine m({
        0xCD, 0x6D,  // int 6Dh
        0x40,        // inc ax
        0xCF,
    }, {}, [](FakeLowMemory& low) { low.install_handler(0x6D, 0x0300, {0x40, 0xCF}); });
    REGS r;
    r.ax = 5;
    EXPECT_EQ(m.call(r).ax, 7);
}

struct NeverReturns {
    const char* name;
    Code code;
    const char* message_part;
};
void PrintTo(const NeverReturns& c, std::ostream* os) { *os << c.name; }

class BiosCallThatNeverReturns : public ::testing::TestWithParam<NeverReturns> {};

TEST_P(BiosCallThatNeverReturns, EndsWithAClearError) {
    Machine m(GetParam().code, hw::BiosCallLimits{20'000, 5'000});
    REGS r;
    r.ax = 0x4F02;
    try {
        m.call(r);
        FAIL() << "the call returned";
    } catch (const BiosCallError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("int 10h (AX=4F02h)"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().message_part), std::string::npos) << what;
    }
    // The emulator stays usable after a failed call.
    m.memory->write8(0xC0100, 0xCF);  // iret
    EXPECT_NO_THROW(m.call(REGS{}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BiosCallThatNeverReturns,
    ::testing::Values(
        // Waits for the timer tick count to change, which never happens.
        NeverReturns{"WaitsForTicks",
                     {0x31, 0xC0, 0x8E, 0xD8,         // xor ax, ax; mov ds, ax
                      0xA1, 0x6C, 0x04,               // mov ax, [046Ch]
                      0x3B, 0x06, 0x6C, 0x04,         // cmp ax, [046Ch]
                      0x74, 0xFA,                     // je (back to cmp)
                      0xCF},
                     "20000 instructions"},
        NeverReturns{"DividesByZero", {0x30, 0xC9, 0xF6, 0xF1, 0xCF}, "CPU exception 00h"},
        NeverReturns{"InvalidOpcode", {0x0F, 0xFF, 0xCF}, "CPU exception 06h"},
        NeverReturns{"Halts", {0xF4, 0xCF}, "halted the CPU at C000:0101"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BiosEmulator, TimeLimitEndsASlowCall) {
    Machine m({0xEB, 0xFE}, hw::BiosCallLimits{UINT64_MAX, 50});
    try {
        m.call(REGS{});
        FAIL() << "the call returned";
    } catch (const BiosCallError& e) {
        EXPECT_NE(std::string(e.what()).find("50 ms"), std::string::npos) << e.what();
    }
}

}  // namespace
