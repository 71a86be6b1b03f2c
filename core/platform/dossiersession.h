#pragma once
// A private folder of this run: made on first use (the user's alone) in the
// temporary folder when no other user can swap what lies there, else in the
// user's cache folder; made anew should a tidy of the temporary folder take
// it away, and removed with all it holds when its owner goes, at the latest
// when the program ends normally. It is held by a descriptor from its making
// on (DossierTenu): what the program writes and reads in it goes through that
// descriptor, and the removal never follows a link, so nothing planted in the
// shared folder can turn it elsewhere.

#include "core/platform/dossiertenu.h"

#include <QString>

class DossierSession {
public:
    // `prefixe`: the start of the folder's name, six random characters follow;
    // `dossier`: where it is made, the safe temporary folder when empty.
    explicit DossierSession(QString prefixe, QString dossier = QString());
    ~DossierSession();
    DossierSession(const DossierSession&) = delete;
    DossierSession& operator=(const DossierSession&) = delete;

    // The folder, with its final "/"; empty when none could be made. For
    // programs that are given a file's name; this program's own code goes
    // through Tenu().
    QString Chemin();
    // The folder held, made when needed; null when none could be made.
    const DossierTenu* Tenu();
    // Removes the folder and everything in it now; the next Chemin() makes a new one.
    void Supprimer();

private:
    QString m_prefixe;
    QString m_dans;
    DossierTenu m_dossier;
};
