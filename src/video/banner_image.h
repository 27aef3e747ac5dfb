// The banner of the title screen: a 640 x 133 monochrome image as runs of
// one byte value, each run two words (the value, then its repeat count,
// which would not fit a byte: whole rows repeat), the list ended by
// BANNER_END. Stored from BANNER_START, 80 bytes per pixel row, it fills
// 10640 bytes. The write mode bitmap test expands the same list.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint16_t BANNER_END = 0xFFFF;
constexpr uint16_t BANNER_START = 90 * 80 + 1;
constexpr uint32_t BANNER_BYTES = 10640;

// Pairs of words: the byte value, then how many times it repeats.
extern const uint16_t BANNER_IMAGE[];
