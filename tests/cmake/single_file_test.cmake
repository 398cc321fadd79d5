# How cmake/single_file.cmake writes a single file, one case a run (CTest runs each):
#   cmake -DCASE=Name -DSCRIPT=cmake/single_file.cmake -DFIXTURES=tests/cmake/single_file
#     -DWORK=scratch-dir -DCOMPILER=c++ -DLICENSE=LICENSE [-DWRITTEN=file.cc;...] -P this
# The fixtures are small sources in FIXTURES; WRITTEN are the build's own single files.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(written "${WORK}/out.cc")

# Runs the script on the fixture `sources` (a list), checked by the compiler as the build
# checks its files; more arguments are more -D options. Sets `status` and `output`.
function(write_single_file sources)
  list(JOIN sources "|" part)
  execute_process(COMMAND ${CMAKE_COMMAND} -DOUTPUT=${written} -DDEPFILE=${WORK}/scratch/out.d
      -DPROGRAM=fixture -DVERSION=0 -DLICENSE=${LICENSE} -DROOT=${FIXTURES}
      -DINCLUDE_DIRS=${FIXTURES} "-DPARTS=${FIXTURES}|${part}"
      "-DCHECK=${COMPILER};-std=c++20;-fsyntax-only" ${ARGN} -P ${SCRIPT}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(status ${result} PARENT_SCOPE)
  set(output "${out}" PARENT_SCOPE)
endfunction()

function(fail reason)
  message(FATAL_ERROR "${reason}\n${output}")
endfunction()

if(CASE STREQUAL "TwoSourcesDefiningOneNameStopIt")
  write_single_file("clash_first.cc;clash_second.cc")
  if(status EQUAL 0 OR NOT output MATCHES "redefinition of")
    fail("two sources that both define twice() gave no redefinition error")
  endif()
  if(EXISTS "${written}")
    fail("a file that does not compile was written")
  endif()
elseif(CASE STREQUAL "KernelsWithVectorTypesConcatenateAsTheyStand")
  write_single_file("vectors_first.cc;vectors_second.cc")
  if(NOT status EQUAL 0)
    fail("two kernels with a v4u each in a namespace of their own do not concatenate")
  endif()
  file(READ "${written}" text)
  string(REGEX MATCHALL "typedef unsigned v4u __attribute__[(][(]vector_size[(]16[)][)][)]"
    typedefs "${text}")
  list(LENGTH typedefs count)
  if(NOT count EQUAL 2)
    fail("the typedefs were not written as they stand: ${count} of 2 are there")
  endif()
elseif(CASE STREQUAL "AnOlderStandardStopsAtTheFirstError")
  foreach(file IN LISTS WRITTEN)
    get_filename_component(name "${file}" NAME)
    execute_process(COMMAND ${COMPILER} -std=c++17 -fsyntax-only ${file}
      RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REGEX MATCHALL "[^\n]*: error:[^\n]*" errors "${output}")
    list(LENGTH errors count)
    string(REPLACE "+" "[+]" pattern "${name} is C++20: compile with g++ -std=c++20")
    if(status EQUAL 0 OR NOT count EQUAL 1 OR NOT errors MATCHES "${pattern}")
      fail("${name} under C++17 gave ${count} errors, not one that says how to compile it")
    endif()
  endforeach()
else()
  message(FATAL_ERROR "single_file_test.cmake has no case ${CASE}")
endif()
