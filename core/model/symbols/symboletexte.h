#pragma once
// The records the symbol texts take: how names are composed when symbols are
// numbered, and how quantity lists group products.

#include <QString>
#include <cstdint>

enum TModeGroupement : std::uint8_t { mgSymbole, mgProduit };

struct TNbChiffreCNom {
    bool Imposer = false;
    int Valeur = 0;
};

// How names are composed when symbols are numbered.
struct TOptionCNom {
    bool Actif = false;
    TNbChiffreCNom NbChiffre;
    int Index = 0;
    int IndexSeparateur = 0;
    int NbChiffreFolio = 0;
    int NbChiffreIndice = 0;
    bool IncSiBorne = false;
    bool Inverse = false;
    QString Autre;
};

// A designator and a number: the number padded with leading zeros when the
// option imposes a count of digits, after the designator or before it when Inverse.
QString ComposerNomRepere(const QString& ADesignator, int AIndice, const TOptionCNom& ACNom);
