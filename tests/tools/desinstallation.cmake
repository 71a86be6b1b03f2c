# The uninstall over fake installs, the scripts run as "cmake --install" and
# the uninstall target run them: the install's record of the folders it makes
# (dossiersinstalles.cmake), then the removal (desinstaller.cmake).
# OUT_DIR: a folder of this test's own, emptied first.
cmake_policy(VERSION 3.25)
set(scripts ${CMAKE_CURRENT_LIST_DIR}/../../resources/bureau)
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR})
set(ENV{DESTDIR} "")
set(liste ${OUT_DIR}/destinations.txt)
set(record ${OUT_DIR}/dossiers.txt)
set(manifeste ${OUT_DIR}/install_manifest.txt)
set(fichiers bin/qorvela lib/qorvela/libqvpdf.so share/qorvela/aide/index.html share/mime/packages/qorvela.xml
  share/applications/qorvela.desktop share/icons/hicolor/16x16/apps/qorvela.png)
file(WRITE ${liste} "bin\nlib/qorvela\nshare/qorvela/aide\nshare/mime/packages\nshare/applications\n"
  "share/icons/hicolor/16x16/apps\n")

# An install into `prefixe`: the record first, then the files and what the
# databases' programs add beside them; the manifest is this install's.
function(installer prefixe)
  execute_process(COMMAND ${CMAKE_COMMAND} -DCMAKE_INSTALL_PREFIX=${prefixe} -DQV_DOSSIERS_LISTE=${liste}
      -DQV_DOSSIERS_CREES=${record} -P ${scripts}/dossiersinstalles.cmake
    RESULT_VARIABLE status ERROR_VARIABLE erreurs)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the install's record ended with ${status}:\n${erreurs}")
  endif()
  set(lignes "")
  foreach(f IN LISTS fichiers)
    file(WRITE ${prefixe}/${f} "qorvela\n")
    string(APPEND lignes "${prefixe}/${f}\n")
  endforeach()
  file(WRITE ${manifeste} "${lignes}")
  file(WRITE ${prefixe}/share/mime/mime.cache "cache\n")
  file(WRITE ${prefixe}/share/mime/application/x-qorvela.xml "type\n")
  file(WRITE ${prefixe}/share/applications/mimeinfo.cache "cache\n")
endfunction()

# The uninstall; its output in `sortie`.
function(desinstaller sortie)
  execute_process(COMMAND ${CMAKE_COMMAND} -DQV_MANIFESTE=${manifeste} -DQV_DOSSIERS=${record}
      -P ${scripts}/desinstaller.cmake
    RESULT_VARIABLE status OUTPUT_VARIABLE texte ERROR_VARIABLE erreurs)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the uninstall ended with ${status}:\n${texte}\n${erreurs}")
  endif()
  set(${sortie} "${texte}" PARENT_SCOPE)
endfunction()

function(attendre condition texte)
  if(NOT ${condition})
    message(FATAL_ERROR "${texte}")
  endif()
endfunction()

# One install into a prefix that has folders of its own: bin/ empty, share/
# with a file of another program. A folder the install made and something
# else took since is kept.
set(p1 ${OUT_DIR}/p1)
file(MAKE_DIRECTORY ${p1}/bin)
file(WRITE ${p1}/share/autre.txt "autre\n")
installer(${p1})
file(WRITE ${p1}/share/icons/hicolor/16x16/apps/autre.png "autre\n")
desinstaller(sortie)
foreach(f IN LISTS fichiers)
  if(EXISTS ${p1}/${f})
    message(FATAL_ERROR "${f} is left after the uninstall:\n${sortie}")
  endif()
  if(NOT sortie MATCHES "Supprimé: ${p1}/${f}\n")
    message(FATAL_ERROR "the removal of ${f} is not told:\n${sortie}")
  endif()
endforeach()
foreach(d lib share/mime share/qorvela share/applications)
  if(EXISTS ${p1}/${d})
    message(FATAL_ERROR "${d}, made by the install, is left after the uninstall:\n${sortie}")
  endif()
endforeach()
foreach(d bin share share/icons/hicolor/16x16/apps)
  if(NOT IS_DIRECTORY ${p1}/${d})
    message(FATAL_ERROR "${d}, not the install's alone, is removed:\n${sortie}")
  endif()
endforeach()
if(NOT EXISTS ${p1}/share/autre.txt OR NOT EXISTS ${p1}/share/icons/hicolor/16x16/apps/autre.png)
  message(FATAL_ERROR "another program's file is removed:\n${sortie}")
endif()
if(NOT sortie MATCHES "Dossier supprimé: ${p1}/lib\n"
   OR NOT sortie MATCHES "Dossier gardé, il contient d'autres fichiers: ${p1}/share/icons/hicolor/16x16/apps\n"
   OR NOT sortie MATCHES "Qorvela est désinstallé: 6 fichiers et [1-9][0-9]* dossiers supprimés")
  message(FATAL_ERROR "the uninstall does not say what it removed and kept:\n${sortie}")
endif()
# Again: nothing left to remove, and the user is told why.
desinstaller(sortie)
if(NOT sortie MATCHES "Rien à supprimer: aucun des 6 fichiers de la dernière installation n'existe plus")
  message(FATAL_ERROR "a second uninstall does not say why it removes nothing:\n${sortie}")
endif()

# Two installs into two new prefixes: the list is the second's, which goes
# whole, prefix included; the first stays until it is installed again there
# and removed, as the README says, and then goes whole too.
set(p2 ${OUT_DIR}/p2)
set(p3 ${OUT_DIR}/p3)
installer(${p2})
installer(${p3})
desinstaller(sortie)
if(EXISTS ${p3})
  file(GLOB_RECURSE restes LIST_DIRECTORIES true ${p3}/*)
  message(FATAL_ERROR "the second install's prefix is left: ${restes}\n${sortie}")
endif()
if(NOT EXISTS ${p2}/bin/qorvela)
  message(FATAL_ERROR "the uninstall removed the first install's files:\n${sortie}")
endif()
installer(${p2})
desinstaller(sortie)
if(EXISTS ${p2})
  file(GLOB_RECURSE restes LIST_DIRECTORIES true ${p2}/*)
  message(FATAL_ERROR "the first install's prefix is left after installing there again: ${restes}\n${sortie}")
endif()
