// The host files behind the DOS character devices COM1-COM4 and LPT1-LPT3.
#pragma once

#include <array>
#include <string>

struct DevicePaths {
    // Empty: the default, a file named after the device ("COM1") in the
    // DOS current directory.
    std::array<std::string, 4> com;
    std::array<std::string, 3> lpt;
};
