# Each program's skin: the folder skins/<program>/ (XML layouts and images) zipped at build time and
# embedded as the program's resource of type "ZIPRES", where the window kit (uikit) reads it. Each
# program's CMakeLists.txt embeds its own, at the number its resource header names.

set(VEMO_SKIN_ZIPPER ${CMAKE_CURRENT_LIST_DIR}/zip_skin.py)

# vemo_skin_zip(NAME FOLDER OUT_VAR): a build-time zip of FOLDER at ${CMAKE_BINARY_DIR}/skins/NAME.zip,
# made by the custom target skin_NAME; OUT_VAR receives the zip's path.
function(vemo_skin_zip name folder out_var)
  set(zip ${CMAKE_BINARY_DIR}/skins/${name}.zip)
  if(NOT TARGET skin_${name})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*)
    add_custom_command(OUTPUT ${zip}
      COMMAND python3 ${VEMO_SKIN_ZIPPER} ${folder} ${zip}
      DEPENDS ${files} ${VEMO_SKIN_ZIPPER}
      COMMENT "Zipping the skin ${name}")
    add_custom_target(skin_${name} DEPENDS ${zip})
  endif()
  set(${out_var} ${zip} PARENT_SCOPE)
endfunction()

# vemo_embed_skin(TARGET NAME FOLDER HEADER ID): zips FOLDER and embeds it in TARGET, a target of the
# calling folder, as a resource of type "ZIPRES" whose number is the macro ID of the resource header
# HEADER (a full path), the same macro the windows' code asks for.
function(vemo_embed_skin target name folder header id)
  vemo_skin_zip(${name} ${folder} zip)
  set(rc ${CMAKE_BINARY_DIR}/skins/${target}_skin_${id}.rc)
  file(CONFIGURE OUTPUT ${rc} CONTENT "#include \"${header}\"\n\n${id} ZIPRES \"${zip}\"\n")
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${zip};${header}")
  add_dependencies(${target} skin_${name})
endfunction()

# vemo_program_skin(PROGRAM HEADER ID): in the program's own folder, embeds skins/PROGRAM/ in the
# program target PROGRAM at the macro ID of its resource header HEADER (a name in that folder), and
# records both on the target for vemo_embed_program_skin.
function(vemo_program_skin program header id)
  set(header ${CMAKE_CURRENT_SOURCE_DIR}/${header})
  vemo_embed_skin(${program} ${program} ${PROJECT_SOURCE_DIR}/skins/${program} ${header} ${id})
  set_target_properties(${program} PROPERTIES VEMO_SKIN_HEADER ${header} VEMO_SKIN_ID ${id})
endfunction()

# vemo_embed_program_skin(TARGET PROGRAM): embeds the program's skin in TARGET (a test of the program's
# windows) at the program's own number, with the program's resource header on TARGET's include path.
function(vemo_embed_program_skin target program)
  get_target_property(header ${program} VEMO_SKIN_HEADER)
  get_target_property(id ${program} VEMO_SKIN_ID)
  if(NOT header OR NOT id)
    message(FATAL_ERROR "${target}: the program ${program} embeds no skin (vemo_program_skin)")
  endif()
  vemo_embed_skin(${target} ${program} ${PROJECT_SOURCE_DIR}/skins/${program} ${header} ${id})
  get_filename_component(header_folder ${header} DIRECTORY)
  target_include_directories(${target} PRIVATE ${header_folder})
endfunction()
