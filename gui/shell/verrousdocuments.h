#pragma once
// The documents that this instance of the program has open, each held by a
// lock file in the user's runtime folder for as long as one of its windows
// shows it. Another instance that opens the same file finds the lock and can
// say so; a lock whose process is gone is taken over, and one that is no
// lock at all (a folder, a link, a FIFO, a socket, a device, an empty or
// unreadable file) replaced without anything opening it. One that cannot be
// replaced is told once, and holds nothing back. Without a folder of the
// user's alone, no document is locked.

#include <QString>

#include <map>
#include <memory>
#include <set>

class LockFile;

class TVerrousDocuments {
public:
    // ADossier: where the locks lie (the instance lock's folder by default).
    explicit TVerrousDocuments(const QString& ADossier = QString());
    ~TVerrousDocuments();
    TVerrousDocuments(const TVerrousDocuments&) = delete;
    TVerrousDocuments& operator=(const TVerrousDocuments&) = delete;

    // The lock file of a document: one per file, whatever path names it.
    QString CheminVerrou(const QString& ADocument) const;
    // Another running instance has the document open.
    bool OuvertAilleurs(const QString& ADocument) const;
    // AFenetre now shows ADocument (empty: nothing on disk), instead of what
    // it showed before.
    void Tenir(const void* AFenetre, const QString& ADocument);
    void Lacher(const void* AFenetre);
    // This instance holds the document's lock.
    bool Tenu(const QString& ADocument) const;

private:
    QString Cle(const QString& ADocument) const;
    void SignalerVerrou(const QString& AEmpeche) const;

    QString m_dossier;
    // Window -> key of its document; key -> the lock held for it (none when
    // another instance held it as the window opened the document anyway).
    std::map<const void*, QString> m_fenetres;
    std::map<QString, std::unique_ptr<LockFile>> m_verrous;
    // The damaged locks told to the user already.
    mutable std::set<QString> m_signales;
};
