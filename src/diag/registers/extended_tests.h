// The register tests of the chip's own registers beyond the standard VGA.
// The first three go on after a failing register and show each failure at
// once; they always return 0 (their failures are counted by the reporters).
#pragma once

#include <cstdint>

uint8_t test_ext_sequencer();
uint8_t test_ext_graphics_controller();
uint8_t test_ext_crtc();
// Returns the engine's result like a standard test.
uint8_t test_hidden_pel_mask();
