# The program started where no window can open (no display, a dead X or
# Wayland display, a platform layer that cannot start): one French sentence
# on the error output and status 1, nothing of Qt's own English before it.
# PROGRAMME: the built program; OUT_DIR: a folder of this test's own.
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR}/home ${OUT_DIR}/run)
set(sansAffichage env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_LOGGING_RULES -u XDG_SESSION_TYPE
  HOME=${OUT_DIR}/home XDG_RUNTIME_DIR=${OUT_DIR}/run)
foreach(cas "WAYLAND_DISPLAY=wayland-dead" "WAYLAND_DISPLAY=wayland-dead;DISPLAY=:5817"
    "WAYLAND_DISPLAY=wayland-dead;XDG_SESSION_TYPE=wayland" "DISPLAY=:5817" "QT_QPA_PLATFORM=xcb;DISPLAY=:5817"
    "QT_QPA_PLATFORM=wayland;WAYLAND_DISPLAY=wayland-dead" "QT_QPA_PLATFORM=aucune")
  execute_process(COMMAND ${sansAffichage} ${cas} ${PROGRAMME}
    RESULT_VARIABLE status OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs TIMEOUT 120)
  if(NOT status EQUAL 1 OR NOT erreurs MATCHES "^qorvela: aucun affichage n'est disponible[^\n]*\n$")
    message(FATAL_ERROR "qorvela started with '${cas}' ended with ${status}, its error output:\n${erreurs}")
  endif()
endforeach()
