# Runs while installing, as only then is the prefix known, and that need not be on the PATH.
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX OUTPUT_VARIABLE prefix)
set(program "${prefix}/bin/vexbane")

# An entry's Exec is unescaped twice: as a text, then as a command line.
string(REGEX REPLACE [[(["`$\])]] [[\\\1]] program "${program}")
string(REPLACE [[\]] [[\\]] program "${program}")
string(REPLACE % %% program "${program}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/vexbane.desktop.in ${desktop_entry} @ONLY)
file(INSTALL ${desktop_entry} DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
