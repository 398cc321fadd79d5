# Writes one program as one self-contained C++ source, for platforms that build a program
# from one uploaded file (see the README). Run by the build (target single_file):
#   cmake -DOUTPUT=file.cc -DDEPFILE=file.d -DPROGRAM=name -DVERSION=x.y.z
#     -DLICENSE=LICENSE -DROOT=source-dir -DINCLUDE_DIRS=dir;... -DPARTS=part;...
#     [-DCHECK=compiler;option;...] -P this
# Each part is a target's source folder and its sources, "dir|source|source...", in the order
# the program's targets are linked. The .cc files are concatenated in that order; a quoted
# include of a project header is replaced by the header where it is first included and
# dropped after that, a system include is dropped where one outside any condition came
# before. A source whose name ends in _posix.cc or _windows.cc brings its other half along,
# the two under #if defined(_WIN32).
#
# The concatenation is plain: the tree gives every internal name a place of its own (a
# kernel's in a namespace of its name), so nothing is parsed or renamed. CHECK compiles the
# file, syntax only, before it is written: two sources that define one name stop the build
# there with the compiler's error, and a file that does not compile is never written.
cmake_minimum_required(VERSION 3.25)

foreach(input OUTPUT DEPFILE PROGRAM VERSION LICENSE ROOT INCLUDE_DIRS PARTS)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "single_file.cmake needs -D${input}=...")
  endif()
endforeach()
get_filename_component(file_name "${OUTPUT}" NAME)

# CMake lists split at ";" (and not inside "[...]"; "\;" escapes): the text is handled with
# these four characters marked, that is replaced by control characters, which C++ sources
# never hold.
set(marked_characters 92 59 91 93)

# Marks the text in `variable`; mark(variable UNMARK) turns the marks back.
function(mark variable)
  set(text "${${variable}}")
  set(mark_code 0)
  foreach(code IN LISTS marked_characters)
    math(EXPR mark_code "${mark_code} + 1")
    string(ASCII ${code} character)
    string(ASCII ${mark_code} mark)
    if("${ARGV1}" STREQUAL "UNMARK")
      string(REPLACE "${mark}" "${character}" text "${text}")
    elseif(text MATCHES "${mark}")
      message(FATAL_ERROR "single_file.cmake: a source holds the control character ${mark_code}")
    else()
      string(REPLACE "${character}" "${mark}" text "${text}")
    endif()
  endforeach()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

function(append_output text)
  set_property(GLOBAL APPEND_STRING PROPERTY single_output "${text}")
endfunction()

