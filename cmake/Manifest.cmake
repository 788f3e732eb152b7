# vemo_add_manifest(TARGET) embeds the application manifest every program of the system carries: it
# runs with the rights of whoever started it (a program that needs more is started elevated by its
# starter), and its windows use version 6 of the common controls.
set(VEMO_MANIFEST_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/Application.manifest.in)

function(vemo_add_manifest target)
  get_target_property(out ${target} OUTPUT_NAME)
  if(NOT out)
    set(out ${target})
  endif()
  set(VEMO_MANIFEST_NAME "Vemoland.${out}")
  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${VEMO_MANIFEST_TEMPLATE} ${manifest} @ONLY)
  # Resource type 24 (RT_MANIFEST), id 1: the loader reads it when it starts the program.
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_manifest.rc)
  file(CONFIGURE OUTPUT ${rc} CONTENT "1 24 \"${manifest}\"\n")
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS ${manifest})
endfunction()
