// Whether the monitor on the board's output can lock to the raster the chip
// sends it.
//
// The monitor is a multisync one that takes every timing the video BIOS
// sets: lines from 30 kHz (the VGA modes run at 31.5 kHz) to 82 kHz
// (1280 x 1024 at 75 Hz runs at 80 kHz) and frames from 40 Hz (the
// interlaced modes count 44 Hz frames) to 90 Hz. A raster outside either
// range, or no raster at all, it cannot lock to: like the CRT monitors of
// its day it then blanks the tube, so the picture is black, at the size the
// mode's frame would have. Only the picture goes: the chip's raster, its
// retrace and display-enable bits and everything else a program measures
// keep running at the chip's own rate.
#pragma once

#include "chip/display_timing.h"
#include "display/rgb_image.h"

namespace sim {

struct SyncRange {
    double line_min_hz = 30000, line_max_hz = 82000;
    double frame_min_hz = 40, frame_max_hz = 90;
};

constexpr SyncRange MONITOR_SYNC_RANGE{};

double line_rate_hz(const DisplayTiming& t);   // 0 without a raster
double frame_rate_hz(const DisplayTiming& t);  // 0 without a raster

bool monitor_locks(const DisplayTiming& t, const SyncRange& range = MONITOR_SYNC_RANGE);

// What a monitor that cannot lock shows: every pixel black.
void blank_picture(RgbImage& image);

}  // namespace sim
