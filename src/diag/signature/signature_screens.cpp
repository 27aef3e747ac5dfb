/*
 * Puts the outcome of a signature capture on the text screen: the eight values on request, a
 * mismatch, a stalled generator, or a reference file that cannot be used. The reports set mode 3,
 * print, ring the bell and wait for a key, so the picture under test is gone by then and its
 * signatures must already be captured. Only the mismatch report saves the mode 3 text pages and
 * puts them back, because the pass goes on to judge the remaining ones.
 */
#include "diag/signature/signature_screens.h"

#include <array>
#include <cstdio>

#include "diag/signature/reference_file.h"
#include "output/console.h"
#include "output/message_router.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_modes.h"

namespace {

void report_header(uint16_t mode) {
    set_bios_mode(3);
    console_text("SIGNATURE GENERATOR TEST\n");
    console_printf("MODE %X   \n\n", mode);
    dos_console_bell();
}

// The eight pages of mode 3 are signed one after another, and the report's
// mode set would clear the pages still to be judged: they are kept while
// the operator reads it and put back afterwards.
class TextPagesKept {
public:
    // Keeps nothing unless the tested mode is 3 and still current; for another mode put_back()
    // then does nothing.
    explicit TextPagesKept(uint16_t mode) : kept_(mode == 3 && bios_mode_is(3)) {
        if (!kept_) return;
        segment_ = text_screen_segment();
        for (size_t i = 0; i < words_.size(); ++i) words_[i] = peek_word(segment_, static_cast<uint16_t>(i * 2));
    }
    void put_back() const {
        if (!kept_) return;
        for (size_t i = 0; i < words_.size(); ++i) poke_word(segment_, static_cast<uint16_t>(i * 2), words_[i]);
    }

private:
    // Eight pages of 4096 bytes make 16384 words, so the last byte offset is 32766 and fits
    // uint16_t. The object holds all 32 KB itself, on the stack when it is a local.
    static constexpr size_t PAGES_WORDS = 8 * 4096 / 2;
    bool kept_;
    uint16_t segment_ = 0;
    std::array<uint16_t, PAGES_WORDS> words_{};
};

}  // namespace

void show_signatures(uint16_t mode) {
    // In mode 3 the text goes over the current screen, since a mode set would clear the pages not
    // yet captured.
    if (mode != 3) set_bios_mode(3);
    const bool generator = session.data_generator;
    console_text(generator ? "DATA GENERATOR OUTPUT   \n" : "SIGNATURE GENERATOR OUTPUT   \n");
    console_printf("MODE %X   \n\n", mode);
    for (int bit = 0; bit < 8; ++bit) {
        if (generator) {
            console_printf(" Pixel Data Select %d = %X   \n", bit, session.signatures.bit[bit]);
        } else {
            console_printf(" Pixel Data Select %d, Signature = %X   \n", bit, session.signatures.bit[bit]);
        }
    }
}

void report_signature_mismatch(uint16_t read, uint16_t expected, int bit, uint16_t mode) {
    // Must come before report_header(), whose mode set clears the pages. This runs once per
    // differing bit, so one screen can save and restore up to eight times.
    const TextPagesKept pages(mode);
    report_header(mode);
    console_printf("SIGNATURE MISMATCH FOUND ON PIXEL DATA BIT %d:\n\n", bit);
    console_printf("  SIGNATURE READ = %Xh\n", read);
    console_printf("  SIGNATURE SHOULD = %Xh\n\n", expected);
    console_text("Press any key to continue tests.\n");
    char step[SCREEN_STEP_SIZE];
    std::snprintf(step, sizeof step, "signature mismatch on bit %d", bit);
    const ScreenStepScope named(step);
    wait_any_key();
    pages.put_back();
}

void report_signature_stalled(int bit, uint16_t mode) {
    // No pages are kept here: the caller has set signature_stalled, so no later page is captured.
    report_header(mode);
    console_printf("SIGNATURE GENERATOR DID NOT FINISH ON PIXEL DATA BIT %d, TESTS ENDED.\n\n", bit);
    console_text("Press any key to continue.\n");
    char step[SCREEN_STEP_SIZE];
    std::snprintf(step, sizeof step, "signature generator stalled on bit %d", bit);
    const ScreenStepScope named(step);
    wait_any_key();
}

namespace {

// On the console, as the mismatch report, and copied to the report file
// and the ports, so that an unattended run leaves a note of it.
void report_reference_problem(const char* heading, const char* reason) {
    set_bios_mode(3);
    // Holds the longest case: 95 characters each of heading and reason plus 47 of fixed text.
    char text[256];
    std::snprintf(text, sizeof text, "%s\n  %s;\n  its reference signatures are not used.\n\n", heading, reason);
    console_text(text);
    write_to_devices(text);
    dos_console_bell();
    console_text("Press any key to continue tests.\n");
    const ScreenStepScope named("reference signature file not used");
    wait_any_key();
}

}  // namespace

void report_reference_file_unusable(const char* reason) {
    char heading[64];
    std::snprintf(heading, sizeof heading, "REFERENCE SIGNATURE FILE %s", REFERENCE_FILE_NAME);
    report_reference_problem(heading, reason);
}

void report_reference_section_unusable(const char* header, const char* reason) {
    char heading[96];
    std::snprintf(heading, sizeof heading, "REFERENCE SIGNATURE FILE %s, SECTION %s", REFERENCE_FILE_NAME, header);
    report_reference_problem(heading, reason);
}
