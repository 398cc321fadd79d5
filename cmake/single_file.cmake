# Writes one program as one self-contained C++ source, for platforms that build a program
# from one uploaded file (see the README). Run by the build (target single_file):
#   cmake -DOUTPUT=file.cc -DDEPFILE=file.d -DPROGRAM=name -DVERSION=x.y.z
#     -DLICENSE=LICENSE -DROOT=source-dir -DINCLUDE_DIRS=dir;... -DPARTS=part;...
#     [-DLEAVE_OUT=source;...] [-DDEFINES=NAME;...] [-DCOMPACT=ON] [-DMOST_BYTES=n]
#     [-DCHECK=compiler;option;...] -P this
# Each part is a target's source folder and its sources, "dir|source|source...", in the order
# the program's targets are linked. The .cc files are concatenated in that order, less those
# LEAVE_OUT names (relative to ROOT); a quoted include of a project header is replaced by the
# header where it is first included and dropped after that, a system include is dropped
# where one outside any condition came before. A source whose name ends in _posix.cc or
# _windows.cc brings its other half along, the two under #if defined(_WIN32). DEFINES are
# defined before the first source. COMPACT leaves out comments and every blank and line end
# the tokens do without; MOST_BYTES refuses a longer file.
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
string(ASCII 1 backslash_mark)
string(ASCII 2 semicolon_mark)
string(ASCII 3 open_mark)
string(ASCII 4 close_mark)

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

# The pieces a source is read in: comments, string and character literals, numbers (whose
# digit separators are not quotes), identifiers (a literal's prefix among them), blanks, line
# ends, and runs of other characters. None begins or ends a comment inside another.
set(piece_pattern "//[^\n]*|/[*]([^*]|[*]+[^*/])*[*]+/")
string(APPEND piece_pattern "|\"([^\"${backslash_mark}\n]|${backslash_mark}.)*\"")
string(APPEND piece_pattern "|'([^'${backslash_mark}\n]|${backslash_mark}.)*'")
string(APPEND piece_pattern "|[0-9]([A-Za-z0-9_.]|'[A-Za-z0-9])*|[A-Za-z_][A-Za-z0-9_]*")
string(APPEND piece_pattern "|[ \t\r]+|\n|[^/\"'A-Za-z0-9_ \t\r\n]+|/")
# Punctuation that joins no neighbour into another token: blanks beside it can go.
set(closed_pattern "[(){},${semicolon_mark}${open_mark}${close_mark}]")

