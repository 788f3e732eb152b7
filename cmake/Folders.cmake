# Adds every child folder of the current source folder that has a CMakeLists.txt: each holds the
# tests of one subsystem or one platform layer.
function(vemo_add_child_folders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child IN LISTS children)
    if(EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
