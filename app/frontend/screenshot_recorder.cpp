/*
 * Stores numbered pictures of the simulated monitor in one directory. The factory makes sure that
 * the directory exists and accepts files before a recorder is handed out; after that a capture
 * renders the chip's picture and passes it to the common write path, which picks the name and
 * encodes the PNG.
 */
#include "frontend/screenshot_recorder.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "display/chip_display.h"
#include "frontend/png_file.h"
#include "frontend/screenshot_names.h"

namespace frontend {

std::unique_ptr<ScreenshotRecorder> ScreenshotRecorder::create(const std::string& directory, std::string& error) {
    namespace fs = std::filesystem;
    if (directory.empty()) {
        error = "--screenshots needs a directory";
        return nullptr;
    }
    std::error_code ec;
    fs::create_directories(directory, ec);
    // What counts is whether a directory is there now, not whether the call above made it. This
    // check also replaces the error code used in the message.
    if (!fs::is_directory(directory, ec)) {
        error = "cannot use '" + directory + "' for screenshots: " + (ec ? ec.message() : "not a directory");
        return nullptr;
    }
    // Try a write now, so that a read-only directory is refused at start
    // rather than after the first test.
    const fs::path probe = fs::path(directory) / ".kalvix-write-test";
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    if (f == nullptr) {
        error = "cannot write screenshots into '" + directory + "'";
        return nullptr;
    }
    std::fclose(f);
    fs::remove(probe, ec);
    return std::unique_ptr<ScreenshotRecorder>(new ScreenshotRecorder(directory));
}

bool ScreenshotRecorder::capture(const sim::KtChip& chip, uint8_t mode, uint64_t now_ns, std::string_view context,
                                 std::string& path, std::string& error) {
    return write(sim::monitor_picture(chip, now_ns), mode, context, path, error);
}

bool ScreenshotRecorder::write(const sim::RgbImage& picture, uint8_t mode, std::string_view context,
                               std::string& path, std::string& error) {
    // The count goes up before the write, so the first file is 0001 and a failed write still uses
    // up its number.
    path = (std::filesystem::path(directory_) / screenshot_name(++taken_, mode, context)).string();
    return write_png(path, picture, error);
}

}  // namespace frontend
