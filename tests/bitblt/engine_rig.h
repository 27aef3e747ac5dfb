// A KT chip on its own with its BitBLT engine, set to packed (chain-4)
// addressing so that window offset o of bank 0 is video memory byte o.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim_chip/chip_rig.h"

struct EngineRig : chip_test::ChipRig {
    explicit EngineRig(const std::string& model = "KT-50X", std::vector<std::string> faults = {})
        : ChipRig(model, std::move(faults)) {
        unlock();
        sr(0x02, 0x0F);
        sr(0x04, 0x0E);  // chain-4
        gr(0x05, 0x40);
        gr(0x06, 0x05);  // A0000h, 64 KB
    }

    // Video memory byte `address` (below 64 KB) through the CPU window.
    void poke(uint32_t address, uint8_t v) { mem(0xA0000 + address, v); }
    void poke(uint32_t address, const std::vector<uint8_t>& bytes) {
        for (size_t i = 0; i < bytes.size(); ++i) poke(address + static_cast<uint32_t>(i), bytes[i]);
    }
    uint8_t at(uint32_t address) const { return chip.vram()[address]; }
    std::vector<uint8_t> bytes(uint32_t address, uint32_t count) const {
        return {chip.vram().begin() + address, chip.vram().begin() + address + count};
    }

    struct Blt {
        uint32_t width, height, dst_pitch, src_pitch, dst, src;
        uint8_t mode, rop;
    };
    // Programs the registers through the ports (or the window) and starts.
    void start(const Blt& b, bool mmio = false) {
        auto w = [&](uint8_t index, uint8_t v) {
            if (mmio) {
                mem(sim::blt::MMIO_BASE + mmio_offset(index), v);
            } else {
                gr(index, v);
            }
        };
        w(0x30, b.mode);
        w(0x20, static_cast<uint8_t>(b.width - 1));
        w(0x21, static_cast<uint8_t>((b.width - 1) >> 8));
        w(0x22, static_cast<uint8_t>(b.height - 1));
        w(0x23, static_cast<uint8_t>((b.height - 1) >> 8));
        w(0x24, static_cast<uint8_t>(b.dst_pitch));
        w(0x25, static_cast<uint8_t>(b.dst_pitch >> 8));
        w(0x26, static_cast<uint8_t>(b.src_pitch));
        w(0x27, static_cast<uint8_t>(b.src_pitch >> 8));
        for (int i = 0; i < 3; ++i) w(static_cast<uint8_t>(0x28 + i), static_cast<uint8_t>(b.dst >> (8 * i)));
        for (int i = 0; i < 3; ++i) w(static_cast<uint8_t>(0x2C + i), static_cast<uint8_t>(b.src >> (8 * i)));
        w(0x32, b.rop);
        w(0x31, 0x02);
    }
    bool busy() { return gr(0x31) & 1; }
    // Lets virtual time pass until the engine is idle (at most a second).
    void finish() {
        for (int i = 0; i < 1000 && busy(); ++i) clock.advance_ns(1'000'000);
    }
    void run(const Blt& b) {
        start(b);
        finish();
    }

    static uint32_t mmio_offset(uint8_t index) {
        for (uint32_t o = 0; o <= 0x40; ++o)
            if (sim::BltEngine::mmio_register(o) == index) return o;
        return 0xFFFF;
    }
};
