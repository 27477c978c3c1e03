# tacticon_windows_resources(TARGET DESCRIPTION): gives a Windows program its resources: the
# application's icon (cmake/windows/tacticon.ico, made by tools/make_windows_icon.py), version
# information with DESCRIPTION, and a manifest that runs it with the user's own rights (asInvoker:
# no elevation, and no folder virtualisation to hide where it writes), aware of each monitor's DPI,
# with the common controls of version 6. Does nothing outside Windows.
function(tacticon_windows_resources target description)
  if(NOT WIN32)
    return()
  endif()
  get_target_property(TACTICON_RC_NAME ${target} OUTPUT_NAME)
  if(NOT TACTICON_RC_NAME)
    set(TACTICON_RC_NAME ${target})
  endif()
  set(TACTICON_RC_DESCRIPTION "${description}")
  set(folder "${PROJECT_SOURCE_DIR}/cmake/windows")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}-resources")
  set(TACTICON_RC_ICON "${folder}/tacticon.ico")
  set(TACTICON_RC_MANIFEST "${out}/${target}.manifest")
  configure_file("${folder}/tacticon.manifest" "${TACTICON_RC_MANIFEST}" @ONLY)
  configure_file("${folder}/program.rc.in" "${out}/${target}.rc" @ONLY)
  target_sources(${target} PRIVATE "${out}/${target}.rc")
  set_property(SOURCE "${out}/${target}.rc" APPEND PROPERTY OBJECT_DEPENDS
               "${TACTICON_RC_ICON}" "${TACTICON_RC_MANIFEST}")
endfunction()
