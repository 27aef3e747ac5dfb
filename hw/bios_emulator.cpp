/*
 * Runs a real-mode interrupt by writing a small stub into low memory, loading the caller's
 * registers into libx86emu and executing until the CPU halts. Static callbacks steer the run: they
 * count instructions and watch the clock, catch exceptions, and send port accesses to PortIo while
 * memory stays with the library's own handler. They share the state of the call in progress, and a
 * failure text left there becomes a BiosCallError once the run ends. Registers are copied back
 * only after a good return, so a failed call leaves the caller's REGS as it was.
 */
#include "bios_emulator.h"

#include <x86emu.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "kernel_ports.h"

namespace hw {

namespace {

// The call starts at a stub "int nn; hlt" at the bottom of the BIOS call
// area; the stack grows down from its top.
constexpr uint16_t STUB_SEGMENT = BIOS_CALL_AREA_BASE / 16;
constexpr uint16_t STUB_OFFSET = 0;
constexpr uint16_t STUB_RETURN_OFFSET = 3;  // after "CD nn F4"
constexpr uint16_t STACK_TOP = 0xFFFE;

// The clock is read once in 16384 instructions, which keeps its cost low; a late call is noticed
// only at the next such check.
constexpr uint64_t CLOCK_CHECK_INTERVAL = 1u << 14;

// The steady clock keeps a change of the system time from moving a deadline.
uint64_t now_ms() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

BiosEmulator* owner(x86emu_t* emu) { return static_cast<BiosEmulator*>(emu->_private); }

}  // namespace

BiosEmulator::BiosEmulator(RealModeMemory& memory, PortIo& ports, BiosCallLimits limits)
    : memory_(memory), ports_(ports), limits_(limits) {
    emu_ = x86emu_new(X86EMU_PERM_RWX, X86EMU_PERM_RW);
    if (emu_ == nullptr) throw std::runtime_error("cannot create the real-mode emulator");
    for (uint32_t i = 0; i < REAL_MODE_BYTES / PAGE_BYTES; ++i) {
        // The stub that interrupt() writes through memory_ is fetched through these pages, so both
        // must reach the same bytes.
        x86emu_set_page(emu_, i * PAGE_BYTES, memory_.page(i));
    }
    // The static callbacks receive only the emulator and find this object through the pointer, so
    // the object must stay at its address.
    emu_->_private = this;
    x86emu_set_code_handler(emu_, &BiosEmulator::on_instruction);
    x86emu_set_intr_handler(emu_, &BiosEmulator::on_interrupt);
    // The previous handler is kept because the new one deals with ports only and passes memory
    // accesses on.
    default_memio_ = x86emu_set_memio_handler(emu_, &BiosEmulator::on_memory_or_port);
}

BiosEmulator::~BiosEmulator() { x86emu_done(emu_); }

void BiosEmulator::interrupt(uint8_t vector, REGS& regs) {
    const uint32_t stub = RealModeMemory::linear(STUB_SEGMENT, STUB_OFFSET);
    // Written anew for each call, because the vector is part of the instruction.
    memory_.write8(stub, 0xCD);
    memory_.write8(stub + 1, vector);
    memory_.write8(stub + 2, 0xF4);

    x86emu_reset(emu_);
    x86emu_t* e = emu_;
    e->x86.R_EAX = regs.ax;
    e->x86.R_EBX = regs.bx;
    e->x86.R_ECX = regs.cx;
    e->x86.R_EDX = regs.dx;
    e->x86.R_ESI = regs.si;
    e->x86.R_EDI = regs.di;
    e->x86.R_EBP = regs.bp;
    e->x86.R_ESP = STACK_TOP;
    // The mask drops the trap flag and reserved bits, and bit 1 always reads as set on x86: flags
    // of 0100h go in as 0202h.
    e->x86.R_EFLG = (regs.flags & 0x0CD5u) | F_IF | 0x0002u;  // arithmetic flags, DF; IF on
    x86emu_set_seg_register(e, e->x86.R_CS_SEL, STUB_SEGMENT);
    x86emu_set_seg_register(e, e->x86.R_SS_SEL, STUB_SEGMENT);
    x86emu_set_seg_register(e, e->x86.R_DS_SEL, regs.ds);
    x86emu_set_seg_register(e, e->x86.R_ES_SEL, regs.es);
    x86emu_set_seg_register(e, e->x86.R_FS_SEL, 0);
    x86emu_set_seg_register(e, e->x86.R_GS_SEL, 0);
    e->x86.R_EIP = STUB_OFFSET;

    vector_ = vector;
    ax_in_ = regs.ax;
    instructions_ = 0;
    // A call that threw leaves its text behind, which would make the next good call fail.
    failure_.clear();
    deadline_ms_ = now_ms() + limits_.max_milliseconds;

    // Flags of 0 ask for none of the library's own limits; on_instruction ends a run that goes on
    // too long.
    x86emu_run(e, 0);

    // After a proper return the stub's HLT at offset 2 has run and IP is 3. A HLT anywhere else
    // also ends the run, but with another CS:IP.
    if (failure_.empty() && (e->x86.R_CS != STUB_SEGMENT || e->x86.R_IP != STUB_RETURN_OFFSET)) {
        char where[64];
        std::snprintf(where, sizeof where, "halted the CPU at %04X:%04X", e->x86.R_CS, e->x86.R_IP);
        failure_ = where;
    }
    if (!failure_.empty()) throw BiosCallError(describe_call() + " " + failure_);

    regs.ax = e->x86.R_AX;
    regs.bx = e->x86.R_BX;
    regs.cx = e->x86.R_CX;
    regs.dx = e->x86.R_DX;
    regs.si = e->x86.R_SI;
    regs.di = e->x86.R_DI;
    regs.bp = e->x86.R_BP;
    regs.ds = e->x86.R_DS;
    regs.es = e->x86.R_ES;
    regs.flags = static_cast<uint16_t>(e->x86.R_FLG);
}

// Uses AX as it was on entry, since the BIOS may have changed the register before the failure.
std::string BiosEmulator::describe_call() const {
    char text[64];
    std::snprintf(text, sizeof text, "BIOS call int %02Xh (AX=%04Xh)", vector_, ax_in_);
    return text;
}

int BiosEmulator::on_instruction(x86emu_t* emu) {
    BiosEmulator& self = *owner(emu);
    ++self.instructions_;
    if (self.instructions_ > self.limits_.max_instructions) {
        self.failure_ = "did not return within " + std::to_string(self.limits_.max_instructions) +
                        " instructions; it may be waiting for timer ticks, which never come here";
        return 1;
    }
    if (self.instructions_ % CLOCK_CHECK_INTERVAL == 0 && now_ms() > self.deadline_ms_) {
        self.failure_ = "did not return within " + std::to_string(self.limits_.max_milliseconds) +
                        " ms; it may be waiting for timer ticks, which never come here";
        return 1;
    }
    return 0;
}

int BiosEmulator::on_interrupt(x86emu_t* emu, uint8_t vector, unsigned type) {
    BiosEmulator& self = *owner(emu);
    // Exceptions (divide error, invalid opcode, ...) come as faults or with
    // the restart mode; a plain "int n" instruction has neither.
    if ((type & 0xFF) == INTR_TYPE_FAULT || (type & INTR_MODE_RESTART) != 0) {
        char text[96];
        std::snprintf(text, sizeof text, "raised CPU exception %02Xh at %04X:%04X", vector, emu->x86.R_CS,
                      emu->x86.R_IP);
        self.failure_ = text;
        // Stopping ends the run, and returning 1 keeps the exception from going through the vector
        // table.
        x86emu_stop(emu);
        return 1;
    }
    // int 15h AH=86h, wait CX:DX microseconds: the system BIOS would count
    // timer interrupts, which the emulator never sees. Served by the host.
    if (vector == 0x15 && emu->x86.R_AH == 0x86) {
        // CX=000Fh and DX=4240h make 000F4240h, one second. The sleep counts toward the call's
        // deadline.
        const uint32_t us = static_cast<uint32_t>(emu->x86.R_CX) << 16 | emu->x86.R_DX;
        std::this_thread::sleep_for(std::chrono::microseconds(us));
        // AH zero and carry clear report success; no IRET follows that would bring back older
        // flags.
        emu->x86.R_AH = 0;
        emu->x86.R_FLG &= ~static_cast<uint32_t>(F_CF);
        return 1;
    }
    return 0;  // through the vector table, like the CPU
}

unsigned BiosEmulator::on_memory_or_port(x86emu_t* emu, uint32_t address, uint32_t* value, unsigned type) {
    BiosEmulator& self = *owner(emu);
    const unsigned access = type & ~0xFFu;
    const unsigned width = type & 0xFFu;
    if (access != X86EMU_MEMIO_I && access != X86EMU_MEMIO_O) {
        return self.default_memio_(emu, address, value, type);
    }
    const uint16_t port = static_cast<uint16_t>(address);
    const unsigned bytes = width == X86EMU_MEMIO_32 ? 4 : width == X86EMU_MEMIO_16 ? 2 : 1;
    bool reserved = false;
    // One reserved byte reserves the whole access: a 16-bit access to port p also touches p+1.
    for (unsigned i = 0; i < bytes; ++i) reserved |= kernel_owns_port(static_cast<uint16_t>(port + i));
    if (access == X86EMU_MEMIO_I) {
        // A reserved port reads as all ones in the width asked for, without touching the hardware.
        if (reserved) {
            *value = bytes == 4 ? 0xFFFFFFFFu : bytes == 2 ? 0xFFFFu : 0xFFu;
        } else if (bytes == 4) {
            *value = self.ports_.in32(port);
        } else if (bytes == 2) {
            *value = self.ports_.in16(port);
        } else {
            *value = self.ports_.in8(port);
        }
        return 0;
    }
    // Writes to reserved ports are dropped and the BIOS code runs on as if they had worked.
    if (reserved) return 0;
    if (bytes == 4) {
        self.ports_.out32(port, *value);
    } else if (bytes == 2) {
        self.ports_.out16(port, static_cast<uint16_t>(*value));
    } else {
        self.ports_.out8(port, static_cast<uint8_t>(*value));
    }
    return 0;
}

}  // namespace hw
