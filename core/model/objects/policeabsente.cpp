/*
 * Holds the one process-wide list of objects reported with a missing font; each call builds a
 * complete record from its fields and hands it to the list through AddPossede, so the list owns
 * the record but never the object it names.
 */
#include "core/model/objects/policeabsente.h"

TListPoliceAbsente ListePoliceAbsente;

TListPoliceAbsente::~TListPoliceAbsente()
{
    FreeObjetPointe();
}

void TListPoliceAbsente::AddPoliceAbsente(TObjet* AObjet, const QString& ANatureObjet, const QString& AInfoSup,
                                          const QString& APoliceAbs, int AFolio, TPoint APosition)
{
    auto p = std::make_unique<TPoliceAbsente>();
    p->Objet = AObjet;
    p->NatureObjet = ANatureObjet;
    p->InfoSup = AInfoSup;
    p->PoliceAbs = APoliceAbs;
    p->Folio = AFolio;
    p->Position = APosition;
    AddPossede(std::move(p));
}
