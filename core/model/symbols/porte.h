#pragma once
// A gate of a multi-gate part: the pin number that each place of the drawn
// pins has in this gate. The same place in every gate is the same drawn pin;
// -1 marks a place the gate does not use.

#include "core/model/objects/ancetre.h"

#include <QString>
#include <array>

inline constexpr int NombrePlacesPorte = 20;

class ChampsLigne;
class TPorte : public TAncetre {
public:
    // Places 1 to 20 are Table[0] to Table[19].
    std::array<int, NombrePlacesPorte> Table;

    TPorte();
    // Reads a gate line; a missing or non-numeric field raises EConvertError.
    explicit TPorte(const QString& LigneFichier);
    explicit TPorte(const ChampsLigne& AChamps);

    QString EcrireFichier() const;

    void Assign(const TAncetre& Source) override;
    TPorte* Dupliquer() const override;
};

// The letter of a gate: index 0 "A", 1 "B"...
QString LettrePorte(int AIndex);
