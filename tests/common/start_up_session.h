// The program's state as its start-up leaves it, for tests that run the
// program's own code on a simulated PC: a fresh session and screen library,
// the chip identified and, from family 2 on, the memory size read.
#pragma once

void start_up_session();
