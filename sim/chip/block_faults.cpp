/*
 * Refuses a fault whose hardware block the chosen board's chip does not have. The fault kind
 * selects the block, the family's traits tell whether it exists, and the message names both fault
 * and board.
 */
#include "chip/block_faults.h"

#include "chip/family_traits.h"

namespace sim {

namespace {

// The block a fault lies in when a chip may lack it, or nullptr.
const char* missing_block(FaultKind kind, const FamilyTraits& chip) {
    // Each block needs the extended registers, and two of them also a minimum generation.
    switch (kind) {
        case FaultKind::BltAddressStuck:
        case FaultKind::BltRopIgnoresDest:
        case FaultKind::BltBusyStuck:
            return chip.has_extended && chip.generation >= FIRST_BLT_GENERATION ? nullptr : "BitBLT engine";
        case FaultKind::SignatureStalled:
            return chip.has_extended && chip.generation >= FIRST_SIGNATURE_GENERATION ? nullptr : "signature generator";
        case FaultKind::CursorPositionStuck:
        case FaultKind::CursorPlaneStuck:
            return chip.has_extended ? nullptr : "hardware cursor";
        // Other kinds are not tied to an optional block, so they pass.
        default:
            return nullptr;
    }
}

}  // namespace

bool fault_fits_chip(const Fault& fault, const BoardConfig& board, std::string& error) {
    const char* block = missing_block(fault.kind, family_traits(board.family));
    if (block == nullptr) return true;
    error = "fault '" + fault.text + "': a " + board.model + " board has no " + block;
    return false;
}

}  // namespace sim
