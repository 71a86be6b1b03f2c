#!/usr/bin/env bash
# Fails where a name from outside could reach the screen without its hidden
# characters shown (TexteMontre): a message box made outside the program's
# box layer (gui/platform/messageboxes), which shows every message so; or a
# start of the program that does not install the filter showing every window
# title so (InstallerTitresMontres).
# Usage: checknomsmontres.sh SOURCE_ROOT
set -uo pipefail
racine=${1:?source root}
cd "$racine" || exit 2

fautes=0
while IFS= read -r trouve; do
  texte=${trouve#*:*:}
  [[ $texte =~ ^[[:space:]]*// ]] && continue
  echo "$trouve"
  echo "  -> a message box outside gui/platform/messageboxes"
  fautes=$((fautes + 1))
done < <(find core gui app -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null | sort -z \
           | xargs -0 grep -nHE '\b(QMessageBox|QErrorMessage|QInputDialog)\b' 2>/dev/null \
           | grep -vE '^gui/platform/messageboxes\.(h|cpp):' || true)

if ! grep -qE '^[[:space:]]*InstallerTitresMontres\(' app/main.cpp 2>/dev/null; then
  echo "app/main.cpp: the window titles' filter (InstallerTitresMontres) is not installed"
  fautes=$((fautes + 1))
fi

if [ "$fautes" -gt 0 ]; then
  echo "$fautes place(s) where a name could show without its hidden characters"
  exit 1
fi
echo "names: every message box and window title shows them as they are"
