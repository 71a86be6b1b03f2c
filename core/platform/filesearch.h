#pragma once
// TFileSearch: finds the files matching a folder and mask, in sub-folders too,
// depth first, the entries of each folder in name order. Between entries the
// pending events are processed (user input excluded), so that painting goes on
// and Stop, set from a timer or an event, ends the search at the next entry.

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// What the search tells of one entry.
struct TSearchRec {
    QString Name;
    qint64 Size = 0;
    bool Dossier = false;
    QDateTime Time;
};

class TFileSearch {
public:
    TFileSearch() = default;
    virtual ~TFileSearch() = default;

    bool Stop = false;
    bool RecurseSubFolders = true;
    std::function<void(const QString& dossier, const TSearchRec& entree)> OnFileFind;
    std::function<void(const QString& dossier, const TSearchRec& entree)> OnChangeFolder;
    std::function<void()> OnFinish;
    // Folders (their real paths, links resolved) that the search neither lists
    // nor enters: what an earlier search already went through whole.
    QSet<QString> FoldersSkipped;

    // A path with a mask, or several joined by ";": the first a full path with
    // mask, each next one relative to the previous part's folder. At most 255
    // characters are kept: a path of any length, or holding ";", goes through
    // SetSearchFiles.
    void SetSearchFile(const QString& texte);
    const QString& SearchFile() const { return m_searchFile; }
    // The same parts as a list, each of any length, for names that hold ";"
    // or run long. SearchFile shows them joined, cut as above.
    void SetSearchFiles(const QStringList& parties);

    // Full paths (folder + name) in the order found.
    const QStringList& FilesFound() const { return m_filesFound; }
    // The folders of the last search that could not be listed (missing, or
    // closed to this user), in the order met.
    const QStringList& FoldersUnread() const { return m_foldersUnread; }
    // The real paths of the folders the last search listed, in the order met;
    // each is listed once, however many paths lead to it.
    const QStringList& FoldersSearched() const { return m_foldersSearched; }
    bool Searching() const { return m_searching; }

    void Start();

private:
    void Chercher(const QString& dossier, const QString& masque, QStringList& visites);

    QString m_searchFile;
    QStringList m_parties;
    QStringList m_filesFound;
    QStringList m_foldersUnread;
    QStringList m_foldersSearched;
    QString m_racine; // the real path of the part's folder being searched
    bool m_searching = false;
};
