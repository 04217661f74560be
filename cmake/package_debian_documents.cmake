# Run by CPack before it packs the Debian package (CPACK_PRE_BUILD_SCRIPTS
# of packaging_debian.cmake): puts the two documents that every Debian
# package carries into /usr/share/doc/tallyvon/ of the packed tree, the
# copyright file and the changelog, whose one entry is the newest release
# of the AppStream metadata (data/org.tallyvon.tallyvon.metainfo.xml.in);
# and compresses the manual pages, as Debian keeps them.
set(doc ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/${CPACK_PACKAGE_NAME})
file(MAKE_DIRECTORY ${doc})

file(READ ${CPACK_TALLYVON_METAINFO} metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\" date=\"([0-9-]+)\"")
  message(FATAL_ERROR "no release in ${CPACK_TALLYVON_METAINFO}")
endif()
set(release ${CMAKE_MATCH_1})
set(date ${CMAKE_MATCH_2})
string(SUBSTRING ${date} 0 4 year)
execute_process(COMMAND date -R -u -d "${date} 00:00:00 UTC" OUTPUT_VARIABLE when
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

file(WRITE ${doc}/copyright
  "Tallyvon, a small desktop calculator\n"
  "${CPACK_TALLYVON_PROJECT_URL}\n\n"
  "Copyright ${year} ${CPACK_PACKAGE_VENDOR}\n"
  "Licence: ${CPACK_TALLYVON_LICENSE}\n")

file(WRITE ${doc}/changelog
  "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n\n"
  "  * Release ${release}.\n\n"
  " -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${when}\n")
# -n: no name or time in the compressed file, so that the package is the
# same from every build.
execute_process(COMMAND gzip -9nf ${doc}/changelog COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD ${doc}/copyright ${doc}/changelog.gz PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

file(GLOB pages ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/man/man1/*.1)
if(NOT pages)
  message(FATAL_ERROR "no manual pages in the package")
endif()
foreach(page IN LISTS pages)
  execute_process(COMMAND gzip -9nf ${page} COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD ${page}.gz PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
