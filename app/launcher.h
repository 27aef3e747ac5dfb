// The kalvix executable: launcher options, the simulated PC, the program.
#pragma once

namespace app {

// Runs the whole executable; returns its exit status.
int run_launcher(int argc, const char* const* argv);

}  // namespace app
