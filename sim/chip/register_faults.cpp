/*
 * Turns a board's list of faults into the masks, flags and stuck-bit lists held in BoardFaults.
 * compile_faults walks the list once: a kind tied to one unit sets that unit's fields, and the
 * remaining kinds go through table_for to a register table's add. Faults on the same register
 * gather in one BitFaults record, so they combine when a value passes through it.
 */
#include "chip/register_faults.h"

namespace sim {

void RegisterFaultTable::add(uint8_t index, const Fault& fault) {
    // The slot holds the record's position plus one: the first fault in an empty table stores 1
    // and uses faults_[0], and a second fault on that index finds the slot set and shares the
    // record. Adding a new index may move the vector's storage, so a pointer from find() must not
    // be kept across it.
    if (!slot_[index]) {
        faults_.emplace_back();
        slot_[index] = static_cast<uint16_t>(faults_.size());
    }
    BitFaults& f = faults_[slot_[index] - 1];
    const uint8_t b = static_cast<uint8_t>(1u << fault.bit);
    // BitFaults::apply masks with AND, then OR, then XOR, whatever order the faults came in: a bit
    // stuck both low and high gives 1, and inverting it as well gives 0. Two inversions of one bit
    // cancel.
    switch (fault.kind) {
        case FaultKind::BitStuckLow: f.and_mask = static_cast<uint8_t>(f.and_mask & ~b); break;
        case FaultKind::BitStuckHigh: f.or_mask |= b; break;
        case FaultKind::BitInverted: f.xor_mask ^= b; break;
        // The source bit is taken from the value before masking, so this overrides a stuck or
        // inverted state of the same bit.
        case FaultKind::BitFollowsOther: f.follows.push_back({fault.bit, fault.other_bit}); break;
        case FaultKind::IgnoresWrites: f.ignores_writes = true; break;
        // Takes precedence over every other bit fault here; a later fixed value replaces an
        // earlier one.
        case FaultKind::FixedValue:
            f.fixed = true;
            f.fixed_value = fault.value;
            break;
        default: break;
    }
}

namespace {

RegisterFaultTable& table_for(BoardFaults& out, FaultRegister reg) {
    switch (reg) {
        case FaultRegister::Sequencer: return out.seq;
        case FaultRegister::Crtc: return out.crtc;
        case FaultRegister::Graphics: return out.gc;
        case FaultRegister::Attribute: return out.attr;
        case FaultRegister::SequencerIndex: return out.seq_index;
        case FaultRegister::CrtcIndex: return out.crtc_index;
        case FaultRegister::GraphicsIndex: return out.gc_index;
        case FaultRegister::AttributeIndex: return out.attr_index;
        case FaultRegister::MiscOutput: return out.misc_output;
        case FaultRegister::FeatureControl: return out.feature_control;
        case FaultRegister::PelMask: return out.pel_mask;
        case FaultRegister::HiddenPel: return out.hidden_pel;
        case FaultRegister::InputStatus1: return out.input_status1;
        case FaultRegister::DacState: return out.dac_state;
        case FaultRegister::DacAddress: return out.dac_address;
    }
    return out.seq;
}

bool is_indexed(FaultRegister reg) {
    return reg == FaultRegister::Sequencer || reg == FaultRegister::Crtc || reg == FaultRegister::Graphics ||
           reg == FaultRegister::Attribute;
}

}  // namespace

BoardFaults compile_faults(const std::vector<Fault>& faults) {
    BoardFaults out;
    for (const Fault& f : faults) {
        switch (f.kind) {
            case FaultKind::CrtcProtectionBroken: out.crtc_protection_broken = true; break;
            case FaultKind::PaletteProtectionBroken: out.palette_protection_broken = true; break;
            case FaultKind::HiddenPelMissing: out.hidden_pel_missing = true; break;
            case FaultKind::DacIndexStuck: out.dac_index_stuck = true; break;
            case FaultKind::SignatureStalled: out.signature_stalled = true; break;
            case FaultKind::DacBitStuck:
                for (int e = 0; e < 256; ++e) {
                    // A negative entry means all 256. Entry 2, component 1 alone gives index 2 * 3
                    // + 1 = 7.
                    if (f.dac_entry >= 0 && e != f.dac_entry) continue;
                    out.dac_bits.push_back({static_cast<uint32_t>(e * 3 + f.dac_component), f.bit, f.value});
                }
                break;
            case FaultKind::VramBitStuck:
                out.vram_bits.push_back({f.vram_offset * 4 + f.plane, f.bit, f.value});
                break;
            case FaultKind::CursorPositionStuck: {
                const uint16_t b = static_cast<uint16_t>(1u << f.bit);
                // Index 0 selects x, any other y. Bit 3 stuck low turns an AND mask of 7FFh into
                // 7F7h.
                uint16_t& and_mask = f.index == 0 ? out.cursor.x_and : out.cursor.y_and;
                uint16_t& or_mask = f.index == 0 ? out.cursor.x_or : out.cursor.y_or;
                if (f.value) or_mask |= b;
                else and_mask = static_cast<uint16_t>(and_mask & ~b);
                break;
            }
            case FaultKind::CursorPlaneStuck:
                // Both masks get the same value, so the plane reads all ones or all zeros whatever
                // the pattern holds.
                out.cursor.plane_and[f.plane] = f.value ? 0xFF : 0x00;
                out.cursor.plane_or[f.plane] = f.value ? 0xFF : 0x00;
                break;
            case FaultKind::BltAddressStuck:
                if (f.value) {
                    out.blt.address_or |= 1u << f.bit;
                } else {
                    out.blt.address_and &= ~(1u << f.bit);
                }
                break;
            case FaultKind::BltRopIgnoresDest: out.blt.rop_ignores_dest = true; break;
            case FaultKind::BltBusyStuck: out.blt.busy_stuck = true; break;
            // A single register's fault is filed at 0 whatever index it carries, so its look-up
            // must use 0 too.
            default: table_for(out, f.reg).add(is_indexed(f.reg) ? f.index : 0, f); break;
        }
    }
    return out;
}

}  // namespace sim
