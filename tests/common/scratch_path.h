// Scratch files and folders of the tests, named per process: the suites of
// several checkouts may run on one machine at the same time.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path scratch_path(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("kalvix-" + std::to_string(::getpid()) + "-" + name);
}
