/*
 * Turns operator script text into a flat list of events, with repeats expanded and places
 * converted to driver coordinates. load_key_script() takes its argument as text or has
 * read_script_file() fetch it, and both paths meet in parse_key_script(), which runs a Parser over
 * the text. Parser::parse() cuts the text into quoted strings and words: quoted() adds one key per
 * character, while word() strips the repeat count, has event() classify the rest and appends the
 * copies. A step that fails sets the shared error string and returns false, and the first failure
 * ends the parse.
 */
#include "input/key_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>

#include "pc/bios_data_area.h"
#include "platform/ascii_case.h"

namespace sim {

namespace {

constexpr int MAX_REPEAT = 1000;
constexpr uint64_t MAX_PAUSE_NS = 24ull * 3600 * 1'000'000'000;
constexpr int MAX_COORDINATE = 32767;

bool istarts_with(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && same_ignoring_case(s.substr(0, prefix.size()), prefix);
}

// A whole number of digits only. One too large for an int reads as INT_MAX,
// so that the range check after it names the limit ("at most 24 hours")
// rather than calling the number malformed.
bool parse_int(std::string_view s, int& out) {
    // The digit test also refuses a sign, so callers never see a negative number.
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    // On overflow from_chars leaves out unchanged but still consumes all the digits, so end
    // reaches the end of the text and the function returns true with INT_MAX.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec == std::errc::result_out_of_range) out = std::numeric_limits<int>::max();
    return end == s.data() + s.size();
}

bool separates_words(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A control byte that is no separator (a vertical tab, a form feed, NUL).
bool stray_control(char c) {
    // Where char is signed, a byte from 80h up is negative and would pass the < 0x20 test without
    // this cast. Such bytes are not stray controls; they become part of a word.
    const auto b = static_cast<unsigned char>(c);
    return (b < 0x20 || b == 0x7F) && !separates_words(c);
}

std::string control_name(char c) {
    switch (c) {
        case '\v': return "a vertical tab";
        case '\f': return "a form feed";
        case '\0': return "a NUL";
        default: break;
    }
    // Two hex digits and the terminator fit easily; byte 1Bh reads "the control byte 1Bh".
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(c));
    return std::string("the control byte ") + hex + "h";
}

// One pass over a script. It appends to the caller's KeyScript as it goes, so after a failure that
// script may hold the events of the words before the bad one.
class Parser {
public:
    Parser(KeyScript& script, std::string& error) : script_(script), error_(error) {}

    bool parse(std::string_view text) {
        size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (separates_words(c)) {
                ++i;
            } else if (stray_control(c)) {
                // Lines count from 1: the newlines before position i, plus one.
                const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(i), '\n');
                error_ = "key script: line " + std::to_string(line) + " holds " + control_name(c) +
                         ": words are separated by blanks, tabs and line ends";
                return false;
            } else if (c == '#') {
                while (i < text.size() && text[i] != '\n') ++i;
            } else if (c == '"') {
                if (!quoted(text, i)) return false;
            } else {
                // A # or a quote has its special meaning only at the start of a word; inside one,
                // as in Ctrl+#, it is an ordinary character. A stray control byte ends the word
                // too, and the next turn of the loop reports it.
                const size_t start = i;
                while (i < text.size() && !separates_words(text[i]) && !stray_control(text[i])) ++i;
                if (!word(text.substr(start, i - start))) return false;
            }
        }
        return true;
    }

private:
    bool fail(std::string_view word, const std::string& why) {
        error_ = "key script: bad word \"" + std::string(word) + "\": " + why;
        return false;
    }

    // Room for `count` more events within MAX_KEY_SCRIPT_EVENTS.
    bool room_for(size_t count, std::string_view word) {
        // The subtraction cannot wrap, because both places that add events ask here first and the
        // list thus never grows past the limit.
        if (count <= MAX_KEY_SCRIPT_EVENTS - script_.events.size()) return true;
        error_ = "key script: more than " + std::to_string(MAX_KEY_SCRIPT_EVENTS) +
                 " keys and events once repeats are counted (at \"" + std::string(word) + "\")";
        return false;
    }

