# kalvix_library(<target> FOLDER <dir> [NAME <name>] [TOP_HEADERS]
#                [SUBFOLDERS <name>...] [EXCLUDE <regex>] [LINKS <target>...])
#
# A static library of the project that exports only its own headers. Its
# include root, generated in the build tree, holds nothing but links into
# FOLDER, so that `#include "video/bios_calls.h"` finds a header only in a
# library the including one links; an include of a layer above does not
# compile.
#   NAME        the root holds NAME -> FOLDER: headers are included as
#               "NAME/..." and every source under FOLDER belongs to it
#   TOP_HEADERS the root holds FOLDER's top-level headers, included by bare
#               name, and the SUBFOLDERS named; sources are FOLDER/*.cpp and
#               those of the SUBFOLDERS (other folders below are libraries
#               of their own)
#   EXCLUDE     sources matching it are left out (a main() of its own)
#   LINKS       the project's libraries it uses, re-exported to its users
#
# Every library is recorded for the include check (cmake/check_layers.cmake)
# by kalvix_write_layer_map().
function(kalvix_library target)
  cmake_parse_arguments(arg "TOP_HEADERS" "FOLDER;NAME;EXCLUDE" "SUBFOLDERS;LINKS" ${ARGN})
  set(root ${PROJECT_BINARY_DIR}/include_roots/${target})
  file(MAKE_DIRECTORY ${root})
  file(GLOB stale LIST_DIRECTORIES true ${root}/*)
  if(stale)
    file(REMOVE ${stale})  # the links only, never what they point at
  endif()

  set(names "")
  set(folders "")
  if(arg_NAME)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${arg_FOLDER}/*.cpp ${arg_FOLDER}/*.h)
    file(CREATE_LINK ${arg_FOLDER} ${root}/${arg_NAME} SYMBOLIC)
    list(APPEND names ${arg_NAME})
    list(APPEND folders ${arg_FOLDER})
  elseif(arg_TOP_HEADERS)
    file(GLOB sources CONFIGURE_DEPENDS ${arg_FOLDER}/*.cpp ${arg_FOLDER}/*.h)
    file(GLOB headers CONFIGURE_DEPENDS ${arg_FOLDER}/*.h)
    foreach(header ${headers})
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${name} SYMBOLIC)
      list(APPEND names ${name})
    endforeach()
    foreach(sub ${arg_SUBFOLDERS})
      file(GLOB_RECURSE sub_sources CONFIGURE_DEPENDS ${arg_FOLDER}/${sub}/*.cpp ${arg_FOLDER}/${sub}/*.h)
      list(APPEND sources ${sub_sources})
      file(CREATE_LINK ${arg_FOLDER}/${sub} ${root}/${sub} SYMBOLIC)
      list(APPEND names ${sub})
      list(APPEND folders ${arg_FOLDER}/${sub})
    endforeach()
  else()
    message(FATAL_ERROR "kalvix_library(${target}): NAME or TOP_HEADERS")
  endif()
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()

  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${arg_LINKS} PRIVATE kalvix_warnings)

  set_property(GLOBAL APPEND PROPERTY KALVIX_LIBRARIES ${target})
  # The files it owns: every one under TREES, and those directly in FLAT.
  if(arg_TOP_HEADERS)
    set_property(GLOBAL PROPERTY KALVIX_${target}_FLAT ${arg_FOLDER})
  endif()
  set_property(GLOBAL PROPERTY KALVIX_${target}_TREES ${folders})
  set_property(GLOBAL PROPERTY KALVIX_${target}_NAMES ${names})
  set_property(GLOBAL PROPERTY KALVIX_${target}_LINKS ${arg_LINKS})
endfunction()

# Writes what cmake/check_layers.cmake reads: for every library its files
# (FLAT: the folder whose top-level files are its own; TREES: folders it owns
# whole), the names it exports and the names it may include (its own and those of
# every library it links, directly or not).
function(kalvix_write_layer_map file)
  get_property(libraries GLOBAL PROPERTY KALVIX_LIBRARIES)
  set(text "set(LIBRARIES ${libraries})\n")
  foreach(lib ${libraries})
    # The libraries it reaches through its links.
    set(reached "")
    get_property(pending GLOBAL PROPERTY KALVIX_${lib}_LINKS)
    while(pending)
      list(POP_FRONT pending next)
      if(next IN_LIST libraries AND NOT next IN_LIST reached)
        list(APPEND reached ${next})
        get_property(more GLOBAL PROPERTY KALVIX_${next}_LINKS)
        list(APPEND pending ${more})
      elseif(TARGET ${next} AND NOT next IN_LIST libraries)
        # An interface target that stands for libraries (kalvix_program).
        get_target_property(more ${next} INTERFACE_LINK_LIBRARIES)
        if(more)
          list(APPEND pending ${more})
        endif()
      endif()
    endwhile()
    get_property(flat GLOBAL PROPERTY KALVIX_${lib}_FLAT)
    get_property(trees GLOBAL PROPERTY KALVIX_${lib}_TREES)
    get_property(names GLOBAL PROPERTY KALVIX_${lib}_NAMES)
    string(APPEND text "set(${lib}_FLAT \"${flat}\")\n"
                       "set(${lib}_TREES \"${trees}\")\n"
                       "set(${lib}_NAMES \"${names}\")\n"
                       "set(${lib}_REACHES \"${reached}\")\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
