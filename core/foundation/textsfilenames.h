#pragma once
// Texts that the program refuses: characters that its file lines cannot hold,
// wildcards, and file names that would give trouble, with the warnings that
// tell the user why. File-name parts accept both "\" and "/" as separators.

#include <QString>

// Characters forbidden in text fields.
QString TexteCaracteresInterdits();
void AfficherCaracteresInterdits();
void AfficherCaracteresInterditsPosition(const QString& texte, const QString& position);

// Wildcards.
bool SansJoker(const QString& texte);
void AfficherJokerInterdit();

// File names as texts.
// False with the reason when the name is empty, holds a forbidden character,
// two dots or more, or two commas or more (tested in that order).
bool NomFichierValide(const QString& nom, QString& raison);
// Warns when the file-name part of the path is not valid; true when it is.
bool AvertirNomFichierInvalide(const QString& chemin);
// The name without the extension of its file-name part: "C:\a.qv5\plan.qv5" gives "C:\a.qv5\plan".
QString SansExtension(const QString& nom);
QString NomFichierSansExtension(const QString& chemin);
QString ExtensionSansPoint(const QString& extension);
QString ExtensionAvecPoint(const QString& extension);
// The name unchanged when it already has the extension (without case), else with it added.
QString AjouterExtension(const QString& nom, const QString& extension);
