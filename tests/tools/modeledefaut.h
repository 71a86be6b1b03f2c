#pragma once
// The default template that the program installs on a fresh machine
// ("normal.qm5": an A4 and an A3 sheet, both landscape, with a reference
// frame and a title block), drawn here with the model's own classes.
// qvmodele writes it into resources/modeles/; a test checks that the shipped
// file reads back as this drawing.

#include <QString>

#include <memory>

class TSchema;

std::unique_ptr<TSchema> CreerModeleDefaut();
// Writes the template as "<ADossier>/normal.qm5"; false when it could not be written.
bool EcrireModeleDefaut(const QString& ADossier);
