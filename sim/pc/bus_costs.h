// Virtual time charged for each kind of access. The figures are those of a
// VGA board on a 8 MHz ISA bus with a 33 MHz 486 host: an I/O cycle with its
// wait states takes about a microsecond, a 16-bit video memory cycle about
// a quarter of one. BIOS calls and idle polls are charged as the few dozen
// instructions they stand for.
#pragma once

#include <cstdint>

namespace sim::bus_cost {

constexpr uint64_t IO_PORT_NS = 1000;        // one port read or write (byte or word)
constexpr uint64_t VIDEO_MEMORY_NS = 250;    // one byte or word in the A000h-BFFFFh window
constexpr uint64_t SYSTEM_MEMORY_NS = 60;    // one byte or word of system RAM / ROM / BIOS data
constexpr uint64_t SOFTWARE_INT_NS = 5000;   // entering and leaving an int 10h/16h/33h handler
constexpr uint64_t IDLE_POLL_NS = 20000;     // a key/mouse/clock poll with nothing happening

}  // namespace sim::bus_cost
