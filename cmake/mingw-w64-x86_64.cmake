# Cross build for 64-bit Windows with Debian's MinGW-w64 compiler
# (g++-mingw-w64-x86-64-posix), whose long double is the x87 80-bit format:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DTALLYVON_BUILD_WINDOW=OFF -DTALLYVON_BUILD_BENCH=OFF
# The programs link their runtime statically, so each .exe runs alone. Where
# Wine is installed, CTest runs the tests under it, in a Wine prefix of the
# build folder's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TALLYVON_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix flavour: std::thread and std::mutex need its threads.
set(CMAKE_C_COMPILER ${TALLYVON_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TALLYVON_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TALLYVON_MINGW_TRIPLE}-windres)

# Libraries and headers only from the target's own tree; programs (Python,
# the shell) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${TALLYVON_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libgcc, libstdc++ or winpthread DLLs beside the programs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# A release program carries no symbols: a third of the size.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Debian's wine64 package puts its loader outside PATH.
find_program(TALLYVON_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH
             DOC "Wine's loader, to run the tests")
if(TALLYVON_WINE)
  # Console programs need no display. The prefix is made on the first start
  # (some seconds); WINEDEBUG=-all keeps Wine's own notes out of the output.
  # One locale per prefix: Wine rewrites a prefix's regional settings when a
  # program starts there with another locale, and programs of two locales
  # running at once in one prefix can read each other's. Tests in another
  # locale use a prefix of their own (tallyvon_wine_emulator).
  function(tallyvon_wine_emulator variable prefix locale)
    set(${variable} /usr/bin/env WINEPREFIX=${CMAKE_BINARY_DIR}/${prefix} WINEDEBUG=-all
        LC_ALL=${locale} ${TALLYVON_WINE} PARENT_SCOPE)
  endfunction()
  tallyvon_wine_emulator(CMAKE_CROSSCOMPILING_EMULATOR wineprefix C.UTF-8)
endif()
