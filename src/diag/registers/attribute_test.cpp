// The attribute controller test. 3C0h takes the index and the data in turn
// on a flip-flop that a read of input status 1 resets to "index"; 3C1h
// reads the data. Index bit 5 (palette address source) set means the
// display owns the palette registers, which must then ignore writes.
#include "diag/registers/protect_violation.h"
#include "diag/registers/register_engine.h"
#include "diag/registers/standard_tests.h"
#include "platform/platform.h"
#include "platform/vga_ports.h"
#include "session/session.h"
#include "video/vga_registers.h"

namespace {

using port::AC_READ;
using port::AC_WRITE;
constexpr uint8_t PALETTE_SOURCE = 0x20;
constexpr int PALETTE_REGISTERS = 16;
constexpr uint8_t AC_MASKS[21] = {
    0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,  // AR00-AR0F
    0xEF, 0xFF, 0x3F, 0x0F, 0x0F,                                                                    // AR10-AR14
};

class AttributePorts {
public:
    AttributePorts() : status_port_(status_port()) {}
    void reset_flip_flop() const { (void)port_in(status_port_); }
    // Puts register `index` back to `value` and the address register to
    // `address`, leaving the flip-flop at "index".
    void restore(uint8_t index, uint8_t value, uint8_t address) const {
        reset_flip_flop();
        port_out(AC_WRITE, index);
        port_out(AC_WRITE, value);
        port_out(AC_WRITE, address);
        reset_flip_flop();
    }

private:
    uint16_t status_port_;
};

// This header has never carried its time stamp: the format lacks its %.
constexpr char VIOLATION_HEADER[] = "\n*** ATTRIBUTE CONTROLLER WRITE PROTECT VIOLATION   24.24s ***\n\n";

}  // namespace

uint8_t test_attribute_controller() {
    set_current_test_name("Attribute Controller Registers");
    const AttributePorts ports;

    ports.reset_flip_flop();
    const uint8_t saved_address = port_in(AC_WRITE);
    ports.reset_flip_flop();
    port_out(AC_WRITE, PALETTE_SOURCE);
    ports.reset_flip_flop();

    // With the display owning the palette, writes to it must not land.
    for (uint8_t i = 0; i < PALETTE_REGISTERS; ++i) {
        port_out(AC_WRITE, i | PALETTE_SOURCE);
        const uint8_t original = port_in(AC_READ);
        const uint8_t written = static_cast<uint8_t>(~original);
        port_out(AC_WRITE, written);
        const uint8_t read = port_in(AC_READ);
        if (read != original) {
            port_out(AC_WRITE, i);
            port_out(AC_WRITE, original);
            port_out(AC_WRITE, saved_address);
            ports.reset_flip_flop();
            report_protect_violation(VIOLATION_HEADER, AC_READ, AC_WRITE, static_cast<uint8_t>(i | PALETTE_SOURCE), written,
                                     read, original);
            return 1;
        }
    }

    BitFaultRecord record;  // one for the whole run
    for (uint8_t i = 0; i < 21; ++i) {
        ports.reset_flip_flop();
        port_out(AC_WRITE, i);
        const uint8_t saved = port_in(AC_READ);
        const uint8_t index_byte = i < PALETTE_REGISTERS ? i : static_cast<uint8_t>(i | PALETTE_SOURCE);
        bool failed = false;
        for (int v = 0; v < 256; ++v) {
            const uint8_t expected = static_cast<uint8_t>(v & AC_MASKS[i]);
            ports.reset_flip_flop();
            port_out(AC_WRITE, index_byte);
            port_out(AC_WRITE, expected);
            const uint8_t read = port_in(AC_READ);
            if (read != expected) {
                failed = true;
                ports.restore(i, saved, saved_address);
                report_register_fault(AC_WRITE, i, AC_READ, read, expected, static_cast<uint8_t>(v), record);
            }
        }
        ports.restore(i, saved, saved_address);
        if (failed) return 1;
    }

    ports.reset_flip_flop();
    port_out(AC_WRITE, saved_address);
    ports.reset_flip_flop();
    return 0;
}
