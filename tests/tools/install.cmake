# Installs the program of the build BUILD_DIR into a fresh prefix under
# OUT_DIR, as "cmake --install" does for a user, and checks what the user gets:
# the program, its help, the desktop entry naming the installed program, the
# MIME type and the icons; the program answering "--version" and "--help"
# where there is no display; and the desktop's own reader (xdg-mime) taking
# ".qv5" files for our type and the installed entry as their program. Without
# xdg-mime, or without the MIME reader it needs, those checks are skipped.
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR}/home ${OUT_DIR}/data ${OUT_DIR}/config ${OUT_DIR}/etc)
set(prefix ${OUT_DIR}/prefix)
set(ENV{DESTDIR} "")
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE status OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install ended with ${status}:\n${sortie}\n${erreurs}")
endif()
foreach(f bin/qorvela share/qorvela/aide/index.html share/mime/packages/qorvela.xml
    share/applications/qorvela.desktop share/icons/hicolor/16x16/apps/qorvela.png
    share/icons/hicolor/256x256/mimetypes/application-x-qorvela.png share/icons/hicolor/scalable/apps/qorvela.svg
    share/icons/hicolor/scalable/mimetypes/application-x-qorvela.svg)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "${f} is not installed:\n${sortie}")
  endif()
endforeach()
file(READ ${prefix}/share/applications/qorvela.desktop entree)
if(NOT entree MATCHES "\nExec=${prefix}/bin/qorvela %f\n")
  message(FATAL_ERROR "the desktop entry does not name the installed program:\n${entree}")
endif()

# The libraries only a few commands need are not loaded by the start: the
# PDF finishing is a module the installed program finds from its own folder,
# with every library it needs.
execute_process(COMMAND ${READELF} -d ${prefix}/bin/qorvela OUTPUT_VARIABLE sections RESULT_VARIABLE status)
foreach(bibliotheque libcurl libqpdf libzip libxlsxwriter)
  if(NOT status EQUAL 0 OR sections MATCHES "NEEDED[^\n]*\\[${bibliotheque}\\.")
    message(FATAL_ERROR "the installed program is linked with ${bibliotheque}, loaded at every start:\n${sections}")
  endif()
endforeach()
set(modulePdf ${prefix}/bin/${MODULES_DEPUIS_PROGRAMME}/libqvpdf.so)
if(NOT EXISTS ${modulePdf})
  message(FATAL_ERROR "the PDF module is not where the installed program looks for it: ${modulePdf}")
endif()
execute_process(COMMAND ldd ${modulePdf} OUTPUT_VARIABLE sortie RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR sortie MATCHES "not found")
  message(FATAL_ERROR "the installed PDF module lacks a library:\n${sortie}")
endif()

set(lanceurSimulateur ${prefix}/bin/${MODULES_DEPUIS_PROGRAMME}/qvsimulateur)
if(NOT EXISTS ${lanceurSimulateur})
  message(FATAL_ERROR "the simulator's launcher is not where the installed program looks for it: ${lanceurSimulateur}")
endif()
execute_process(COMMAND ${lanceurSimulateur} RESULT_VARIABLE status ERROR_VARIABLE erreurs)
if(NOT status EQUAL 2 OR NOT erreurs MATCHES "usage: qvsimulateur")
  message(FATAL_ERROR "the installed simulator's launcher does not run: ${status}\n${erreurs}")
endif()

