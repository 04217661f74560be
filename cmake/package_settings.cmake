# Read by CPack for each package it makes (CPACK_PROJECT_CONFIG_FILE), after
# CPackConfig.cmake and any -D of the cpack command: the names that follow
# CPACK_PACKAGE_VERSION.
if(CPACK_GENERATOR STREQUAL "ZIP")
  # One folder, tallyvon-<version>-windows-x86_64/, to unpack anywhere.
  set(CPACK_PACKAGE_FILE_NAME tallyvon-${CPACK_PACKAGE_VERSION}-windows-x86_64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
elseif(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME tallyvon-${CPACK_PACKAGE_VERSION}-windows-x86_64-setup)
  # The programs straight in the installation folder.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  # Windows' version numbers have four parts.
  string(REGEX MATCHALL "[0-9]+" parts "${CPACK_PACKAGE_VERSION}.0.0.0")
  list(SUBLIST parts 0 4 parts)
  list(JOIN parts "." CPACK_TALLYVON_VERSION4)
elseif(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
