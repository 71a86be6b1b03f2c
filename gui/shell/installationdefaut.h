#pragma once
// What a fresh install gets beside its symbol and footprint libraries: the
// default template "normal.qm5" in the template folder, the document folder,
// the help, and the journal's header template and icons, all from the
// program's resources. Only missing or empty folders are filled (the journal
// folder: its missing files); nothing already there is written over.

class QString;
struct TOptionDossier;

struct TInstallationDefaut {
    // Files copied into each place; -1 when it could not be made.
    int Modeles = 0;
    int Aide = 0;
    bool DossierSchemas = true;
    // The journal folder holds its header template and icons.
    bool Journal = true;
};

TInstallationDefaut InstallerFichiersDefaut(const TOptionDossier& ADossiers, const QString& ADossierJournal);
