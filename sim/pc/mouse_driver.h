// A two-button mouse and its resident driver (int 33h), or no driver at all.
//
//   0  reset: AX = FFFFh and BX = 2 buttons when installed, AX = 0 when not;
//      pointer hidden, centred, counts cleared, ranges of the current mode
//   1  show pointer (visibility counter + 1, never above 0)
//   2  hide pointer (counter - 1)
//   3  BX buttons (bit 0 left, bit 1 right), CX x, DX y
//   4  set position CX, DX (clipped to the ranges)
//   5  BX = button: AX buttons, BX presses of it since the last call, CX/DX
//      where it was last pressed
//   6  the same for releases
//   7  CX..DX horizontal range, 8 vertical range (swapped when reversed)
// Coordinates are the driver's virtual screen: 8 units per text cell.
//
// The pointer is shown while the counter is 0; in text modes the driver
// draws it into the screen's cells (pc/text_pointer.h).
#pragma once

#include <cstdint>

#include "pc/text_pointer.h"
#include "pc/virtual_clock.h"
#include "platform/platform.h"

namespace sim {

class SystemMemory;

enum class MouseButton : uint8_t { Left = 0, Right = 1 };

class MouseDriver {
public:
    // How long a scripted click holds the button down, so that a program
    // polling function 3 sees it pressed and then released.
    static constexpr uint64_t CLICK_HOLD_NS = 100'000'000;

    MouseDriver(bool installed, SystemMemory& memory, VirtualClock& clock);

    bool installed() const { return installed_; }
    void int33(REGS& regs);

    // What the hand on the mouse does.
    void move_to(int x, int y);
    void press(MouseButton button);
    void release(MouseButton button);
    // Press now and release CLICK_HOLD_NS later (seen at the next call).
    void click(MouseButton button);

    int x() const { return x_; }
    int y() const { return y_; }
    uint16_t buttons() const { return buttons_; }
    bool pointer_visible() const { return visibility_ == 0; }

    // The bus the text pointer is drawn through (the machine).
    void attach_screen(Bus& bus) { pointer_.attach(bus); }
    // The video BIOS set a mode: the cell under the pointer is gone.
    void video_mode_set() { pointer_.forget(); }
    const TextPointer& pointer() const { return pointer_; }

private:
    void reset();
    void settle();  // applies a click's release once its time has come
    void clip();
    void dispatch(REGS& regs);  // one int 33h function
    void update_pointer();  // drawn where it is while visible, erased while not

    bool installed_;
    SystemMemory& memory_;
    VirtualClock& clock_;

    int x_ = 0, y_ = 0;
    int min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 199;
    uint16_t buttons_ = 0;
    int visibility_ = -1;
    uint16_t presses_[2] = {}, releases_[2] = {};
    int press_x_[2] = {}, press_y_[2] = {}, release_x_[2] = {}, release_y_[2] = {};
    bool release_pending_[2] = {};
    uint64_t release_at_ns_[2] = {};
    TextPointer pointer_;
};

}  // namespace sim
