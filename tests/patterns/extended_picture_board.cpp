/*
 * Puts a board into one video mode and lets tests inspect a picture both as bytes in video memory
 * and as the GR09 values sent on the way. The tap follows the index register to recognise those
 * values, then passes each write on. Values written by the mode set are dropped, so the list
 * starts with the picture.
 */
#include "patterns/extended_picture_board.h"

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"

namespace {

constexpr uint16_t GC_INDEX = 0x3CE;
constexpr uint8_t GR_BANK = 0x09;

}  // namespace

void BankWriteLog::port_out(uint16_t port, uint8_t value) {
    if (port == GC_INDEX) gc_index_ = value;
    if (port == GC_INDEX + 1 && gc_index_ == GR_BANK) bank_writes.push_back(value);
    BiosCallLog::port_out(port, value);
}

void BankWriteLog::port_out_word(uint16_t port, uint16_t value) {
    if (port == GC_INDEX) {
        // A word written to 3CEh carries the index in its low byte and the data in its high byte:
        // 1009h records 10h.
        gc_index_ = static_cast<uint8_t>(value);
        if (gc_index_ == GR_BANK) bank_writes.push_back(static_cast<uint8_t>(value >> 8));
    }
    BiosCallLog::port_out_word(port, value);
}

PictureBoard::PictureBoard(uint8_t mode, const PatternBoardOptions& options)
    : board_(options), tap_(board_.log()) {
    read_bios_font_addresses();
    set_bios_mode(mode);
    EXPECT_EQ(board_.bda_mode(), mode) << "the board does not set this mode";
    tap_.bank_writes.clear();
}

uint8_t PictureBoard::byte(uint32_t linear) const {
    return const_cast<PatternBoard&>(board_).pc().machine().chip().vram()[linear];
}

uint32_t PictureBoard::pixel(uint32_t linear, int bytes) const {
    uint32_t value = 0;
    for (int b = 0; b < bytes; ++b) value |= uint32_t{byte(linear + b)} << (8 * b);
    return value;
}

uint8_t PictureBoard::planar_colour(int x, int y, uint32_t pitch) const {
    const uint32_t offset = static_cast<uint32_t>(y) * pitch + static_cast<uint32_t>(x) / 8;
    const int bit = 7 - x % 8;
    uint8_t colour = 0;
    // Four bytes, one per plane, share each planar address: pixel (10, 0) is bit 5 of bytes 4 to
    // 7.
    for (int plane = 0; plane < 4; ++plane) colour |= static_cast<uint8_t>(((byte(offset * 4 + plane) >> bit) & 1) << plane);
    return colour;
}
