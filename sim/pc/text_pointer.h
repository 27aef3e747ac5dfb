// The mouse pointer of a text mode, drawn the way a DOS mouse driver does
// it: the cell under the pointer is saved and replaced by
// (cell AND screen mask) XOR cursor mask. The default masks keep the
// character and invert the attribute's colours (77FFh, 7700h). Erasing
// writes the saved cell back, whatever the program put there meanwhile;
// that is why programs hide the pointer while they write the screen.
//
// This driver draws the pointer in text modes only; a mode set by the video
// BIOS forgets a drawn pointer, as the screen under it is gone.
#pragma once

#include <cstdint>

#include "pc/bus.h"

namespace sim {

class SystemMemory;

class TextPointer {
public:
    static constexpr uint16_t SCREEN_MASK = 0x77FF;
    static constexpr uint16_t CURSOR_MASK = 0x7700;

    explicit TextPointer(const SystemMemory& memory) : memory_(memory) {}

    // Where the cells are (the machine's bus); no pointer is drawn before.
    void attach(Bus& bus) { bus_ = &bus; }

    // Draws at driver coordinates (8 units per cell); erases first when
    // drawn elsewhere.
    void draw(int x, int y);
    void erase();
    // The screen under the pointer was replaced (mode set): nothing to put back.
    void forget() { drawn_ = false; }

    bool drawn() const { return drawn_; }
    uint32_t drawn_at() const { return drawn_at_; }

private:
    // Linear address of the cell under (x, y), or 0 outside a text mode.
    uint32_t cell_address(int x, int y) const;

    const SystemMemory& memory_;
    Bus* bus_ = nullptr;
    bool drawn_ = false;
    uint32_t drawn_at_ = 0;
    uint16_t saved_ = 0;
};

}  // namespace sim
