#!/usr/bin/env bash
# Fails on any code of the program that starts another program anywhere but
# in the one gate (core/platform/process.cpp), which alone names the program
# by its absolute path, hands the arguments over as a list and runs it in a
# folder of the program's own. Comments are left aside.
# The simulator interprets whatever text reaches it: it is started only
# behind its launcher (qvsimulateur), which confines it. The gate refuses it
# otherwise, and every source that starts a program and names the simulator
# builds the command with the launcher.
# Usage: checkstarts.sh SOURCE_ROOT
set -uo pipefail
racine=${1:?source root}
cd "$racine" || exit 2

porte=core/platform/process.cpp
# The simulator's launcher, started through the gate, executes the simulator
# once confined: the one other place a program starts.
lanceur=app/lanceursimulateur.cpp
# The simulator's filter names the executions it refuses, as strings given to
# its rules, and starts nothing.
filtre=core/platform/filtresimulateur.cpp
# The launcher's nested display (Xephyr) for the simulator's plot window,
# compiled into the launcher alone.
imbrique=core/platform/affichageboite.cpp
# The ways a process starts a program: Qt's, the desktop's, the C library's.
motif='\bQProcess\b|startDetached|\bQDesktopServices\b|\bexec(l|lp|le|v|vp|vpe|ve)[[:space:]]*\(|\bfexecve\b'
motif+='|\bposix_spawnp?\b|\bsystem[[:space:]]*\(|\bpopen[[:space:]]*\(|\bv?fork[[:space:]]*\(|\bwordexp\b'
motif+='|\bg_spawn_|\bexecveat\b|\bSYS_execve(at)?\b'

fautes=0
while IFS= read -r trouve; do
  fichier=${trouve%%:*}
  reste=${trouve#*:}
  n=${reste%%:*}
  ligne=${reste#*:}
  [ "$fichier" = "$porte" ] || [ "$fichier" = "$lanceur" ] || [ "$fichier" = "$imbrique" ] && continue
  # The code of the line, without what follows "//".
  code=${ligne%%//*}
  [[ $code =~ ^[[:space:]]*\* ]] && continue
  [ "$fichier" = "$filtre" ] && [[ $code =~ ^[[:space:]]*F\.Refuser\(\"execve(at)?\",\ EPERM ]] && continue
  if grep -Eq -- "$motif" <<<"$code"; then
    echo "$fichier:$n: starts a program outside $porte: ${ligne#"${ligne%%[![:space:]]*}"}"
    fautes=$((fautes + 1))
  fi
done < <(grep -rnE --include='*.cpp' --include='*.h' --include='*.hpp' --include='*.cc' -- "$motif" core gui app)

# The gate's own refusal of the simulator without its launcher.
if ! grep -Eq '^[^/]*\bSimulateurSansLanceur[[:space:]]*\(' "$porte"; then
  echo "$porte: no longer refuses the simulator started without its launcher (SimulateurSansLanceur)"
  fautes=$((fautes + 1))
fi
# Sources that start a program and name the simulator.
demarre='\b(DemarrerProgramme|ExecuterEtAttendre)[[:space:]]*\('
simulateur='\bProgrammeZendral[[:space:]]*\(|\bEstProgrammeNgspice[[:space:]]*\(|"ngspice"'
confine='\b(PreparerNgspiceConfine|CommandeSimulateurConfine)[[:space:]]*\('
sans_commentaires() { sed -e 's://.*$::' -e '/^[[:space:]]*\*/d' "$1"; }
while IFS= read -r fichier; do
  [ "$fichier" = "$porte" ] && continue
  code=$(sans_commentaires "$fichier")
  if grep -Eq -- "$demarre" <<<"$code" && grep -Eq -- "$simulateur" <<<"$code" \
      && ! grep -Eq -- "$confine" <<<"$code"; then
    echo "$fichier: starts a program and names the simulator, without its launcher (PreparerNgspiceConfine)"
    fautes=$((fautes + 1))
  fi
done < <(grep -rlE --include='*.cpp' --include='*.h' -- "$demarre" core gui app)

if [ "$fautes" -gt 0 ]; then
  echo "$fautes start(s) outside the gate"
  exit 1
fi
echo "every start goes through $porte"
