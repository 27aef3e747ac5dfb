# One case of cmake/check_layers.cmake on a small tree of its own: a few
# libraries like the project's (three layers of the program, three of the
# simulated PC with one above them, the raw hardware) and one file that
# the case adds. Run as:
#   cmake -DCASE=<name> -DCHECK=<check_layers.cmake> -DWORK=<dir> -P check_case.cmake
# A case named "clean" must pass; every other must be refused with its
# message.
cmake_minimum_required(VERSION 3.22)

include(${CMAKE_CURRENT_LIST_DIR}/check_cases.cmake)

set(found FALSE)
foreach(entry ${cases})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  if(name STREQUAL CASE)
    list(GET fields 1 added_file)
    list(GET fields 2 added_line)
    list(LENGTH fields count)
    set(expected "")
    if(count GREATER 3)
      list(GET fields 3 expected)
    endif()
    set(found TRUE)
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "no case named '${CASE}'")
endif()

set(tree ${WORK}/${CASE})
file(REMOVE_RECURSE ${tree})
foreach(f src/platform/ports.h src/video/video.h src/driver/menu.h sim/machine.h sim/machine.cpp
          sim/chip/chip.h sim/display/screen.h sim/board/config.h hw/hw_ports.h)
  file(WRITE ${tree}/${f} "#pragma once\n")
endforeach()
# The display side of the simulated PC includes the chip, and the chip the
# board, as they do in the project; the chip including the display, or the
# board the chip, closes a circle even though the libraries link each other.
file(WRITE ${tree}/sim/display/screen.cpp "#include \"chip/chip.h\"\n")
file(WRITE ${tree}/sim/chip/chip.cpp "#include \"board/config.h\"\n")
file(APPEND ${tree}/${added_file} "${added_line}\n")

file(WRITE ${tree}/map.cmake "
set(LIBRARIES lib_platform lib_video lib_driver lib_sim_board lib_sim_chip lib_sim_display lib_sim lib_hw)
set(lib_platform_TREES ${tree}/src/platform)
set(lib_platform_NAMES platform)
set(lib_video_TREES ${tree}/src/video)
set(lib_video_NAMES video)
set(lib_video_REACHES lib_platform)
set(lib_driver_TREES ${tree}/src/driver)
set(lib_driver_NAMES driver)
set(lib_driver_REACHES lib_video lib_platform)
set(lib_sim_board_TREES ${tree}/sim/board)
set(lib_sim_board_NAMES board)
set(lib_sim_board_REACHES lib_sim_chip)
set(lib_sim_chip_TREES ${tree}/sim/chip)
set(lib_sim_chip_NAMES chip)
set(lib_sim_chip_REACHES lib_platform lib_sim_board lib_sim_display)
set(lib_sim_display_TREES ${tree}/sim/display)
set(lib_sim_display_NAMES display)
set(lib_sim_display_REACHES lib_platform lib_sim_chip)
set(lib_sim_FLAT ${tree}/sim)
set(lib_sim_NAMES machine.h)
set(lib_sim_REACHES lib_platform lib_sim_chip)
set(lib_hw_FLAT ${tree}/hw)
set(lib_hw_NAMES hw_ports.h)
set(lib_hw_REACHES lib_platform)
")

execute_process(COMMAND ${CMAKE_COMMAND} -DLAYER_MAP=${tree}/map.cmake -P ${CHECK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(expected STREQUAL "")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "a clean tree was refused:\n${out}")
  endif()
else()
  if(status EQUAL 0)
    message(FATAL_ERROR "'${added_line}' in ${added_file} was let through")
  endif()
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "'${added_line}' in ${added_file} was refused, but not with \"${expected}\":\n${out}")
  endif()
  string(FIND "${out}" "${added_file}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the refusal does not name ${added_file}:\n${out}")
  endif()
endif()
