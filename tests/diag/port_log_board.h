// A bare register board for the engine tests that need to see the port
// traffic itself (which values were written, in which order). Plain ports
// and indexed register files hold what is written; a read can be bent by a
// per-register fault function. The rest of the PC answers as a stub.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/null_platform.h"
#include "platform/platform.h"

class PortLogBoard : public NullPlatform {
public:
    // What a read of the register returns, given what it holds.
    using ReadFault = std::function<uint8_t(uint8_t held)>;

    // Registers: a plain port (index -1) or an index/data pair.
    void set_fault(uint16_t port, int index, ReadFault fault) { faults_[{port, index}] = std::move(fault); }
    void set_index_fault(uint16_t index_port, ReadFault fault) { index_faults_[index_port] = std::move(fault); }
    uint8_t held(uint16_t port, int index = -1) { return regs_[{port, index}]; }
    void hold(uint16_t port, int index, uint8_t value) { regs_[{port, index}] = value; }

    // Every port write, as "3C6=FF" (data ports with their index: "3C5[16]=0F").
    std::vector<std::string> writes;
    // Writes of the data port `port` (for indexed ones, of index `index`).
    std::vector<uint8_t> values_written(uint16_t port, int index = -1) const;

    // The hidden PEL mask register behind 3C6h: reached by the access that
    // follows four reads of 3C6h in a row. Its key is (3C6h, HIDDEN_PEL).
    static constexpr int HIDDEN_PEL = 0x100;

    uint8_t chip_id = 0x52;
    std::function<uint8_t()> status = [] { return 0x00; };  // input status 1
    int status_reads = 0;

    uint8_t port_in(uint16_t port) override;
    void port_out(uint16_t port, uint8_t value) override;
    void port_out_word(uint16_t port, uint16_t value) override {
        port_out(port, static_cast<uint8_t>(value));
        port_out(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
    }
    void bios_video(REGS& regs) override;
    bool key_pending() override { return true; }  // an operator who always answers at once
    int read_key() override { return 0x1B; }
    void local_time_text(char out[25]) override;

private:
    using Key = std::pair<uint16_t, int>;
    static bool is_index_port(uint16_t port);
    Key key_for_data(uint16_t port) const;
    std::map<Key, uint8_t> regs_;
    std::map<Key, ReadFault> faults_;
    std::map<uint16_t, ReadFault> index_faults_;
    std::map<uint16_t, uint8_t> index_;
    int pel_reads_in_row_ = 0;
};
