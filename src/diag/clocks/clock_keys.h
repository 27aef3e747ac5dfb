// The keys of the clock tests.
#pragma once

// The next key of a clock test: wait_key_or_click, and for an extended key
// (0) its scan code.
int next_clock_key();

// One step of a clock test's value by `key`: the left arrow lowers it by 1,
// the right arrow raises it; a left step below lowest or a right step above
// highest beeps and keeps the value. True when the value changed.
bool step_clock_value(int key, int& value, int lowest, int highest);
