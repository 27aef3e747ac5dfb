// The standard tests that are plain engine calls: single registers and the
// indexed sequencer and graphics controller sets.
#include <iterator>

#include "diag/registers/register_engine.h"
#include "diag/registers/standard_tests.h"
#include "session/session.h"
#include "video/vga_registers.h"

namespace {

struct RegisterMask {
    uint8_t index;
    uint8_t mask;
};

// Bits outside a mask are written as 0 and, as these tests are strict, must read back as 0: with
// 3Dh, value 03h is written as 01h and expected as 01h.
constexpr RegisterMask SEQUENCER_MASKS[] = {{0x00, 0x03}, {0x01, 0x3D}, {0x02, 0x0F}, {0x03, 0x3F}, {0x04, 0x0E}};
constexpr RegisterMask GRAPHICS_MASKS[] = {{0x00, 0x0F}, {0x01, 0x0F}, {0x02, 0x0F}, {0x03, 0x1F}, {0x04, 0x03},
                                           {0x05, 0x7B}, {0x06, 0x0F}, {0x07, 0x0F}, {0x08, 0xFF}};

// Takes the array by reference so that N comes from the table. Stops at the first failing
// register, which keeps its report from being overwritten by that of a later one.
template <size_t N>
uint8_t test_indexed_set(uint16_t index_port, const RegisterMask (&registers)[N]) {
    const uint16_t data_port = static_cast<uint16_t>(index_port + 1);
    for (const RegisterMask& r : registers)
        if (run_register_test(index_port, r.index, data_port, data_port, r.mask, 1) != 0) return 1;
    return 0;
}

}  // namespace

uint8_t test_misc_output() {
    set_current_test_name("Misc. Output Register");
    // Written at 3C2h but read at 3CCh; index port 0 tells the engine there is no index.
    return run_register_test(0, 0, 0x3C2, 0x3CC, 0xEF, 1);
}

uint8_t test_feature_control() {
    set_current_test_name("Feature Control Register");
    const uint16_t write_port = color_io_selected() ? 0x3DA : 0x3BA;
    return run_register_test(0, 0, write_port, 0x3CA, 0x0B, 1);
}

uint8_t test_pel_mask() {
    set_current_test_name("PEL Mask Register");
    // Without this, a flag still set would send the run to the hidden register and end it at C5h.
    session.hidden_dac_mode = 0;
    return run_register_test(0, 0, 0x3C6, 0x3C6, 0xFF, 1);
}

uint8_t test_sequencer() {
    set_current_test_name("Sequencer Registers");
    return test_indexed_set(SEQ_INDEX_PORT, SEQUENCER_MASKS);
}

uint8_t test_graphics_controller() {
    set_current_test_name("Graphics Controller Registers");
    return test_indexed_set(GC_INDEX_PORT, GRAPHICS_MASKS);
}
