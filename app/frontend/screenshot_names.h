// File names of screenshots, chosen so that a person finds a screen by
// the order it came in, its video mode and the test that showed it:
// "0007-mode12-Memory_Test1.png".
#pragma once

#include <string>
#include <string_view>

namespace frontend {

// `order` counts from 1; `mode` is the BIOS video mode number (two hex
// digits, upper case as the program prints modes); `context` is the wait's
// context (usually the current test name), reduced to letters, digits and
// single underscores, at most 160 characters (cut between words); "screen"
// when nothing is left.
std::string screenshot_name(unsigned order, unsigned mode, std::string_view context);

}  // namespace frontend
