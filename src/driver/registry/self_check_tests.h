// The self-checking tests the dispatcher and the pass loops run. Each
// returns 0 when the board passed and 1 when it failed, leaving its report
// in the session's error (or retrace) report.
#pragma once

#include <cstdint>

uint8_t memory_test_1();
uint8_t memory_test_2();
uint8_t test_input_status();
uint8_t test_sequencer();
uint8_t test_crtc();
uint8_t test_graphics_controller();
uint8_t test_attribute_controller();
uint8_t test_misc_output();
uint8_t test_feature_control();
uint8_t test_dac_state();
uint8_t test_pel_mask();
uint8_t test_dac_palette();
uint8_t test_ext_sequencer();
uint8_t test_ext_graphics_controller();
uint8_t test_ext_crtc();
uint8_t test_hidden_pel_mask();
