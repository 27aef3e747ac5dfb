/*
 * Compares a rendered picture with a PNG stored under its name, or replaces that PNG when
 * rebaselining is requested. In rebaseline mode nothing is compared, so the result is success
 * whenever the write succeeds. Otherwise the sizes are compared first, then the pixels, and the
 * failure message carries the paths of the pictures for inspection.
 */
#include "display/golden_image.h"

#include <cstdlib>
#include <filesystem>

#include "frontend/png_file.h"

namespace display_test {

namespace {

std::filesystem::path golden_dir() { return std::filesystem::path(KALVIX_SOURCE_DIR) / "tests/display/golden"; }

// Only the exact value 1 counts: unset, 0 or true all leave the stored images alone.
bool rebaseline_requested() {
    const char* flag = std::getenv("KALVIX_REBASELINE");
    return flag != nullptr && std::string(flag) == "1";
}

// Both images must have the same size, because the loop takes its bounds from actual and indexes
// expected with them. The count goes out through differing, which is reset here.
sim::RgbImage diff_image(const sim::RgbImage& expected, const sim::RgbImage& actual, size_t& differing) {
    sim::RgbImage diff = actual;
    differing = 0;
    for (size_t i = 0; i < diff.pixels.size(); ++i) {
        if (expected.pixels[i] != actual.pixels[i]) {
            diff.pixels[i] = 0xFF0000;
            ++differing;
        } else {
            // Quarters each colour channel; the mask drops bits shifted in from the channel above,
            // so FFFFFFh becomes 3F3F3Fh and 010000h becomes 0.
            diff.pixels[i] = (actual.pixels[i] >> 2) & 0x3F3F3F;
        }
    }
    return diff;
}

}  // namespace

::testing::AssertionResult matches_golden(const std::string& name, const sim::RgbImage& actual) {
    const std::filesystem::path expected_path = golden_dir() / (name + ".png");
    std::string error;
    if (rebaseline_requested()) {
        std::filesystem::create_directories(golden_dir());
        if (!frontend::write_png(expected_path.string(), actual, error)) {
            return ::testing::AssertionFailure() << "cannot write " << expected_path << ": " << error;
        }
        return ::testing::AssertionSuccess() << "rebaselined " << expected_path;
    }
    const auto expected = frontend::read_png(expected_path.string(), error);
    if (!expected) {
        return ::testing::AssertionFailure() << "no expected image " << expected_path << " (" << error
                                             << "); run with KALVIX_REBASELINE=1 to create it";
    }
    const std::filesystem::path out_dir = std::filesystem::current_path() / "display-diffs";
    std::filesystem::create_directories(out_dir);
    const std::string actual_path = (out_dir / (name + "-actual.png")).string();
    // Must come before diff_image, which needs equal sizes; here only the actual picture is
    // written.
    if (expected->width != actual.width || expected->height != actual.height) {
        frontend::write_png(actual_path, actual, error);
        return ::testing::AssertionFailure() << name << ": expected " << expected->width << "x" << expected->height
                                             << ", got " << actual.width << "x" << actual.height << "; actual in "
                                             << actual_path;
    }
    size_t differing = 0;
    const sim::RgbImage diff = diff_image(*expected, actual, differing);
    // Tolerance is zero: a single differing pixel fails the match and writes both files.
    if (differing == 0) return ::testing::AssertionSuccess();
    const std::string diff_path = (out_dir / (name + "-diff.png")).string();
    frontend::write_png(actual_path, actual, error);
    frontend::write_png(diff_path, diff, error);
    return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ from " << expected_path
                                         << "; actual in " << actual_path << ", differences in " << diff_path;
}

}  // namespace display_test
