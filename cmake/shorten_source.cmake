# Shortens a single-file source for a platform that limits the size of an upload, by rules
# that hold for any C++: the shortened source means what the long one means, but for its
# line numbers (__LINE__, std::source_location, an assert's message), which it renumbers.
#   cmake -DINPUT=long.cc -DOUTPUT=short.cc -DSCRATCH=dir -DCOMPILER=g++ [-DMOST_BYTES=n]
#     [-DMOST_CRLF_BYTES=n] [-DCHECK=compiler;option;...] -P this
# 1. The comments go, as GCC's own preprocessor removes them when it is told the text is
#    preprocessed already (-fpreprocessed): it runs no directive and expands no macro, and
#    it writes each line's tokens with the blanks that keep them apart. The comment lines
#    that open the file (its name and licence) stay as they are.
# 2. The blanks that begin a line go, and empty lines go; but not after a line that ends in
#    a backslash, which goes on in the next line, whose blanks may part two tokens.
# 3. Outside directives, a line end or a blank beside ( ) [ ] { } ; or , goes: those tokens
#    never join a neighbour. So does one between a letter, digit or _ and one of
#    = < > & | * % ! ^ ~ ? : / (either way round), or after + or -: a word never joins
#    those, nor a number (which takes in . and a sign after an exponent, which stay
#    parted), nor, after a name, before + or -. Between two such marks nothing goes. A
#    line end never lies in a literal, and blanks go only between a line's string and
#    character literals, which stay as they are; a line with a quote that may part a
#    number's digits (1'000) keeps its blanks.
# 4. A namespace that is closed and opened again at once, with nothing but blank and comment
#    lines between, stays open. Its closing brace is known by the comment that clang-format
#    writes after it (`}  // namespace name`), which must be right: clang-format keeps it so.
# 5. Outside literals, a static_cast to an arithmetic type of one word (`int`, `unsigned`,
#    `size_t`, `uint32_t` and their kin) becomes the functional cast: where the static_cast
#    is valid, the functional cast makes that same conversion. But where it stands for a
#    declaration's argument, `T x(int(n))` declares a function: CHECK is told to refuse that
#    parse (-Werror=vexing-parse), so that no such source is written.
# 6. An #endif and an #if at once after it, of the very condition the #endif closed, go: the
#    two blocks are one. Only where the first block has no #else or #elif, its condition
#    names only this project's macros (ROTXOR_...), which no system header defines, each
#    defined, if at all, to the project's macros and numbers alone, and the block neither
#    defines nor undefines one of them, nor includes anything but a system header, nor has
#    a directive this does not know.
# 7. A system header's include goes where the same one stands before it in the block, or in
#    a block around it (or outside any): its guard makes it nothing there. Not <cassert> or
#    <assert.h>, which are read again on purpose.
# A raw string literal, whose text spans lines as it stands, is refused rather than
# shortened, and so is a macro pushed or popped, which rule 1 would write as an #undef
# (GCC's preprocessor does so with -dD). MOST_BYTES refuses a longer result,
# MOST_CRLF_BYTES one longer with CR LF line ends; CHECK compiles it, syntax only, before it
# is written.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/take_line.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/write_checked.cmake)

if(DEFINED CHECK)
  # Rule 5 may not turn an object's declaration into a function's.
  list(APPEND CHECK -Werror=vexing-parse)
endif()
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
if(text MATCHES "(push|pop)_macro")
  message(FATAL_ERROR "${INPUT} pushes or pops a macro, which shorten_source.cmake does not "
    "shorten")
endif()

# The opening comment lines, kept, and the rest.
set(opening "")
if(text MATCHES "^(//[^\n]*\n)+")
  set(opening "${CMAKE_MATCH_0}")
endif()
string(LENGTH "${opening}" opening_size)
string(SUBSTRING "${text}" ${opening_size} -1 body)
# Rule 4, before the comments go. The text is walked through in quoted arguments alone:
# never as a list, whose items a semicolon in a comment would part.
set(name "[A-Za-z_][A-Za-z0-9_:]*")
set(reopened "\n}[ \t]*// namespace (${name})\n([ \t]*(//[^\n]*)?\n)*namespace (${name}) {\n")
set(rest "\n${body}")
set(body "")
while(rest MATCHES "${reopened}")
  set(match "${CMAKE_MATCH_0}")
  set(closed "${CMAKE_MATCH_1}")
  set(opened "${CMAKE_MATCH_4}")
  string(FIND "${rest}" "${match}" at)
  string(SUBSTRING "${rest}" 0 ${at} before)
  string(LENGTH "${match}" match_size)
  math(EXPR after "${at} + ${match_size}")
  string(SUBSTRING "${rest}" ${after} -1 rest)
  if(closed STREQUAL opened)
    string(APPEND body "${before}\n")
  else()
    string(APPEND body "${before}${match}")
  endif()