function(read_source path out)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "single_file.cmake: no file ${path}")
  endif()
  file(READ "${path}" text)
  mark(text)
  set_property(GLOBAL APPEND PROPERTY single_read "${path}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Writes the marked `text` of `path` out, each project header it includes inlined where
# first included. `depth` counts the conditional blocks around the text, which a header
# first included inside one must not be needed outside.
function(emit path label text depth)
  append_output("// ---- ${label} ----\n")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  get_filename_component(directory "${path}" DIRECTORY)
  set(number 0)
  set(resume FALSE)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*pragma[ \t]+once")
      continue()
    elseif(line MATCHES "^[ \t]*#[ \t]*if")
      math(EXPR depth "${depth} + 1")
    elseif(line MATCHES "^[ \t]*#[ \t]*endif")
      math(EXPR depth "${depth} - 1")
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(name "${CMAKE_MATCH_1}")
      set(header "")
      foreach(place IN ITEMS "${directory}" ${INCLUDE_DIRS})
        if(header STREQUAL "" AND EXISTS "${place}/${name}")
          get_filename_component(header "${place}/${name}" ABSOLUTE)
        endif()
      endforeach()
      if(header STREQUAL "")
        message(FATAL_ERROR "${path}:${number}: ${name} is in none of ${INCLUDE_DIRS}")
      endif()
      get_property(done GLOBAL PROPERTY single_done_${header})
      if("${done}" STREQUAL "")
        set(where "unconditional")
        if(depth GREATER 0)
          set(where "${path}:${number}")
        endif()
        set_property(GLOBAL PROPERTY single_done_${header} "${where}")
        read_source("${header}" header_text)
        emit("${header}" "${name}" "${header_text}" ${depth})
        set(resume TRUE)
      elseif(NOT "${done}" STREQUAL "unconditional")
        message(FATAL_ERROR "${path}:${number}: ${name} was first included under a "
          "condition, at ${done}; include it unconditionally before")
      endif()
      continue()
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
      get_property(done GLOBAL PROPERTY single_system_${CMAKE_MATCH_1})
      if(done)
        continue()
      elseif(depth EQUAL 0)
        set_property(GLOBAL PROPERTY single_system_${CMAKE_MATCH_1} TRUE)
      endif()
    endif()
    if(resume AND NOT line STREQUAL "")
      append_output("// ---- ${label}, on ----\n")
      set(resume FALSE)
    endif()
    append_output("${line}\n")
  endforeach()
endfunction()

# The program's .cc files in order, each half of a platform pair in its place.
set(sources "")
foreach(part IN LISTS PARTS)
  string(REPLACE "|" ";" part "${part}")
  list(POP_FRONT part directory)
  foreach(source IN LISTS part)
    if(NOT source MATCHES "[.]cc$")
      continue()
    endif()
    get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${directory}")
    if(source MATCHES "^(.*)_(posix|windows)[.]cc$")
      set(source "${CMAKE_MATCH_1}_platforms")
    endif()
    list(APPEND sources "${source}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES sources)
set(files "")
foreach(source IN LISTS sources)
  if(source MATCHES "^(.*)_platforms$")
    list(APPEND files "${CMAKE_MATCH_1}_windows.cc" "${CMAKE_MATCH_1}_posix.cc")
  else()
    list(APPEND files "${source}")
  endif()
endforeach()

file(READ "${LICENSE}" licence)
set_property(GLOBAL APPEND PROPERTY single_read "${LICENSE}")
string(STRIP "${licence}" licence)
string(REGEX REPLACE "\n" "\n// " licence "// ${licence}")
string(REGEX REPLACE "// \n" "//\n" licence "${licence}")
# MSVC keeps __cplusplus at 199711L unless told otherwise; _MSVC_LANG is its standard.
append_output("// ${PROGRAM} ${VERSION} as one C++20 source file, for platforms that build a program
// from one file: g++ -std=c++20 -O2 ${file_name} -o ${PROGRAM}
// Written at build time by cmake/single_file.cmake from the sources of rotxor, which are
// the ones to change.
//
${licence}

#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 202002L
#error \"${file_name} is C++20: compile with g++ -std=c++20, clang++ -std=c++20 or cl /std:c++20\"
#else
")
foreach(file IN LISTS files)
  read_source("${file}" text)
  file(RELATIVE_PATH label "${ROOT}" "${file}")
  set(depth 0)
  if(file MATCHES "_windows[.]cc$")
    append_output("#if defined(_WIN32)\n")
    set(depth 1)
  elseif(file MATCHES "_posix[.]cc$")
    append_output("#else\n")
    set(depth 1)
  endif()
  emit("${file}" "${label}" "${text}" ${depth})
  if(file MATCHES "_posix[.]cc$")
    append_output("#endif\n")
  endif()
endforeach()
append_output("#endif\n")

get_property(output GLOBAL PROPERTY single_output)
mark(output UNMARK)
# Checked under its own name before it takes the place of the last one.
get_filename_component(scratch "${DEPFILE}" DIRECTORY)
set(unchecked "${scratch}/${file_name}")
file(WRITE "${unchecked}" "${output}")
if(CHECK)
  execute_process(COMMAND ${CHECK} "${unchecked}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${unchecked} does not compile (${status})")
  endif()
endif()
file(RENAME "${unchecked}" "${OUTPUT}")

get_property(read GLOBAL PROPERTY single_read)
list(REMOVE_DUPLICATES read)
set(dependencies "")
foreach(path IN LISTS read)
  string(REPLACE " " "\\ " path "${path}")
  string(APPEND dependencies " \\\n  ${path}")
endforeach()
string(REPLACE " " "\\ " target "${OUTPUT}")
file(WRITE "${DEPFILE}" "${target}:${dependencies}\n")
