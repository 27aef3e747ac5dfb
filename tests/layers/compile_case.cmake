# Compiles one include line as a source file of a library would see it
# (with exactly that library's include directories) and checks the outcome.
# Run as:
#   cmake -DCOMPILER=<c++> -DINCLUDES=<file: one directory a line>
#         -DHEADER=<as written in the include> -DEXPECT=refused|compiles
#         -DWORK=<dir> -P compile_case.cmake
cmake_minimum_required(VERSION 3.22)

file(STRINGS ${INCLUDES} directories)
set(flags "")
foreach(directory ${directories})
  list(APPEND flags -I${directory})
endforeach()
string(MAKE_C_IDENTIFIER "${HEADER}" stem)
set(source ${WORK}/${stem}.cpp)
file(WRITE ${source} "#include \"${HEADER}\"\n")
execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} ${source}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)

if(EXPECT STREQUAL "compiles")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "#include \"${HEADER}\" should compile here:\n${out}")
  endif()
elseif(EXPECT STREQUAL "refused")
  if(status EQUAL 0)
    message(FATAL_ERROR "#include \"${HEADER}\" compiled, but this library does not link the one it names")
  endif()
  # Refused for the right reason: the header is not found, not some other
  # error in it.
  string(FIND "${out}" "${HEADER}" named)
  if(named EQUAL -1 OR NOT out MATCHES "No such file or directory|file not found")
    message(FATAL_ERROR "#include \"${HEADER}\" failed, but not as a header out of reach:\n${out}")
  endif()
else()
  message(FATAL_ERROR "EXPECT is refused or compiles, not '${EXPECT}'")
endif()