endwhile()
string(APPEND body "${rest}")
string(SUBSTRING "${body}" 1 -1 body)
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

# The blanks of rule 3 in `text`, which holds no literal.
function(part_blanks text_var)
  set(text "${${text_var}}")
  string(REGEX REPLACE " (${parting})" "\\1" text "${text}")
  string(REGEX REPLACE "(${parting}) " "\\1" text "${text}")
  string(REGEX REPLACE "(${word}) (${mark})" "\\1\\2" text "${text}")
  string(REGEX REPLACE "(${mark}) (${word})" "\\1\\2" text "${text}")
  string(REGEX REPLACE "([-+]) (${word})" "\\1\\2" text "${text}")
  # Before + or -, after a name: not after a number, which may take in a sign (1e+5).
  string(REGEX REPLACE "^([A-Za-z_][A-Za-z0-9_]*) ([-+])" "\\1\\2" text "${text}")
  foreach(twice 1 2)
    string(REGEX REPLACE "([^A-Za-z0-9_.])([A-Za-z_][A-Za-z0-9_]*) ([-+])" "\\1\\2\\3" text
      "${text}")
  endforeach()
  set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

# Rule 3 on a line of code: on the text between its string and character literals, which
# stay as they are. A quote after a letter, digit or _ that is not a literal's prefix (u8,
# u, U, L) is a digit separator (1'000), or the line is not one this understands: such a
# line, or one whose literal does not end, keeps all its blanks.
function(shorten_code line_var)
  set(rest "${${line_var}}")
  set(done "")
  while(NOT rest STREQUAL "")
    set(outside "")
    if(rest MATCHES "^([^\"']+)")
      set(outside "${CMAKE_MATCH_1}")
    endif()
    string(LENGTH "${outside}" outside_size)
    string(SUBSTRING "${rest}" ${outside_size} -1 rest)
    if(NOT rest STREQUAL "" AND outside MATCHES "${word}$"
        AND NOT outside MATCHES "^(u8|u|U|L)$" AND NOT outside MATCHES "[^A-Za-z0-9_](u8|u|U|L)$")
      return()
    endif()
    part_blanks(outside)
    string(REGEX REPLACE "(^|[^A-Za-z0-9_:])static_cast<(${arithmetic})>[(]" "\\1\\2("
      outside "${outside}")
    # A blank between a literal and a mark beside it goes too.
    if(NOT done STREQUAL "" AND outside MATCHES "^ (${mark}|[-+])")
      string(SUBSTRING "${outside}" 1 -1 outside)
    endif()
    if(NOT rest STREQUAL "" AND outside MATCHES "(${mark}|[-+]) $")
      string(REGEX REPLACE " $" "" outside "${outside}")
    endif()
    string(APPEND done "${outside}")
    if(rest MATCHES "^(\"([^\"\\\\]|\\\\.)*\"|'([^'\\\\]|\\\\.)*')")
      set(literal "${CMAKE_MATCH_1}")
      string(LENGTH "${literal}" literal_size)
      string(SUBSTRING "${rest}" ${literal_size} -1 rest)
      string(APPEND done "${literal}")
    elseif(NOT rest STREQUAL "")
      return()
    endif()
  endwhile()
  set(${line_var} "${done}" PARENT_SCOPE)
endfunction()

