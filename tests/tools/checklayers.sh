#!/usr/bin/env bash
# Fails on any include that runs against the layers: core is a strict order
# platform < foundation < model < render < analysis and never sees a widget;
# gui is platform < controls < {docwindow, dialogs, shell}, over any of core.
# Sources of the program stay within 1,500 lines each.
# Usage: checklayers.sh SOURCE_ROOT [QT_WIDGETS_INCLUDE_DIR...]
set -uo pipefail
racine=${1:?source root}
shift

declare -A rang=(
  [core/platform]=0 [core/foundation]=1 [core/model]=2 [core/render]=3 [core/analysis]=4
  [gui/platform]=10 [gui/controls]=11 [gui/docwindow]=12 [gui/dialogs]=12 [gui/shell]=12
)

# The headers of the widget modules, by their bare names (<QWidget>, <QDialog>...).
declare -A widgets=()
for dossier in "$@"; do
  [ -d "$dossier" ] || continue
  for h in "$dossier"/*; do widgets[${h##*/}]=1; done
done

# The layer of a folder, its two first components, into $couche: no
# subshell, which costs a process per include.
couche() { local a=${1%%/*} r=${1#*/}; couche="$a/${r%%/*}"; }

motif='^[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]+)[">]'
fautes=0
faute() { echo "$1: $2"; fautes=$((fautes + 1)); }

cd "$racine" || exit 2
# Only the include lines are looked at, found by grep in one pass: reading
# every line of the sources in the shell took minutes on a busy machine.
while IFS= read -r trouve; do
  fichier=${trouve%%:*}
  reste=${trouve#*:}
  n=${reste%%:*}
  ligne=${reste#*:}
  couche "$fichier"; de=$couche
  [ -n "${rang[$de]:-}" ] || continue
  [[ $ligne =~ $motif ]] || continue
  cible=${BASH_REMATCH[2]}
  if [ "${BASH_REMATCH[1]}" = "<" ]; then
    if [ "${de%%/*}" = core ]; then
      premier=${cible%%/*}
      if [ "$premier" = QtWidgets ] || [ "$premier" = QtPrintSupport ] || [ -n "${widgets[$cible]:-}" ]; then
        faute "$fichier:$n" "core includes the widget header <$cible>"
      fi
    fi
    continue
  fi
  case $cible in
    core/*|gui/*|app/*) ;;
    *) continue ;;
  esac
  couche "$cible"; vers=$couche
  if [ "${vers%%/*}" = app ]; then
    faute "$fichier:$n" "$de includes the program's $cible"
  elif [ -z "${rang[$vers]:-}" ]; then
    faute "$fichier:$n" "$de includes $cible, outside every layer"
  elif [ "${de%%/*}" = core ] && [ "${vers%%/*}" = gui ]; then
    faute "$fichier:$n" "core folder $de includes the gui's $cible"
  elif [ "${de%%/*}" = "${vers%%/*}" ] && [ "${rang[$vers]}" -gt "${rang[$de]}" ]; then
    faute "$fichier:$n" "$de includes $cible of a higher layer"
  fi
done < <(find core gui -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z \
           | xargs -0 grep -nHE '^[[:space:]]*#[[:space:]]*include' || true)

# A source past this many lines has grown several subjects: split it by
# subject rather than squeeze it.
lignes_max=1500
while read -r n fichier; do
  [ "$fichier" = total ] && continue
  if [ "$n" -gt "$lignes_max" ]; then
    faute "$fichier" "$n lines, more than $lignes_max"
  fi
done < <(find core gui app -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z | xargs -0 wc -l)

if [ "$fautes" -gt 0 ]; then
  echo "$fautes fault(s) against the layers or the sources' size"
  exit 1
fi
echo "layers: every include runs downward, every source within $lignes_max lines"
