// Concatenated fields make one string, not one per "+": the writers build millions of lines.
#define QT_USE_QSTRINGBUILDER
#include "core/foundation/sortielignes.h"
#include "core/model/objects/jonction.h"

#include "core/foundation/geometry.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/numbers.h"
#include "core/model/document/setfolio.h"
#include "core/model/objects/filbus.h"

// The sheet is copied by the base class, then only the point; this node keeps its own position
// object.
void TCustomPFNoeud::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TCustomPFNoeud>(Source);
    TAvecFolio::Assign(s);
    FPosition.Pos = s.FPosition.Pos;
}

// Each geometric operation on a node is handed to its position object, so a junction or label
// moves, scales, mirrors and turns by the rules every positioned object follows.
void TCustomPFNoeud::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    FPosition.Agrandir(Coef, Plus, AdirHV);
}

bool TCustomPFNoeud::DansRectangle(TPoint AA1, TPoint AA2) const
{
    return FPosition.DansRectangle(AA1, AA2);
}

void TCustomPFNoeud::Deplacer(TPoint Dep)
{
    FPosition.Deplacer(Dep);
}

void TCustomPFNoeud::Miroir2D(TPoint Paxe, bool Hori)
{
    FPosition.Miroir2D(Paxe, Hori);
}

void TCustomPFNoeud::Tourner(TPoint Paxe, int Angle)
{
    FPosition.Tourner(Paxe, Angle);
}

// Built on sheet 0; the point is then set through the position object.
TJonction::TJonction(TPoint APos) : TCustomPFNoeud(0)
{
    SetPos(APos);
}

TJonction::TJonction(const QString& LigneFichier) : TCustomPFNoeud(0)
{
    Lire(LigneFichier);
}

TJonction::TJonction(const ChampsLigne& AChamps) : TCustomPFNoeud(0)
{
    Lire(AChamps);
}

void TJonction::Lire(const QString& LigneFichier)
{
    Lire(ChampsLigne(LigneFichier));
}

void TJonction::Lire(const ChampsLigne& champs)
{
    // All fields are read into locals before anything is set, so a field that raises leaves the
    // junction as it was. The sheet is field 2, after the point.
    const TPoint p = LirePoint(champs, 0);
    const int folio = LireEntier(champs, 2);
    SetPos(p);
    FFolio = folio;
}

QString TJonction::EcrireFichier() const
{
    LigneChamps L;
    EcrireChamps(L);
    return L.Ligne();
}

void TJonction::EcrireChamps(LigneChamps& L) const
{
    // Written as point, sheet, then a final 0 that Lire does not read back.
    L.Point(Pos()).Entier(FFolio).Entier(0);
}

void TJonction::Assign(const TAncetre& Source)
{
    TCustomPFNoeud::Assign(SourceDe<TJonction>(Source));
}

TJonction* TJonction::Dupliquer() const
{
    // A new junction on the same sheet, then filled from this one by CopieAssignee.
    return CopieAssignee(std::make_unique<TJonction>(FFolio));
}

void TJonction::CalculerTaille(TTaille& Taille) const
{
    Taille = TailleCarre(Pos(), 10);
}

QString TJonction::TexteInfo() const
{
    return TexteNumFolio(FFolio, 2) + QStringLiteral(", ") + TextePointCrochets(Pos());
}

bool TJonction::IsSurFil(const TFilBus& AFil) const
{
    // The sheet is compared first, so a wire on another sheet is never tested geometrically; where
    // on the wire the point lies is not used.
    TPositionSD position = pNul;
    return FFolio == AFil.Folio() && AFil.PointSurHV(Pos(), position);
}

bool TListJon::PointSurJonction(TPoint Pg, int& indJ, int Fe) const
{
    // A linear scan that stops at the first match. indJ is left untouched when nothing matches.
    for (int i = 0; i < Count(); ++i) {
        const TJonction* j = Jonction(i);
        if (j->Folio() == Fe && j->Pos() == Pg) {
            indJ = i;
            return true;
        }
    }
    return false;
}

TJonction* TListJon::LaPlusProcheSurFil(TPoint AP, const TFilBus& AFil) const
{
    TJonction* resultat = nullptr;
    double distanceMin = DistanceInfinie;
    for (int i = 0; i < Count(); ++i) {
        TJonction* j = Jonction(i);
        if (!j->IsSurFil(AFil))
            continue;
        const double d = DistancePoints(AP, j->Pos());
        // The first junction found on the wire is taken whatever its distance. The strict "<"
        // keeps the earlier of equal distances: at distances 5, 3, 3 the second junction wins.
        if (resultat == nullptr || d < distanceMin) {
            resultat = j;
            distanceMin = d;
        }
    }
    return resultat;
}

void TListJon::ChercherJonctionSurFil(const TFilBus& AFil, TListObjet& LResult) const
{
    // Appends to LResult without clearing it, so matches add to what the caller already holds.
    for (int i = 0; i < Count(); ++i) {
        if (Jonction(i)->IsSurFil(AFil))
            LResult.Add(Jonction(i));
    }
}

bool TListJon::AddNew(TJonction* J)
{
    int indice = -1;
    // The index found is discarded. The duplicate test walks the whole list, so adding n junctions
    // one by one costs about n² comparisons.
    if (PointSurJonction(J->Pos(), indice, J->Folio()))
        return false;
    Add(J);
    return true;
}