# Rule 3, a line at a time. A directive's line and the lines it goes on in keep their line
# ends; `joins` tells whether the line before may be joined to the next, `parted` whether
# it ends in a parting token (else a blank takes the line end's place). Joined lines grow
# to `most_width` bytes and then end after the next ; { or }, within the columns GCC tracks
# (beyond, -Wall notes that it stopped).
# GCC's layout warning takes a statement for one an unbraced if, else, for or while guards
# where it stands on the guard's line and the guard begins the line, or on the body's line
# below the guard's: so a line that begins with a guard (`guarded`) ends once the guard's
# first statement has, and a line never ends between a guard and its body.
set(lines "${body}")
set(body "")
set(continued FALSE)
set(joins FALSE)
set(parted FALSE)
set(guarded FALSE)
set(last "")
set(parting "[][(){};,]")
set(arithmetic "bool|char|int|unsigned|long|float|double|size_t|u?int(8|16|32|64)_t")
set(word "[A-Za-z0-9_]")
set(mark "[=<>&|*%!^~?:/]")
set(guard "^(if|else|for|while)([^A-Za-z0-9_]|$)")
set(most_width 1000)
set(tracked_width 4000)
set(width 0)
while(NOT lines STREQUAL "")
  take_line(lines line)
  set(directive FALSE)
  # A directive begins with # or its digraph %:, or declares a module or imports one.
  if(continued OR line MATCHES "^(#|%:|(export[ \t]+)?(module|import)([ \t;<\"]|$))")
    set(directive TRUE)
  endif()
  set(goes_on ${continued})
  set(continued FALSE)
  if(line MATCHES "\\\\$")
    set(continued TRUE)
  endif()
  if(NOT directive)
    shorten_code(line)
  elseif(NOT goes_on AND NOT continued AND line MATCHES "^#(if|elif)[ \t(]")
    # A condition, whose tokens are parted as code's are.
    shorten_code(line)
  elseif(NOT goes_on AND line MATCHES "^#include <")
    string(REGEX REPLACE "^#include <" "#include<" line "${line}")
  endif()
  # Whether the line end before this line parts nothing.
  set(joinable FALSE)
  if(parted OR line MATCHES "^${parting}")
    set(joinable TRUE)
  elseif(last MATCHES "^${word}$" AND line MATCHES "^${mark}")
    set(joinable TRUE)
  elseif(last MATCHES "^(${mark}|[-+])$" AND line MATCHES "^${word}")
    set(joinable TRUE)
  endif()
  string(LENGTH "${line}" line_width)
  math(EXPR joined_width "${width} + ${line_width}")
  # Where the line so far ends: after a statement or a brace, or before a guard's body.
  set(ended FALSE)
  if(last MATCHES "^[;{}]$")
    set(ended TRUE)
  endif()
  if(guarded AND last STREQUAL "{")
    set(guarded FALSE)
  endif()
  set(fits FALSE)
  if(joined_width LESS_EQUAL most_width OR (NOT ended AND joined_width LESS_EQUAL tracked_width))
    set(fits TRUE)
  endif()
  if(joins AND NOT directive AND fits AND NOT (guarded AND ended))
    # Two words that meet keep a blank between them.
    if(NOT joinable)
      string(APPEND body " ")
      math(EXPR joined_width "${joined_width} + 1")
    endif()
    string(APPEND body "${line}")
    set(width ${joined_width})
  else()
    string(APPEND body "\n${line}")
    set(width ${line_width})
    set(guarded FALSE)
    if(NOT directive AND line MATCHES "${guard}")
      set(guarded TRUE)
    endif()
  endif()
  set(joins TRUE)
  if(directive)
    set(joins FALSE)
  endif()
  set(parted FALSE)
  if(line MATCHES "${parting}$")
    set(parted TRUE)
  endif()
  string(REGEX MATCH ".$" last "${line}")
endwhile()
string(REGEX REPLACE "^\n" "" body "${body}")

# Rules 6 and 7, on the directives' lines, each of which stands alone (a line that goes
# on in the next, directive or not, takes that line in). A block's frame on the stack holds
# its #if line, whether it may still be joined, the macros its condition names and the
# system headers included in its branch so far. A block may not be joined where anything in
# it could change its condition: a define or undef of a macro it names, an include of
# anything but a system header, a directive this does not know (a pushed or popped macro
# is refused before); nor where its condition goes on in the next line, names a macro of
# the project defined to anything but the project's macros and numbers, or the block has
# an #else or #elif of its own.
set(lines "${body}")
set(body "")
set(depth 0)
set(frame_0_includes "")
set(closed "")        # the #if line of the block the last line closed, if it may be joined
set(closed_names "")
set(closed_includes "")
set(unstable "")      # the project's macros defined to more than its macros and numbers
set(continued FALSE)
macro(no_join_in_any)
  foreach(level RANGE ${depth})
    if(level GREATER 0)
      set(frame_${level}_joinable FALSE)
    endif()
  endforeach()
