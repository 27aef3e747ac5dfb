// The machine's own pieces of the first megabyte, mapped from /dev/mem:
// the vectors and BIOS data area and the video window shared, the ROM
// area read-only (RealModeMemory keeps a private copy of it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "real_mode_memory.h"

namespace hw {

class PhysicalMemory {
public:
    // Throws std::runtime_error with a message that says what to do.
    explicit PhysicalMemory(const char* device = "/dev/mem");
    ~PhysicalMemory();
    PhysicalMemory(const PhysicalMemory&) = delete;
    PhysicalMemory& operator=(const PhysicalMemory&) = delete;

    LowMemorySources sources() const;

private:
    struct Mapping {
        void* address = nullptr;
        size_t bytes = 0;
    };
    void release();
    Mapping map(uint32_t physical, size_t bytes, bool writable, const char* what);

    int fd_ = -1;
    std::string device_;
    Mapping vectors_, video_, rom_;
};

}  // namespace hw
