#pragma once
// The footprints that the program installs on a fresh machine, drawn here
// with the model's own classes. qvempreintes writes them into
// resources/empreintes/; a test checks that the shipped files read back as
// these footprints.

#include <QString>

#include <memory>
#include <vector>

class TComposant;

struct TEmpreinteDefaut {
    QString Dossier;
    QString Nom;
    std::unique_ptr<TComposant> Composant;
};

std::vector<TEmpreinteDefaut> CreerEmpreintesDefaut();
// Writes every footprint as "<ADossier>/<sub-folder>/<name>.cps"; false at the first failure.
bool EcrireEmpreintesDefaut(const QString& ADossier);
