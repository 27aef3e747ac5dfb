// What the terminal display writes, read back through libvterm: a text
// screen cell for cell as the simulated text buffer and DAC hold it, the
// painter's diffs, the 256-colour approximation and graphics in half blocks.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/simulated_pc.h"
#include "display/chip_display.h"
#include "raster/renderer.h"
#include "frontend/terminal_colour.h"
#include "frontend/terminal_grid.h"
#include "frontend/terminal_picture.h"
#include "platform/cp437.h"
#include "vterm_screen.h"

namespace {

using frontend::ColourDepth;

// The sixteen colours of the text modes as the BIOS loads the DAC.
constexpr uint32_t STANDARD_COLOURS[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                           0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                           0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Codes 0x00, 0x20 and 0xFF are expected as a plain space, since a terminal cell with nothing
// drawn in it reads back as " ". The other codes go through the CP437 table as UTF-8.
std::string glyph(uint8_t code) {
    if (code == 0x00 || code == 0x20 || code == 0xFF) return " ";
    return std::string(cp437_glyph_utf8(code));
}

// Mode 3 with every code and attribute somewhere on the screen, DAC entry 1
// (blue) changed to orange, the cursor at row 5, column 10.
class TextScreenOnTheTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        // The mode is set first: a BIOS mode set loads the DAC and clears the text buffer, so done
        // later it would undo the writes that follow.
        sim::Machine& m = pc.machine();
        REGS r;
        r.ax = 0x0003;
        m.int10(r);
        for (uint32_t i = 0; i < 80 * 25; ++i) {
            m.mem_write(0xB8000 + 2 * i, static_cast<uint8_t>(i));
            // Since 7 is odd, any 256 cells in a row run through all 256 attributes. i * 7 alone
            // repeats every 256 cells, just as the code does, so i / 256 shifts the pairing: code
            // 0x00 has attribute 0x00 in cell 0 and 0x01 in cell 256.
            m.mem_write(0xB8000 + 2 * i + 1, static_cast<uint8_t>(i * 7 + i / 256));
        }
        // Port 0x3C8 selects the DAC entry, then 0x3C9 takes red, green and blue in that order,
        // six bits each. Widened to eight bits, 0x3F becomes 0xFF and 0x20 becomes 0x82, which is
        // the 0xFF8200 that colour(1) returns.
        m.io_write(0x3C8, 0x01);
        for (uint8_t c : {0x3F, 0x20, 0x00}) m.io_write(0x3C9, c);
        // AH = 2 sets the cursor position: page 0 in BH, row 5 in DH, column 0x0A = 10 in DL.
        r.ax = 0x0200;
        r.bx = 0;
        r.dx = 0x050A;
        m.int10(r);
    }

    // Each cell is two bytes, the code at the even address and the attribute after it: row 1,
    // column 2 is cell 82, so its attribute is at 0xB80A5. The address is counted from the start
    // of the buffer and does not follow the CRTC's start address.
    uint8_t attribute_at(int row, int column) {
        return pc.machine().mem_read(0xB8000 + 2 * static_cast<uint32_t>(row * 80 + column) + 1);
    }
    uint8_t code_at(int row, int column) {
        return pc.machine().mem_read(0xB8000 + 2 * static_cast<uint32_t>(row * 80 + column));
    }
    // The index must be 0 to 15, so callers mask the attribute first. Entry 1 is the one SetUp()
    // reprogrammed, which proves that colours come from the DAC and not from a fixed table.
    static uint32_t colour(int index) { return index == 1 ? 0xFF8200 : STANDARD_COLOURS[index]; }

    // The chip's screen at `now_ns` as the terminal display writes it.
    VtermScreen& show(uint64_t now_ns, ColourDepth depth) {
        // The path is chip, text cells, terminal grid, escape sequences, libvterm. The painter is
        // new in each call and so has no earlier grid to compare with, while the screen belongs to
        // the fixture: a second call draws over the first, and a reference returned earlier then
        // shows the new picture.
        sim::TextScreen text;
        EXPECT_TRUE(sim::chip_text_screen(pc.machine().chip(), now_ns, text));
        frontend::TerminalGrid grid;
        frontend::compose_text(text, 80, 25, grid);
        frontend::TerminalPainter painter(frontend::ansi_controls(depth));
        std::string out;
        painter.paint(grid, out);
        screen.write(out);
        return screen;
    }

    SimulatedPc pc;
    VtermScreen screen{80, 25};
};

// A moment when blinking characters are shown, and one when they are not.
uint64_t blink_on_ns() { return 0; }
// The DisplayInput is made just to read its frame period. The 1000 ns put the moment past the end
// of the sixteenth frame instead of exactly on the boundary.
uint64_t blink_off_ns() { return 16 * sim::DisplayInput{{}, {}}.frame_period_ns + 1000; }

