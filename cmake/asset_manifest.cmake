# fw_asset_manifest(<target> ASSETS <folder> OUTPUT <file>)
# Writes the manifest of an assets folder (every file by path without extension, engine/resources)
# with the asset_manifest tool, again whenever a file is added, removed or changed there. The target
# is part of the default build.
function(fw_asset_manifest target)
  cmake_parse_arguments(ARG "" "ASSETS;OUTPUT" "" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false ${ARG_ASSETS}/*)
  add_custom_command(OUTPUT ${ARG_OUTPUT}
                     COMMAND asset_manifest ${ARG_ASSETS} ${ARG_OUTPUT}
                     DEPENDS asset_manifest ${files}
                     COMMENT "Asset manifest of ${ARG_ASSETS}"
                     VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${ARG_OUTPUT})
endfunction()
