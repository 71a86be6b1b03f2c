#pragma once
// The objects whose font is not installed, as the checks of texts, zones,
// drawings with text, sheets and symbols report them. One process-wide list
// lives from start to end and owns its records.

#include "core/model/objects/listobjet.h"

class TPoliceAbsente : public TObjet {
public:
    TObjet* Objet = nullptr; // not owned
    QString NatureObjet;     // the kind of the object, as a text
    QString InfoSup;         // its text, or the part concerned
    QString PoliceAbs;       // the missing font name
    int Folio = 0;
    TPoint Position;
};

class TListPoliceAbsente : public TListObjet {
public:
    ~TListPoliceAbsente() override;

    TPoliceAbsente* PoliceAbsente(int AIndex) const { return Item<TPoliceAbsente>(AIndex); }
    // Appends a new record; duplicates are kept.
    void AddPoliceAbsente(TObjet* AObjet, const QString& ANatureObjet, const QString& AInfoSup,
                          const QString& APoliceAbs, int AFolio, TPoint APosition);
};

extern TListPoliceAbsente ListePoliceAbsente;
