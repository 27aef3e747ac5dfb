// Comparing a picture with its stored expected image, pixel for pixel.
// Expected images live in tests/display/golden/ and are written only when
// KALVIX_REBASELINE=1 is set; on a mismatch the actual picture and a diff
// image (differing pixels red, the rest dimmed) are written beside the
// test's working directory and named in the failure.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "display/rgb_image.h"

namespace display_test {

::testing::AssertionResult matches_golden(const std::string& name, const sim::RgbImage& actual);

}  // namespace display_test
