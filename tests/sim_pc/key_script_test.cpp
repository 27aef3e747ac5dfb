// The --keys grammar: what each word becomes, and the words it refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "input/key_script.h"

namespace {

using Kind = sim::ScriptEvent::Kind;

// One event in a short text form: "key 1C0D", "lock 20", "move 8,16",
// "click L", "click R@8,16", "pause 500000000".
std::string describe(const sim::ScriptEvent& e) {
    // Every form printed below fits well inside 64 characters, and snprintf would cut a longer one
    // rather than overrun the buffer.
    char buf[64];
    switch (e.kind) {
        case Kind::Key:
            // The word holds the scan code in its high byte and the character in its low byte, so
            // Enter (scan 1Ch, character 0Dh) prints as 1C0D and a key without a character, such
            // as Up, as 4800.
            std::snprintf(buf, sizeof buf, "key %04X", e.key.word());
            break;
        case Kind::ToggleLock:
            // The bit is the one the lock occupies in the BIOS shift flags: 20 for Num Lock, 40
            // for Caps Lock, 10 for Scroll Lock.
            std::snprintf(buf, sizeof buf, "lock %02X", e.lock_bit);
            break;
        case Kind::Move:
            std::snprintf(buf, sizeof buf, "move %d,%d", e.x, e.y);
            break;
        case Kind::Click:
            // A click without a position must stay distinct from one at 0,0, so coordinates are
            // printed only when the script gave them.
            if (e.has_position) {
                std::snprintf(buf, sizeof buf, "click %c@%d,%d", e.button == sim::MouseButton::Left ? 'L' : 'R',
                              e.x, e.y);
            } else {
                std::snprintf(buf, sizeof buf, "click %c", e.button == sim::MouseButton::Left ? 'L' : 'R');
            }
            break;
        case Kind::Pause:
            // The cast makes the argument match %llu whatever integer type pause_ns has on the
            // platform.
            std::snprintf(buf, sizeof buf, "pause %llu", static_cast<unsigned long long>(e.pause_ns));
            break;
    }
    return buf;
}

// Folds both outcomes into one string, so a table row needs a single comparison: events joined by
// " | ", or "error: " and the parser's message. An accepted script without events gives the empty
// string.
std::string parse(const std::string& text) {
    sim::KeyScript script;
    std::string error;
    if (!sim::parse_key_script(text, script, error)) return "error: " + error;
    std::string out;
    for (const auto& e : script.events) out += (out.empty() ? "" : " | ") + describe(e);
    return out;
}

struct Good {
    const char* text;
    const char* events;
};

// Plain positions are row,column counted from 1 in cells of 8 by 8, while the event holds x,y from
// 0: RightClick@12,40 gives x = (40 - 1) * 8 = 312 and y = (12 - 1) * 8 = 88. With px the numbers
// are x,y already and pass through. Quoted text is typed character by character, so "1F" is two
// keys and not F1. In **3 the repeated word is the asterisk itself, which with the single * after
// it makes four keys. A # comment ends at the newline, so the Esc after it counts.
const Good GOOD[] = {
    {"Enter", "key 1C0D"},
    {"enter ESC tab", "key 1C0D | key 011B | key 0F09"},
    {"Space Backspace", "key 3920 | key 0E08"},
    {"Up Down Left Right", "key 4800 | key 5000 | key 4B00 | key 4D00"},
    {"Home End PgUp PgDn Ins Del", "key 4700 | key 4F00 | key 4900 | key 5100 | key 5200 | key 5300"},
    {"F1 F10 F11 F12", "key 3B00 | key 4400 | key 8500 | key 8600"},
    {"a A 1 / ?", "key 1E61 | key 1E41 | key 0231 | key 352F | key 353F"},
    {"Alt+F alt+x Alt+1 Alt+0", "key 2100 | key 2D00 | key 7800 | key 8100"},
    {"Ctrl+C ctrl+z", "key 2E03 | key 2C1A"},
    {"Shift+Tab Shift+F1 Shift+a Shift+3", "key 0F00 | key 5400 | key 1E41 | key 0423"},
    {"Alt+F4 Ctrl+F5", "key 6B00 | key 6200"},
    {"\"1F\"", "key 0231 | key 2146"},
    {"\"a b\"", "key 1E61 | key 3920 | key 3062"},
    {"\"say \\\"hi\\\"\"", "key 1F73 | key 1E61 | key 1579 | key 3920 | key 2822 | key 2368 | key 1769 | key 2822"},
    {"NumLock CapsLock scrolllock", "lock 20 | lock 40 | lock 10"},
    {"LeftClick RightClick", "click L | click R"},
    {"LeftClick@1,1 RightClick@12,40", "click L@0,0 | click R@312,88"},
    {"LeftClick@320,240px", "click L@320,240"},
    {"MouseMove@2,3 MouseMove@5,7PX", "move 16,8 | move 5,7"},
    {"Wait:500ms Pause:3s wait:0s", "pause 500000000 | pause 3000000000 | pause 0"},
    {"Down*3", "key 5000 | key 5000 | key 5000"},
    {"**3 *", "key 092A | key 092A | key 092A | key 092A"},
    {"Enter # the rest is a comment\n Esc", "key 1C0D | key 011B"},
    {"  \t\n ", ""},
};

TEST(KeyScript, WordsBecomeEvents) {
    for (const Good& g : GOOD) EXPECT_EQ(parse(g.text), g.events) << g.text;
}

struct Bad {
    const char* text;
    const char* word;  // the word the message must name
};

// Most expected words carry their quotes, so "Ente" cannot be satisfied by a message that merely
// mentions Enter. Several rows sit just outside a rule: a count of 0 or 1001 against the range 1
// to 1000, a row of 0 where counting starts at 1, and 99999 seconds against the 86400 of 24 hours.
// A bare * is a key, but ** is a repeat with no count.
const Bad BAD[] = {
    {"Enter Ente", "\"Ente\""},
    {"F13", "\"F13\""},
    {"Alt+", "\"Alt+\""},
    {"Alt+Space", "\"Alt+Space\""},
    {"Ctrl+5", "\"Ctrl+5\""},
    {"Hyper+a", "\"Hyper+a\""},
    {"Wait:5", "\"Wait:5\""},
    {"Wait:-5s", "\"Wait:-5s\""},
    {"Wait:1.5s", "\"Wait:1.5s\""},
    {"Wait:99999s", "\"Wait:99999s\""},
    {"LeftClick@", "\"LeftClick@\""},
    {"LeftClick@0,5", "\"LeftClick@0,5\""},
    {"LeftClick@3", "\"LeftClick@3\""},
    {"LeftClick@a,b", "\"LeftClick@a,b\""},
    {"LeftClickk", "\"LeftClickk\""},
    {"MouseMove", "\"MouseMove\""},
    {"Down*0", "\"Down*0\""},
    {"Down*1001", "\"Down*1001\""},
    {"Down*x", "\"Down*x\""},
    {"**", "\"**\""},
    {"\"open", "\"open"},
    {"\"\"", "\"\"\""},
    {"\"ab\"c", "\"ab\"c"},
    {"\"tab\there\"", "\"tab\there\""},
};

TEST(KeyScript, BadWordsAreRefusedByName) {
    for (const Bad& b : BAD) {
        const std::string result = parse(b.text);
        // The first "error: " comes from parse() above and "key script: " from the parser, so this
        // also fails when the script is accepted.
        EXPECT_TRUE(result.starts_with("error: key script: ")) << b.text << " gave " << result;
        EXPECT_NE(result.find(b.word), std::string::npos) << b.text << " gave " << result;
    }
}

// A number too large for its field is told by its limit, not taken for a
// malformed one; a text column far off the screen is refused without its
// pixel coordinate overflowing.
TEST(KeyScript, HugeNumbersAreToldByTheirLimit) {
    // The values overflow at different widths: 99999999999 exceeds 32 bits and the 23-digit wait
    // exceeds 64. Column 999999999 still fits in 32 bits, but its pixel (999999999 - 1) * 8 =
    // 7999999984 does not, so the limit has to be checked before multiplying.
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"Wait:99999999999999s", "at most 24 hours"},
        {"Wait:99999999999999999999999ms", "at most 24 hours"},
        {"Down*99999999999", "must be 1 to 1000"},
        {"LeftClick@1,999999999", "off any screen"},
        {"MouseMove@99999999999999,1", "off any screen"},
        {"LeftClick@1,99999999999px", "off any screen"},
    };
    for (const auto& c : cases) {
        const std::string result = parse(c.text);
        EXPECT_NE(result.find(c.why), std::string::npos) << c.text << " gave " << result;
    }
}

