/*
 * Registers the screenshot and display options with CLI11, which writes into the caller's struct
 * while parsing, so that struct must outlive the parse.
 */
#include "frontend/frontend_options.h"

#include <CLI/CLI.hpp>

namespace frontend {

void register_frontend_options(CLI::App& cli, FrontendOptions& options) {
    cli.add_option("--screenshots", options.screenshots_dir,
                   "Directory for a PNG of the screen at each operator wait (created when missing)");
    cli.add_flag("--screenshot-at-exit", options.screenshot_at_exit,
                 "One more PNG of the screen when the program has ended (into --screenshots, or .)");
    cli.add_option_function<std::string>(
           "--display",
           [&options](const std::string& kind) {
               // Both flags are set from one word, so they cannot both end up true: "terminal"
               // gives false and true, "headless" gives false twice.
               options.window = kind == "window";
               options.terminal = kind == "terminal";
           },
           "headless (default), window (a live monitor window with keyboard and mouse) or terminal (the monitor, "
           "keyboard and mouse in this terminal)")
        ->check(CLI::IsMember({"headless", "window", "terminal"}));
}

}  // namespace frontend
