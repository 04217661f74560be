# The Windows packages, from the MinGW build (included by packaging.cmake):
#   cmake --build build-windows --target package     (or: cd build-windows && cpack)
# makes both; cpack -G ZIP or cpack -G NSIS makes one.
# - tallyvon-<version>-windows-x86_64.zip: a portable folder with the
#   programs (statically linked, nothing to install) and the README. Each
#   program writes its settings file beside itself, in that folder.
# - tallyvon-<version>-windows-x86_64-setup.exe: a 64-bit per-user installer
#   (packaging/windows/NSIS.template.in) into
#   %LOCALAPPDATA%\Programs\Tallyvon, where the settings file beside the
#   program stays writable; its uninstaller keeps that file.
# Beside them: the Scoop manifest of the zip and the winget manifests of the
# installer, with the SHA-256 of the files just made
# (cmake/package_manifests.cmake). With a signing certificate and key, the
# programs in both packages and the installer are signed
# (cmake/package_signing.cmake).
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION . RENAME README.txt)
set(CPACK_GENERATOR ZIP NSIS)

# CPack's NSIS generator takes its script, NSIS.template.in, from the
# module path.
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_NSIS_DISPLAY_NAME Tallyvon)
set(CPACK_TALLYVON_UNINSTALL_KEY Tallyvon)
set(CPACK_TALLYVON_PROGRAM tallyvon.exe)
set(CPACK_TALLYVON_RUNNING_MUTEX ${TALLYVON_RUNNING_MUTEX})
get_filename_component(CPACK_TALLYVON_ICON ${PROJECT_SOURCE_DIR}/data/icons/tallyvon.ico ABSOLUTE)

# Signing: off unless both are given.
set(TALLYVON_SIGNING_CERTIFICATE "" CACHE FILEPATH
    "Code-signing certificate (PEM or DER, with its chain) for the Windows packages' programs and installer")
set(TALLYVON_SIGNING_KEY "" CACHE FILEPATH "The private key of TALLYVON_SIGNING_CERTIFICATE (PEM or DER)")
set(TALLYVON_SIGNING_TIMESTAMP_URL "" CACHE STRING
    "A time-stamping service (RFC 3161) for the signatures; none when empty")
find_program(TALLYVON_OSSLSIGNCODE osslsigncode)
set(CPACK_TALLYVON_SIGNING_CERTIFICATE "${TALLYVON_SIGNING_CERTIFICATE}")
set(CPACK_TALLYVON_SIGNING_KEY "${TALLYVON_SIGNING_KEY}")
set(CPACK_TALLYVON_SIGNING_TIMESTAMP_URL "${TALLYVON_SIGNING_TIMESTAMP_URL}")
set(CPACK_TALLYVON_OSSLSIGNCODE "${TALLYVON_OSSLSIGNCODE}")

# The manifests name the files where they will be downloaded from:
# <TALLYVON_PROJECT_URL>/download/<version>/<file>.
set(CPACK_TALLYVON_DOWNLOAD_URL "${TALLYVON_PROJECT_URL}/download")
set(CPACK_TALLYVON_PROJECT_URL "${TALLYVON_PROJECT_URL}")
set(CPACK_TALLYVON_MANIFEST_TEMPLATES ${PROJECT_SOURCE_DIR}/packaging)

# The programs are signed once CPack has installed them for packing, the
# installer once it is made; then the manifests take the files' hashes.
# Before packing, after the signing, every file's time and mode is fixed
# (cmake/package_reproducible.cmake).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_signing.cmake
                            ${CMAKE_CURRENT_LIST_DIR}/package_reproducible.cmake)
# A zip's entries are put in the order of their names before the hashes are
# taken.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_signing.cmake
                             ${CMAKE_CURRENT_LIST_DIR}/package_reproducible.cmake
                             ${CMAKE_CURRENT_LIST_DIR}/package_manifests.cmake)
