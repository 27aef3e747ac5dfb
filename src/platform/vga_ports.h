// The I/O ports of a VGA-compatible board and of the PC around it, named
// once for the program and every platform.
#pragma once

#include <cstdint>

namespace port {
// Attribute controller: address/data flip-flop on 3C0h, data read at 3C1h.
constexpr uint16_t AC_WRITE = 0x3C0;
constexpr uint16_t AC_READ = 0x3C1;
constexpr uint16_t MISC_OUTPUT_WRITE = 0x3C2;  // input status 0 on read
constexpr uint16_t VIDEO_ENABLE = 0x3C3;
constexpr uint16_t SEQ_INDEX = 0x3C4;         // sequencer; data at 3C5h
constexpr uint16_t SEQ_DATA = 0x3C5;
constexpr uint16_t PEL_MASK = 0x3C6;
constexpr uint16_t DAC_READ_INDEX = 0x3C7;    // DAC state on read
constexpr uint16_t DAC_WRITE_INDEX = 0x3C8;
constexpr uint16_t DAC_DATA = 0x3C9;
constexpr uint16_t FEATURE_READ = 0x3CA;
constexpr uint16_t MISC_OUTPUT_READ = 0x3CC;
constexpr uint16_t GC_INDEX = 0x3CE;          // graphics controller; data at 3CFh
constexpr uint16_t GC_DATA = 0x3CF;
// CRTC index and input status 1, at 3Bxh with monochrome I/O addressing
// (misc output bit 0 clear), 3Dxh with colour.
constexpr uint16_t CRTC_INDEX_MONO = 0x3B4;
constexpr uint16_t CRTC_INDEX_COLOR = 0x3D4;
constexpr uint16_t STATUS_MONO = 0x3BA;
constexpr uint16_t STATUS_COLOR = 0x3DA;

// The PC's timer 2 and speaker gate.
constexpr uint16_t TIMER_2 = 0x42;
constexpr uint16_t TIMER_CONTROL = 0x43;
constexpr uint16_t SPEAKER_GATE = 0x61;
}  // namespace port
