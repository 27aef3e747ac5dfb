// The display patterns shown after the passes and the summary.
#pragma once

void run_display_sequence();