    // "text" with \" and \\; each character becomes a key.
    bool quoted(std::string_view text, size_t& i) {
        // i starts on the opening quote and, on success, is left just past the closing one, where
        // parse() goes on.
        const size_t start = i++;
        std::string chars;
        while (i < text.size() && text[i] != '"') {
            char c = text[i];
            if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) c = text[++i];
            chars += c;
            ++i;
        }
        // The string with its quotes, for messages. For "ab" at position 0 the loop stops at i = 3
        // and the length is 3 - 0 + 1 = 4; when the closing quote is missing there is nothing to
        // add.
        const std::string_view whole = text.substr(start, i - start + (i < text.size()));
        if (i >= text.size()) return fail(whole, "the closing quote is missing");
        ++i;
        // A repeat count is refused here as well: "ab"*3 is no valid word. isspace also lets a
        // vertical tab or a form feed through, which parse() then refuses with its line number.
        if (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) {
            size_t end = i;
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
            return fail(text.substr(start, end - start), "text after the closing quote");
        }
        if (chars.empty()) return fail(whole, "no characters between the quotes");
        if (!room_for(chars.size(), whole)) return false;
        for (const char c : chars) {
            // A blank is looked up by its key name, other characters as themselves. A character
            // without a key fails after earlier ones were added, which does no harm since
            // parse_key_script() drops the whole list.
            const auto key = c == ' ' ? key_stroke(KeyModifier::None, "Space")
                                      : key_stroke(KeyModifier::None, std::string_view(&c, 1));
            if (!key) return fail(whole, "only printable ASCII characters can be typed");
            add_key(*key, std::string(1, c));
        }
        return true;
    }

    bool word(std::string_view w) {
        // WORD*N repeats; a lone "*" or "x*" with no count is a character.
        int repeat = 1;
        std::string_view body = w;
        // The last star counts, and only with something on both sides. Down*3 gives body "Down"
        // and repeat 3, **3 types three stars, and Shift+* has no count. A word such as a*b fails
        // as a bad count.
        const size_t star = w.rfind('*');
        if (star != std::string_view::npos && star > 0 && star + 1 < w.size()) {
            if (!parse_int(w.substr(star + 1), repeat) || repeat < 1 || repeat > MAX_REPEAT) {
                return fail(w, "the repeat count after * must be 1 to " + std::to_string(MAX_REPEAT));
            }
            body = w.substr(0, star);
        }
        ScriptEvent e;
        // The copies carry the body as their word ("Down"), while errors quote the full word as
        // written ("Down*3"). Classifying comes before the room check, so a misspelt word is
        // reported as such even when the list is full.
        if (!event(body, w, e)) return false;
        if (!room_for(static_cast<size_t>(repeat), w)) return false;
        for (int n = 0; n < repeat; ++n) script_.events.push_back(e);
        return true;
    }

    bool event(std::string_view body, std::string_view w, ScriptEvent& e) {
        e.word = std::string(body);
        // The wait and mouse words match by prefix, so whatever follows is judged by their own
        // parsers: LeftClickX is reported as a badly written place, not as an unknown key.
        if (istarts_with(body, "Wait:") || istarts_with(body, "Pause:")) return pause(body, w, e);
        if (istarts_with(body, "LeftClick") || istarts_with(body, "RightClick")) return click(body, w, e);
        if (istarts_with(body, "MouseMove")) {
            e.kind = ScriptEvent::Kind::Move;
            const std::string_view rest = body.substr(9);
            if (rest.empty()) return fail(w, "MouseMove needs a place: @ROW,COL or @X,Ypx");
            return position(rest, w, e);
        }
        static constexpr struct {
            const char* name;
            uint8_t bit;
        } LOCKS[] = {{"NumLock", bda::shift::NUM_LOCK}, {"CapsLock", bda::shift::CAPS_LOCK}, {"ScrollLock", bda::shift::SCROLL_LOCK}};
        for (const auto& lock : LOCKS) {
            if (same_ignoring_case(body, lock.name)) {
                e.kind = ScriptEvent::Kind::ToggleLock;
                e.lock_bit = lock.bit;
                return true;
            }
        }
        KeyModifier modifier = KeyModifier::None;
        std::string_view name = body;
        static constexpr struct {
            const char* prefix;
            KeyModifier modifier;
        } MODIFIERS[] = {{"Alt+", KeyModifier::Alt}, {"Ctrl+", KeyModifier::Ctrl}, {"Shift+", KeyModifier::Shift}};
        for (const auto& m : MODIFIERS) {
            // Something must follow the plus sign; a bare "Alt+" is looked up whole. Only one
            // modifier is taken off, and the rest of the word, even another prefix, goes to
            // key_stroke() as the name.
            if (istarts_with(body, m.prefix) && body.size() > std::string_view(m.prefix).size()) {
                modifier = m.modifier;
                name = body.substr(std::string_view(m.prefix).size());
                break;
            }
        }
        const auto key = key_stroke(modifier, name);
        if (!key) {
            // This second lookup without the modifier only picks the message: a known key in an
            // impossible combination, or an unknown name.
            if (modifier != KeyModifier::None && key_stroke(KeyModifier::None, name)) {
                return fail(w, "this combination gives no key code");
            }
            return fail(w, "not a key name, a single character or a mouse or wait word");
        }
        e.kind = ScriptEvent::Kind::Key;
        e.key = *key;
        return true;
    }

    bool pause(std::string_view body, std::string_view w, ScriptEvent& e) {
        // event() sends only words with "Wait:" or "Pause:" in front, so the colon is always
        // found.
        std::string_view amount = body.substr(body.find(':') + 1);
        uint64_t unit_ns = 0;
        // ms has to be tested before s: 500ms also ends in s, and would leave "500m" as the
        // number.
        if (amount.size() > 2 && same_ignoring_case(amount.substr(amount.size() - 2), "ms")) {
            unit_ns = 1'000'000;
            amount.remove_suffix(2);
        } else if (amount.size() > 1 && same_ignoring_case(amount.substr(amount.size() - 1), "s")) {
            unit_ns = 1'000'000'000;
            amount.remove_suffix(1);
        } else {
            return fail(w, "a wait needs a whole number and a unit, ms or s (Wait:500ms, Wait:3s)");
        }
        int n = 0;
        if (!parse_int(amount, n)) return fail(w, "a wait needs a whole number and a unit, ms or s");
        e.kind = ScriptEvent::Kind::Pause;
        // The product cannot overflow: even INT_MAX seconds is about 2.1e18 ns, well inside 64
        // bits. Wait:86400s is exactly the limit and passes; 86401s does not.
        e.pause_ns = static_cast<uint64_t>(n) * unit_ns;
        if (e.pause_ns > MAX_PAUSE_NS) return fail(w, "a wait can be at most 24 hours");
        return true;
    }

    bool click(std::string_view body, std::string_view w, ScriptEvent& e) {
        const bool left = istarts_with(body, "LeftClick");
        e.kind = ScriptEvent::Kind::Click;
        e.button = left ? MouseButton::Left : MouseButton::Right;
        // 9 and 10 are the lengths of LeftClick and RightClick. With nothing after the name,
        // has_position stays false and the click happens where the pointer is.
        const std::string_view rest = body.substr(left ? 9 : 10);
        if (rest.empty()) return true;
        return position(rest, w, e);
    }

    // "@ROW,COL" (text cell, 1-based) or "@X,Ypx" (driver coordinates).
    bool position(std::string_view rest, std::string_view w, ScriptEvent& e) {
        // Both callers have dealt with an empty rest, so the first character exists.
        if (rest[0] != '@') return fail(w, "a place is written @ROW,COL or @X,Ypx");
        rest.remove_prefix(1);
        const bool pixels = rest.size() > 2 && same_ignoring_case(rest.substr(rest.size() - 2), "px");
        if (pixels) rest.remove_suffix(2);
        const size_t comma = rest.find(',');
        int a = 0, b = 0;
        if (comma == std::string_view::npos || !parse_int(rest.substr(0, comma), a) ||
            !parse_int(rest.substr(comma + 1), b)) {
            return fail(w, "a place is written @ROW,COL or @X,Ypx with whole numbers");
        }
        if (!pixels && (a < 1 || b < 1)) return fail(w, "text rows and columns count from 1");
        // Text places give the row first, so the numbers swap: @3,5 is x = (5 - 1) * 8 = 32 and y
        // = (3 - 1) * 8 = 16. The 64-bit arithmetic matters because parse_int() can return
        // INT_MAX, and eight times that overflows an int.
        const int64_t x = pixels ? a : (int64_t{b} - 1) * 8;
        const int64_t y = pixels ? b : (int64_t{a} - 1) * 8;
        // Column 4096 is the last one accepted (4095 * 8 = 32760); 4097 gives 32768. Past this
        // check both values fit an int.
        if (x > MAX_COORDINATE || y > MAX_COORDINATE) return fail(w, "the place is off any screen");
        e.x = static_cast<int>(x);
        e.y = static_cast<int>(y);
        e.has_position = true;
        return true;
    }

    void add_key(KeyStroke key, std::string word) {
        ScriptEvent e;
        e.kind = ScriptEvent::Kind::Key;
        e.key = key;
        e.word = std::move(word);
        script_.events.push_back(std::move(e));
    }

    KeyScript& script_;
    std::string& error_;
};

}  // namespace

