/*
 * Searches the start of the video BIOS for a five-byte signature and, on a match, restores the
 * screen, explains and ends the run. Without a match it changes nothing.
 */
#include "driver/refused_bios.h"

#include "output/console.h"
#include "output/program_end.h"
#include "output/run_journal.h"
#include "platform/bios_data_area.h"
#include "platform/exit_status.h"
#include "platform/platform.h"

namespace {
constexpr char SIGNATURE[] = "VORSX";
// Leaves out the terminating zero of SIGNATURE, which is not compared.
constexpr int SIGNATURE_LENGTH = 5;
constexpr uint16_t LAST_START_OFFSET = 256;

bool signature_at(uint16_t segment, uint16_t offset) {
    for (int i = 0; i < SIGNATURE_LENGTH; ++i)
        if (peek_byte(segment, static_cast<uint16_t>(offset + i)) != static_cast<uint8_t>(SIGNATURE[i])) return false;
    return true;
}
}  // namespace

void refuse_vorsat_bios() {
    // An interrupt vector holds the offset first and the segment 2 bytes later; the search uses
    // the segment alone and counts offsets from 0.
    const uint16_t bios_segment = peek_word(0x0000, ivt::INT_6D + 2);
    // The bound is inclusive: 257 starting points, the last comparison reaching byte 260.
    for (uint16_t offset = 0; offset <= LAST_START_OFFSET; ++offset) {
        if (!signature_at(bios_segment, offset)) continue;
        restore_video_mode();
        console_text("\nPROGRAM ABORTED:  This version of the Manufacturing Test does\n");
        console_text("not support the VORSAT BIOS.  Please use version 4.22 or earlier\n");
        console_text("for VORSAT BIOS support.\n");
        dos_console_bell();
        journal_note_end(JournalEnd::RefusedBios);
        end_program(EXIT_NORMAL);
    }
}