TEST_F(TextScreenOnTheTerminal, EveryCellShowsTheBuffersCharacterInTheDacsColours) {
    // A precondition: in the off phase the cells with bit 7 set would be blank and the comparison
    // below would fail for the wrong reason.
    ASSERT_TRUE(sim::blink_phase(blink_on_ns(), 14268000).characters_on);
    const VtermScreen& s = show(blink_on_ns(), ColourDepth::Direct);
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            const uint8_t a = attribute_at(row, column);
            const ScreenCell cell = s.cell(row, column);
            SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
            ASSERT_EQ(cell.text, glyph(code_at(row, column)));
            // (A blank shows its background only.)
            if (cell.text != " ") {
                ASSERT_EQ(cell.foreground, colour(a & 0x0F));
            }
            // Attribute 0x9E, for example, gives foreground 14 (yellow), background 1 (the orange
            // entry) and blinking; without the mask the background index would be 9.
            ASSERT_EQ(cell.background, colour(a >> 4 & 0x07)) << "bit 7 blinks: eight backgrounds";
        }
    }
    int row = 0, column = 0;
    s.cursor(row, column);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(column, 10);
    EXPECT_TRUE(s.cursor_visible());
    EXPECT_EQ(s.cursor_shape(), 2) << "mode 3's cursor is a line";
}

TEST_F(TextScreenOnTheTerminal, TheCursorHasTheShapeItsScanLinesGiveIt) {
    // AH = 1 sets the cursor's shape, with the first scan line in CH and the last in CL. The
    // second call below changes CX alone and reuses the AX set here.
    REGS r;
    r.ax = 0x0100;
    r.cx = 0x000F;  // scan lines 0 to 15: the whole cell
    pc.machine().int10(r);
    EXPECT_EQ(show(blink_on_ns(), ColourDepth::Direct).cursor_shape(), 1);
    r.cx = 0x2000;  // bit 5: no cursor
    pc.machine().int10(r);
    VtermScreen& s = show(blink_on_ns(), ColourDepth::Direct);
    EXPECT_FALSE(s.cursor_visible());
}

TEST_F(TextScreenOnTheTerminal, BlinkingCharactersGoInTheirOffPhase) {
    ASSERT_FALSE(sim::blink_phase(blink_off_ns(), 14268000).characters_on);
    const VtermScreen& s = show(blink_off_ns(), ColourDepth::Direct);
    int blinking = 0;
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            // Bit 7 of the attribute marks a blinking character; one without it must stay visible
            // in this phase too.
            const bool blinks = attribute_at(row, column) & 0x80;
            blinking += blinks;
            ASSERT_EQ(s.cell(row, column).text, blinks ? " " : glyph(code_at(row, column)));
        }
    }
    // Guards against a loop that passes because nothing blinks: each full run of 256 cells holds
    // 128 attributes with bit 7 set, so the seven full runs alone give 896.
    EXPECT_GT(blinking, 500);
}

TEST_F(TextScreenOnTheTerminal, WithoutTruecolourEachColourIsTheNearestOfThe256) {
    const VtermScreen& s = show(blink_on_ns(), ColourDepth::Palette256);
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            const uint8_t a = attribute_at(row, column);
            const ScreenCell cell = s.cell(row, column);
            if (cell.text != " ") {
                // Compares palette indices, not RGB values, so it checks which of the 256 entries
                // the painter selected. The reprogrammed orange goes through the same
                // approximation.
                ASSERT_EQ(cell.foreground_index, frontend::nearest_256(colour(a & 0x0F)));
            }
            ASSERT_EQ(cell.background_index, frontend::nearest_256(colour(a >> 4 & 0x07)));
        }
    }
}

// The cells follow the CRTC as the dot renderer does: the start address
// (scrolled text), the width of the mode.
TEST_F(TextScreenOnTheTerminal, CellsFollowTheStartAddressAndTheModesWidth) {
    sim::Machine& m = pc.machine();
    // CRTC registers 0x0C and 0x0D are the high and low byte of the start address, counted in
    // character cells, so 80 is one row of mode 3.
    m.io_write(0x3D4, 0x0C);
    m.io_write(0x3D5, 0x00);
    m.io_write(0x3D4, 0x0D);
    m.io_write(0x3D5, 80);  // one row down
    const sim::KtChip& chip = m.chip();
    // Built once and read again after both mode changes below, so those checks depend on it giving
    // the chip's current state.
    const sim::DisplayInput live{chip.state(), chip.vram(), chip.board().memory_kb * 1024u, 0};
    sim::TextScreen text;
    ASSERT_TRUE(sim::text_screen(live, text));
    EXPECT_EQ(text.columns, 80);
    EXPECT_EQ(text.rows, 25);
    for (int column = 0; column < 80; ++column) EXPECT_EQ(text.at(0, column).code, code_at(1, column));
    // The cursor is at cell 5 * 80 + 10 = 410; less the start address of 80 that leaves 330, which
    // is row 4, column 10.
    EXPECT_EQ(text.cursor_row, 4) << "the cursor's address is one row further up the screen";
    EXPECT_EQ(text.cursor_column, 10);

    REGS r;
    r.ax = 0x0001;  // 40 columns
    m.int10(r);
    ASSERT_TRUE(sim::text_screen(live, text));
    EXPECT_EQ(text.columns, 40);
    EXPECT_EQ(text.rows, 25);
    r.ax = 0x0012;
    m.int10(r);
    EXPECT_FALSE(sim::text_screen(live, text)) << "graphics has no cells";
}

