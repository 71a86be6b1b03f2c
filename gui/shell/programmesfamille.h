#pragma once
// The sibling programs of the family that the Tools menu starts (the symbol
// editor, the viewers, the footprint tool). A running one is found by the
// local socket it listens on for its user, named after its title as this
// program's own is; it is then not started a second time.

#include <QString>

// The local socket of a program of the family for the current user, in the
// user's runtime folder.
QString NomServeurProgramme(const QString& ATitre);

// True when the program of that title runs for this user; with AAvertir the
// user is told so.
bool ProgrammeDejaOuvert(const QString& ATitre, bool AAvertir);

// Starts the program of that title from the program's folder, with the launch
// parameters, unless it already runs. False when nothing was started.
bool LancerProgrammeFamille(const QString& ATitre);