endmacro()
while(NOT lines STREQUAL "")
  take_line(lines line)
  set(keep TRUE)
  set(just_closed "")
  set(goes_on FALSE)
  if(line MATCHES "\\\\$")
    set(goes_on TRUE)
  endif()
  if(continued)
  elseif(line MATCHES "^(#|%:)[ \t]*([A-Za-z_][A-Za-z0-9_]*)?(.*)$")
    set(kind "${CMAKE_MATCH_2}")
    set(after "${CMAKE_MATCH_3}")
    if(kind MATCHES "^(if|ifdef|ifndef)$")
      if(NOT closed STREQUAL "" AND line STREQUAL closed AND body MATCHES "\n#endif$")
        # The #endif before goes, and the block goes on.
        string(REGEX REPLACE "\n#endif$" "" body "${body}")
        math(EXPR depth "${depth} + 1")
        set(frame_${depth}_line "${line}")
        set(frame_${depth}_joinable TRUE)
        set(frame_${depth}_names "${closed_names}")
        set(frame_${depth}_includes "${closed_includes}")
        set(keep FALSE)
      else()
        math(EXPR depth "${depth} + 1")
        set(frame_${depth}_line "${line}")
        set(frame_${depth}_includes "")
        string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" names "${after}")
        list(REMOVE_ITEM names defined)
        set(frame_${depth}_names "${names}")
        set(frame_${depth}_joinable TRUE)
        if(goes_on OR NOT line MATCHES "^#")
          set(frame_${depth}_joinable FALSE)
        endif()
        foreach(name IN LISTS names)
          if(NOT name MATCHES "^ROTXOR_" OR name IN_LIST unstable)
            set(frame_${depth}_joinable FALSE)
          endif()
        endforeach()
      endif()
    elseif(kind MATCHES "^(else|elif[A-Za-z0-9_]*)$" AND depth GREATER 0)
      set(frame_${depth}_joinable FALSE)
      set(frame_${depth}_includes "")
    elseif(kind STREQUAL "endif" AND depth GREATER 0)
      if(frame_${depth}_joinable AND line STREQUAL "#endif")
        set(just_closed "${frame_${depth}_line}")
        set(closed_names "${frame_${depth}_names}")
        set(closed_includes "${frame_${depth}_includes}")
      endif()
      math(EXPR depth "${depth} - 1")
    elseif(kind MATCHES "^(define|undef)$")
      string(REGEX MATCH "^[ \t]*([A-Za-z_][A-Za-z0-9_]*)(.*)$" named "${after}")
      set(defined_name "${CMAKE_MATCH_1}")
      set(definition "${CMAKE_MATCH_2}")
      foreach(level RANGE ${depth})
        if(level GREATER 0 AND defined_name IN_LIST frame_${level}_names)
          set(frame_${level}_joinable FALSE)
        endif()
      endforeach()
      if(kind STREQUAL "define" AND defined_name MATCHES "^ROTXOR_")
        string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" used "${definition}")
        foreach(name IN LISTS used)
          if(NOT name MATCHES "^ROTXOR_")
            list(APPEND unstable "${defined_name}")
          endif()
        endforeach()
        if(goes_on)
          list(APPEND unstable "${defined_name}")
        endif()
      endif()
    elseif(line MATCHES "^#include<([^>]+)>$")
      set(header "${CMAKE_MATCH_1}")
      if(NOT header MATCHES "^(cassert|assert[.]h)$")
        foreach(level RANGE ${depth})
          if(header IN_LIST frame_${level}_includes)
            set(keep FALSE)
          endif()
        endforeach()
        if(keep)
          list(APPEND frame_${depth}_includes "${header}")
        endif()
      endif()
    else()
      # Any other include, or a directive this does not know.
      if(NOT kind MATCHES "^(error|warning|line|pragma)$")
        no_join_in_any()
      endif()
    endif()
  endif()
  set(closed "${just_closed}")
  set(continued ${goes_on})
  if(keep)
    string(APPEND body "\n${line}")
  endif()
endwhile()
string(REGEX REPLACE "^\n" "" body "${body}")
set(shortened "${opening}${body}\n")

# The limits hold with LF line ends and with CR LF, as git and editors on Windows write it.
string(LENGTH "${shortened}" bytes)
if(DEFINED MOST_BYTES AND bytes GREATER MOST_BYTES)
  message(FATAL_ERROR "${file_name} would have ${bytes} bytes, more than ${MOST_BYTES}")
endif()
string(REGEX MATCHALL "\n" line_ends "${shortened}")
list(LENGTH line_ends line_count)
math(EXPR crlf_bytes "${bytes} + ${line_count}")
if(DEFINED MOST_CRLF_BYTES AND crlf_bytes GREATER MOST_CRLF_BYTES)
  message(FATAL_ERROR "${file_name} would have ${crlf_bytes} bytes with CR LF line ends, more "
    "than ${MOST_CRLF_BYTES}")
endif()
write_checked("${shortened}" "${OUTPUT}" "${scratch}")
file(REMOVE_RECURSE "${scratch}")