// Random grids one after another: after each update the terminal shows
// exactly the new grid, whatever the old one was.
TEST(TerminalPainter, EachUpdateLeavesTheTerminalShowingTheNewGrid) {
    // The fixed seed repeats the same grids in each run, so the round named in a failure can be
    // reproduced.
    std::mt19937 random(19);
    const std::string_view glyphs[] = {" ", "A", "é", "│", "█", "▀", "ß"};
    const uint32_t colours[] = {0x000000, 0xAAAAAA, 0xFF8000, 0x0000AA, 0x123456};
    // Screen, painter and grid live through all rounds. Each paint is a diff against the round
    // before, so a cell wrongly left out stays wrong on the screen and is caught.
    VtermScreen screen(40, 12);
    frontend::TerminalPainter painter(frontend::ansi_controls(ColourDepth::Direct));
    frontend::TerminalGrid grid;
    grid.reset(40, 12);
    for (int round = 0; round < 30; ++round) {
        // Some rounds change a few cells, others most of them.
        const int changes = round % 3 == 0 ? 400 : static_cast<int>(random() % 12);
        // The same cell may be picked twice, so this count is an upper limit on the cells that
        // differ.
        for (int i = 0; i < changes; ++i) {
            frontend::TerminalCell& c = grid.at(static_cast<int>(random() % 12), static_cast<int>(random() % 40));
            c.glyph = glyphs[random() % 7];
            c.foreground = colours[random() % 5];
            c.background = colours[random() % 5];
            c.underline = random() % 4 == 0;
        }
        grid.cursor_shown = random() % 2 == 0;
        grid.cursor_row = static_cast<int>(random() % 12);
        grid.cursor_column = static_cast<int>(random() % 40);
        std::string out;
        painter.paint(grid, out);
        screen.write(out);
        for (int r = 0; r < 12; ++r) {
            for (int c = 0; c < 40; ++c) {
                const ScreenCell cell = screen.cell(r, c);
                const frontend::TerminalCell& want = grid.at(r, c);
                SCOPED_TRACE("round " + std::to_string(round) + " row " + std::to_string(r) + " column " +
                             std::to_string(c));
                ASSERT_EQ(cell.text, want.glyph);
                // An underlined blank does show its foreground, as the colour of the line, so it
                // is compared as well.
                if (want.glyph != " " || want.underline) {
                    ASSERT_EQ(cell.foreground, want.foreground) << "a blank's foreground is not seen";
                }
                ASSERT_EQ(cell.background, want.background);
                ASSERT_EQ(cell.underline, want.underline);
            }
        }
        EXPECT_EQ(screen.cursor_visible(), grid.cursor_shown);
        // A hidden cursor's position cannot be seen, so the painter is free to leave it anywhere.
        if (grid.cursor_shown) {
            int row = 0, column = 0;
            screen.cursor(row, column);
            EXPECT_EQ(row, grid.cursor_row);
            EXPECT_EQ(column, grid.cursor_column);
        }
    }
}

TEST(TerminalPainter, WritesOnlyWhatChanged) {
    frontend::TerminalPainter painter(frontend::ansi_controls(ColourDepth::Direct));
    frontend::TerminalGrid grid;
    grid.reset(80, 25);
    std::string full;
    // The first paint gives the painter the grid that the next calls are compared with.
    painter.paint(grid, full);
    std::string none;
    painter.paint(grid, none);
    EXPECT_EQ(none, "") << "an unchanged screen costs nothing";
    grid.at(12, 40).glyph = "X";
    std::string one;
    painter.paint(grid, one);
    EXPECT_NE(one.find('X'), std::string::npos);
    EXPECT_LT(one.size(), 40u) << "one cell: a move, the pen and the character";
    painter.invalidate();
    std::string again;
    painter.paint(grid, again);
    // 80 x 25 is 2000 cells of at least one byte each, so a full repaint with its control
    // sequences must exceed 2000 bytes.
    EXPECT_GT(again.size(), 2000u) << "after invalidate() every cell again";
}

