#include "diag/clocks/clock_keys.h"

#include "output/waits.h"
#include "platform/platform.h"
#include "video/alerts.h"

int next_clock_key() {
    const int key = wait_key_or_click();
    return key == 0 ? read_key() : key;
}

bool step_clock_value(int key, int& value, int lowest, int highest) {
    // Each arrow checks only the end it moves towards, so a value that
    // starts outside the range (an MCLK the BIOS set) can be stepped back in.
    int wanted = value;
    bool beyond = false;
    if (key == SCAN_LEFT) {
        wanted = value - 1;
        beyond = wanted < lowest;
    } else if (key == SCAN_RIGHT) {
        wanted = value + 1;
        beyond = wanted > highest;
    } else {
        return false;
    }
    if (beyond) {
        beep_error();
        return false;
    }
    value = wanted;
    return true;
}
