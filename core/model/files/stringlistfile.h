#pragma once
// The lines of one of the program's text files as every file reader loads them:
// the byte-order mark chooses the encoding (Windows-1252 without one), and
// zero-length lines are dropped before any section is searched.

#include "core/platform/textfile.h"

#include <QString>
#include <QStringList>

class TStringListFile : public QStringList {
public:
    // Loads the file; on failure the list is empty and `erreur` tells why.
    bool LoadFromFile(const QString& chemin, QString* erreur = nullptr);

    // Deletes every line of length zero; a line of blanks is kept.
    void SupprimerLigneVide();
    // Deletes every line that starts with "/". Expects no empty line.
    void SupprimerCommentaire();
    void Optimiser();

    EncodageTexte Encodage() const { return m_encodage; }

private:
    EncodageTexte m_encodage = EncodageTexte::Ansi;
};
