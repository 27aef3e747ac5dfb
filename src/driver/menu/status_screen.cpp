#include "driver/menu/status_screen.h"

#include <cstdio>

#include "output/console.h"
#include "output/screen_lib.h"
#include "output/toolkit/boxes.h"
#include "output/toolkit/pointer_hidden.h"
#include "output/toolkit/screen_regions.h"
#include "output/toolkit/text_cells.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/vga_registers.h"

namespace {

constexpr int BOX_TOP = 10;
constexpr int BOX_LEFT = 16;
constexpr int BOX_RIGHT = 65;
constexpr int FIRST_ROW = 11;
constexpr int TEXT_COLUMN = 21;
constexpr int VALUE_COLUMN = 50;

const char* const MCLK_TEXTS[4] = {"50.11363", "44.74431", "41.16477", "37.58523"};

const char* bus_text(unsigned code, uint16_t family_code) {
    const bool newer = family_code >= 10;
    switch (code) {
    case 1: return "386DX";
    case 2: return newer ? "Reserved" : "386SX";
    case 3: return newer ? "Reserved" : "486SX/DX";
    case 4: return newer ? "Intel PCI" : "Reserved";
    case 5: return "MCA (MicroChannel)";
    case 6: return "VESA-VL";
    case 7: return "ISA";
    default: return "Reserved";
    }
}

bool shows_bus_select() { return session.has_bus_select || session.family_code >= 10; }

// Through the console at a screen position, as the rest of the box.
void print_at(int row, int column, const char* text) {
    scr_set_text_position(row, column);
    console_text(text);
}

}  // namespace

void bios_version_string() {
    const REGS r = bios_video_bytes(0x12, 0, 0, 0x81, 0, 0, 0, 0);
    std::snprintf(session.bios_version_text, sizeof session.bios_version_text, "%u.%02X", unsigned(r.ah()),
                  unsigned(r.al()));
}

int status_memory_kb() {
    const REGS r = bios_video_bytes(0x12, 0, 0, 0x85, 0, 0, 0, 0);
    return r.al() * 64;
}

int monitor_type_code() {
    const REGS r = bios_video_bytes(0x12, 0, 0, 0x9A, 0, 0, 0, 0);
    int m = (r.ax & 0x1C) / 4;
    const bool advanced = session.family_code >= 10 ? (r.cl() & 0xF0) != 0 : (r.al() & 0x60) != 0;
    if (m == 0 && advanced) m = 8;
    return m;
}

int secondary_adapter_code() {
    const REGS r = bios_video_bytes(0x1A, 0, 0, 0, 0, 0, 0, 0);
    return r.bh();
}

namespace {

void print_status_lines() {
    char line[96];
    int row = FIRST_ROW;
    std::snprintf(line, sizeof line, "Video Controller Type:       %s", session.model_text);
    print_at(row++, TEXT_COLUMN, line);
    bios_version_string();
    std::snprintf(line, sizeof line, "BIOS Version:                %s", session.bios_version_text);
    print_at(row++, TEXT_COLUMN, line);
    std::snprintf(line, sizeof line, "Total Video Memory:          %dK", status_memory_kb());
    print_at(row++, TEXT_COLUMN, line);
    const int monitor = monitor_type_code();
    if (monitor <= 7)
        std::snprintf(line, sizeof line, "Monitor Type Set:            %d", monitor);
    else
        std::snprintf(line, sizeof line, "Monitor Type Set:            Advanced");
    print_at(row++, TEXT_COLUMN, line);
    print_at(row++, TEXT_COLUMN,
             eeprom_present() ? "EEPROM:                      Present" : "EEPROM:                      Not Present");

    unlock_extended();
    const uint8_t sr0f = seq_read(sr::MEMORY_TIMING);
    print_at(row++, TEXT_COLUMN,
             (sr0f & 0x04) ? "RAS Timing:                  6 MCLK RAS " : "RAS Timing:                  8 MCLK RAS ");
    print_at(row, TEXT_COLUMN, "Default MCLK Select:                  MHz");
    // Families above 7 have only SR0F bit 1: 50.11363 or 41.16477 MHz.
    const unsigned mclk = session.family_code <= 7 ? (sr0f & 0x03) : (sr0f & 0x02);
    print_at(row++, VALUE_COLUMN, MCLK_TEXTS[mclk]);
    if (shows_bus_select()) {
        const uint8_t sr17 = seq_read(sr::BUS_SELECT);
        print_at(row, TEXT_COLUMN, "System Bus Select:");
        print_at(row++, VALUE_COLUMN, bus_text((sr17 >> 3) & 7, session.family_code));
    }
}

}  // namespace

void show_video_status() {
    eeprom_write_word0(EEPROM_SIGNATURE >> 8, EEPROM_SIGNATURE & 0xFF);
    // The box holds the facts and no more: its last inside row is the MCLK
    // line, or the bus line where there is one. The secondary adapter's
    // line would need a row of its own (the RAS timing takes the row it
    // was meant for), which the box and its save area do not have, so it
    // is not shown.
    const int bottom = shows_bus_select() ? 19 : 18;
    {
        const PointerHidden hidden;  // the lines go through the BIOS teletype
        save_region(BOX_TOP - 1, BOX_LEFT - 1, bottom, BOX_RIGHT, STATUS_SAVE_BUFFER);
        draw_box(BOX_TOP, BOX_LEFT, bottom, BOX_RIGHT);
        scr_set_text_position(BOX_TOP, 34);
        scr_set_text_color(0);
        console_text(" Video Status ");
        for (int row = BOX_TOP; row <= bottom - 2; ++row)
            for (int column = BOX_LEFT; column <= BOX_RIGHT - 2; ++column)
                put_text(" ", row, column, ATTR_LIST_ITEM);
        print_status_lines();
    }
    wait_any_key();
    restore_region(BOX_TOP - 1, BOX_LEFT - 1, bottom, BOX_RIGHT, STATUS_SAVE_BUFFER);
}
