# Run by "cmake --install": the desktop entry naming the program where it is
# installed (the prefix is known only now), then the desktop's MIME and
# application databases of the prefix brought up to date, as a package does.
# Set before: QV_BUREAU_SOURCE (the entry's template), QV_BUREAU_GENERE (where
# the entry is made), QV_BINDIR, QV_DATADIR.
set(programme "${CMAKE_INSTALL_PREFIX}/${QV_BINDIR}/qorvela")
if(IS_ABSOLUTE "${QV_BINDIR}")
  set(programme "${QV_BINDIR}/qorvela")
endif()
set(donnees "${CMAKE_INSTALL_PREFIX}/${QV_DATADIR}")
if(IS_ABSOLUTE "${QV_DATADIR}")
  set(donnees "${QV_DATADIR}")
endif()

# The Exec value as the program writes it itself (LigneExecBureau): "%"
# doubled, the path quoted when it holds a character the desktop's shell rules
# reserve, then the value's own escapes.
string(REPLACE "%" "%%" exec "${programme}")
if(exec MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
set(QV_EXEC "${exec} %f")

# Made beside the build, then installed as the other files are, so that it is
# listed in install_manifest.txt and goes with them when the program is
# removed.
configure_file("${QV_BUREAU_SOURCE}" "${QV_BUREAU_GENERE}" @ONLY)
file(INSTALL DESTINATION "${donnees}/applications" TYPE FILE FILES "${QV_BUREAU_GENERE}")

# Into a staging folder (DESTDIR) the packager's tools do this.
if("$ENV{DESTDIR}" STREQUAL "")
  find_program(QV_UPDATE_MIME update-mime-database)
  find_program(QV_UPDATE_DESKTOP update-desktop-database)
  if(QV_UPDATE_MIME)
    execute_process(COMMAND "${QV_UPDATE_MIME}" "${donnees}/mime")
  endif()
  if(QV_UPDATE_DESKTOP)
    execute_process(COMMAND "${QV_UPDATE_DESKTOP}" "${donnees}/applications")
  endif()
endif()
