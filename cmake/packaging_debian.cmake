# The Debian package (included by packaging.cmake), from a Release build
# configured for it; scripts/package deb does all three steps:
#   cmake -S . -B build-deb -DBUILD_TESTING=OFF -DTALLYVON_SETTINGS_IN_CONFIG_HOME=ON
#   cmake --build build-deb
#   cd build-deb && cpack -G DEB
# tallyvon_<version>_<architecture>.deb installs the programs in /usr/bin,
# the desktop entry, the icons and the AppStream metadata under /usr/share.
# Its dependencies on shared libraries come from the programs themselves
# (dpkg-shlibdeps); Qt's platform plugins and a Japanese font, which the
# programs load at run time, are named here.
if(TALLYVON_BUILD_WINDOW AND TALLYVON_WINDOW_TOOLKIT STREQUAL "qt")
  set(metainfo org.tallyvon.tallyvon.metainfo.xml)
  configure_file(${PROJECT_SOURCE_DIR}/data/${metainfo}.in ${PROJECT_BINARY_DIR}/${metainfo} @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TALLYVON_PROJECT_URL}")
set(TALLYVON_PACKAGE_MAINTAINER "Tallyvon <packages@tallyvon.example>" CACHE STRING
    "The Debian package's maintainer: name <e-mail>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TALLYVON_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION
    "Tallyvon evaluates a line of decimal numbers and + - * / strictly from left\n"
    "to right, without operator precedence (1+2*3 is 9), in 80-bit extended\n"
    "precision, and shows the result with up to 15 significant digits. Three\n"
    "memory slots, a keypad that can be hidden, stay-on-top and Japanese menus.\n"
    "The package also holds tallyvon-eval, the same calculator on the command\n"
    "line. Each user's settings are kept in ~/.config/tallyvon/tallyvon.ini.")
list(JOIN CPACK_PACKAGE_DESCRIPTION "" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_TALLYVON_METAINFO ${PROJECT_SOURCE_DIR}/data/org.tallyvon.tallyvon.metainfo.xml.in)
set(CPACK_TALLYVON_PROJECT_URL "${TALLYVON_PROJECT_URL}")
# Then every file's time and mode fixed (cmake/package_reproducible.cmake).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_debian_documents.cmake
                            ${CMAKE_CURRENT_LIST_DIR}/package_reproducible.cmake)
