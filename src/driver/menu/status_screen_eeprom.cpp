// The serial EEPROM protocol on SR08: chip select is bit 0, the clock bit 2,
// data in bit 3, and bits 1, 4 and 5 switch the port on; data out comes
// back in bit 7. Each write is repeated eight times, which gives the part
// its clock timing.
#include <initializer_list>

#include "driver/menu/status_screen.h"
#include "platform/operator_gone.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/vga_registers.h"

namespace {

constexpr int REPEATS = 8;

class EepromPort {
public:
    // begin: unlock, select SR08, keep its bit 6, switch the port on.
    EepromPort() {
        unlock_extended();
        port_out(SEQ_INDEX_PORT, sr::EEPROM);
        kept_ = port_in(SEQ_INDEX_PORT + 1) & sr::EEPROM_BIT6;
        put(0x20);
        put(0x32);
    }
    // end: port off, SR08 holds only the kept bit 6.
    ~EepromPort() {
        const OperatorGoneHeld held;
        put(0x32);
        put(0x20);
        put(0x00);
    }
    EepromPort(const EepromPort&) = delete;
    EepromPort& operator=(const EepromPort&) = delete;

    void select() { put(0x33); }
    void deselect() { put(0x32); }
    void send(int bit) {
        if (bit) {
            put(0x3B);
            put(0x3F);
        } else {
            put(0x33);
            put(0x37);
        }
    }
    // Instructions start with a leading 0 ahead of the start bit.
    void send_bits(std::initializer_list<int> bits) {
        for (int b : bits) send(b);
    }
    void send_byte(uint8_t v) {
        for (int i = 7; i >= 0; --i) send((v >> i) & 1);
    }
    int read_bit() {
        send(0);
        return (port_in(SEQ_INDEX_PORT + 1) & sr::EEPROM_DATA_OUT) ? 1 : 0;
    }
    uint8_t read_byte() {
        uint8_t v = 0;
        for (int i = 0; i < 8; ++i) v = static_cast<uint8_t>(v << 1 | read_bit());
        return v;
    }

private:
    void put(uint8_t value) {
        for (int i = 0; i < REPEATS; ++i) port_out(SEQ_INDEX_PORT + 1, static_cast<uint8_t>(kept_ + value));
    }
    uint8_t kept_ = 0;
};

}  // namespace

void eeprom_write_word0(uint8_t high, uint8_t low) {
    session.eeprom_high = high;
    session.eeprom_low = low;
    EepromPort port;
    port.select();  // write enable
    port.send_bits({0, 1, 0, 0, 1, 1, 0, 0, 0, 0});
    port.select();
    port.deselect();
    port.select();  // write word 0
    port.send_bits({0, 1, 0, 1, 0, 0, 0, 0, 0, 0});
    port.send_byte(high);
    port.send_byte(low);
    port.select();
    port.deselect();
}

void eeprom_read_word0(uint8_t& high, uint8_t& low) {
    high = 0;
    low = 0;
    {
        EepromPort port;
        port.select();
        port.send_bits({0, 1, 1, 0, 0, 0, 0, 0, 0, 0});
        high = port.read_byte();
        low = port.read_byte();
        port.select();
        port.deselect();
    }
    session.eeprom_high = high;
    session.eeprom_low = low;
}

int eeprom_present() {
    uint8_t high = 0, low = 0;
    eeprom_read_word0(high, low);
    return (high << 8 | low) == EEPROM_SIGNATURE ? 1 : 0;
}
