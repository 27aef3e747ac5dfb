// A board preset by its model name, as the tests build their boards: the
// memory size (0: the preset's) and faults in their --fault text forms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/board_config.h"

// Throws std::invalid_argument naming an unknown model or a malformed fault.
sim::BoardConfig preset_board(const std::string& model, const std::vector<std::string>& faults = {},
                              uint32_t memory_kb = 0);
