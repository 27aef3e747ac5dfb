/*
 * Turns a textual fault description into a Fault and checks that a memory fault fits the board.
 * The text is upper-cased and split at its single equals sign; the left side then selects a parser
 * for a special switch, the blitter, DAC, video memory, cursor or a plain register. The parsers
 * fill a scratch Fault and return an error text, with an empty optional meaning success. The
 * caller's Fault is replaced only when the whole text has been accepted. Because parsing does not
 * know the memory size, the board check is a separate step to run afterwards.
 */
#include "board/fault.h"

#include "platform/ascii_case.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <string_view>

namespace sim {

namespace {

// Names and keywords below are compared in upper case, so text must pass through here before any
// parser sees it.
std::string upper(std::string_view s) { return ascii_upper(s); }

// Hex number of 1..max_digits digits, the whole of `s`.
std::optional<uint32_t> parse_hex(std::string_view s, size_t max_digits) {
    // The digit limit also bounds the result: the callers allow at most five digits, so the 32-bit
    // value cannot overflow.
    if (s.empty() || s.size() > max_digits) return std::nullopt;
    uint32_t v = 0;
    for (char c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        // Letters are converted relative to 'A', which relies on upper-case input. For "1F" the
        // value goes from 1 to 1 * 16 + 15 = 31.
        v = v * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'A' + 10);
    }
    return v;
}

// Accepts exactly one digit, so "07" is refused. The highest value must itself be a single digit
// for the character comparison to work.
std::optional<uint8_t> parse_bit(std::string_view s, unsigned highest) {
    if (s.size() != 1 || s[0] < '0' || s[0] > static_cast<char>('0' + highest)) return std::nullopt;
    return static_cast<uint8_t>(s[0] - '0');
}

// Decimal number of one or two digits, at most `highest`.
std::optional<uint8_t> parse_decimal(std::string_view s, unsigned highest) {
    // Length is checked before value, so "010" is refused although it would be within a limit of
    // 10.
    if (s.empty() || s.size() > 2) return std::nullopt;
    unsigned v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    if (v > highest) return std::nullopt;
    return static_cast<uint8_t>(v);
}

struct NamedRegister {
    const char* name;
    FaultRegister reg;
};

// These names are matched whole and take no index.
constexpr NamedRegister SINGLE_REGISTERS[] = {
    {"SRIDX", FaultRegister::SequencerIndex}, {"CRIDX", FaultRegister::CrtcIndex},
    {"GRIDX", FaultRegister::GraphicsIndex},  {"ARIDX", FaultRegister::AttributeIndex},
    {"MISC", FaultRegister::MiscOutput},      {"FEAT", FaultRegister::FeatureControl},
    {"PEL", FaultRegister::PelMask},          {"HPEL", FaultRegister::HiddenPel},
    {"STATUS", FaultRegister::InputStatus1},  {"DACSTATE", FaultRegister::DacState},
    {"DACADDR", FaultRegister::DacAddress},
};

constexpr NamedRegister INDEXED_REGISTERS[] = {
    {"SR", FaultRegister::Sequencer}, {"CR", FaultRegister::Crtc},
    {"GR", FaultRegister::Graphics},  {"AR", FaultRegister::Attribute},
};

constexpr uint8_t LAST_ATTRIBUTE_INDEX = 0x14;

// "<REG>" into fault.reg / fault.index; an error text on failure.
std::optional<std::string> parse_register_name(std::string_view name, Fault& fault) {
    // Whole names must be tried before the two-letter prefixes: "CRIDX" also starts with "CR" and
    // would otherwise be rejected because "IDX" is not a hex index.
    for (const auto& r : SINGLE_REGISTERS) {
        if (name == r.name) {
            fault.reg = r.reg;
            return std::nullopt;
        }
    }
    for (const auto& r : INDEXED_REGISTERS) {
        // At least one character must follow the prefix, so a bare "CR" ends as an unknown
        // register. "GR0B" yields index 11, and "SR7" yields 7.
        if (name.size() > 2 && name.substr(0, 2) == r.name) {
            auto index = parse_hex(name.substr(2), 2);
            if (!index) return "register index must be one or two hex digits";
            // Only the attribute group has a tighter limit here; the other groups accept any index
            // from 00 to FF.
            if (r.reg == FaultRegister::Attribute && *index > LAST_ATTRIBUTE_INDEX)
                return "attribute registers go from AR00 to AR14";
            fault.reg = r.reg;
            fault.index = static_cast<uint8_t>(*index);
            return std::nullopt;
        }
    }
    return "unknown register '" + std::string(name) + "'";
}

// "<REG>.<bit>=<effect>" or "<REG>=ro|<hex>".
std::optional<std::string> parse_register_fault(std::string_view lhs, std::string_view rhs, Fault& fault) {
    const size_t dot = lhs.find('.');
    // Without a dot, find returns npos and substr takes the whole left side as the name. The name
    // is parsed first because the read-only test below needs to know the register.
    if (auto err = parse_register_name(lhs.substr(0, dot), fault)) return err;
    if (dot == std::string_view::npos) {
        if (rhs == "RO") {
            if (fault.reg == FaultRegister::InputStatus1 || fault.reg == FaultRegister::DacState)
                return "this register is read-only already; give the value it should read";
            fault.kind = FaultKind::IgnoresWrites;
            return std::nullopt;
        }
        // Without a bit number the right side is a whole byte: "CR11=0" fixes the register at 00h,
        // while "CR11.7=0" holds only bit 7 low.
        auto v = parse_hex(rhs, 2);
        if (!v) return "expected 'ro' or a hex byte after '='";
        fault.kind = FaultKind::FixedValue;
        fault.value = static_cast<uint8_t>(*v);
        return std::nullopt;
    }
    auto bit = parse_bit(lhs.substr(dot + 1), 7);
    if (!bit) return "bit must be 0 to 7";
    fault.bit = *bit;
    if (rhs == "0") {
        fault.kind = FaultKind::BitStuckLow;
    } else if (rhs == "1") {
        fault.kind = FaultKind::BitStuckHigh;
    } else if (rhs == "INV") {
        fault.kind = FaultKind::BitInverted;
    } else if (rhs.size() == 4 && rhs.substr(0, 3) == "BIT") {
        // "SR01.3=bit5" sets bit to 3 and other_bit to 5.
        auto other = parse_bit(rhs.substr(3), 7);
        if (!other) return "bitN needs N from 0 to 7";
        if (*other == fault.bit) return "a bit cannot follow itself";
        fault.kind = FaultKind::BitFollowsOther;
        fault.other_bit = *other;
    } else {
        return "expected 0, 1, inv or bitN after '='";
    }
    return std::nullopt;
}

// Compares the whole text, so forms such as "01" are refused. The optional keeps a valid level of
// 0 distinct from a failure.
std::optional<uint8_t> parse_level(std::string_view s) {
    if (s == "0") return 0;
    if (s == "1") return 1;
    return std::nullopt;
}

// "DAC[<entry>|*].<component>.<bit>=0|1"
std::optional<std::string> parse_dac_fault(std::string_view lhs, std::string_view rhs, Fault& fault) {
    const size_t close = lhs.find(']');
    // Once the prefix matches, the bracket found lies at position 4 or later, so the length
    // computed for the entry cannot wrap below zero.
    if (lhs.substr(0, 4) != "DAC[" || close == std::string_view::npos) return "expected DAC[entry]";
    const std::string_view entry = lhs.substr(4, close - 4);
    if (entry == "*") {
        // -1 lies outside the 00 to FF range of a parsed entry, which keeps the wildcard distinct
        // from entry 0.
        fault.dac_entry = -1;
    } else {
        auto e = parse_hex(entry, 2);
        if (!e) return "DAC entry must be 00 to FF or *";
        fault.dac_entry = static_cast<int>(*e);
    }
    std::string_view rest = lhs.substr(close + 1);
    // The position in this list becomes the component number: 0 red, 1 green, 2 blue.
    // "DAC[1F].green.5=1" therefore gives entry 31, component 1, bit 5 and level 1.
    constexpr const char* COMPONENTS[] = {".RED.", ".GREEN.", ".BLUE."};
    bool found = false;
    for (uint8_t c = 0; c < 3 && !found; ++c) {
        const std::string_view prefix = COMPONENTS[c];
        if (rest.substr(0, prefix.size()) == prefix) {
            fault.dac_component = c;
            rest.remove_prefix(prefix.size());
            found = true;
        }
    }
    if (!found) return "expected .red., .green. or .blue. after the DAC entry";
    // What remains after the component prefix must be exactly the bit digit, so trailing text is
    // refused here.
    auto bit = parse_bit(rest, 5);
    if (!bit) return "DAC components have bits 0 to 5";
    fault.bit = *bit;
    auto level = parse_level(rhs);
    if (!level) return "a DAC bit can only be stuck at 0 or 1";
    fault.value = *level;
    fault.kind = FaultKind::DacBitStuck;
    return std::nullopt;
}

// "VRAM[<offset>].plane<p>.<bit>=0|1"
std::optional<std::string> parse_vram_fault(std::string_view lhs, std::string_view rhs, Fault& fault) {
    const size_t close = lhs.find(']');
    if (lhs.substr(0, 5) != "VRAM[" || close == std::string_view::npos) return "expected VRAM[offset]";
    // Five digits reach FFFFF, the last offset in a plane of a 4096 KB board. Smaller boards need
    // the check in fault_fits_board.
    auto offset = parse_hex(lhs.substr(5, close - 5), 5);
    if (!offset) return "VRAM offset must be 1 to 5 hex digits (a plane offset)";
    fault.vram_offset = *offset;
    std::string_view rest = lhs.substr(close + 1);
    // Fixed positions are used from here on: in ".PLANE2.7" the plane digit is at 6, the dot at 7
    // and the bit at 8. The length test guards these accesses.
    if (rest.substr(0, 6) != ".PLANE" || rest.size() < 9 || rest[7] != '.') return "expected .plane<0-3>.<bit>";
    auto plane = parse_bit(rest.substr(6, 1), 3);
    if (!plane) return "plane must be 0 to 3";
    fault.plane = *plane;
    auto bit = parse_bit(rest.substr(8), 7);
    if (!bit) return "bit must be 0 to 7";
    fault.bit = *bit;
    auto level = parse_level(rhs);
    if (!level) return "a memory bit can only be stuck at 0 or 1";
    fault.value = *level;
    fault.kind = FaultKind::VramBitStuck;
    return std::nullopt;
}

// "CURSOR.X.<bit>=0|1", "CURSOR.Y.<bit>=0|1" or "CURSOR.PLANE<p>=0|1"
std::optional<std::string> parse_cursor_fault(std::string_view lhs, std::string_view rhs, Fault& fault) {
    // Relies on parse_into having matched the seven characters of "CURSOR."; a shorter text would
    // make substr throw.
    const std::string_view rest = lhs.substr(7);
    auto level = parse_level(rhs);
    if (!level) return "a cursor fault can only be stuck at 0 or 1";
    fault.value = *level;
    // The plane form carries no bit number, so it is recognised by its exact length before the X
    // and Y forms.
    if (rest.size() == 6 && rest.substr(0, 5) == "PLANE") {
        auto plane = parse_bit(rest.substr(5), 1);
        if (!plane) return "the cursor pattern has planes 0 and 1";
        fault.plane = *plane;
        fault.kind = FaultKind::CursorPlaneStuck;
        return std::nullopt;
    }
    if (rest.size() < 3 || (rest[0] != 'X' && rest[0] != 'Y') || rest[1] != '.')
        return "expected CURSOR.x.<bit>, CURSOR.y.<bit> or CURSOR.plane<0|1>";
    auto bit = parse_decimal(rest.substr(2), 10);
    if (!bit) return "cursor position bits go from 0 to 10";
    // For cursor position faults the index field holds the axis, 0 for X and 1 for Y.
    // "CURSOR.y.10=1" gives index 1, bit 10 and level 1.
    fault.index = rest[0] == 'X' ? 0 : 1;
    fault.bit = *bit;
    fault.kind = FaultKind::CursorPositionStuck;
    return std::nullopt;
}

// Bits 0 to 21 address 2^22 bytes.
constexpr unsigned LAST_BLT_ADDRESS_BIT = 21;  // 4 MB of video memory

// "BLTADDR.<bit>=0|1", "BLTROP=nodest", "BLTBUSY=stuck"
std::optional<std::string> parse_blt_fault(std::string_view lhs, std::string_view rhs, Fault& fault) {
    if (lhs == "BLTROP") {
        if (rhs != "NODEST") return "only '=nodest' is possible here";
        fault.kind = FaultKind::BltRopIgnoresDest;
        return std::nullopt;
    }
    if (lhs == "BLTBUSY") {
        if (rhs != "STUCK") return "only '=stuck' is possible here";
        fault.kind = FaultKind::BltBusyStuck;
        return std::nullopt;
    }
    if (lhs.substr(0, 8) != "BLTADDR.") return "expected BLTADDR.<bit>, BLTROP or BLTBUSY";
    const std::string_view digits = lhs.substr(8);
    unsigned bit = 0;
    // Two digits at most keep the sum at 99 or below, so it cannot overflow before the range test.
    if (digits.empty() || digits.size() > 2) return "BitBLT address bits are 0 to 21";
    for (char c : digits) {
        if (c < '0' || c > '9') return "BitBLT address bits are 0 to 21";
        bit = bit * 10 + static_cast<unsigned>(c - '0');
    }
    if (bit > LAST_BLT_ADDRESS_BIT) return "BitBLT address bits are 0 to 21";
    auto level = parse_level(rhs);
    if (!level) return "an address line can only be stuck at 0 or 1";
    fault.kind = FaultKind::BltAddressStuck;
    fault.bit = static_cast<uint8_t>(bit);
    fault.value = *level;
    return std::nullopt;
}

// Views into the text are handed to the parsers, so the text must stay alive until this returns.
// Errors come back as owned strings and the Fault receives numbers, so neither refers to the text
// later.
std::optional<std::string> parse_into(const std::string& text, Fault& fault) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos) return "missing '='";
    if (text.find('=', eq + 1) != std::string::npos) return "more than one '='";
    const std::string_view lhs = std::string_view(text).substr(0, eq);
    const std::string_view rhs = std::string_view(text).substr(eq + 1);
    if (lhs.empty() || rhs.empty()) return "nothing on one side of '='";

    // Complete names are handled before the prefix tests below.
    if (lhs == "CRPROTECT" || lhs == "ARPROTECT") {
        if (rhs != "OFF") return "only '=off' is possible here";
        fault.kind = lhs == "CRPROTECT" ? FaultKind::CrtcProtectionBroken : FaultKind::PaletteProtectionBroken;
        return std::nullopt;
    }
    if (lhs == "HIDDENPEL") {
        if (rhs != "ABSENT") return "only '=absent' is possible here";
        fault.kind = FaultKind::HiddenPelMissing;
        return std::nullopt;
    }
    if (lhs == "DACINDEX") {
        if (rhs != "NOINC") return "only '=noinc' is possible here";
        fault.kind = FaultKind::DacIndexStuck;
        return std::nullopt;
    }
    if (lhs == "SIGGEN") {
        if (rhs != "STALLED") return "only '=stalled' is possible here";
        fault.kind = FaultKind::SignatureStalled;
        return std::nullopt;
    }
    // The whole "BLT" prefix goes to one parser, so a misspelt blitter name gets the blitter
    // message and not "unknown register".
    if (lhs.substr(0, 3) == "BLT") return parse_blt_fault(lhs, rhs, fault);
    // The bracket is part of the prefix, so DACSTATE and DACADDR pass on to the register parser.
    if (lhs.substr(0, 4) == "DAC[") return parse_dac_fault(lhs, rhs, fault);
    if (lhs.substr(0, 5) == "VRAM[") return parse_vram_fault(lhs, rhs, fault);
    if (lhs.substr(0, 7) == "CURSOR.") return parse_cursor_fault(lhs, rhs, fault);
    return parse_register_fault(lhs, rhs, fault);
}

}  // namespace

