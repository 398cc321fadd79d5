# Writes one program as one self-contained C++ source, for platforms that build a program
# from one uploaded file (see the README). Run by the build (target single_file):
#   cmake -DOUTPUT=file.cc -DDEPFILE=file.d -DPROGRAM=name -DVERSION=x.y.z
#     -DLICENSE=LICENSE -DROOT=source-dir -DINCLUDE_DIRS=dir;... -DPARTS=part;... [-DNOTE=text]
#     [-DGENERATED=build-dir] [-DCHECK=compiler;option;...] -P this
# Each part is a target's source folder and its sources, "dir|source|source...", in the order
# the program's targets are linked, the program's own first; files are labelled by their
# path from ROOT, or those the build generates by their path from GENERATED, so that the
# file is the same wherever the tree and the build folder are.
#
# The file is a plain concatenation of those .cc files, written as they stand: a project
# header is written where it is first included and its later includes are dropped, and a
# system header's include is dropped where one outside any #if came before. One condition
# is decided, the C++ standard: the file's opening stops an older one at one error and
# holds the rest in its #else, so rotxor/standard.h, which makes that check for the
# library's headers, is left out (it must check the opening's very condition), and so are
# the #if ROTXOR_STANDARD_MET and #endif around the blocks it guards (which may have no
# #else). Nothing else is read into the text: no other condition is decided and no name is
# changed, as the tree gives every internal name a place of its own. CHECK compiles the
# file, syntax only, before it is written: two sources that define one name stop the build
# there with the compiler's error, and a file that does not compile is never written.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/take_line.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/write_checked.cmake)

foreach(input OUTPUT DEPFILE PROGRAM VERSION LICENSE ROOT INCLUDE_DIRS PARTS)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "single_file.cmake needs -D${input}=...")
  endif()
endforeach()
get_filename_component(file_name "${OUTPUT}" NAME)

# The text is only ever handled in quoted arguments, never as a list, so that no character
# of C++ means anything to CMake on the way.
function(append_output text)
  set_property(GLOBAL APPEND_STRING PROPERTY single_output "${text}")
endfunction()

