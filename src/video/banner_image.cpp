#include "video/banner_image.h"

namespace {
constexpr uint16_t row_bytes(int rows) { return static_cast<uint16_t>(rows * 80); }
}  // namespace

// White with black rules that close in towards two bars in the middle.
const uint16_t BANNER_IMAGE[] = {
    0x00, row_bytes(2),  0xFF, row_bytes(3), 0x00, row_bytes(1),  0xFF, row_bytes(5),
    0x00, row_bytes(1),  0xFF, row_bytes(8), 0x00, row_bytes(1),  0xFF, row_bytes(40),
    0x00, row_bytes(3),  0xFF, row_bytes(5), 0x00, row_bytes(3),  0xFF, row_bytes(40),
    0x00, row_bytes(1),  0xFF, row_bytes(8), 0x00, row_bytes(1),  0xFF, row_bytes(5),
    0x00, row_bytes(1),  0xFF, row_bytes(3), 0x00, row_bytes(2),  BANNER_END,
};
