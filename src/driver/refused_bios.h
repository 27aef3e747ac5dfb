// The video BIOS line this program does not support.
#pragma once

// Returns, or (the refused line's signature found in the first bytes of
// the video BIOS) prints why, rings the bell and ends with status 0.
void refuse_vorsat_bios();
