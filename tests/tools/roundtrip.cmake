# Runs qvroundtrip for one test; see qv_add_roundtrip in CMakeLists.txt.
file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}")
# Both outputs keep the input's folder and file names: a symbol file stores them.
get_filename_component(nom "${IN}" NAME)
get_filename_component(dossier "${IN}" DIRECTORY)
get_filename_component(dossier "${dossier}" NAME)
file(MAKE_DIRECTORY "${OUT_DIR}/1/${dossier}" "${OUT_DIR}/2/${dossier}")
set(out1 "${OUT_DIR}/1/${dossier}/${nom}")
set(out2 "${OUT_DIR}/2/${dossier}/${nom}")

# REMARK, when given, is a text that standard error must hold: the reason of a
# refusal, or a remark of a file read all the same.
macro(verifier_remarque)
  if(REMARK)
    string(FIND "${err}" "${REMARK}" trouve)
    if(trouve EQUAL -1)
      message(FATAL_ERROR "qvroundtrip ${IN} should tell \"${REMARK}\" on standard error, told: ${err}")
    endif()
  endif()
endmacro()

execute_process(COMMAND "${TOOL}" "${IN}" "${out1}" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(FAIL)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "qvroundtrip should refuse ${IN} with status 1, got ${rc}")
  endif()
  if(err STREQUAL "")
    message(FATAL_ERROR "qvroundtrip refused ${IN} without a message")
  endif()
  verifier_remarque()
  return()
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qvroundtrip ${IN} failed (${rc}): ${err}")
endif()
# A damaged file that is read all the same tells what was repaired or left out.
verifier_remarque()

# The three lines after the version marker tell which program wrote the file.
function(sans_version fichier resultat)
  file(READ "${fichier}" contenu)
  # file(READ) does not keep the carriage returns; the byte comparison of the
  # canonical check is what holds the line ends.
  string(REGEX REPLACE "#Version.\r?\n[^\r\n]*\r?\n[^\r\n]*\r?\n[^\r\n]*\r?\n" "#Version\n" contenu "${contenu}")
  set(${resultat} "${contenu}" PARENT_SCOPE)
endfunction()

if(EXPECTED)
  sans_version("${EXPECTED}" attendu)
  sans_version("${out1}" obtenu)
  if(NOT attendu STREQUAL obtenu)
    message(FATAL_ERROR "${out1} differs from ${EXPECTED}")
  endif()
endif()

if(CANONICAL)
  execute_process(COMMAND "${TOOL}" "${out1}" "${out2}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "qvroundtrip ${out1} failed (${rc}): ${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${out1}" "${out2}" RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    message(FATAL_ERROR "writing ${out1} again does not give the same bytes")
  endif()
endif()
