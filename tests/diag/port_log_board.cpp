/*
 * Stands in for the video hardware with a map of register values, so that code doing port I/O can
 * be run and its writes inspected. A write to an index port is remembered and selects the register
 * that the data port one above it reaches. Register reads pass the stored value through a fault
 * function if one is set, leaving the stored value intact. Writes are logged as text, which
 * values_written parses back into bytes.
 */
#include "port_log_board.h"

#include <cstdio>
#include <cstring>

bool PortLogBoard::is_index_port(uint16_t port) {
    return port == 0x3C4 || port == 0x3CE || port == 0x3D4 || port == 0x3B4;
}

// The second half of the key is -1 for a port without an index. After 3C4=02, data port 3C5h gives
// {3C5h, 2}; before any index write it gives index 0.
PortLogBoard::Key PortLogBoard::key_for_data(uint16_t port) const {
    const uint16_t index_port = static_cast<uint16_t>(port - 1);
    if (is_index_port(index_port)) {
        auto it = index_.find(index_port);
        return {port, it == index_.end() ? 0 : it->second};
    }
    return {port, -1};
}

uint8_t PortLogBoard::port_in(uint16_t port) {
    if (port == 0x3DA || port == 0x3BA) {
        ++status_reads;
        return status();
    }
    if (port == 0x3CC) return held(0x3C2);  // misc output reads back at 3CCh
    int pel_index = -1;
    if (port == 0x3C6) {
        // After four reads of 3C6h the next access to it, read or write, reaches the hidden PEL
        // mask and restarts the count. Accesses to other ports do not reset it.
        if (pel_reads_in_row_ == 4) {
            pel_index = HIDDEN_PEL;
            pel_reads_in_row_ = 0;
        } else {
            ++pel_reads_in_row_;
        }
    }
    if (is_index_port(port)) {
        const uint8_t value = index_[port];
        auto fault = index_faults_.find(port);
        return fault == index_faults_.end() ? value : fault->second(value);
    }
    const Key key = port == 0x3C6 ? Key{port, pel_index} : key_for_data(port);
    const uint8_t value = regs_[key];
    auto fault = faults_.find(key);
    return fault == faults_.end() ? value : fault->second(value);
}

void PortLogBoard::port_out(uint16_t port, uint8_t value) {
    char text[32];
    if (is_index_port(port)) {
        index_[port] = value;
        std::snprintf(text, sizeof text, "%X=%02X", port, value);
    } else {
        Key key = key_for_data(port);
        if (port == 0x3C6) {
            key.second = pel_reads_in_row_ == 4 ? HIDDEN_PEL : -1;
            pel_reads_in_row_ = 0;
        }
        regs_[key] = value;
        if (key.second >= 0)
            std::snprintf(text, sizeof text, "%X[%02X]=%02X", port, key.second, value);
        else
            std::snprintf(text, sizeof text, "%X=%02X", port, value);
    }
    writes.push_back(text);
}

std::vector<uint8_t> PortLogBoard::values_written(uint16_t port, int index) const {
    char prefix[16];
    if (index >= 0)
        std::snprintf(prefix, sizeof prefix, "%X[%02X]=", port, index);
    else
        std::snprintf(prefix, sizeof prefix, "%X=", port);
    std::vector<uint8_t> values;
    for (const std::string& w : writes)
        if (w.rfind(prefix, 0) == 0) values.push_back(static_cast<uint8_t>(std::stoul(w.substr(std::strlen(prefix)), nullptr, 16)));
    return values;
}

void PortLogBoard::bios_video(REGS& regs) {
    if (regs.ah() == 0x12 && regs.bx == 0x0080) regs.ax = chip_id;
}

// The text has 24 characters, so with its terminator it fills the buffer exactly.
void PortLogBoard::local_time_text(char out[25]) { std::snprintf(out, 25, "%s", "Mon Dec 21 08:38:04 2026"); }
