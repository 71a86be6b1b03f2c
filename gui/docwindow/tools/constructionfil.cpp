/*
 * Turns the wire and junction tools' presses into changes of the document's junction and wire
 * lists, always on the sheet that was active when the object was built (m_folio). The read-only
 * queries (EtatPoint, RefusJonction, RefusLabel, PointLabel) each build a TRecherche on the
 * document and the view and only look. The committing calls (PlacerJonctionSiAbsente,
 * ValiderBranche, PasseT) add objects that the lists then own, and return bare pointers to them so
 * the tool can draw its feedback. An empty refusal text means the press is accepted.
 */
#include "gui/docwindow/tools/constructionfil.h"

#include "core/model/connectivity/connexions.h"
#include "core/model/document/schema.h"
#include "gui/docwindow/recherche.h"

#include <memory>

// The sheet is read once here: if the active sheet changes later, this object keeps working on the
// old one.
TConstructionFil::TConstructionFil(TSchema& ASch, const TVueDocument& AVue)
    : m_sch(ASch), m_vue(AVue), m_folio(ASch.Dive.FActif)
{
}

TEtatPointFil TConstructionFil::EtatPoint(TPoint P) const
{
    const TRecherche r(m_sch, m_vue);
    TEtatPointFil e;
    e.Broche = static_cast<bool>(r.ChercherBroche(P, false));
    // pos is only the out parameter ChercherFilAuPoint needs; the part of the wire that was hit is
    // not used here.
    TPositionSD pos = pNul;
    e.FilOuJonction = r.ChercherFilAuPoint(P, pos) != nullptr || r.ChercherJonction(P) != nullptr;
    // JonctionRequise relies on an exact count: 1 means the new wire continues a single end, 2 or
    // more means ends meet.
    e.NombreBouts = r.NombreBoutsFil(P);
    return e;
}

TJonction* TConstructionFil::PlacerJonctionSiAbsente(TPoint P)
{
    int index = -1;
    // index is an out parameter that is not used. An existing junction at P on this sheet means
    // nothing is added.
    if (m_sch.ListJ.PointSurJonction(P, index, m_folio))
        return nullptr;
    // Once it is added, ListJ owns the junction; the pointer returned is only a reference.
    auto* j = new TJonction(P);
    j->SetFolio(m_folio);
    m_sch.ListJ.Add(j);
    return j;
}

QString TConstructionFil::RefusJonction(TPoint P) const
{
    const TRecherche r(m_sch, m_vue);
    // The pin test comes first, so a pin that also has a junction gets the pin text.
    if (r.ChercherBroche(P, false))
        return QStringLiteral("Inutile de placer une jonction sur une broche.");
    if (r.ChercherJonction(P))
        return QStringLiteral("Il y a déja une jonction ici.");
    return {};
}

QString TConstructionFil::RefusLabelAuPoint(TPoint P) const
{
    if (m_sch.ListLa.PointSurLabel(P, m_folio))
        return QStringLiteral("Il y a déja un label ici.");
    if (m_sch.ListF.CroisementFilAuPoint(P, m_sch.ListJ, m_folio))
        return QStringLiteral("Il y a un croisement de fil ici.");
    return {};
}

QString TConstructionFil::RefusLabel(TPoint P) const
{
    const QString refus = RefusLabelAuPoint(P);
    if (!refus.isEmpty())
        return refus;
    // A press beside a wire puts the label onto the wire's line: it must not
    // land there on top of another label, or on a plain crossing.
    const TPoint pose = PointLabel(P);
    // When no wire snaps the point, pose equals P and the second check would only repeat the
    // first.
    return pose == P ? QString() : RefusLabelAuPoint(pose);
}

TPoint TConstructionFil::PointLabel(TPoint P) const
{
    TPositionSD pos = pNul;
    // Only a horizontal or vertical wire moves the point: with a horizontal wire at A1.Y = 40, a
    // press at (25, 41) gives (25, 40). A diagonal wire leaves P unchanged.
    if (const TFilBus* f = TRecherche(m_sch, m_vue).ChercherFilAuPoint(P, pos)) {
        if (f->IsHorizontal())
            P.Y = f->A1.Y;
        else if (f->IsVertical())
            P.X = f->A1.X;
    }
    return P;
}

TBrancheValidee TConstructionFil::ValiderBranche(const TFilBus& L)
{
    TBrancheValidee v;
    if (L.A1 == L.A2)
        return v;
    // The leg is copied so the caller's L is never changed; the unique_ptr frees the copy when
    // pieces take its place.
    std::unique_ptr<TFilBus> f(L.Dupliquer());
    TListObjet morceaux;
    TListObjet symboles;
    m_sch.ListS.CouperFilSiSymbole(*f, &m_sch.ListF, morceaux, symboles);
    // When pieces were produced, the copy f is not added and is freed on return.
    if (morceaux.Count() > 0) {
        // The pieces stand for the leg, which goes.
        for (TObjet* o : morceaux) {
            auto* m = static_cast<TFilBus*>(o);
            m_sch.ListF.Add(m);
            v.Fils.push_back(m);
        }
        for (TObjet* o : symboles)
            v.SymbolesCoupes.push_back(static_cast<TSymbole*>(o));
        return v;
    }
    v.Fils.push_back(f.get());
    // The pointer is stored before release hands ownership to ListF, and it stays valid because
    // the list keeps the object.
    m_sch.ListF.Add(f.release());
    return v;
}

std::vector<TJonction*> TConstructionFil::PasseT()
{
    TListObjet nouvelles;
    m_sch.ListF.PlacerJonctionSiFilEnT(m_folio, m_sch.ListJ, nouvelles);
    std::vector<TJonction*> ajoutees;
    for (TObjet* o : nouvelles) {
        auto* j = static_cast<TJonction*>(o);
        // AddNew can refuse a candidate; the refused one is owned by nobody, so it is deleted here
        // and left out of the result.
        if (m_sch.ListJ.AddNew(j))
            ajoutees.push_back(j);
        else
            delete j;
    }
    return ajoutees;
}