TEST(KeyScript, ARefusedScriptLeavesTheOldOneAlone) {
    sim::KeyScript script;
    std::string error;
    ASSERT_TRUE(sim::parse_key_script("Enter", script, error));
    // Esc is valid and is met before the bad word, so a parser that filled the caller's script as
    // it went would leave Esc in it or lose Enter.
    EXPECT_FALSE(sim::parse_key_script("Esc Bogus", script, error));
    ASSERT_EQ(script.events.size(), 1u);
    EXPECT_EQ(script.events[0].word, "Enter");
}

TEST(KeyScript, AtPathReadsAFile) {
    const auto path = std::filesystem::temp_directory_path() / "kalvix-key-script-test.txt";
    {
        // The inner block destroys the stream, which flushes and closes the file before it is
        // loaded.
        std::ofstream out(path);
        out << "# menu walk\nDown Down\nEnter   # run it\n";
    }
    sim::KeyScript script;
    std::string error;
    ASSERT_TRUE(sim::load_key_script("@" + path.string(), script, error)) << error;
    // Down, Down and Enter; the comment line and the trailing comment yield no events.
    EXPECT_EQ(script.events.size(), 3u);

    {
        // Opening the stream again truncates the file, so nothing of the first script remains.
        std::ofstream out(path);
        out << "Down\nDwn\n";
    }
    EXPECT_FALSE(sim::load_key_script("@" + path.string(), script, error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_NE(error.find("\"Dwn\""), std::string::npos) << error;
    std::filesystem::remove(path);

    // The file has just been removed, so the same path now exercises the unreadable case.
    EXPECT_FALSE(sim::load_key_script("@" + path.string(), script, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    EXPECT_FALSE(sim::load_key_script("@", script, error));
}

}  // namespace