bool parse_key_script(std::string_view text, KeyScript& script, std::string& error) {
    // Parsing into a local list means that the caller's script is replaced only on success and is
    // left untouched by an error. Empty text, or nothing but comments, succeeds with no events.
    KeyScript parsed;
    Parser parser(parsed, error);
    if (!parser.parse(text)) return false;
    script = std::move(parsed);
    return true;
}

namespace {

// The whole of a script file. Only a regular file will do: a FIFO or a
// terminal would block the start, a directory reads as nothing, and a
// device such as /dev/zero never ends. (Opened without blocking, so that a
// FIFO is refused instead of waited on.)
bool read_script_file(const std::string& path, std::string& text, std::string& error) {
    const std::string cannot = "key script: cannot read the file \"" + path + "\": ";
    if (path.empty()) {
        error = "key script: no file name after @";
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = cannot + std::strerror(errno);
        return false;
    }
    // Checking the open descriptor instead of the path makes sure that the file tested is the file
    // read.
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        error = cannot + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = cannot + "not a regular file";
        ok = false;
    }
    text.clear();
    char buffer[65536];
    // A failure above leaves ok false, which skips the loop but still reaches the close below.
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = cannot + std::strerror(errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else if (text.size() + static_cast<size_t>(n) > MAX_KEY_SCRIPT_FILE_BYTES) {
            // The size is tested before each append, so text never exceeds the limit, even if the
            // file grows while it is read. Exactly 1,048,576 bytes are still accepted.
            error = cannot + "larger than " + std::to_string(MAX_KEY_SCRIPT_FILE_BYTES) + " bytes";
            ok = false;
        } else {
            text.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace

bool load_key_script(const std::string& argument, KeyScript& script, std::string& error) {
    if (!argument.starts_with('@')) return parse_key_script(argument, script, error);
    const std::string path = argument.substr(1);
    std::string text;
    if (!read_script_file(path, text, error)) return false;
    // An editor's UTF-8 byte-order mark is no part of the script.
    std::string_view body = text;
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    if (!parse_key_script(body, script, error)) {
        // Parser messages start with "key script: ", so the first colon plus two is where the real
        // text begins. The path goes in its place: "key script: bad word ..." becomes "key script
        // keys.txt: bad word ...".
        error = "key script " + path + ": " + error.substr(error.find(':') + 2);
        return false;
    }
    return true;
}

}  // namespace sim
