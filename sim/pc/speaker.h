// Timer channel 2 of the 8253/8254 and the speaker gate at port 61h, as far
// as the PC speaker needs them. Each tone the speaker sounds is recorded
// with its frequency and its start and length in virtual time.
//
//   43h  control word: bits 7-6 channel (only 2 is kept), 5-4 access
//        (01 low byte, 10 high byte, 11 low then high), 3-1 mode.
//   42h  channel 2 reload value (the frequency divisor; 0 means 65536),
//        read: the current count, low/high as the access mode says.
//   61h  bit 0 timer 2 gate, bit 1 speaker data enable (both set: a tone);
//        read also bit 4 (refresh toggle, every 15 us) and bit 5 (timer 2
//        output), computed from the clock.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/virtual_clock.h"

namespace sim {

struct Tone {
    uint32_t divisor = 0;          // as programmed (65536 for 0)
    double frequency_hz = 0;       // PIT input clock / divisor
    uint64_t start_ns = 0;
    uint64_t duration_ns = 0;
};

class Speaker {
public:
    static constexpr double PIT_INPUT_HZ = 1193182.0;

    explicit Speaker(VirtualClock& clock) : clock_(clock) {}

    static bool decodes_port(uint16_t port) { return port == 0x42 || port == 0x43 || port == 0x61; }
    uint8_t io_read(uint16_t port);
    void io_write(uint16_t port, uint8_t value);

    // Finished tones, oldest first; a tone still sounding is not among them.
    const std::vector<Tone>& tones() const { return tones_; }
    bool sounding() const { return sounding_; }

private:
    uint32_t divisor() const { return reload_ == 0 ? 65536u : reload_; }
    void update_tone();  // start or end a tone after a gate or divisor change
    uint32_t current_count() const;

    VirtualClock& clock_;
    uint16_t reload_ = 0;
    uint8_t access_ = 3;          // control word bits 5-4
    bool write_high_next_ = false;
    bool read_high_next_ = false;
    uint8_t port61_ = 0;          // bits 0-3 as written
    uint64_t loaded_ns_ = 0;      // when the reload value last changed

    bool sounding_ = false;
    Tone current_;
    std::vector<Tone> tones_;
};

}  // namespace sim
