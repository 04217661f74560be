# tallyvon_add_windows_resources(<target> DESCRIPTION <text>)
# Gives a Windows program its resources, compiled by windres: the icon
# "MAINICON" (data/icons/tallyvon.ico), version information from the
# project's version with <text> as its FileDescription, and a manifest
# (common controls 6, per-monitor DPI awareness, the system's ANSI code
# page kept). Does nothing on other platforms.
set(TALLYVON_WINDOWS_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR}/../data/windows)
set(TALLYVON_WINDOWS_ICON ${CMAKE_CURRENT_LIST_DIR}/../data/icons/tallyvon.ico)

function(tallyvon_add_windows_resources target)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(RC "" "DESCRIPTION" "" ${ARGN})
  if(NOT RC_DESCRIPTION)
    message(FATAL_ERROR "tallyvon_add_windows_resources(${target}): no DESCRIPTION")
  endif()
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  set(TALLYVON_RC_NAME ${name})
  set(TALLYVON_RC_FILE_NAME ${name}${CMAKE_EXECUTABLE_SUFFIX})
  set(TALLYVON_RC_DESCRIPTION ${RC_DESCRIPTION})
  set(TALLYVON_RC_VERSION4 ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
  get_filename_component(TALLYVON_RC_ICON ${TALLYVON_WINDOWS_ICON} ABSOLUTE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(TALLYVON_RC_MANIFEST ${out}.manifest)
  configure_file(${TALLYVON_WINDOWS_RESOURCES_DIR}/program.manifest.in ${out}.manifest @ONLY)
  configure_file(${TALLYVON_WINDOWS_RESOURCES_DIR}/program.rc.in ${out}.rc @ONLY)
  target_sources(${target} PRIVATE ${out}.rc)
  # windres does not see what the .rc file pulls in.
  set_source_files_properties(${out}.rc PROPERTIES
    OBJECT_DEPENDS "${TALLYVON_RC_ICON};${out}.manifest")
endfunction()
