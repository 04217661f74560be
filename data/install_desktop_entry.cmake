# Runs at install time (from window/CMakeLists.txt): writes the desktop entry
# with the installed program's full path in Exec, so that the menu starts
# the program also from a prefix that is not on the PATH, such as ~/.local.
#
# In:  tallyvon_template   the desktop entry with @TALLYVON_DESKTOP_EXEC@
#      tallyvon_work_dir   a folder of the build tree for the written entry
#      tallyvon_bindir     bin folder, relative to the install prefix or absolute
#      tallyvon_datadir    data folder, relative to the install prefix or absolute

function(tallyvon_install_path dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# The Exec value for a program path. A path with characters other than
# letters, digits and "_./+-" is quoted, with \ " ` $ escaped inside the
# quotes; then the value's own escaping doubles every backslash, and "%" is
# written "%%" so that it is no field code.
#   /usr/local/bin/tallyvon       -> /usr/local/bin/tallyvon
#   /home/ann/my apps/bin/tallyvon -> "/home/ann/my apps/bin/tallyvon"
function(tallyvon_desktop_exec path out)
  if(path MATCHES "[\n\r\t]")
    message(FATAL_ERROR "cannot name ${path} in a desktop entry: control characters")
  endif()
  set(value "${path}")
  if(value MATCHES "[^A-Za-z0-9_./+-]")
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "`" "\\`" value "${value}")
    string(REPLACE "$" "\\$" value "${value}")
    set(value "\"${value}\"")
  endif()
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "%" "%%" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

tallyvon_install_path("${tallyvon_bindir}" tallyvon_bin)
tallyvon_install_path("${tallyvon_datadir}" tallyvon_data)
tallyvon_desktop_exec("${tallyvon_bin}/tallyvon" TALLYVON_DESKTOP_EXEC)

# One folder per program path, so that installs to two prefixes never share
# the written file.
string(MD5 tallyvon_key "${tallyvon_bin}")
set(tallyvon_entry "${tallyvon_work_dir}/${tallyvon_key}/tallyvon.desktop")
configure_file("${tallyvon_template}" "${tallyvon_entry}" @ONLY)
file(INSTALL DESTINATION "${tallyvon_data}/applications" TYPE FILE FILES "${tallyvon_entry}")
