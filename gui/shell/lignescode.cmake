cmake_minimum_required(VERSION 3.25)
# Counts the lines of the program's own sources for its about box. LISTE names
# a file of the build's sources, one a line, each target's after a line "@"
# followed by the folder its relative names start from; only files of the
# source tree RACINE count, not the build's own in BINAIRE (which may lie
# inside it). Writes SORTIE, a
# source defining NombreLignesCode(), only when the figure changed, so that a
# build without a changed line compiles nothing again.
file(STRINGS "${LISTE}" entrees)
set(base "")
set(vus "")
set(total 0)
foreach(entree IN LISTS entrees)
  if(entree MATCHES "^@(.*)$")
    set(base "${CMAKE_MATCH_1}")
    continue()
  endif()
  cmake_path(ABSOLUTE_PATH entree BASE_DIRECTORY "${base}" NORMALIZE OUTPUT_VARIABLE chemin)
  cmake_path(IS_PREFIX RACINE "${chemin}" NORMALIZE dedans)
  cmake_path(IS_PREFIX BINAIRE "${chemin}" NORMALIZE construit)
  if(NOT dedans OR construit OR NOT chemin MATCHES "\\.(cpp|h)$" OR NOT EXISTS "${chemin}" OR chemin IN_LIST vus)
    continue()
  endif()
  list(APPEND vus "${chemin}")
  file(READ "${chemin}" contenu)
  string(REGEX MATCHALL "\n" fins "${contenu}")
  list(LENGTH fins lignes)
  math(EXPR total "${total} + ${lignes}")
endforeach()
file(WRITE "${SORTIE}.tmp"
  "// Written by the build (gui/shell/lignescode.cmake).\n"
  "#include \"gui/shell/lignescode.h\"\n\n"
  "int NombreLignesCode()\n{\n    return ${total};\n}\n")
file(COPY_FILE "${SORTIE}.tmp" "${SORTIE}" ONLY_IF_DIFFERENT)
file(REMOVE "${SORTIE}.tmp")
