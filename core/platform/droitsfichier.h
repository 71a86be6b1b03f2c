#pragma once
// The rights of a file made to match another's, for files the program
// keeps as copies of a document and moves rather than writes.

#include <QString>

// Gives the regular file `chemin` (a link at its name is left alone) the
// rights, group and, for the administrator, owner of the regular file
// `modele`, as FichierAtomique::PrendreDroitsDe gives them to a new file:
// never more open than the model. False when either is no regular file or
// the rights could not be set.
bool DonnerDroitsDe(const QString& chemin, const QString& modele);
