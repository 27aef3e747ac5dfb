// The bytes of a file the program or a tool wrote, for the tests to read.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Empty when the file is missing or cannot be read.
inline std::string file_contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
