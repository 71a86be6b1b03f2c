#!/usr/bin/env bash
# The names check finds a message box made outside its layer and a start
# without the titles' filter, and passes the same tree without them.
# Usage: checknomsmontres_essai.sh CHECKNOMSMONTRES
set -uo pipefail
verif=${1:?checknomsmontres.sh}
arbre=$(mktemp -d)
trap 'rm -rf "$arbre"' EXIT
mkdir -p "$arbre/core" "$arbre/gui/platform" "$arbre/gui/shell" "$arbre/app"
echo 'int BoiteMessage() { QMessageBox boite; return boite.exec(); }' > "$arbre/gui/platform/messageboxes.cpp"
echo '// QMessageBox::warning(p, t, t) in a comment' > "$arbre/gui/shell/commentaire.cpp"
printf 'int main() {\n    InstallerTitresMontres(app);\n}\n' > "$arbre/app/main.cpp"
if ! bash "$verif" "$arbre" > /dev/null; then
  echo "a tree without a fault was refused"
  bash "$verif" "$arbre"
  exit 1
fi
fautes=0
while IFS= read -r ligne; do
  [ -n "$ligne" ] || continue
  echo "$ligne" > "$arbre/gui/shell/essai.cpp"
  if bash "$verif" "$arbre" > /dev/null; then
    echo "not found: $ligne"
    fautes=$((fautes + 1))
  fi
done <<'CAS'
void f(QWidget* p, const QString& t) { QMessageBox::warning(p, t, t); }
void f(QWidget* p) { QMessageBox boite(p); }
void f(QWidget* p) { auto* e = new QErrorMessage(p); }
QString f(QWidget* p) { return QInputDialog::getText(p, {}, {}); }
CAS
rm -f "$arbre/gui/shell/essai.cpp"
printf 'int main() {\n    // InstallerTitresMontres(app);\n}\n' > "$arbre/app/main.cpp"
if bash "$verif" "$arbre" > /dev/null; then
  echo "not found: a start without the titles' filter"
  fautes=$((fautes + 1))
fi
exit $((fautes > 0))
