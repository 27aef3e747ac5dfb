/*
 * Answers int 33h from the position, buttons and counts that move_to, press, release and click
 * also change. Each call to an installed driver first applies any click release that is due, then
 * runs one function, then redraws the pointer, so the reply and the screen both reflect the
 * current state. A button's number is its index in the press and release arrays and its bit in
 * buttons_.
 */
#include "pc/mouse_driver.h"

#include <algorithm>
#include <utility>

#include "pc/bios_data_area.h"
#include "pc/system_memory.h"

namespace sim {

MouseDriver::MouseDriver(bool installed, SystemMemory& memory, VirtualClock& clock)
    : installed_(installed), memory_(memory), clock_(clock), pointer_(memory) {}

void MouseDriver::update_pointer() {
    if (pointer_visible())
        pointer_.draw(x_, y_);
    else
        pointer_.erase();
}

namespace {
// The driver's virtual screen in the standard graphics modes; 320-pixel
// modes count 2 units per pixel. Text modes get 8 units per cell of an
// 80-column screen (40-column modes keep the 640 units), extended modes
// the same from the BIOS data area.
struct GraphicsScreen {
    uint8_t mode;
    int width, height;
};
constexpr GraphicsScreen GRAPHICS_SCREENS[] = {
    {0x04, 640, 200}, {0x05, 640, 200}, {0x06, 640, 200}, {0x0D, 640, 200}, {0x0E, 640, 200},
    {0x0F, 640, 350}, {0x10, 640, 350}, {0x11, 640, 480}, {0x12, 640, 480}, {0x13, 640, 200},
};
}  // namespace

void MouseDriver::reset() {
    // Bit 7 is no part of the mode number here: 93h is looked up as 13h.
    const uint8_t mode = memory_.read(bda::linear(bda::VIDEO_MODE)) & 0x7F;
    const int columns = std::max<int>(memory_.read_word(bda::linear(bda::COLUMNS)), 1);
    const int rows = memory_.read(bda::linear(bda::ROWS_MINUS_1)) + 1;
    // Text size unless the table below overrides it: 132 columns by 43 rows give 1056 by 344,
    // while 40 by 25 still gives 640 by 200.
    int width = std::max(columns, 80) * 8, height = std::max(rows, 25) * 8;
    for (const GraphicsScreen& g : GRAPHICS_SCREENS) {
        if (g.mode == mode) {
            width = g.width;
            height = g.height;
        }
    }
    min_x_ = 0;
    max_x_ = width - 1;
    min_y_ = 0;
    max_y_ = height - 1;
    x_ = width / 2;
    y_ = height / 2;
    // One call of function 1 brings this to 0 and shows the pointer.
    visibility_ = -1;
    for (int b = 0; b < 2; ++b) {
        presses_[b] = releases_[b] = 0;
        press_x_[b] = press_y_[b] = release_x_[b] = release_y_[b] = 0;
    }
}

void MouseDriver::settle() {
    for (int b = 0; b < 2; ++b) {
        // A release is noticed only when a call settles, so it is recorded at the pointer's
        // position of that moment, not at the place of the click.
        if (release_pending_[b] && clock_.now_ns() >= release_at_ns_[b]) {
            release_pending_[b] = false;
            release(static_cast<MouseButton>(b));
        }
    }
}

void MouseDriver::clip() {
    // std::clamp needs min <= max; reset and the swap in functions 7 and 8 keep it so.
    x_ = std::clamp(x_, min_x_, max_x_);
    y_ = std::clamp(y_, min_y_, max_y_);
}

void MouseDriver::move_to(int x, int y) {
    x_ = x;
    y_ = y;
    clip();
    update_pointer();
}

void MouseDriver::press(MouseButton button) {
    const int b = static_cast<int>(button);
    // A button already down is not counted again.
    if (buttons_ & (1u << b)) return;
    buttons_ = static_cast<uint16_t>(buttons_ | (1u << b));
    ++presses_[b];
    press_x_[b] = x_;
    press_y_[b] = y_;
}

void MouseDriver::release(MouseButton button) {
    const int b = static_cast<int>(button);
    if (!(buttons_ & (1u << b))) return;
    buttons_ = static_cast<uint16_t>(buttons_ & ~(1u << b));
    ++releases_[b];
    release_x_[b] = x_;
    release_y_[b] = y_;
}

void MouseDriver::click(MouseButton button) {
    settle();
    const int b = static_cast<int>(button);
    // Otherwise press would find the button still down and the second click would go uncounted.
    if (release_pending_[b]) release(button);  // the previous click lets go first
    press(button);
    release_pending_[b] = true;
    release_at_ns_[b] = clock_.now_ns() + CLICK_HOLD_NS;
}

void MouseDriver::int33(REGS& r) {
    if (!installed_) {
        // Nobody answers: the registers come back as they went in, so a
        // reset (AX = 0) reads as "no driver".
        return;
    }
    settle();
    dispatch(r);
    update_pointer();
}

void MouseDriver::dispatch(REGS& r) {
    switch (r.ax) {
        case 0x0000:
            reset();
            r.ax = 0xFFFF;
            r.bx = 2;
            return;
        case 0x0001:
            // Hides add up: after two hides of a shown pointer it takes two shows to bring it
            // back.
            if (visibility_ < 0) ++visibility_;
            return;
        case 0x0002:
            --visibility_;
            return;
        case 0x0003:
            r.bx = buttons_;
            r.cx = static_cast<uint16_t>(x_);
            r.dx = static_cast<uint16_t>(y_);
            return;
        case 0x0004:
            // The registers are read as signed, so FFFFh is -1 and is clipped to the minimum
            // instead of the maximum.
            move_to(static_cast<int16_t>(r.cx), static_cast<int16_t>(r.dx));
            return;
        case 0x0005:
        case 0x0006: {
            // Kept now because AX is about to be overwritten with the button state.
            const bool presses = r.ax == 0x0005;
            const unsigned b = r.bx;
            r.ax = buttons_;
            if (b > 1) {  // no middle button on this mouse
                r.bx = r.cx = r.dx = 0;
                return;
            }
            // A reference, so that the zero stored below clears the driver's own count.
            uint16_t& count = presses ? presses_[b] : releases_[b];
            r.bx = count;
            r.cx = static_cast<uint16_t>(presses ? press_x_[b] : release_x_[b]);
            r.dx = static_cast<uint16_t>(presses ? press_y_[b] : release_y_[b]);
            count = 0;
            return;
        }
        case 0x0007:
        case 0x0008: {
            int lo = static_cast<int16_t>(r.cx), hi = static_cast<int16_t>(r.dx);
            if (lo > hi) std::swap(lo, hi);
            if (r.ax == 0x0007) {
                min_x_ = lo;
                max_x_ = hi;
            } else {
                min_y_ = lo;
                max_y_ = hi;
            }
            // A pointer left outside the new range moves to its edge at once.
            clip();
            return;
        }
        default:
            return;
    }
}

}  // namespace sim
