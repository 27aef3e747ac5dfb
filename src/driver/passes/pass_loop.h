// The loop both unattended runs share: pass after pass until the count is
// reached or the error limit stops the run.
#pragma once

// Starts the next pass when there is one: clears pass_failed, counts the
// pass, and announces it when more than one pass was asked for. Returns
// false once the run is over. Counts compare as unsigned 16-bit values, so
// /r0 runs no pass at all.
bool start_next_pass();
