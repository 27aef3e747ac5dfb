#include "diag/clocks/clock_keys.h"

#include "output/waits.h"
#include "platform/platform.h"

int next_clock_key() {
    const int key = wait_key_or_click();
    return key == 0 ? read_key() : key;
}
