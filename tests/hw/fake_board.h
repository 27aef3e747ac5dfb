// A small machine for the raw-hardware platform's pieces: plain buffers in
// place of /dev/mem, ports that record what reaches them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "port_io.h"
#include "real_mode_memory.h"

namespace hw_test {

class RecordingPorts : public hw::PortIo {
public:
    std::vector<std::string> log;
    std::map<uint16_t, uint32_t> answers;  // value read from a port; FFh otherwise

    uint8_t in8(uint16_t port) override { return static_cast<uint8_t>(in(port, 8)); }
    uint16_t in16(uint16_t port) override { return static_cast<uint16_t>(in(port, 16)); }
    uint32_t in32(uint16_t port) override { return in(port, 32); }
    void out8(uint16_t port, uint8_t value) override { out(port, value, 8); }
    void out16(uint16_t port, uint16_t value) override { out(port, value, 16); }
    void out32(uint16_t port, uint32_t value) override { out(port, value, 32); }

private:
    uint32_t in(uint16_t port, int bits) {
        log.push_back("in" + std::to_string(bits) + " " + hex(port));
        auto it = answers.find(port);
        return it == answers.end() ? 0xFFFFFFFFu : it->second;
    }
    void out(uint16_t port, uint32_t value, int bits) {
        log.push_back("out" + std::to_string(bits) + " " + hex(port) + "=" + hex(value));
    }
    static std::string hex(uint32_t v) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%X", v);
        return buf;
    }
};

// The machine-owned pieces of the first megabyte. Fill `rom` before
// calling memory(): RealModeMemory copies it once, like the ROM at start.
struct FakeLowMemory {
    std::vector<uint8_t> vectors = std::vector<uint8_t>(hw::VECTORS_AND_BIOS_DATA_BYTES, 0);
    std::vector<uint8_t> video = std::vector<uint8_t>(hw::VIDEO_WINDOW_BYTES, 0);
    std::vector<uint8_t> rom = std::vector<uint8_t>(hw::ROM_AREA_BYTES, 0xFF);

    hw::LowMemorySources sources() {
        hw::LowMemorySources s;
        s.vectors_and_bios_data = vectors.data();
        s.video_window = video.data();
        s.rom_area = rom;
        return s;
    }

    // Code at C000:offset, vector `n` pointing at it.
    void install_handler(uint8_t n, uint16_t offset, const std::vector<uint8_t>& code) {
        std::copy(code.begin(), code.end(), rom.begin() + offset);
        set_vector(n, 0xC000, offset);
    }
    void set_vector(uint8_t n, uint16_t segment, uint16_t offset) {
        vectors[n * 4u] = static_cast<uint8_t>(offset);
        vectors[n * 4u + 1] = static_cast<uint8_t>(offset >> 8);
        vectors[n * 4u + 2] = static_cast<uint8_t>(segment);
        vectors[n * 4u + 3] = static_cast<uint8_t>(segment >> 8);
    }
};

}  // namespace hw_test
