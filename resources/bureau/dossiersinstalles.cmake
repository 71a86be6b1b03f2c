# Run first by "cmake --install": which of the folders the install writes
# into, and of their parents up to one that exists, are not there yet. The
# install makes them; the uninstall removes them once empty, and no other
# folder: the prefix's own (bin/, share/...) stay whatever they hold.
# Set before: QV_DOSSIERS_LISTE (the folders written into, one a line,
# relative to the prefix or absolute), QV_DOSSIERS_CREES (the record, kept in
# the build beside install_manifest.txt).
# The record outlives one install: a folder an earlier install made (into
# this prefix or another) stays recorded while it exists, so that installing
# again over an install does not take its folders for the prefix's.
set(qv_prefixe "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
file(STRINGS "${QV_DOSSIERS_LISTE}" qv_destinations)
set(qv_crees "")
if(EXISTS "${QV_DOSSIERS_CREES}")
  file(STRINGS "${QV_DOSSIERS_CREES}" qv_anciens)
  foreach(d IN LISTS qv_anciens)
    if(IS_DIRECTORY "${d}")
      list(APPEND qv_crees "${d}")
    endif()
  endforeach()
endif()
foreach(d IN LISTS qv_destinations)
  if(IS_ABSOLUTE "${d}")
    set(d "$ENV{DESTDIR}${d}")
  else()
    set(d "${qv_prefixe}/${d}")
  endif()
  cmake_path(NORMAL_PATH d)
  string(REGEX REPLACE "(.)/+$" "\\1" d "${d}")
  while(NOT EXISTS "${d}")
    list(APPEND qv_crees "${d}")
    cmake_path(GET d PARENT_PATH qv_parent)
    if(qv_parent STREQUAL d)
      break()
    endif()
    set(d "${qv_parent}")
  endwhile()
endforeach()
list(REMOVE_DUPLICATES qv_crees)
list(SORT qv_crees)
list(JOIN qv_crees "\n" qv_texte)
file(WRITE "${QV_DOSSIERS_CREES}" "${qv_texte}\n")
