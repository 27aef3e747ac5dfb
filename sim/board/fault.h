// A fault a board can be built with. Each is visible only through the ports
// and memory, as the same defect in silicon would be. The text form (for the
// launcher's --fault) is parsed by parse_fault; the README lists every form.
//
//   <REG>.<bit>=0 | 1 | inv | bit<N>   bit stuck low/high, reading the inverse
//                                      of what was written, or reading bit N
//   <REG>=ro                           the register ignores writes
//   <REG>=<hex>                        the register always reads this value
//   CRPROTECT=off                      CR11 bit 7 does not protect CR00-CR07
//   ARPROTECT=off                      palette registers writable with bit 5 set
//   HIDDENPEL=absent                   no hidden PEL mask register
//   DACINDEX=noinc                     the DAC read and write indexes stay on their
//                                      entry after its third component
//   SIGGEN=stalled                     the signature generator starts a capture
//                                      but never finishes it (SR18 bit 0 stays 1)
//   DAC[<entry hex>|*].<red|green|blue>.<bit 0-5>=0|1
//   VRAM[<plane offset hex>].plane<0-3>.<bit>=0|1
//   CURSOR.<x|y>.<bit 0-10>=0|1        hardware cursor position bit stuck in
//                                      the cursor logic (the register reads fine)
//   CURSOR.plane<0|1>=0|1              a cursor pattern plane reads all 0 / all 1
//   BLTADDR.<bit 0-21>=0|1             BitBLT engine: an address line stuck
//   BLTROP=nodest                      BitBLT engine: raster operations read
//                                      the destination as 0
//   BLTBUSY=stuck                      BitBLT engine: the busy bit never clears
//
// <REG> is SRxx, CRxx, GRxx, ARxx (index in hex), SRIDX, CRIDX, GRIDX, ARIDX
// (the index registers), MISC, FEAT, PEL, HPEL (the hidden PEL mask),
// STATUS (input status 1), DACSTATE or DACADDR (the DAC's address register,
// behind both the read and the write index).
#pragma once

#include <cstdint>
#include <string>

namespace sim {

// The register a register fault sits in.
enum class FaultRegister : uint8_t {
    Sequencer,            // SRxx
    Crtc,                 // CRxx
    Graphics,             // GRxx
    Attribute,            // ARxx
    SequencerIndex,       // 3C4h
    CrtcIndex,            // 3B4h/3D4h
    GraphicsIndex,        // 3CEh
    AttributeIndex,       // 3C0h address register
    MiscOutput,           // 3C2h/3CCh
    FeatureControl,       // 3BAh/3DAh write, 3CAh read
    PelMask,              // 3C6h
    HiddenPel,            // 3C6h after four reads
    InputStatus1,         // 3BAh/3DAh read
    DacState,             // 3C7h read
    DacAddress,           // the palette address behind 3C7h/3C8h
};

enum class FaultKind : uint8_t {
    BitStuckLow,
    BitStuckHigh,
    BitInverted,              // reads the inverse of what was written
    BitFollowsOther,          // reads bit `other_bit` of the value written
    IgnoresWrites,
    FixedValue,               // reads `value` whatever was written
    CrtcProtectionBroken,
    PaletteProtectionBroken,
    HiddenPelMissing,
    DacIndexStuck,
    DacBitStuck,              // `value` 0 or 1
    VramBitStuck,             // `value` 0 or 1
    CursorPositionStuck,      // `index` 0 X, 1 Y; `bit` 0-10; `value` 0 or 1
    CursorPlaneStuck,         // `plane` 0 or 1; `value` 0 or 1
    SignatureStalled,         // the signature generator never finishes a frame
    BltAddressStuck,          // engine address line `bit` (0-21) at `value` 0 or 1
    BltRopIgnoresDest,        // the engine's raster operations see a destination of 0
    BltBusyStuck,             // GR31 bit 0 reads 1 for ever
};

struct Fault {
    std::string text;  // the text it was parsed from, for messages
    FaultKind kind = FaultKind::BitStuckLow;
    FaultRegister reg = FaultRegister::Sequencer;
    uint8_t index = 0;       // SR/CR/GR/AR index
    uint8_t bit = 0;         // bit of the register, DAC component or plane byte
    uint8_t other_bit = 0;   // BitFollowsOther
    uint8_t value = 0;       // FixedValue; the stuck level of DAC and VRAM bits
    int dac_entry = -1;      // -1: every entry
    uint8_t dac_component = 0;  // 0 red, 1 green, 2 blue
    uint32_t vram_offset = 0;   // plane offset
    uint8_t plane = 0;
};

// Parses the text of one fault (letters in any case). On error returns false and
// sets `error` to a one-line message naming the fault and what is wrong.
bool parse_fault(const std::string& text, Fault& fault, std::string& error);

// Whether a parsed fault fits a board with `memory_kb` of video memory
// (a VRAM address beyond it cannot be built); message as for parse_fault.
bool fault_fits_board(const Fault& fault, uint32_t memory_kb, std::string& error);

}  // namespace sim
