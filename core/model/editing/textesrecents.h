#pragma once
// The fifteen texts the user typed last in the text dialog, most recent first,
// kept for the whole run and stored in the dialog's section of a settings file.

#include <QString>
#include <QStringList>
#include <array>

inline constexpr int NombreTextesRecents = 15;
extern std::array<QString, NombreTextesRecents> TextesRecents;

// T equals one of the entries, case aside; an empty T matches an empty entry.
bool IsTexteRecent(const QString& T);
// Shifts every entry down (the last is lost) and puts T first.
void InsererTexteRecent(const QString& T);
// InsererTexteRecent unless T is already there; a known text keeps its place.
void AjouterTexteRecent(const QString& T);
void MemoriserTexteRecent(const QString& T);
// Keys "tmt0" to "tmt14" of the section; empty entries write nothing.
void EcrireTextesRecents(const QString& Fichier, const QString& Section);
// A missing file changes nothing.
void LireTextesRecents(const QString& Fichier, const QString& Section);

// Appends every non-empty entry to a combo box's items, keeping its current text.
template <typename Combo>
void RemplirComboTextesRecents(Combo* ACombo)
{
    const QString courant = ACombo->currentText();
    for (const QString& t : TextesRecents) {
        if (!t.isEmpty())
            ACombo->addItem(t);
    }
    ACombo->setEditText(courant);
}
