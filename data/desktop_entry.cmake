# SPDX-License-Identifier: GPL-3.0-or-later
# Run at install time (from data/CMakeLists.txt): writes the desktop entry
# for the prefix being installed to, which only then is known for certain
# (cmake --install --prefix may change it).
#   DESKTOP_IN, DESKTOP_OUT  the template and the entry to write
#   DATA_DIR, BIN_DIR        share/ and bin/ as configured, maybe relative

foreach(dir DATA_DIR BIN_DIR)
    if(NOT IS_ABSOLUTE "${${dir}}")
        set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
    endif()
endforeach()

# A value of type string in a desktop entry takes its backslashes doubled.
function(desktop_string text out)
    string(REPLACE "\\" "\\\\" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The program in Exec: quoted when its path holds a character the entry's
# command line reserves, with \ " ` $ escaped inside the quotes; a % is
# written %% so as not to read as a field code. Then as any string.
function(desktop_program path out)
    string(REPLACE "%" "%%" path "${path}")
    if(path MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
        string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" path "${path}")
        set(path "\"${path}\"")
    endif()
    desktop_string("${path}" path)
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

desktop_program("${BIN_DIR}/tessavue" TESSAVUE_PROGRAM)
configure_file("${DESKTOP_IN}" "${DESKTOP_OUT}" @ONLY)
