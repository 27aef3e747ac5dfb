// `--screenshots DIR`: one PNG of the monitor each time the program waits
// for the operator, numbered in order and named by video mode and test.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "chip/kt_chip.h"
#include "display/rgb_image.h"

namespace frontend {

class ScreenshotRecorder {
public:
    // Creates the directory when it is missing; nothing, with the reason in
    // `error`, when it cannot be made or written to.
    static std::unique_ptr<ScreenshotRecorder> create(const std::string& directory, std::string& error);

    // Writes the next screenshot of what `chip` shows at `now_ns`; `mode` is
    // the BIOS's current video mode, into the file `path` names. False when
    // it could not be written whole, with the host's reason in `error`.
    bool capture(const sim::KtChip& chip, uint8_t mode, uint64_t now_ns, std::string_view context,
                 std::string& path, std::string& error);
    // The same for a picture already rendered.
    bool write(const sim::RgbImage& picture, uint8_t mode, std::string_view context, std::string& path,
               std::string& error);

    unsigned taken() const { return taken_; }

private:
    explicit ScreenshotRecorder(std::string directory) : directory_(std::move(directory)) {}

    std::string directory_;
    unsigned taken_ = 0;
};

}  // namespace frontend
