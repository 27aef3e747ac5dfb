/*
 * Converts between the simulator's pixel words and PNG files through libpng's simplified API.
 * Writing unpacks each pixel into three bytes, encodes the whole picture in memory and then stores
 * it with stdio; reading takes the same route backwards. Both report failure through the return
 * value and set the error text only then.
 */
#include "frontend/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace frontend {

bool write_png(const std::string& path, const sim::RgbImage& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "empty image";
        return false;
    }
    std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * image.height * 3);
    // The buffer is sized from width and height but filled from the pixel list, so the two must
    // agree. A pixel 0x123456 becomes the bytes 0x12, 0x34, 0x56.
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const uint32_t p = image.pixels[i];
        rgb[i * 3 + 0] = static_cast<uint8_t>(p >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(p >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(p);
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // Encoded in memory and written here, so that a failure has the host's
    // reason (the library only says it could not write).
    png_alloc_size_t size = 0;
    // A first pass without an output buffer only measures: it sets the size that the second pass
    // needs for its buffer.
    if (!png_image_write_get_memory_size(png, size, 0, rgb.data(), 0, nullptr)) {
        error = png.message[0] ? png.message : "cannot encode the image";
        png_image_free(&png);
        return false;
    }
    std::vector<uint8_t> encoded(size);
    if (!png_image_write_to_memory(&png, encoded.data(), &size, 0, rgb.data(), 0, nullptr)) {
        error = png.message[0] ? png.message : "cannot encode the image";
        png_image_free(&png);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(encoded.data(), 1, size, file) == size && std::fflush(file) == 0;
    // Kept at once because fclose may change errno; the file is closed even after a failed write.
    const int write_error = errno;
    if (std::fclose(file) != 0 || !written) {
        error = std::strerror(written ? errno : write_error);
        return false;
    }
    return true;
}

std::optional<sim::RgbImage> read_png(const std::string& path, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = png.message[0] ? png.message : "cannot read the file";
        png_image_free(&png);
        return std::nullopt;
    }
    // Must be set before the buffer is sized, since PNG_IMAGE_SIZE counts the channels of this
    // format.
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        error = png.message[0] ? png.message : "cannot decode the file";
        png_image_free(&png);
        return std::nullopt;
    }
    sim::RgbImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] = (uint32_t{rgb[i * 3]} << 16) | (uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
    }
    return image;
}

}  // namespace frontend
