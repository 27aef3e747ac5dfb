#include "patterns/pattern_board.h"

#include <cstdio>

#include "session/session.h"
#include "video/chip_id.h"

BiosCallLog::BiosCallLog(Platform& inner) : inner_(inner), previous_(install_platform(this)) {}

BiosCallLog::~BiosCallLog() { install_platform(previous_); }

std::vector<std::string> BiosCallLog::timing_and_mode_calls() const {
    std::vector<std::string> out;
    char text[40];
    for (const REGS& r : calls) {
        if (r.ah() == 0x00) {
            std::snprintf(text, sizeof text, "mode %02X", r.al());
        } else if (r.ah() == 0x12 && r.bl() == 0xA4) {
            if (r.al() == 1 || r.al() == 2) {
                std::snprintf(text, sizeof text, "A4 al=%02X bh=%02X", r.al(), r.bh());
            } else if (r.al() == 3) {
                std::snprintf(text, sizeof text, "A4 al=03 ch=%02X", r.ch());
            } else {
                std::snprintf(text, sizeof text, "A4 al=%02X", r.al());
            }
        } else if (r.ah() == 0x12 && (r.bl() == 0xA2 || r.bl() == 0xA3 || r.bl() == 0xAF)) {
            std::snprintf(text, sizeof text, "%02X al=%02X", r.bl(), r.al());
        } else {
            continue;
        }
        out.emplace_back(text);
    }
    return out;
}

namespace {

SimulatedPcOptions pc_options(const PatternBoardOptions& o) {
    SimulatedPcOptions pc;
    pc.model = o.model;
    pc.memory_kb = o.memory_kb;
    pc.mono_adapter = o.mono_adapter;
    pc.keys = o.keys;
    return pc;
}

}  // namespace

PatternBoard::PatternBoard(const PatternBoardOptions& options)
    : pc_(pc_options(options)), log_(pc_.platform()) {
    session = TestSession{};
    reset_session();
    identify_chip();
    if (session.family_code >= 2) read_memory_size();
    session.script_delay = options.timed_waits ? 1 : 0;
    log_.calls.clear();
}
