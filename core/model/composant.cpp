/*
 * Copies, finds and moves the pads of a footprint: Assign copies each pad field, the highlight
 * colour included, and Dupliquer builds a new pad through it. A footprint's pads in LPa are freed,
 * searched by number, or moved together with its Origine.
 */
#include "core/model/composant.h"

#include "core/foundation/geometry.h"

TPastille::TPastille(TPoint APos, int ANumero) : Numero(ANumero)
{
    Pos = APos;
}

void TPastille::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TPastille>(Source);
    Pos = s.Pos;
    Numero = s.Numero;
    Reseau = s.Reseau;
    StateR = s.StateR;
    Nom = s.Nom;
    Genre = s.Genre;
    Face = s.Face;
    FaceIdem = s.FaceIdem;
    DimCu = s.DimCu;
    DimCo = s.DimCo;
    DimTP = s.DimTP;
    Gerber = s.Gerber;
    DGerber = s.DGerber;
    Autre = s.Autre;
    ColorBril = s.ColorBril;
}

TPastille* TPastille::Dupliquer() const
{
    return CopieAssignee(std::make_unique<TPastille>());
}

void TComposant::ClearFreeObjet()
{
    LPa.FreeObjetPointe();
}

TPastille* TComposant::PastilleExiste(int Numero) const
{
    for (TObjet* o : LPa) {
        auto* p = static_cast<TPastille*>(o);
        // Null entries are skipped.
        if (p && p->Numero == Numero)
            return p;
    }
    return nullptr;
}

void TComposant::Deplacer(TPoint Dep)
{
    LPa.Deplacer(Dep);
    DecalerPoint(Origine, Dep);
}
