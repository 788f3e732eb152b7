# Each program's skin: the folder skins/<program>/ (XML layouts and images) zipped at build time and
# embedded as the program's resource of type "ZIPRES", where the window kit (uikit) reads it.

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

# vemo_embed_skin(TARGET NAME FOLDER ID): zips FOLDER and embeds it in TARGET as resource ID of type
# "ZIPRES". May be called for targets of other folders.
function(vemo_embed_skin target name folder id)
  vemo_skin_zip(${name} ${folder} zip)
  set(rc ${CMAKE_BINARY_DIR}/skins/${target}_skin_${id}.rc)
  file(CONFIGURE OUTPUT ${rc} CONTENT "${id} ZIPRES \"${zip}\"\n")
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS ${zip})
  add_dependencies(${target} skin_${name})
endfunction()

# The programs' skins, with the resource ids their windows ask for.
vemo_embed_skin(Ostrelin Ostrelin ${PROJECT_SOURCE_DIR}/skins/Ostrelin 129)
vemo_embed_skin(launcher launcher ${PROJECT_SOURCE_DIR}/skins/launcher 102)
vemo_embed_skin(GameLoader GameLoader ${PROJECT_SOURCE_DIR}/skins/GameLoader 130)

# The client's message dialog reads its images from "OstrelinRes.zip" beside the program.
vemo_skin_zip(OstrelinRes ${PROJECT_SOURCE_DIR}/skins/OstrelinRes ostrelin_res_zip)
set(VEMO_OSTRELIN_RES_ZIP ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/OstrelinRes.zip)
add_custom_command(OUTPUT ${VEMO_OSTRELIN_RES_ZIP}
  COMMAND ${CMAKE_COMMAND} -E copy ${ostrelin_res_zip} ${VEMO_OSTRELIN_RES_ZIP}
  DEPENDS ${ostrelin_res_zip})
add_custom_target(ostrelin_res_zip DEPENDS ${VEMO_OSTRELIN_RES_ZIP})
add_dependencies(Ostrelin ostrelin_res_zip)
