/*
 * Loads a text file's lines into the list itself, then can drop empty lines and lines starting
 * with "/".
 */
#include "core/model/files/stringlistfile.h"

bool TStringListFile::LoadFromFile(const QString& chemin, QString* erreur)
{
    QStringList lignes;
    const bool ok = ChargerLignes(chemin, lignes, erreur, &m_encodage);
    // The list takes whatever was loaded even when loading fails, so the previous lines never
    // survive a load.
    QStringList::operator=(std::move(lignes));
    return ok;
}

void TStringListFile::SupprimerLigneVide()
{
    removeIf([](const QString& l) { return l.isEmpty(); });
}

void TStringListFile::SupprimerCommentaire()
{
    removeIf([](const QString& l) { return !l.isEmpty() && l.front() == QLatin1Char('/'); });
}

void TStringListFile::Optimiser()
{
    SupprimerLigneVide();
    SupprimerCommentaire();
}