TEST(TerminalColour, EveryPaletteColourMapsToItselfAndOthersToTheNearest) {
    // Starts at 16 because terminals let the user change the first sixteen colours, so their RGB
    // values are not dependable. The 6x6x6 cube and the grey ramp share no colour, so each entry
    // can map back to its own index.
    for (int i = 16; i < 256; ++i) {
        EXPECT_EQ(frontend::nearest_256(frontend::palette_256_rgb(static_cast<uint8_t>(i))), i);
    }
    // Against a search of all 240: never more than a little further off.
    const auto distance = [](uint32_t a, uint32_t b) {
        const int dr = static_cast<int>(a >> 16 & 0xFF) - static_cast<int>(b >> 16 & 0xFF);
        const int dg = static_cast<int>(a >> 8 & 0xFF) - static_cast<int>(b >> 8 & 0xFF);
        const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
        // A weighted squared distance with green counting most. Its maximum, 9 * 255 * 255 =
        // 585225, fits an int and lies below the 1 << 30 that the search starts from.
        return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
    };
    int worse = 0;
    for (uint32_t r = 0; r < 256; r += 15) {
        for (uint32_t g = 0; g < 256; g += 15) {
            for (uint32_t b = 0; b < 256; b += 15) {
                const uint32_t rgb = r << 16 | g << 8 | b;
                int best = 1 << 30;
                for (int i = 16; i < 256; ++i) {
                    best = std::min(best, distance(rgb, frontend::palette_256_rgb(static_cast<uint8_t>(i))));
                }
                const int got = distance(rgb, frontend::palette_256_rgb(frontend::nearest_256(rgb)));
                // The slack keeps near-exact matches from failing on a small absolute difference:
                // with a best distance of 100, up to 800 is accepted.
                ASSERT_LE(got, best * 2 + 600) << std::hex << rgb;
                worse += got > best;
            }
        }
    }
    EXPECT_LT(worse, 4913 / 10) << "mostly the nearest itself";
}

TEST(TerminalColour, TruecolourOnlyWhereTheTerminalSaysSo) {
    EXPECT_EQ(frontend::colour_depth_of("truecolor"), ColourDepth::Direct);
    EXPECT_EQ(frontend::colour_depth_of("24bit"), ColourDepth::Direct);
    // A null pointer is what getenv() returns for a variable that is not set.
    EXPECT_EQ(frontend::colour_depth_of(nullptr), ColourDepth::Palette256);
    EXPECT_EQ(frontend::colour_depth_of(""), ColourDepth::Palette256);
    EXPECT_EQ(frontend::colour_depth_of("yes"), ColourDepth::Palette256);
}

TEST(TerminalGraphics, TwoPixelsACellKeepingTheAspectWithANote) {
    sim::RgbImage picture;
    picture.width = 640;
    picture.height = 480;
    picture.pixels.assign(640 * 480, 0);
    for (int y = 0; y < 480; ++y) {
        // The colour edge at x = 320 falls between cells 39 and 40 of the 80 columns expected
        // below, so no cell mixes red and blue.
        for (int x = 0; x < 640; ++x) picture.pixels[static_cast<size_t>(y) * 640 + x] = x < 320 ? 0xFF0000 : 0x0000FF;
    }
    for (int x = 0; x < 640; ++x) picture.pixels[static_cast<size_t>(479) * 640 + x] = 0xFFFFFF;  // one line at the bottom
    frontend::TerminalGrid grid;
    // Of the 31 rows one goes to the note, leaving 30 rows or 60 half-cell pixels; 60 * 4 / 3
    // gives 80 columns. Each half cell then stands for 8 x 8 picture pixels.
    const frontend::PictureArea area = frontend::compose_graphics(picture, 4.0 / 3.0, 100, 31, grid);
    EXPECT_EQ(area.rows, 30);
    EXPECT_EQ(area.columns, 80) << "4:3 with square pixels two to a cell";
    EXPECT_EQ(grid.at(0, 0).glyph, " ") << "one colour in both halves";
    EXPECT_EQ(grid.at(0, 0).background, 0xFF0000u);
    EXPECT_EQ(grid.at(0, 79).background, 0x0000FFu);
    EXPECT_EQ(grid.at(29, 0).glyph, "▀") << "red above the white line's share";
    EXPECT_EQ(grid.at(29, 0).foreground, 0xFF0000u);
    EXPECT_EQ(grid.at(0, 80).glyph, " ") << "nothing right of the picture";
    EXPECT_NE(grid.at(29, 0).background, 0xFF0000u) << "the one-pixel line does not vanish between samples";
    std::string note;
    for (int c = 0; c < 100; ++c) note += grid.at(30, c).glyph;
    // rfind() with position 0 matches at the start alone, so the blanks that fill the row after
    // the note do not matter.
    EXPECT_EQ(note.rfind("Graphics 640x480 shown in 80x30 cells; --display window or a screenshot", 0), 0u) << note;
}

}  // namespace
