# The cases of check_case.cmake, one a line. A case named "clean" must
# pass; every other must be refused with the message given.
# name | file the case adds | its include line | what the refusal says
set(cases
  "clean|src/video/modes.cpp|#include \"platform/ports.h\"|"
  "relative_climb|src/video/modes.cpp|#include \"../../src/driver/menu.h\"|climbs out of its root"
  "climb_inside_a_root|src/video/modes.cpp|#include \"platform/../driver/menu.h\"|climbs out of its root"
  "angle_brackets|src/video/modes.cpp|#include <driver/menu.h>|in <...>: write project headers in quotes"
  "header_of_a_lower_layer_reaching_up|src/video/modes.h|#include \"driver/menu.h\"|reaches lib_driver, which lib_video does not link"
  "hardware_into_simulation|hw/ports.h|#include \"chip/chip.h\"|reaches lib_sim_chip, which lib_hw does not link"
  "simulation_into_hardware|sim/chip/chip.h|#include \"hw_ports.h\"|reaches lib_hw, which lib_sim_chip does not link"
  "beside_the_file_into_an_unlinked_folder|sim/machine.cpp|#include \"display/screen.h\"|reaches lib_sim_display, which lib_sim does not link"
  "chip_and_display_round_a_circle|sim/chip/signature.cpp|#include \"display/screen.h\"|lib_sim_chip -> lib_sim_display -> lib_sim_chip"
  "chip_and_board_round_a_circle|sim/board/fault.cpp|#include \"chip/chip.h\"|lib_sim_board -> lib_sim_chip -> lib_sim_board"
)
