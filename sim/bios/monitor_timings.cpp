#include "bios/monitor_timings.h"

#include <cmath>
#include <iterator>

#include "chip/pixel_clock.h"

namespace sim::bios {
namespace {

struct TimingRow {
    Resolution resolution;
    Refresh refresh;
    MonitorTiming timing;
};

// Industry-standard monitor timings, trimmed where needed so that each runs
// within 1 % of the rate the program's menus name it by: 640x480 at 72 Hz
// at 31.2 MHz (the common 31.5 MHz gives 72.8 Hz), the interlaced ones at a
// 44 Hz frame rate (45.44 and 82.3 MHz), 132-column text on a 164-character
// line. 800x600 at 56 Hz runs at 35.795 MHz (2.5 x the reference) and
// 132-column text at 41.164 MHz (23/8 of it): exact synthesizer values, and
// the extra oscillators of a KT-101.
constexpr TimingRow TIMINGS[] = {
    {Resolution::R320x200, Refresh::Hz70, {12587500, 320, 328, 376, 400, 400, 412, 414, 449, false, true, false}},
    {Resolution::Text132, Refresh::Hz70, {41164000, 1056, 1088, 1184, 1312, 400, 412, 414, 449, false, true, false}},
    {Resolution::R640x480, Refresh::Hz60, {25175000, 640, 656, 752, 800, 480, 490, 492, 525, false, true, true}},
    {Resolution::R640x480, Refresh::Hz72, {31200000, 640, 664, 704, 832, 480, 489, 492, 520, false, true, true}},
    {Resolution::R640x480, Refresh::Hz75, {31500000, 640, 656, 720, 840, 480, 481, 484, 500, false, true, true}},
    {Resolution::R640x480, Refresh::Hz85, {36000000, 640, 696, 752, 832, 480, 481, 484, 509, false, true, true}},
    {Resolution::R800x600, Refresh::Hz56, {35795000, 800, 824, 896, 1024, 600, 601, 603, 625, false, false, false}},
    {Resolution::R800x600, Refresh::Hz60, {40000000, 800, 840, 968, 1056, 600, 601, 605, 628, false, false, false}},
    {Resolution::R800x600, Refresh::Hz72, {50000000, 800, 856, 976, 1040, 600, 637, 643, 666, false, false, false}},
    {Resolution::R800x600, Refresh::Hz75, {49500000, 800, 816, 896, 1056, 600, 601, 604, 625, false, false, false}},
    {Resolution::R800x600, Refresh::Hz85, {56250000, 800, 832, 896, 1048, 600, 601, 604, 631, false, false, false}},
    {Resolution::R1024x768, Refresh::Interlaced43, {45440000, 1024, 1032, 1208, 1264, 768, 768, 776, 817, true, false, false}},
    {Resolution::R1024x768, Refresh::Hz60, {65000000, 1024, 1048, 1184, 1344, 768, 771, 777, 806, false, true, true}},
    {Resolution::R1024x768, Refresh::Hz70, {75000000, 1024, 1048, 1184, 1328, 768, 771, 777, 806, false, true, true}},
    {Resolution::R1024x768, Refresh::Hz72, {77000000, 1024, 1048, 1184, 1328, 768, 771, 777, 806, false, true, true}},
    {Resolution::R1024x768, Refresh::Hz75, {78750000, 1024, 1040, 1136, 1312, 768, 769, 772, 800, false, false, false}},
    {Resolution::R1024x768, Refresh::Hz85, {94500000, 1024, 1072, 1168, 1376, 768, 769, 772, 808, false, false, false}},
    {Resolution::R1152x864, Refresh::Hz60, {80000000, 1152, 1184, 1312, 1472, 864, 865, 868, 900, false, false, false}},
    {Resolution::R1152x864, Refresh::Hz70, {94000000, 1152, 1184, 1312, 1472, 864, 865, 868, 912, false, false, false}},
    {Resolution::R1152x864, Refresh::Hz75, {108000000, 1152, 1216, 1344, 1600, 864, 865, 868, 900, false, false, false}},
    {Resolution::R1280x1024, Refresh::Interlaced43, {82300000, 1280, 1296, 1512, 1632, 1024, 1025, 1037, 1146, true, false, false}},
    {Resolution::R1280x1024, Refresh::Hz60, {108000000, 1280, 1328, 1440, 1688, 1024, 1025, 1028, 1066, false, false, false}},
    {Resolution::R1280x1024, Refresh::Hz75, {135000000, 1280, 1296, 1440, 1688, 1024, 1025, 1028, 1066, false, false, false}},
};

}  // namespace

const MonitorTiming& monitor_timing(Resolution resolution, Refresh refresh) {
    const TimingRow* best = nullptr;
    for (const TimingRow& row : TIMINGS) {
        if (row.resolution != resolution) continue;
        if (row.refresh == refresh) return row.timing;
        // Rows are in ascending rate order: keep the last one below the request.
        if (best == nullptr || row.refresh < refresh) best = &row;
    }
    return best->timing;  // every resolution has at least one row
}

ClockPair clock_pair_for(uint32_t hz) {
    ClockPair best{1, 2};
    double best_error = INFINITY;
    for (unsigned post = 0; post <= 1; ++post) {
        for (unsigned d = 1; d <= 31; ++d) {
            for (unsigned n = 1; n <= 127; ++n) {
                const auto den = static_cast<uint8_t>(d << 1 | post);
                const double error = std::fabs(pixel_clock::frequency_hz(static_cast<uint8_t>(n), den) - hz);
                if (error < best_error) {
                    best_error = error;
                    best = {static_cast<uint8_t>(n), den};
                }
            }
        }
    }
    return best;
}

}  // namespace sim::bios
