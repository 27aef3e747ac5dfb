// Write mode 1 scrolling: bands of colour drawn down the screen, then moved
// up 16 rows at a time by latch copies while new bands come in at the
// bottom, until the operator stops it.
#include "diag/writemodes/write_mode_common.h"
#include "diag/writemodes/write_mode_primitives.h"
#include "diag/writemodes/write_mode_tests.h"
#include "session/session.h"
#include "output/mouse.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

constexpr int LAST_BAND_ROW = 464;
// After each band the test looks at the keyboard and mouse for this long.
// Without it the screen only ever glanced at the input: a key script that
// has run out, or /t, could never end it, and on a fast machine the
// scroll would race past the operator.
constexpr uint32_t INPUT_LOOK_MS = 50;
constexpr int NO_INPUT = -1;
constexpr int LEFT_CLICK = 1;

// What one round of latch copies moves: GR09 = 0, step, ... up to the last
// bank, `count` addresses from `source` on to 0 in each.
struct ScrollPlan {
    uint16_t source;
    uint32_t count;
    uint8_t last_bank;
    uint8_t bank_step;
};

// Sixteen rows up. The figures count GR09 in 4 KB units; a mode the BIOS
// banks in 16 KB units (5Fh on boards above 1 MB) copies the same memory
// in steps of one 16 KB bank.
ScrollPlan scroll_plan(uint8_t mode, uint8_t addressing) {
    ScrollPlan plan;
    if (mode == 0x64) {
        plan = addressing == ADDRESSING_X8 ? ScrollPlan{2560, 8192, 18, 2} : ScrollPlan{20480, 8192, 144, 2};
    } else {
        plan = addressing == ADDRESSING_X8 ? ScrollPlan{1280, 8192, 12, 2} : ScrollPlan{10240, 8192, 72, 2};
    }
    if (bank_steps_per_64k() == 4) {
        constexpr uint32_t UNIT = 16384;  // addresses per 16 KB bank step
        const uint32_t total = (plan.last_bank / plan.bank_step + 1u) * plan.count;
        plan = {plan.source, UNIT, static_cast<uint8_t>((total + UNIT - 1) / UNIT - 1), 1};
    }
    return plan;
}

// The operator's answer, if any, within one look: a left click, a key (the
// scan code's 0 for an extended key), or under /t the time-out.
int look_for_input(bool waiting, uint32_t wait_start) {
    const uint32_t look_start = time_ms();
    do {
        if (mouse_left_pressed()) return LEFT_CLICK;
        if (key_pending()) {
            const int key = read_key();
            if (key == 0) read_key();  // the scan code of an extended key
            return key;
        }
        if (waiting && timed_wait_over(wait_start)) return STEP_TIMED_OUT;
    } while (time_ms() - look_start < INPUT_LOOK_MS);
    return NO_INPUT;
}

}  // namespace

void test_wm1_scroll(uint8_t mode, uint8_t addressing, uint8_t band_kind) {
    if (!write_mode_start(mode)) return;
    const int pixel_bytes = mode == 0x64 ? 2 : 1;
    const uint8_t expand_bits = mode == 0x64 ? EXPAND_X16 : EXPAND_X8;
    const ScrollPlan plan = scroll_plan(mode, addressing);
    const uint8_t steps_per_64k = bank_steps_per_64k();

    // The wait for the operator begins once the screen is full of bands.
    bool waiting = false;
    uint32_t wait_start = 0;
    uint8_t base = 0;
    int row = 0;
    for (;;) {
        if (band_kind == BANDS_CPU) {
            const uint32_t linear = static_cast<uint32_t>(row) * 640u * static_cast<uint32_t>(pixel_bytes);
            band_cpu(linear, static_cast<uint8_t>(linear / 65536 * steps_per_64k), base, pixel_bytes);
        } else {
            band_expand(static_cast<uint16_t>(row * BAND_GROUPS), 0, base, pixel_bytes, expand_bits, 0xFF);
        }
        if (row < LAST_BAND_ROW - 1) {
            row += BAND_ROWS;
        } else {
            if (!waiting) {
                wait_start = begin_timed_wait("wait_scroll");
                waiting = true;
            }
            scroll_latches(plan.source, plan.count, plan.last_bank, plan.bank_step, addressing == ADDRESSING_X8);
        }
        base = next_band_colour(base);
        const int answer = look_for_input(waiting, wait_start);
        if (answer != NO_INPUT) {
            session.write_mode_last_key = static_cast<uint8_t>(answer);
            break;
        }
    }
    set_bios_mode(3);
}
