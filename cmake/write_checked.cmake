# What the single-file scripts share: a source is written where it belongs only once it
# compiles. CHECK (a compiler and its options, syntax only) is run on it under its own name
# in `scratch` first, so that a file that does not compile never takes the last one's place.
function(write_checked text output scratch)
  get_filename_component(file_name "${output}" NAME)
  get_filename_component(output_directory "${output}" DIRECTORY)
  file(MAKE_DIRECTORY "${output_directory}")
  set(unchecked "${scratch}/${file_name}")
  file(WRITE "${unchecked}" "${text}")
  if(CHECK)
    execute_process(COMMAND ${CHECK} "${unchecked}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${unchecked} does not compile (${status})")
    endif()
  endif()
  file(RENAME "${unchecked}" "${output}")
endfunction()
