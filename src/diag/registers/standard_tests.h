// The register tests of the standard VGA register sets. Each stores its
// name, tests its registers, leaves a report when one fails and returns 0
// pass or 1 fail. The caller blanks the screen around them and flushes.
#pragma once

#include <cstdint>

uint8_t test_misc_output();
uint8_t test_feature_control();
uint8_t test_sequencer();
uint8_t test_crtc();
uint8_t test_graphics_controller();
uint8_t test_attribute_controller();
uint8_t test_dac_state();
uint8_t test_pel_mask();
