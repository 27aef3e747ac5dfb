// The video status box over the main menu: what the board is (model, BIOS
// version, memory, monitor type, EEPROM, RAS timing, memory clock, bus).
// It stays until a key or a click; the menu underneath is put back.
#pragma once

#include <cstdint>

// Written into EEPROM word 0 on every visit and expected back: "KT".
constexpr uint16_t EEPROM_SIGNATURE = 0x4B54;

void show_video_status();

// The board's serial EEPROM, bit by bit through SR08. Each access leaves
// SR08 holding only the bit 6 it had before.
void eeprom_write_word0(uint8_t high, uint8_t low);
void eeprom_read_word0(uint8_t& high, uint8_t& low);
// 1 when word 0 reads back as EEPROM_SIGNATURE.
int eeprom_present();

// The facts the box shows.
// "<AH decimal>.<AL hex, two digits at least>" into bios_version_text.
void bios_version_string();
int status_memory_kb();
// 0-7, or 8 for a monitor set to "Advanced".
int monitor_type_code();
// Video BIOS function 1Ah: 0 none, 1 MDA, 2 CGA, other values unknown.
// (The box has no row for it: see show_video_status.)
int secondary_adapter_code();
