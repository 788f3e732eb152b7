# vemo_split_debug(target): in the shipped build (VEMO_SPLIT_DEBUG on) a program or library is written
# stripped, and its symbols and debug sections are kept beside it in "<file>.debug", which the
# stripped file names in its debug link: a crash address from a player's machine can still be read.
option(VEMO_SPLIT_DEBUG "Write the programs stripped, their symbols in a .debug file beside each" OFF)

function(vemo_split_debug target)
  if(NOT VEMO_SPLIT_DEBUG)
    return()
  endif()
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "no objcopy for the tool chain: the shipped programs cannot be split")
  endif()
  set(file $<TARGET_FILE:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${file} ${file}.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${file}.debug ${file}
    VERBATIM)
endfunction()