bool parse_fault(const std::string& text, Fault& fault, std::string& error) {
    Fault parsed;
    // Keeps the spelling the user typed, which later messages quote; only the copy being parsed is
    // upper-cased.
    parsed.text = text;
    // On failure the caller's fault stays unchanged and only the error is set; on success the
    // error is left as it was.
    if (auto problem = parse_into(upper(text), parsed)) {
        error = "fault '" + text + "': " + *problem;
        return false;
    }
    fault = parsed;
    return true;
}

bool fault_fits_board(const Fault& fault, uint32_t memory_kb, std::string& error) {
    // Other kinds carry no memory offset, so they fit a board of any size.
    if (fault.kind != FaultKind::VramBitStuck) return true;
    // Memory is divided evenly among four planes. A 1024 KB board has 262144 bytes in each, so
    // 3FFFF is the last valid offset and 40000 is refused.
    const uint64_t plane_bytes = static_cast<uint64_t>(memory_kb) * 1024 / 4;
    if (fault.vram_offset < plane_bytes) return true;
    error = "fault '" + fault.text + "': plane offset is beyond the " + std::to_string(memory_kb) +
            " KB of this board (planes end at " + [&] {
                char buf[16];
                // Printed in hex because offsets are entered in hex, while std::to_string would
                // give decimal.
                std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(plane_bytes - 1));
                return std::string(buf);
            }() + ")";
    return false;
}

}  // namespace sim
