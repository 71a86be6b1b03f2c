#pragma once
// The symbols of the library that the program installs on a fresh machine,
// drawn here with the model's own classes. qvbibliotheque writes them into
// resources/bibliotheque/; a test checks that the shipped files read back as
// these symbols.

#include <QString>

#include <memory>
#include <vector>

class TSymbole;

struct TSymboleBibliotheque {
    QString Dossier;
    QString Nom;
    std::unique_ptr<TSymbole> Symbole;
};

std::vector<TSymboleBibliotheque> CreerBibliothequeDefaut();
// Writes every symbol as "<ADossier>/<sub-folder>/<name>.xsy"; false at the first failure.
bool EcrireBibliothequeDefaut(const QString& ADossier);
