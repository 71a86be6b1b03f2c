#!/usr/bin/env bash
# The scan of program starts run over trees made to hold each fault it must
# name: a start of the simulator without its launcher, a gate that no longer
# refuses one, a start outside the gate. The program's own gate, copied into
# each tree, passes alone.
# Usage: checkstarts_test.sh CHECKSTARTS SOURCE_ROOT
set -uo pipefail
scan=${1:?checkstarts.sh}
racine=${2:?source root}
arbre=$(mktemp -d)
trap 'rm -rf "$arbre"' EXIT
echecs=0

nouvel_arbre() {
  rm -rf "$arbre"/*
  mkdir -p "$arbre/core/platform" "$arbre/gui/docwindow" "$arbre/app"
  cp "$racine/core/platform/process.cpp" "$arbre/core/platform/"
}

attendu() { # attendu NAME EXPECTED_STATUS WORD_IN_OUTPUT
  local sortie statut
  sortie=$(bash "$scan" "$arbre" 2>&1)
  statut=$?
  if [ "$statut" -ne "$2" ] || ! grep -q -- "$3" <<<"$sortie"; then
    echo "FAILED: $1: status $statut, expected $2 with \"$3\":"
    echo "$sortie"
    echecs=$((echecs + 1))
  fi
}

nouvel_arbre
attendu "the gate alone" 0 "every start goes through"

nouvel_arbre
printf 'bool f() { return DemarrerProgramme(ProgrammeZendral(), {QStringLiteral("-b")}); }\n' \
  >"$arbre/gui/docwindow/direct.cpp"
attendu "the simulator started directly" 1 "direct.cpp: starts a program and names the simulator"

nouvel_arbre
printf 'bool f() { QByteArray s; return ExecuterEtAttendre(CheminProgramme(QStringLiteral("ngspice")), {}, 1, &s); }\n' \
  >"$arbre/core/platform/attente.cpp"
sed -i 's/QStringLiteral("ngspice")/"ngspice"/' "$arbre/core/platform/attente.cpp"
attendu "the simulator run and waited for" 1 "attente.cpp: starts a program and names the simulator"

nouvel_arbre
printf '// PreparerNgspiceConfine( is only named in this comment\nbool f() { return DemarrerProgramme(ProgrammeZendral(), {}); }\n' \
  >"$arbre/gui/docwindow/commentaire.cpp"
attendu "the launcher named in a comment only" 1 "commentaire.cpp: starts a program and names the simulator"

nouvel_arbre
sed -i 's/SimulateurSansLanceur(chemin/!chemin.isEmpty() \&\& false \&\& (chemin/' "$arbre/core/platform/process.cpp"
attendu "the gate without its refusal" 1 "no longer refuses the simulator"

nouvel_arbre
printf 'void f() { QProcess p; p.start(QStringLiteral("ngspice")); }\n' >"$arbre/gui/docwindow/qprocess.cpp"
attendu "a start outside the gate" 1 "qprocess.cpp:1: starts a program outside"

exit $((echecs > 0))
