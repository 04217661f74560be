# Run by CPack last before it packs (CPACK_PRE_BUILD_SCRIPTS of
# packaging_debian.cmake and packaging_windows.cmake), so that two builds
# of one commit give the same package byte for byte (scripts/reproducible):
# - every file and folder of the packed tree gets the time of the commit,
#   SOURCE_DATE_EPOCH (scripts/package sets it; when nothing set it, the
#   time of the source tree's last commit, or the files keep their times
#   outside a git clone). The NSIS installer stores each file's time as it
#   is on disk; CPack's ZIP and DEB generators write SOURCE_DATE_EPOCH as
#   every entry's time, theirs included (control, md5sums, the ar members),
#   which this script sets for them too when it was not set;
# - modes no longer follow the umask: folders and programs 0755, other
#   files 0644.
# The archives list their files in a fixed order already.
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
# touch -h: a link's own time, not its target's.
execute_process(COMMAND find ${tree} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
                COMMAND_ERROR_IS_FATAL ANY)
