#pragma once
// What a fresh install gets beside its symbol and footprint libraries: the
// default template "normal.qm5" in the template folder, the document folder,
// and the help, all from the program's resources. Only missing or empty
// folders are filled; nothing already there is written over.

struct TOptionDossier;

struct TInstallationDefaut {
    // Files copied into each place; -1 when it could not be made.
    int Modeles = 0;
    int Aide = 0;
    bool DossierSchemas = true;
};

TInstallationDefaut InstallerFichiersDefaut(const TOptionDossier& ADossiers);
