# Run by CPack after each Windows package is made (CPACK_POST_BUILD_SCRIPTS
# of packaging_windows.cmake, after the signing): writes the package
# managers' manifests of the files just made, with their names, version and
# SHA-256, into manifests/ beside the packages:
#   manifests/scoop/tallyvon.json                 for the zip
#   manifests/winget/Tallyvon.Tallyvon*.yaml      for the installer
# Nothing is published: the manifests name the files under
# <TALLYVON_PROJECT_URL>/download/<version>/, where they are to be put.
set(templates ${CPACK_TALLYVON_MANIFEST_TEMPLATES})
set(out ${CPACK_PACKAGE_DIRECTORY}/manifests)
set(VERSION ${CPACK_PACKAGE_VERSION})
set(DOWNLOAD_URL ${CPACK_TALLYVON_DOWNLOAD_URL})
set(PROJECT_URL ${CPACK_TALLYVON_PROJECT_URL})
set(LICENSE ${CPACK_TALLYVON_LICENSE})

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name ${package} NAME)
  file(SHA256 ${package} sha256)
  if(name MATCHES "\\.zip$")
    set(ZIP_NAME ${name})
    string(TOLOWER ${sha256} ZIP_SHA256)
    string(REGEX REPLACE "\\.zip$" "" ZIP_FOLDER ${name})
    configure_file(${templates}/scoop/tallyvon.json.in ${out}/scoop/tallyvon.json @ONLY)
    message(STATUS "Scoop manifest: ${out}/scoop/tallyvon.json")
  elseif(name MATCHES "\\.exe$")
    set(INSTALLER_NAME ${name})
    string(TOUPPER ${sha256} INSTALLER_SHA256)
    foreach(manifest Tallyvon.Tallyvon.yaml Tallyvon.Tallyvon.installer.yaml
                     Tallyvon.Tallyvon.locale.en-US.yaml)
      configure_file(${templates}/winget/${manifest}.in ${out}/winget/${manifest} @ONLY)
    endforeach()
    message(STATUS "winget manifests: ${out}/winget/")
  endif()
endforeach()
