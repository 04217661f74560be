# The packages, made by CPack from an install of this build:
# - Windows (the MinGW build): the zip, a portable folder, and the per-user
#   installer (NSIS), each with the manifest of its package manager, Scoop
#   for the zip and winget for the installer (cmake/packaging_windows.cmake);
# - Linux: the Debian package, from a Release build configured for it, with
#   TALLYVON_SETTINGS_IN_CONFIG_HOME=ON and the prefix /usr
#   (cmake/packaging_debian.cmake).
# scripts/package makes them; docs/install.md says how each is installed.
set(CPACK_PACKAGE_NAME tallyvon)
set(CPACK_PACKAGE_VENDOR Tallyvon)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Small calculator that works strictly from left to right")
# No source package.
set(CPACK_SOURCE_GENERATOR "")

# The packages' metadata name the project's pages and downloads; nothing is
# published from here.
set(TALLYVON_PROJECT_URL "https://tallyvon.example" CACHE STRING
    "Where the project's pages and downloads are, as the packages' metadata name them")
set(TALLYVON_LICENSE "Unknown" CACHE STRING
    "The programs' licence, as the package managers' manifests name it")
set(CPACK_TALLYVON_LICENSE "${TALLYVON_LICENSE}")
# Where the last commit's time is read when SOURCE_DATE_EPOCH is not set
# (cmake/package_reproducible.cmake).
set(CPACK_TALLYVON_SOURCE_DIR ${PROJECT_SOURCE_DIR})

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/packaging_windows.cmake)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/packaging_debian.cmake)
endif()
# File names and other settings that follow the version, decided per
# package when CPack runs: `cpack -D CPACK_PACKAGE_VERSION=...` makes a
# package of another version from the same build.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_settings.cmake)
include(CPack)
