# The zip package for Windows users: a portable folder
# tallyvon-<version>-windows-x86_64/ with the programs (statically linked,
# nothing to install) and the README. Each program writes its settings file
# beside itself, in that folder. Make it in the MinGW build with
#   cmake --build build-windows --target package     (or: cd build-windows && cpack)
if(NOT WIN32)
  return()
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION . RENAME README.txt)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tallyvon)
set(CPACK_PACKAGE_VENDOR Tallyvon)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A small desktop calculator")
set(CPACK_PACKAGE_FILE_NAME tallyvon-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# No source package.
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