# The marked `text` of `path` with no comments and the fewest blanks and line ends that keep
# its tokens: lines are joined, and a blank stays only between two words, beside a quote,
# after a number (1 .. or 0xE + 1 would be one token) or between two punctuation characters
# that could make one. Such a blank past 100 columns ends the line instead, so that
# compilers keep counting columns. Directives stay lines of their own, each run of blanks
# in them one blank.
function(compact path text out)
  if(text MATCHES "(^|[^A-Za-z0-9_])(u8|u|U|L)?R\"")
    message(FATAL_ERROR "single_file.cmake does not read raw string literals, as in ${path}")
  endif()
  string(REGEX MATCHALL "${piece_pattern}" pieces "${text}")
  string(LENGTH "${text}" size)
  string(LENGTH "${pieces}" joined)
  list(LENGTH pieces count)
  math(EXPR covered "${joined} - ${count} + 1")
  if(NOT covered EQUAL size)
    message(FATAL_ERROR "single_file.cmake cannot tell the comments of ${path}")
  endif()
  set(code "")
  set(line_start TRUE)
  set(directive FALSE)
  set(blank FALSE)
  set(last "\n")
  set(width 0)
  foreach(piece IN LISTS pieces)
    if(piece MATCHES "^//")
      if(piece MATCHES "${backslash_mark}$")
        message(FATAL_ERROR "${path}: a // comment goes on after a backslash: ${piece}")
      endif()
      continue()
    elseif(piece MATCHES "^(/[*]|[ \t\r])")
      set(blank TRUE)
      continue()
    elseif(piece STREQUAL "\n")
      if(directive)
        string(APPEND code "\n")
        set(width 0)
        set(blank TRUE)
        if(last MATCHES "${backslash_mark}$")
          # The directive goes on, after a blank in case the line end parted two words.
          continue()
        endif()
        set(directive FALSE)
        set(last "\n")
      endif()
      set(line_start TRUE)
      set(blank TRUE)
      continue()
    endif()
    if(line_start AND piece MATCHES "^#")
      set(directive TRUE)
      if(NOT last STREQUAL "\n")
        string(APPEND code "\n")
      endif()
      set(width 0)
    elseif(blank AND NOT last STREQUAL "\n")
      # Whether the blank between `last` and `piece` stays.
      set(keep TRUE)
      if(NOT directive)
        string(REGEX MATCH ".$" left "${last}")
        string(REGEX MATCH "^." right "${piece}")
        if(left MATCHES "${closed_pattern}" OR right MATCHES "${closed_pattern}")
          set(keep FALSE)
        elseif(left MATCHES "[A-Za-z0-9_\"']" AND NOT right MATCHES "[A-Za-z0-9_\"']")
          set(keep FALSE)
          if(last MATCHES "^[0-9]" AND (right STREQUAL "." OR (last MATCHES "[eEpP]$"
              AND right MATCHES "[-+]")))
            set(keep TRUE)
          endif()
        elseif(right MATCHES "[A-Za-z0-9_\"']" AND NOT left MATCHES "[A-Za-z0-9_\"']")
          set(keep FALSE)
        endif()
      endif()
      if(keep AND width GREATER_EQUAL 100 AND NOT directive)
        string(APPEND code "\n")
        set(width 0)
      elseif(keep)
        string(APPEND code " ")
        math(EXPR width "${width} + 1")
      endif()
    endif()
    string(APPEND code "${piece}")
    string(LENGTH "${piece}" piece_width)
    math(EXPR width "${width} + ${piece_width}")
    set(last "${piece}")
    set(line_start FALSE)
    set(blank FALSE)
  endforeach()
  if(NOT last STREQUAL "\n")
    string(APPEND code "\n")
  endif()
  set(${out} "${code}" PARENT_SCOPE)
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
  if(COMPACT)
    compact("${path}" "${text}" text)
  endif()
  set_property(GLOBAL APPEND PROPERTY single_read "${path}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Each file's place in the output, where the comments stay.
function(append_label text)
  if(NOT COMPACT)
    append_output("// ---- ${text} ----\n")
  endif()
endfunction()

# Writes the marked `text` of `path` out, each project header it includes inlined where
# first included. `depth` counts the conditional blocks around the text, which a header
# first included inside one must not be needed outside.
function(emit path label text depth)
  append_label("${label}")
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
      append_label("${label}, on")
      set(resume FALSE)
    endif()
    append_output("${line}\n")
  endforeach()
endfunction()

# The program's .cc files in order, each half of a platform pair in its place.
set(left_out "")
foreach(source IN LISTS LEAVE_OUT)
  get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${ROOT}")
  list(APPEND left_out "${source}")
endforeach()
set(sources "")
foreach(part IN LISTS PARTS)
  string(REPLACE "|" ";" part "${part}")
  list(POP_FRONT part directory)
  foreach(source IN LISTS part)
    if(NOT source MATCHES "[.]cc$")
      continue()
    endif()
    get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${directory}")
    if(source IN_LIST left_out)
      list(REMOVE_ITEM left_out "${source}")
      continue()
    endif()
    if(source MATCHES "^(.*)_(posix|windows)[.]cc$")
      set(source "${CMAKE_MATCH_1}_platforms")
    endif()
    list(APPEND sources "${source}")
  endforeach()
endforeach()
if(NOT left_out STREQUAL "")
  message(FATAL_ERROR "single_file.cmake: ${PROGRAM} has no source ${left_out} to leave out")
endif()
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
set(summary "")
if(COMPACT AND DEFINED MOST_BYTES)
  set(summary "// The bytes, reports and exit status of ${PROGRAM}.cc in less code, without comments or
// blanks, within ${MOST_BYTES} bytes.
")
endif()
append_output("// ${PROGRAM} ${VERSION} as one C++20 source file, for platforms that build a program
// from one file: g++ -std=c++20 -O2 ${file_name} -o ${PROGRAM}
${summary}// Written at build time by cmake/single_file.cmake from the sources of rotxor, which are
// the ones to change.
//
${licence}

#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 202002L
#error \"${file_name} is C++20: compile with g++ -std=c++20, clang++ -std=c++20 or cl /std:c++20\"
#else
")
foreach(name IN LISTS DEFINES)
  append_output("#define ${name}\n")
endforeach()
if(COMPACT)
  # Statements side by side on one line are what -Wmisleading-indentation warns of.
  append_output("#if defined(__GNUC__)
#pragma GCC diagnostic ignored \"-Wmisleading-indentation\"
#endif
")
endif()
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
string(LENGTH "${output}" bytes)
if(DEFINED MOST_BYTES AND bytes GREATER MOST_BYTES)
  message(FATAL_ERROR "${file_name} would have ${bytes} bytes, more than ${MOST_BYTES}")
endif()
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
