cmake_minimum_required(VERSION 3.22)
# cmake -DOBJDUMP=<objdump> -DPROGRAMS=<a.exe;b.exe> -P check_imports.cmake
# Fails when a program imports a DLL that is not part of Windows, such as
# the compiler's runtime (libstdc++, libgcc, libwinpthread).
set(system_dlls
  advapi32 bcrypt comctl32 comdlg32 dwmapi gdi32 imm32 kernel32 msvcrt ntdll ole32 oleacc oleaut32
  shcore shell32 shlwapi ucrtbase user32 uxtheme version winmm)
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${OBJDUMP} -p ${program} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${OBJDUMP} -p ${program} failed")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
  if(NOT lines)
    message(FATAL_ERROR "${program}: no imports found")
  endif()
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^DLL Name: (.+)\\.[dD][lL][lL]$" "\\1" dll "${line}")
    string(TOLOWER "${dll}" dll)
    if(NOT dll IN_LIST system_dlls AND NOT dll MATCHES "^api-ms-win-")
      message(FATAL_ERROR "${program} imports ${line}, which Windows does not have")
    endif()
    message(STATUS "${program}: ${line}")
  endforeach()
endforeach()
