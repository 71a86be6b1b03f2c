#pragma once
// A private folder of this run in a shared temporary folder: made on first
// use (readable by the user only), made anew should a tidy of the temporary
// folder take it away, and removed with all it holds when its owner goes, at
// the latest when the program ends normally. It is held by a descriptor from
// its making on: the removal goes through that descriptor and never follows a
// link, so nothing planted in the shared folder can turn it elsewhere.

#include <QByteArray>
#include <QString>

class DossierSession {
public:
    // `modele`: the folder's full path with its "XXXXXX" (as QTemporaryDir).
    explicit DossierSession(QString modele);
    ~DossierSession();
    DossierSession(const DossierSession&) = delete;
    DossierSession& operator=(const DossierSession&) = delete;

    // The folder, with its final "/"; empty when none could be made.
    QString Chemin();
    // Removes the folder and everything in it now; the next Chemin() makes a new one.
    void Supprimer();

private:
    bool Intact() const;
    QString m_modele;
    QString m_chemin;
    QByteArray m_nom; // m_chemin as the system names it, ready for the end of the run
    int m_fd = -1;
};
