# Shortens a single-file source for a platform that limits the size of an upload, by rules
# that hold for any C++ (the shortened source means what the long one means):
#   cmake -DINPUT=long.cc -DOUTPUT=short.cc -DSCRATCH=dir -DCOMPILER=g++ [-DMOST_BYTES=n]
#     [-DCHECK=compiler;option;...] -P this
# 1. The comments go, as GCC's own preprocessor removes them when it is told the text is
#    preprocessed already (-fpreprocessed): it runs no directive and expands no macro, and
#    it writes each line's tokens with the blanks that keep them apart. The comment lines
#    that open the file (its name and licence) stay as they are.
# 2. The blanks that begin a line go, and empty lines go; but not after a line that ends in
#    a backslash, which goes on in the next line, whose blanks may part two tokens.
# A raw string literal, whose text spans lines as it stands, is refused rather than
# shortened. MOST_BYTES refuses a longer result; CHECK compiles it, syntax only, before it
# is written.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/write_checked.cmake)

foreach(input INPUT OUTPUT SCRATCH COMPILER)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "shorten_source.cmake needs -D${input}=...")
  endif()
endforeach()
get_filename_component(file_name "${OUTPUT}" NAME)
set(scratch "${SCRATCH}")
file(REMOVE_RECURSE "${scratch}")
file(MAKE_DIRECTORY "${scratch}")

file(READ "${INPUT}" text)
if(text MATCHES "(^|[^A-Za-z0-9_])(u8|u|U|L)?R\"")
  message(FATAL_ERROR "${INPUT} holds a raw string literal, which shorten_source.cmake "
    "does not shorten")
endif()

# The opening comment lines, kept, and the rest.
string(REGEX MATCH "^(//[^\n]*\n)*" opening "${text}")
string(LENGTH "${opening}" opening_size)
string(SUBSTRING "${text}" ${opening_size} -1 body)
file(WRITE "${scratch}/body.cc" "${body}")
execute_process(COMMAND ${COMPILER} -fpreprocessed -dD -E -P -w -x c++ "${scratch}/body.cc"
  RESULT_VARIABLE status OUTPUT_VARIABLE body ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${COMPILER} could not take the comments out of ${INPUT}:\n${errors}")
endif()

# Each line end as "\n" before the line, so that the first line is no different.
set(body "\n${body}")
string(REGEX REPLACE "([^\\])\n[ \t]+" "\\1\n" body "${body}")
string(REGEX REPLACE "([^\\])\n\n+" "\\1\n" body "${body}")
string(REGEX REPLACE "^\n" "" body "${body}")
set(shortened "${opening}${body}")

string(LENGTH "${shortened}" bytes)
if(DEFINED MOST_BYTES AND bytes GREATER MOST_BYTES)
  message(FATAL_ERROR "${file_name} would have ${bytes} bytes, more than ${MOST_BYTES}")
endif()
write_checked("${shortened}" "${OUTPUT}" "${scratch}")
file(REMOVE_RECURSE "${scratch}")
