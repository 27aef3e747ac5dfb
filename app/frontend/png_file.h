// PNG files of monitor images (8-bit RGB, no metadata, so that the same
// picture always gives the same bytes).
#pragma once

#include <optional>
#include <string>

#include "display/rgb_image.h"

namespace frontend {

// Writes `image`; on failure returns false and puts the reason in `error`.
bool write_png(const std::string& path, const sim::RgbImage& image, std::string& error);

// Reads an RGB or RGBA PNG (alpha dropped); nothing when it cannot be read,
// with the reason in `error`.
std::optional<sim::RgbImage> read_png(const std::string& path, std::string& error);

}  // namespace frontend
