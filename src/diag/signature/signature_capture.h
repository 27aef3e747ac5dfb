// Reading the chip's signature generator: the eight signatures of the
// picture on the screen, one capture per pixel data bit.
#pragma once

#include <cstdint>

// How long one capture may keep SR18 bit 0 set. A capture takes one to two
// frame times (under 50 ms in the slowest mode the patterns use); a
// generator still busy after this never finishes.
constexpr uint32_t SIGNATURE_BUSY_LIMIT_MS = 250;

// Captures bits 0 to 7 of the current picture into session.signatures.
// Returns -1 when every capture finished, else the pixel data bit whose
// capture did not finish within SIGNATURE_BUSY_LIMIT_MS (the generator is
// then stopped and the later bits are not tried).
int capture_signatures(uint16_t mode);
