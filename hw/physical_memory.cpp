/*
 * Opens a memory device and maps three pieces of the first megabyte from it, two writable and one
 * read-only. The constructor either gets all three or throws with nothing left open. sources()
 * hands out bare pointers into the mappings, which hold only as long as the PhysicalMemory object
 * lives, since its destructor unmaps them.
 */
#include "physical_memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace hw {

PhysicalMemory::PhysicalMemory(const char* device) : device_(device) {
    // O_SYNC: uncached, so every access reaches the board as one bus cycle.
    fd_ = ::open(device, O_RDWR | O_SYNC | O_CLOEXEC);
    if (fd_ < 0) {
        // errno is copied first, since building the message may change it.
        const int err = errno;
        std::string message = "cannot open " + device_ + " (" + std::strerror(err) + ").";
        if (err == ENOENT) message += " The kernel lacks /dev/mem (CONFIG_DEVMEM); use a kernel that has it.";
        if (err == EACCES || err == EPERM) message += " Run kalvix as root.";
        throw std::runtime_error(message);
    }
    try {
        vectors_ = map(0, VECTORS_AND_BIOS_DATA_BYTES, true, "the interrupt vectors and BIOS data area");
        video_ = map(VIDEO_WINDOW_BASE, VIDEO_WINDOW_BYTES, true, "the video window A0000h-BFFFFh");
        rom_ = map(ROM_AREA_BASE, ROM_AREA_BYTES, false, "the ROM area C0000h-FFFFFh");
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the descriptor
        // and the pieces already mapped are given back here.
        release();
        throw;
    }
}

PhysicalMemory::~PhysicalMemory() { release(); }

// Serves a half-built object as well: pieces not mapped yet are still null and skipped, and the
// reset fields make a second call do nothing.
void PhysicalMemory::release() {
    for (Mapping* m : {&vectors_, &video_, &rom_}) {
        if (m->address != nullptr) ::munmap(m->address, m->bytes);
        m->address = nullptr;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

PhysicalMemory::Mapping PhysicalMemory::map(uint32_t physical, size_t bytes, bool writable, const char* what) {
    const int protection = writable ? PROT_READ | PROT_WRITE : PROT_READ;
    // MAP_SHARED carries writes through to the device; a private mapping would keep them in this
    // process.
    void* address = ::mmap(nullptr, bytes, protection, MAP_SHARED, fd_, physical);
    if (address == MAP_FAILED) {
        const int err = errno;
        throw std::runtime_error("cannot map " + std::string(what) + " from " + device_ + " (" +
                                 std::strerror(err) +
                                 "). The kernel restricts /dev/mem beyond the first megabyte's usual"
                                 " allowance; boot without lockdown (and with iomem=relaxed if a driver"
                                 " claimed the range).");
    }
    return {address, bytes};
}

LowMemorySources PhysicalMemory::sources() const {
    LowMemorySources s;
    s.vectors_and_bios_data = static_cast<uint8_t*>(vectors_.address);
    s.video_window = static_cast<uint8_t*>(video_.address);
    s.rom_area = {static_cast<const uint8_t*>(rom_.address), rom_.bytes};
    return s;
}

}  // namespace hw
