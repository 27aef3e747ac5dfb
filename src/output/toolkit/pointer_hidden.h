// Keeps the mouse pointer hidden for a scope, so that whatever is written
// to the screen meanwhile is not lost when the driver puts back the cell
// it saved under the pointer. Hides nest in the driver.
#pragma once

#include "output/mouse.h"
#include "platform/operator_gone.h"

class PointerHidden {
public:
    PointerHidden() { mouse_cursor(MOUSE_HIDE); }
    ~PointerHidden() {
        const OperatorGoneHeld held;
        mouse_cursor(MOUSE_SHOW);
    }
    PointerHidden(const PointerHidden&) = delete;
    PointerHidden& operator=(const PointerHidden&) = delete;
};
