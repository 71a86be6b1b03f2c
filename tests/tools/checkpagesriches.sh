#!/usr/bin/env bash
# Fails where code hands a text to Qt's rich-text reading anywhere but in the
# view of pages from outside (TVisionneusePage): a page shown there is rebuilt
# by the program from a list of elements first, and reads only what its rules
# allow; read anywhere else, a page naming /dev/zero or nesting 2,000 tables
# holds the program. Fails too where a dialog choosing a file to write is
# made otherwise than as TDialogueSauver. Each use allowed below says why it
# is safe.
# Usage: checkpagesriches.sh SOURCE_ROOT
set -uo pipefail
racine=${1:?source root}
cd "$racine" || exit 2

# pattern|files where it is allowed (space-separated), with the reason.
regles=(
  # The view itself, which is given only pages rebuilt by the program.
  'setHtml[[:space:]]*\(|gui/controls/visionneusepage.cpp'
  # No text is read as a page by these anywhere.
  'insertHtml[[:space:]]*\(|'
  'fromHtml[[:space:]]*\(|'
  'setMarkdown[[:space:]]*\(|'
  'insertMarkdown[[:space:]]*\(|'
  # Only to escape a tip that Qt would read as a page (TexteInfoBulle).
  'mightBeRichText|gui/platform/textesimple.cpp'
  # Labels read an AutoText text as a page: they are made as TLibelle, plain;
  # the shortened label sets its format itself.
  'new[[:space:]]+QLabel\b|'
  'QLabel[[:space:]]+[A-Za-z_][A-Za-z_0-9]*[[:space:]]*[;({]|'
  'public[[:space:]]+QLabel\b|gui/platform/textesimple.h gui/controls/labelabrege.h'
  'Qt::(RichText|AutoText|MarkdownText)|'
  # Qt's file dialog asks whether to replace a file in a box that reads the
  # file's name as a page: a dialog that chooses a file to write is made only
  # as TDialogueSauver, which asks that question itself in plain text.
  '(getSaveFile(Name|Url|Content)|saveFileContent|AcceptSave)|gui/platform/dialoguesauver.cpp'
  # Pages loaded by address go through the view's own loading: only on views
  # of pages (the help's TTexteAide, the journal's TVisionneusePage).
  'setSource[[:space:]]*\(|gui/shell/fenetreaide.cpp gui/shell/journalwindow.cpp'
  # A browser is made only as the view of pages.
  '(new[[:space:]]+QTextBrowser|public[[:space:]]+QTextBrowser|QTextBrowser[[:space:]]+[A-Za-z_][A-Za-z_0-9]*[[:space:]]*[;({])|gui/controls/visionneusepage.h'
  # Rich editors that are written only through a cursor, as texts with
  # their formats: never given a text to read as a page.
  '(new[[:space:]]+QTextEdit|public[[:space:]]+QTextEdit|QTextEdit[[:space:]]+[A-Za-z_][A-Za-z_0-9]*[[:space:]]*[;({])|gui/dialogs/symbols/symbolgriddialog.cpp gui/docwindow/tools/outilmodifier.cpp'
)

fautes=0
for regle in "${regles[@]}"; do
  # Only the last field after the final "|" lists files: patterns may hold "|".
  motif=${regle%|*}
  permis=" ${regle##*|} "
  while IFS= read -r trouve; do
    fichier=${trouve%%:*}
    [[ $permis == *" $fichier "* ]] && continue
    # Comments do not count.
    texte=${trouve#*:*:}
    [[ $texte =~ ^[[:space:]]*// ]] && continue
    echo "$trouve"
    if [[ $motif == *AcceptSave* ]]; then
      echo "  -> a dialog choosing a file to write, not a TDialogueSauver"
    else
      echo "  -> rich text outside the pages' view ($motif)"
    fi
    fautes=$((fautes + 1))
  done < <(find core gui app -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null | sort -z \
             | xargs -0 grep -nHE "$motif" 2>/dev/null || true)
done

# A tip is read as a page when it looks like one: any tip but a literal of the
# program's own goes through TexteInfoBulle.
while IFS= read -r trouve; do
  texte=${trouve#*:*:}
  [[ $texte =~ ^[[:space:]]*// ]] && continue
  echo "$trouve"
  echo "  -> a tip that is no literal, not through TexteInfoBulle"
  fautes=$((fautes + 1))
done < <(find core gui app -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null | sort -z \
           | xargs -0 grep -nHP \
               '(setToolTip|setWhatsThis)\s*\((?!\s*(QStringLiteral\("[^"]*"\)\s*\)|TexteInfoBulle\(|QString\(\)\s*\)|\{\}\s*\)))|QToolTip::showText\s*\([^,]*,\s*+(?!TexteInfoBulle\()' \
               2>/dev/null || true)

if [ "$fautes" -gt 0 ]; then
  echo "$fautes use(s) of rich text outside the pages' view"
  exit 1
fi
echo "rich text: every page goes through the pages' view"
