// Any register contents, in any mode, make a BIOS call that returns: no
// out-of-range access, no endless loop, and the data area stays usable.
#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include "bios_rig.h"

using bios_test::BiosRig;

namespace {

TEST(Robustness, RandomCallsInEveryKindOfMode) {
    std::mt19937 random(20261221);
    for (uint8_t mode : {0x03, 0x07, 0x04, 0x12, 0x13, 0x54, 0x5F, 0x64}) {
        BiosRig rig;
        rig.set_mode(mode);
        for (int i = 0; i < 1000; ++i) {
            REGS r;
            r.ax = static_cast<uint16_t>(random());
            r.bx = static_cast<uint16_t>(random());
            r.cx = static_cast<uint16_t>(random() % 4 == 0 ? random() : random() % 64);  // mostly short counts
            r.dx = static_cast<uint16_t>(random());
            r.bp = static_cast<uint16_t>(random());
            r.di = static_cast<uint16_t>(random());
            r.es = static_cast<uint16_t>(0x1000 + random() % 0x8000);  // tables in RAM
            // Mostly the functions this BIOS has, sometimes any.
            static constexpr uint8_t FUNCTIONS[] = {0x01, 0x02, 0x03, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0C,
                                                    0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x1A, 0x4F};
            if (random() % 8 != 0) r.set_ah(FUNCTIONS[random() % std::size(FUNCTIONS)]);
            if (r.ah() == 0x00 || r.ax == 0x4F02) continue;  // mode sets are covered elsewhere
            rig.bios.int10(r);
        }
        EXPECT_EQ(rig.mode(), mode);
        rig.print("\r\nstill printing");
        rig.set_mode(0x03);
        EXPECT_EQ(rig.mode(), 3) << "mode " << int(mode);
        rig.print("ok");
    }
}

}  // namespace
