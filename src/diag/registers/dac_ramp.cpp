/*
 * Steps three colour levels per call; red's peak at 3Fh starts green's rise.
 */
#include "diag/registers/dac_ramp.h"

void DacRamp::advance() {
    red_ += red_step_;
    if (red_ == 0) red_step_ = 0;
    if (red_ > 0x3E) {
        red_step_ = -1;
        green_step_ = 1;
    }
    if (green_ < 0x3F) green_ += green_step_;
    blue_ += blue_step_;
    if (blue_ == 0) blue_step_ = 0;
}
