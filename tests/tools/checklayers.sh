#!/usr/bin/env bash
# Fails on any include that runs against the layers: core is a strict order
# platform < foundation < model < render < analysis and never sees a widget;
# gui is platform < controls < {docwindow, dialogs, shell}, over any of core.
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
  for h in "$dossier"/*; do widgets[$(basename "$h")]=1; done
done

# The layer of a folder: its two first components.
couche() { local a=${1%%/*} r=${1#*/}; echo "$a/${r%%/*}"; }

motif='^[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]+)[">]'
fautes=0
faute() { echo "$1: $2"; fautes=$((fautes + 1)); }

cd "$racine" || exit 2
while IFS= read -r fichier; do
  de=$(couche "$fichier")
  [ -n "${rang[$de]:-}" ] || continue
  n=0
  while IFS= read -r ligne; do
    n=$((n + 1))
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
    vers=$(couche "$cible")
    if [ "${vers%%/*}" = app ]; then
      faute "$fichier:$n" "$de includes the program's $cible"
    elif [ -z "${rang[$vers]:-}" ]; then
      faute "$fichier:$n" "$de includes $cible, outside every layer"
    elif [ "${de%%/*}" = core ] && [ "${vers%%/*}" = gui ]; then
      faute "$fichier:$n" "core folder $de includes the gui's $cible"
    elif [ "${de%%/*}" = "${vers%%/*}" ] && [ "${rang[$vers]}" -gt "${rang[$de]}" ]; then
      faute "$fichier:$n" "$de includes $cible of a higher layer"
    fi
  done < "$fichier"
done < <(find core gui -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ "$fautes" -gt 0 ]; then
  echo "$fautes include(s) against the layers"
  exit 1
fi
echo "layers: every include runs downward"
