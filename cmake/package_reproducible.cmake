# Run by CPack so that two builds of one commit give the same package byte
# for byte (scripts/reproducible); packaging_debian.cmake and
# packaging_windows.cmake name it.
# Last before packing (CPACK_PRE_BUILD_SCRIPTS):
# - every file and folder of the packed tree gets the time of the commit,
#   SOURCE_DATE_EPOCH (scripts/package sets it; when nothing set it, the
#   time of the source tree's last commit, or the files keep their times
#   outside a git clone). The NSIS installer stores each file's time as it
#   is on disk; CPack's ZIP and DEB generators write SOURCE_DATE_EPOCH as
#   every entry's time, theirs included (control, md5sums, the ar members),
#   which this script sets for them too when it was not set;
# - modes no longer follow the umask: folders and programs 0755, other
#   files 0644;
# - the installer's files are listed by name (CPACK_TALLYVON_NSIS_FILES, for
#   packaging/windows/NSIS.template.in), not in the order the file system
#   gives them, which differs between file systems.
# After packing (CPACK_POST_BUILD_SCRIPTS, before the manifests take the
# hashes): a zip, whose entries CPack writes in the file system's order, is
# written again with its entries in the order of their names.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  find_program(tallyvon_git git)
  if(tallyvon_git)
    execute_process(COMMAND ${tallyvon_git} -C ${CPACK_TALLYVON_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed AND epoch MATCHES "^[0-9]+$")
      set(ENV{SOURCE_DATE_EPOCH} ${epoch})
    endif()
  endif()
endif()
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  message(STATUS "No SOURCE_DATE_EPOCH and no git history: the package keeps the files' times")
  return()
endif()
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a number of seconds: $ENV{SOURCE_DATE_EPOCH}")
endif()

set(tree ${CPACK_TEMPORARY_DIRECTORY})

if(CPACK_PACKAGE_FILES)
  foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.zip$")
      continue()
    endif()
    # The entries are the files under the packed folder, named from its
    # parent (CPACK_INCLUDE_TOPLEVEL_DIRECTORY); no entries of folders.
    get_filename_component(parent ${tree} DIRECTORY)
    file(GLOB_RECURSE names RELATIVE ${parent} ${tree}/*)
    list(SORT names)
    file(REMOVE ${package}.sorted)
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${package}.sorted --format=zip -- ${names}
                    WORKING_DIRECTORY ${parent} COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME ${package}.sorted ${package})
  endforeach()
  return()
endif()

file(GLOB_RECURSE entries LIST_DIRECTORIES true ${tree}/*)
foreach(entry IN LISTS entries)
  if(IS_SYMLINK ${entry})
    continue()
  endif()
  if(IS_DIRECTORY ${entry})
    file(CHMOD ${entry} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
         GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  else()
    execute_process(COMMAND test -x ${entry} RESULT_VARIABLE not_executable)
    if(not_executable)
      file(CHMOD ${entry} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    else()
      file(CHMOD ${entry} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
           GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
  endif()
endforeach()
# The installer's files by name: each folder's files after its SetOutPath.
file(GLOB_RECURSE names RELATIVE ${tree} ${tree}/*)
list(SORT names)
set(CPACK_TALLYVON_NSIS_FILES "")
set(folder "-")
foreach(name IN LISTS names)
  get_filename_component(here ${name} DIRECTORY)
  string(REPLACE "/" "\\" here "${here}")
  string(REPLACE "/" "\\" name "${name}")
  if(NOT here STREQUAL folder)
    set(folder "${here}")
    if(here STREQUAL "")
      string(APPEND CPACK_TALLYVON_NSIS_FILES "SetOutPath \"$INSTDIR\"\n")
    else()
      string(APPEND CPACK_TALLYVON_NSIS_FILES "  SetOutPath \"$INSTDIR\\${here}\"\n")
    endif()
  endif()
  string(APPEND CPACK_TALLYVON_NSIS_FILES "  File \"\${INST_DIR}\\${name}\"\n")
endforeach()
string(APPEND CPACK_TALLYVON_NSIS_FILES "  SetOutPath \"$INSTDIR\"")

# touch -h: a link's own time, not its target's.
execute_process(COMMAND find ${tree} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
                COMMAND_ERROR_IS_FATAL ANY)
