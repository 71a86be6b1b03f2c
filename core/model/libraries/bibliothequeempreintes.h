#pragma once
// The footprint folders of the program family without a window: the three
// folders, their sub-folders and ".cps" files, and the search of a footprint by
// the name a symbol gives it ("name" or "sub-folder/name"). Names come from
// documents and symbol files written by others: one that climbs out of the
// footprint folders ("..", an absolute path, a link leading elsewhere) is
// never followed. The footprint chooser is a thin widget over this.

#include <QString>
#include <QStringList>

// The footprint folder n (1 to 3), ending with its separator; empty when unset.
QString DossierEmpreintes(int n);

// The sub-folders of a folder whose names do not begin with ".", sorted
// (case ignored). False when the folder cannot be listed or holds none.
bool ListerSousDossiersEmpreintes(const QString& ADossier, QStringList& ANoms);
// The five lines the sub-folder list shows when a footprint folder holds none.
QStringList LignesConseilDossierEmpreintes();
// The footprint files of a folder (any case of ".cps"), without extension,
// sorted. False when the folder cannot be listed.
bool ListerFichiersEmpreintes(const QString& ADossier, QStringList& ANoms);

// A footprint name that may be looked up: not empty, not absolute, without a
// ".." part, a drive or a second separator.
bool NomEmpreinteAdmis(const QString& ANom);

// The file of a footprint name among the candidate sub-folders (full paths
// without a final separator, in search order): for "sub/name" the first
// candidate whose last path part is "sub" (case ignored) and that holds
// "name.cps", for "name" the first candidate that holds it. Empty when the
// name is refused or found nowhere. With ARacines given, a file that does not
// lie below one of them (through a link) is not taken.
QString ChercherEmpreinte(const QString& ANom, const QStringList& ACandidats, const QStringList& ARacines = {});
// The same over the sub-folders of the three footprint folders, folder 1's first.
QString ChercherEmpreinteDossiers(const QString& ANom);

// The name given back for a chosen file: "name", or "sub/name" for the
// composed form; empty when what it needs is not chosen.
QString NomEmpreinteRetourne(bool AComposee, const QString& ASousDossier, const QString& AFichier);