# No display at all: the options print and the program ends.
set(sansAffichage env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME=${OUT_DIR}/home)
execute_process(COMMAND ${sansAffichage} ${prefix}/bin/qorvela --version
  RESULT_VARIABLE status OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
if(NOT status EQUAL 0 OR NOT sortie MATCHES "^Qorvela .*[0-9]+\\.[0-9]+")
  message(FATAL_ERROR "qorvela --version without a display ended with ${status}:\n${sortie}\n${erreurs}")
endif()
execute_process(COMMAND ${sansAffichage} ${prefix}/bin/qorvela --help
  RESULT_VARIABLE status OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
if(NOT status EQUAL 0 OR NOT sortie MATCHES "--zendral")
  message(FATAL_ERROR "qorvela --help without a display ended with ${status}:\n${sortie}\n${erreurs}")
endif()
execute_process(COMMAND ${sansAffichage} ${prefix}/bin/qorvela --inconnue
  RESULT_VARIABLE status OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
if(NOT status EQUAL 2 OR NOT erreurs MATCHES "--help")
  message(FATAL_ERROR "qorvela --inconnue without a display ended with ${status}:\n${sortie}\n${erreurs}")
endif()

# Started without a display, a dead one, or a platform layer that cannot
# start: a French sentence and status 1, never Qt's abort.
foreach(cas "" "DISPLAY=:5817" "QT_QPA_PLATFORM=aucune")
  execute_process(COMMAND ${sansAffichage} ${cas} ${prefix}/bin/qorvela
    RESULT_VARIABLE status OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs TIMEOUT 60)
  if(NOT status EQUAL 1 OR NOT erreurs MATCHES "qorvela: aucun affichage n'est disponible")
    message(FATAL_ERROR "qorvela started with '${cas}' and no display ended with ${status}:\n${sortie}\n${erreurs}")
  endif()
endforeach()

find_program(XDG_MIME xdg-mime)
find_program(MIMETYPE mimetype)
# The plain desktop's rules, over the prefix alone.
set(bureau env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID
  -u XDG_MENU_PREFIX HOME=${OUT_DIR}/home XDG_DATA_HOME=${OUT_DIR}/data XDG_DATA_DIRS=${prefix}/share
  XDG_CONFIG_HOME=${OUT_DIR}/config XDG_CONFIG_DIRS=${OUT_DIR}/etc)
if(NOT XDG_MIME)
  message(STATUS "skipped: xdg-mime (xdg-utils) is not installed")
else()
  execute_process(COMMAND ${bureau} ${XDG_MIME} query default application/x-qorvela
    RESULT_VARIABLE status OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT sortie STREQUAL "qorvela.desktop")
    message(FATAL_ERROR "xdg-mime gives \"${sortie}\" as the program of .qv5 documents:\n${erreurs}")
  endif()
  if(NOT MIMETYPE)
    message(STATUS "skipped: mimetype (libfile-mimeinfo-perl) is not installed, xdg-mime cannot read the MIME database")
  else()
    file(WRITE ${OUT_DIR}/premier.qv5 "<< Schéma Qorvela >>\n")
    execute_process(COMMAND ${bureau} ${XDG_MIME} query filetype ${OUT_DIR}/premier.qv5
      RESULT_VARIABLE status OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT sortie MATCHES "^application/x-qorvela")
      message(FATAL_ERROR "xdg-mime takes a .qv5 document for \"${sortie}\":\n${erreurs}")
    endif()
  endif()
endif()

# The removal the README gives: every file of the manifest, the desktop entry
# made at install time among them, then the databases without them. Nothing
# of the program may be left under the prefix, not even in the MIME cache.
file(STRINGS ${BUILD_DIR}/install_manifest.txt manifeste)
list(FILTER manifeste INCLUDE REGEX "/applications/qorvela\\.desktop$")
if(NOT manifeste)
  message(FATAL_ERROR "the desktop entry is not listed in install_manifest.txt")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DQV_MANIFESTE=${BUILD_DIR}/install_manifest.txt
    -DQV_DOSSIERS=${BUILD_DIR}/install_dossiers.txt
    -P ${CMAKE_CURRENT_LIST_DIR}/../../resources/bureau/desinstaller.cmake
  RESULT_VARIABLE status OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the removal ended with ${status}:\n${sortie}\n${erreurs}")
endif()
file(GLOB_RECURSE restes LIST_DIRECTORIES false ${prefix}/*)
foreach(f IN LISTS restes)
  file(READ ${f} contenu HEX)
  string(HEX "qorvela" motif)
  string(FIND "${contenu}" "${motif}" trouve)
  if(f MATCHES "qorvela" OR NOT trouve EQUAL -1)
    message(FATAL_ERROR "${f} is left of the program after its removal:\n${sortie}")
  endif()
endforeach()
# The prefix was made by the install: its folders go with the program.
if(EXISTS ${prefix})
  file(GLOB_RECURSE restes LIST_DIRECTORIES true ${prefix}/*)
  message(FATAL_ERROR "the install's folders are left after its removal: ${restes}\n${sortie}")
endif()
if(XDG_MIME AND MIMETYPE)
  execute_process(COMMAND ${bureau} ${XDG_MIME} query default application/x-qorvela
    RESULT_VARIABLE status OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(sortie MATCHES "qorvela")
    message(FATAL_ERROR "after the removal, xdg-mime still gives \"${sortie}\" for .qv5 documents")
  endif()
endif()