function(read_source path out)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "single_file.cmake: there is no ${path}")
  endif()
  file(READ "${path}" text)
  set_property(GLOBAL APPEND PROPERTY single_read "${path}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The label of a file: its path from the build folder where the build made it, else from
# the tree's root.
function(label_of path out)
  if(DEFINED GENERATED)
    file(RELATIVE_PATH from_build "${GENERATED}" "${path}")
    if(NOT from_build MATCHES "^[.][.]/")
      set(${out} "${from_build}" PARENT_SCOPE)
      return()
    endif()
  endif()
  file(RELATIVE_PATH from_root "${ROOT}" "${path}")
  set(${out} "${from_root}" PARENT_SCOPE)
endfunction()

# The project header that `name`, included from a file in `directory`, stands for.
function(find_header name directory out)
  foreach(place IN ITEMS "${directory}" ${INCLUDE_DIRS})
    if(EXISTS "${place}/${name}")
      get_filename_component(header "${place}/${name}" ABSOLUTE)
      set(${out} "${header}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${name} is in none of ${INCLUDE_DIRS}")
endfunction()

# The condition of the file's opening check, which rotxor/standard.h makes too.
set(standard_condition "(defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 202002L")

# rotxor/standard.h at `path`, left out where all its code is the opening's check: an error
# under the opening's condition, else ROTXOR_STANDARD_MET defined as 1. Its comments, blank
# lines and #pragma once aside, it is compared line by line, the error's text as any.
function(leave_out_standard path)
  read_source("${path}" text)
  set(code "")
  while(NOT text STREQUAL "")
    take_line(text line)
    if(line MATCHES "^[ \t]*(//.*)?$" OR line MATCHES "^#pragma once$")
      continue()
    elseif(line MATCHES "^#error \"[^\"]*\"$")
      set(line "#error")
    endif()
    string(APPEND code "${line}\n")
  endwhile()
  set(check "#if ${standard_condition}\n#error\n#define ROTXOR_STANDARD_MET 0\n#else\n")
  string(APPEND check "#define ROTXOR_STANDARD_MET 1\n#endif\n")
  if(NOT code STREQUAL check)
    message(FATAL_ERROR "${path} is not the check of the file's opening alone: #if "
      "${standard_condition}, an #error, else ROTXOR_STANDARD_MET defined as 1")
  endif()
endfunction()

# Writes the file at `path` out a line at a time, each project header it includes in the
# place of its first include. `depth` counts the #if blocks around the file's text: a header
# first included inside one cannot be dropped where it is included again. `blocks` holds
# the file's open #if blocks, "standard" for each of those the standard guards, whose #if
# and #endif are left out.
function(emit path label depth)
  read_source("${path}" text)
  append_output("// ---- ${label} ----\n")
  get_filename_component(directory "${path}" DIRECTORY)
  set(number 0)
  set(resume FALSE)
  set(blocks "")
  while(NOT text STREQUAL "")
    take_line(text line)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*pragma[ \t]+once")
      continue()
    elseif(line MATCHES "^[ \t]*#[ \t]*if[ \t]+ROTXOR_STANDARD_MET[ \t]*(//.*)?$")
      list(APPEND blocks standard)
      continue()
    elseif(line MATCHES "ROTXOR_STANDARD_MET" AND NOT line MATCHES "^[ \t]*#[ \t]*endif")
      message(FATAL_ERROR "${label}:${number}: ROTXOR_STANDARD_MET is only ever tested as "
        "#if ROTXOR_STANDARD_MET, a block without #else")
    elseif(line MATCHES "^[ \t]*#[ \t]*if")
      math(EXPR depth "${depth} + 1")
      list(APPEND blocks other)
    elseif(line MATCHES "^[ \t]*#[ \t]*(else|elif)" AND NOT blocks STREQUAL "")
      list(GET blocks -1 block)
      if(block STREQUAL "standard")
        message(FATAL_ERROR "${label}:${number}: a block of #if ROTXOR_STANDARD_MET has an "
          "#else or #elif")
      endif()
    elseif(line MATCHES "^[ \t]*#[ \t]*endif")
      list(POP_BACK blocks block)
      if(block STREQUAL "standard")
        continue()
      endif()
      math(EXPR depth "${depth} - 1")
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      find_header("${CMAKE_MATCH_1}" "${directory}" header)
      label_of("${header}" header_label)
      get_property(first GLOBAL PROPERTY "single_done_${header}")
      if("${first}" STREQUAL "" AND header MATCHES "/rotxor/standard[.]h$")
        # The opening's check: left out, as though it stood there.
        leave_out_standard("${header}")
        set_property(GLOBAL PROPERTY "single_done_${header}" "unconditional")
      elseif("${first}" STREQUAL "")
        set(where "unconditional")
        if(depth GREATER 0)
          set(where "${label}:${number}")
        endif()
        set_property(GLOBAL PROPERTY "single_done_${header}" "${where}")
        emit("${header}" "${header_label}" ${depth})
        set(resume TRUE)
      elseif(NOT first STREQUAL "unconditional")
        message(FATAL_ERROR "${label}:${number}: ${header_label} was first included inside an "
          "#if, at ${first}; include it outside any #if before")
      endif()
      continue()
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
      get_property(seen GLOBAL PROPERTY "single_system_${CMAKE_MATCH_1}")
      if(seen)
        continue()
      elseif(depth EQUAL 0)
        set_property(GLOBAL PROPERTY "single_system_${CMAKE_MATCH_1}" TRUE)
      endif()
    endif()
    if(resume AND NOT line STREQUAL "")
      append_output("// ---- ${label}, on ----\n")
      set(resume FALSE)
    endif()
    append_output("${line}\n")
  endwhile()
endfunction()

# The program's .cc files in order.
set(sources "")
foreach(part IN LISTS PARTS)
  string(REPLACE "|" ";" part "${part}")
  list(POP_FRONT part directory)
  foreach(source IN LISTS part)
    if(source MATCHES "[.]cc$")
      get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${directory}")
      list(APPEND sources "${source}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES sources)

file(READ "${LICENSE}" licence)
set_property(GLOBAL APPEND PROPERTY single_read "${LICENSE}")
string(STRIP "${licence}" licence)
string(REGEX REPLACE "\n" "\n// " licence "// ${licence}")
string(REGEX REPLACE "// \n" "//\n" licence "${licence}")
set(note "")
if(DEFINED NOTE)
  set(note "// ${NOTE}\n")
endif()
# MSVC keeps __cplusplus at 199711L unless told otherwise; _MSVC_LANG is its standard.
append_output("// ${PROGRAM} ${VERSION} as one C++20 source file: g++ -std=c++20 -O2 ${file_name}
${note}// Written by cmake/single_file.cmake from the sources of rotxor, the ones to change.
//
${licence}

#if ${standard_condition}
#error \"${file_name} is C++20: compile with g++ -std=c++20, clang++ -std=c++20 or cl /std:c++20\"
#else
")
foreach(source IN LISTS sources)
  label_of("${source}" label)
  emit("${source}" "${label}" 0)
endforeach()
append_output("#endif\n")

get_property(output GLOBAL PROPERTY single_output)
get_filename_component(scratch "${DEPFILE}" DIRECTORY)
write_checked("${output}" "${OUTPUT}" "${scratch}")

get_property(read GLOBAL PROPERTY single_read)
list(REMOVE_DUPLICATES read)
set(dependencies "")
foreach(path IN LISTS read)
  string(REPLACE " " "\\ " path "${path}")
  string(APPEND dependencies " \\\n  ${path}")
endforeach()
string(REPLACE " " "\\ " target "${OUTPUT}")
file(WRITE "${DEPFILE}" "${target}:${dependencies}\n")
