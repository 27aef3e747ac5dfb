/*
 * Copies a named preset and applies the memory size and the parsed faults to the copy, throwing at
 * the first text that does not parse.
 */
#include "common/preset_board.h"

#include <stdexcept>

#include "board/fault.h"

sim::BoardConfig preset_board(const std::string& model, const std::vector<std::string>& faults, uint32_t memory_kb) {
    const sim::BoardConfig* preset = sim::find_preset(model);
    if (preset == nullptr) throw std::invalid_argument("no board preset \"" + model + "\"");
    sim::BoardConfig board = *preset;
    if (memory_kb != 0) board.memory_kb = memory_kb;
    for (const std::string& text : faults) {
        sim::Fault fault;
        std::string error;
        if (!sim::parse_fault(text, fault, error)) throw std::invalid_argument(error);
        // Joins any faults the preset already has, in the order given.
        board.faults.push_back(fault);
    }
    return board;
}
