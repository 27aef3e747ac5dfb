// The launcher options of the frontends: screenshots and the display.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace frontend {

struct FrontendOptions {
    std::string screenshots_dir;      // --screenshots DIR: a PNG at every operator wait
    bool screenshot_at_exit = false;  // --screenshot-at-exit: one more when the program has ended
    bool window = false;              // --display window (default headless)
    bool terminal = false;            // --display terminal
};

void register_frontend_options(CLI::App& cli, FrontendOptions& options);

}  // namespace frontend
