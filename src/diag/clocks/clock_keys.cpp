#include "diag/clocks/clock_keys.h"

#include "output/waits.h"
#include "platform/platform.h"
#include "video/alerts.h"

int next_clock_key() {
    const int key = wait_key_or_click();
    return key == 0 ? read_key() : key;
}

bool step_clock_value(int key, int& value, int lowest, int highest) {
    int wanted = value;
    if (key == CLOCK_KEY_LEFT) wanted = value - 1;
    else if (key == CLOCK_KEY_RIGHT) wanted = value + 1;
    else return false;
    if (wanted < lowest || wanted > highest) {
        beep_error();
        return false;
    }
    value = wanted;
    return true;
}
