#pragma once
// What the about box tells the support service: the technical information of
// the installation and the system, and the settings files packed for it. No
// password ever goes into the archive: a settings file that still holds one
// is packed from a copy without it.

#include <QString>
#include <QStringList>

struct TInfoTechnique {
    QString NomPrg;
    QString TexteVersion;
    QString LigneDateExe;    // "Date de <program>: <date>"
    QString LigneDateSortie; // "Date de sortie: ..."
    QString LigneBuild;      // "Build: ..."
    QString EtatUnicode;
    QString CheminExe;
    QString DossierProgrammes;
    QString DossierDonnees;
    QString DossierIniLogiciel;
    QString DossierIniOrvatek;
    QString CheminCommun;    // empty when the file is absent
    QStringList LignesCommun;
    QString ProduitSysteme;
    QString SystemeBits;
    QString VersionSysteme;
    QString DetectionCAO;    // "Détection CAO: ..."
    QString Utilisateur;     // the user's name and whether an administrator
    QString LigneEcran;
};

// The user's name: USERNAME, else USER, else the login name of the account
// the program runs under, so that a session without those variables still
// names its user.
QString NomUtilisateur();

// The information of this installation; the screen's size and resolution are
// the caller's (the main screen).
TInfoTechnique LireInfoTechnique(int largeurEcran, int hauteurEcran, int dpi);

// The support list (clipboard and journal).
QStringList LignesInfoSupport(const TInfoTechnique& info);
// The same as the "Avancé 2" page shows it after the folders record.
QStringList LignesInfoMemo(const TInfoTechnique& info);

// The files of the support archive: the settings files ("*.ini") of both
// settings folders, then the document when `document` is given and exists.
QStringList FichiersSupport(const QString& dossierIniLogiciel, const QString& dossierIniOrvatek,
                            const QString& document);
// Where the support archive is written, ending with "/": the user's documents
// folder (made when missing), else the home folder. Not the temporary folder,
// which goes when the program ends, while the archive waits to be mailed.
QString DossierArchiveSupport();
// Writes the support archive "<program>_Personnalisation.zip" into
// DossierArchiveSupport(), replacing an older one; settings files that hold a
// password go in as copies without it. False (the warning shown) on failure.
bool CreerArchiveSupport(const QString& nomLogiciel, const QStringList& fichiers, QString& archive);
