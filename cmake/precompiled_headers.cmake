# tallyvon_precompile_headers(<target> <header>...)
# Precompiles the given system headers once for <target> and puts them in
# front of each of its sources. For the Qt window and its tests: Qt's widget
# headers take several seconds of each of their files.
#
# Off by default in a build through ccache: ccache does not cache a compile
# that uses a precompiled header (unless told to be sloppy about it), and
# its cache already saves the repeated work.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(tallyvon_pch_default OFF)
else()
  set(tallyvon_pch_default ON)
endif()
option(TALLYVON_PRECOMPILED_HEADERS "Precompile Qt's headers for the window and its tests"
       ${tallyvon_pch_default})

function(tallyvon_precompile_headers target)
  if(TALLYVON_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()
