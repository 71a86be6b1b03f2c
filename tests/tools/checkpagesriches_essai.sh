#!/usr/bin/env bash
# The rich-text check finds each way of handing a text to Qt's rich-text
# reading outside the pages' view, and passes the same tree without it.
# Usage: checkpagesriches_essai.sh CHECKPAGESRICHES
set -uo pipefail
verif=${1:?checkpagesriches.sh}
arbre=$(mktemp -d)
trap 'rm -rf "$arbre"' EXIT
mkdir -p "$arbre/core/foundation" "$arbre/gui/controls" "$arbre/gui/shell" "$arbre/gui/dialogs" "$arbre/app"
echo 'void f(QTextBrowser* b, const QString& t) { b->anchorClicked(QUrl()); }' > "$arbre/gui/shell/sain.cpp"
echo '// b->setHtml(t) in a comment' > "$arbre/gui/shell/commentaire.cpp"
cat > "$arbre/gui/shell/etiquettes.cpp" <<'SAIN'
void f(QWidget* p, QWidget* w, const QString& t) { auto* l = new TLibelle(t, p); w->setToolTip(QStringLiteral("Aide")); }
void g(QWidget* w, const QString& t) { w->setToolTip(TexteInfoBulle(t)); w->setToolTip(QString()); }
void h(QPoint p, const QString& t, QWidget* w) { QToolTip::showText(p, TexteInfoBulle(t), w); }
QString k(QWidget* p) { TDialogueSauver d(p); d.setAcceptMode(QFileDialog::AcceptOpen); return DemanderFichierSauver(p, {}, {}, {}); }
SAIN
# The view itself may.
echo 'void TVisionneusePage::MontrerPage(const QString& h) { QTextBrowser::setHtml(h); }' \
  > "$arbre/gui/controls/visionneusepage.cpp"
if ! bash "$verif" "$arbre" > /dev/null; then
  echo "a tree without rich text outside the view was refused"
  bash "$verif" "$arbre"
  exit 1
fi
fautes=0
while IFS= read -r ligne; do
  [ -n "$ligne" ] || continue
  echo "$ligne" > "$arbre/gui/dialogs/essai.cpp"
  if bash "$verif" "$arbre" > /dev/null; then
    echo "not found: $ligne"
    fautes=$((fautes + 1))
  fi
done <<'CAS'
void f(QTextBrowser* b, const QString& t) { b->setHtml(t); }
void f(QTextEdit* e, const QString& t) { e->insertHtml(t); }
void f(QLabel* l, const QString& t) { l->setTextFormat(Qt::RichText); l->setText(t); }
void f(QLabel* l) { l->setTextFormat(Qt::AutoText); }
void f(QTextDocument& d, const QString& t) { d.setHtml(t); }
void f(QTextDocument& d, const QString& t) { d.setMarkdown(t); }
QTextDocumentFragment f(const QString& t) { return QTextDocumentFragment::fromHtml(t); }
void f(QWidget* p) { auto* b = new QTextBrowser(p); }
void f(QWidget* p) { auto* e = new QTextEdit(p); }
class Vue : public QTextBrowser {};
void f() { QTextBrowser b; }
void f(QTextBrowser* b) { b->setSource(QUrl("file:///dev/zero")); }
bool f(const QString& t) { return Qt::mightBeRichText(t); }
void f(QWidget* p, const QString& t) { auto* l = new QLabel(t, p); }
void f(QWidget* p) { auto* l = new QLabel; }
void f() { QLabel l("x"); }
class Etiquette : public QLabel {};
void f(QWidget* w, const QString& chemin) { w->setToolTip(chemin); }
void f(QAction* a, const QString& t) { a->setToolTip(t + QStringLiteral(" !")); }
void f(QWidget* w, const QString& t) { w->setWhatsThis(t); }
void f(QPoint p, const QString& t, QWidget* w) { QToolTip::showText(p, t, w); }
QString f(QWidget* p) { return QFileDialog::getSaveFileName(p, QString(), QString()); }
QUrl f(QWidget* p) { return QFileDialog::getSaveFileUrl(p); }
void f(QFileDialog& d) { d.setAcceptMode(QFileDialog::AcceptSave); }
void f(QFileDialog* d) { d->setAcceptMode(QFileDialog::AcceptMode::AcceptSave); }
CAS
rm -f "$arbre/gui/dialogs/essai.cpp"
if [ "$fautes" -gt 0 ]; then
  echo "$fautes use(s) not found"
  exit 1
fi
echo "every use of rich text outside the view is found"
