# Run by CPack (CPACK_PRE_BUILD_SCRIPTS and CPACK_POST_BUILD_SCRIPTS of
# packaging_windows.cmake): signs the Windows programs once CPack has
# installed them for packing, and the installer once it is made, with
# osslsigncode, when TALLYVON_SIGNING_CERTIFICATE and TALLYVON_SIGNING_KEY
# were given; otherwise signs nothing and says so.
if(NOT CPACK_TALLYVON_SIGNING_CERTIFICATE OR NOT CPACK_TALLYVON_SIGNING_KEY)
  if(NOT CPACK_PACKAGE_FILES)
    message(STATUS "Not signed: no TALLYVON_SIGNING_CERTIFICATE and TALLYVON_SIGNING_KEY")
  endif()
  return()
endif()
if(NOT CPACK_TALLYVON_OSSLSIGNCODE)
  message(FATAL_ERROR "Signing needs osslsigncode (scripts/deps installs it)")
endif()

# Signs `file` in place: Authenticode with SHA-256, named after the program.
function(tallyvon_sign file)
  set(command ${CPACK_TALLYVON_OSSLSIGNCODE} sign
      -certs ${CPACK_TALLYVON_SIGNING_CERTIFICATE} -key ${CPACK_TALLYVON_SIGNING_KEY}
      -h sha256 -n ${CPACK_NSIS_DISPLAY_NAME} -i ${CPACK_TALLYVON_PROJECT_URL})
  if(CPACK_TALLYVON_SIGNING_TIMESTAMP_URL)
    list(APPEND command -ts ${CPACK_TALLYVON_SIGNING_TIMESTAMP_URL})
  endif()
  file(REMOVE ${file}.signed)
  execute_process(COMMAND ${command} -in ${file} -out ${file}.signed
                  RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    file(REMOVE ${file}.signed)
    message(FATAL_ERROR "Signing ${file} failed:\n${output}")
  endif()
  file(RENAME ${file}.signed ${file})
  message(STATUS "Signed ${file}")
endfunction()

if(CPACK_PACKAGE_FILES)
  # After packing: the installer. A zip holds programs signed before.
  foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.exe$")
      tallyvon_sign(${package})
    endif()
  endforeach()
else()
  file(GLOB_RECURSE programs ${CPACK_TEMPORARY_DIRECTORY}/*.exe)
  foreach(program IN LISTS programs)
    tallyvon_sign(${program})
  endforeach()
endif()
