#include "core/platform/filesearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

TSearchRec Enregistrement(const QFileInfo& info)
{
    TSearchRec r;
    r.Name = info.fileName();
    r.Dossier = info.isDir();
    r.Size = r.Dossier ? 0 : info.size();
    r.Time = info.lastModified();
    return r;
}

// The folder part (with its "/") and the mask of a search path.
void Couper(const QString& chemin, QString& dossier, QString& masque)
{
    const qsizetype barre = chemin.lastIndexOf(QLatin1Char('/'));
    dossier = chemin.left(barre + 1);
    masque = chemin.mid(barre + 1);
    if (masque.isEmpty() || masque == QLatin1String("*.*"))
        masque = QStringLiteral("*"); // every entry, with or without a dot
}

// The folder lies in the root or is the root, both real paths.
bool SousDossierDe(const QString& racine, const QString& dossier)
{
    if (dossier.isEmpty())
        return false;
    const QString r = racine.endsWith(QLatin1Char('/')) ? racine : racine + QLatin1Char('/');
    return (dossier + QLatin1Char('/')).startsWith(r);
}

} // namespace

void TFileSearch::SetSearchFile(const QString& texte)
{
    m_searchFile = texte.left(255);
    m_parties = m_searchFile.split(QLatin1Char(';'));
}

void TFileSearch::SetSearchFiles(const QStringList& parties)
{
    m_parties = parties;
    m_searchFile = parties.join(QLatin1Char(';')).left(255);
}

void TFileSearch::Start()
{
    Stop = false;
    m_searching = true;
    m_filesFound.clear();
    m_foldersUnread.clear();
    m_foldersSearched.clear();
    QString dossierPrecedent;
    for (qsizetype i = 0; i < m_parties.size() && !Stop; ++i) {
        QString partie = m_parties.at(i);
        partie.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (partie.trimmed().isEmpty())
            continue;
        const QString chemin = i == 0 ? partie : dossierPrecedent + partie;
        QString dossier;
        QString masque;
        Couper(chemin, dossier, masque);
        dossierPrecedent = dossier;
        if (dossier.isEmpty())
            dossier = QStringLiteral("./");
        QStringList visites;
        m_racine = QFileInfo(dossier).canonicalFilePath();
        Chercher(dossier, masque, visites);
    }
    if (OnFinish)
        OnFinish();
    m_searching = false;
}

void TFileSearch::Chercher(const QString& dossier, const QString& masque, QStringList& visites)
{
    const QFileInfo infoDossier(dossier);
    const QString canonique = infoDossier.canonicalFilePath();
    if (canonique.isEmpty() || !infoDossier.isDir() || !infoDossier.isReadable() || !infoDossier.isExecutable()) {
        m_foldersUnread.append(dossier);
        return;
    }
    // A link back to a folder above would never end; a folder already gone
    // through, by this search or an earlier one, would give its files twice.
    if (visites.contains(canonique) || FoldersSkipped.contains(canonique))
        return;
    visites.append(canonique);
    m_foldersSearched.append(canonique);
    if (OnChangeFolder)
        OnChangeFolder(dossier, Enregistrement(infoDossier));

    const QDir d(dossier);
    const QDir::Filters tous = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    const QFileInfoList trouves = d.entryInfoList({masque}, tous, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : trouves) {
        const TSearchRec r = Enregistrement(f);
        if (OnFileFind)
            OnFileFind(dossier, r);
        m_filesFound.append(dossier + r.Name);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (Stop)
            return;
    }
    if (!RecurseSubFolders)
        return;
    const QFileInfoList sousDossiers =
        d.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& s : sousDossiers) {
        // A link to a folder of this same search is passed by: the folder is
        // gone through under its own name.
        if (s.isSymLink() && !m_racine.isEmpty() && SousDossierDe(m_racine, s.canonicalFilePath()))
            continue;
        Chercher(dossier + s.fileName() + QLatin1Char('/'), masque, visites);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (Stop)
            return;
    }
}
