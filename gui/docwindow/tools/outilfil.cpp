#include "gui/docwindow/tools/outilfil.h"

#include "core/foundation/legconstraints.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/jonction.h"
#include "core/model/symbols/symbole.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/recherche.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/tools/constructionfil.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/vuedocument.h"

void TOutilFil::TracerRetour(TRenduEcran& R)
{
    R.AfficherFilBus(m_fil1, mtrInverse);
    R.AfficherFilBus(m_fil2, mtrInverse);
}

TOutilFil::~TOutilFil() = default;

void TOutilFil::Ajoute(const TObjet* AObjet)
{
    if (m_etape)
        m_etape->Ajoute(AObjet);
}

TJonction* TOutilFil::PlacerJonction(TPoint P)
{
    TConstructionFil c(m_hote.Document(), m_hote.Vue());
    TJonction* j = c.PlacerJonctionSiAbsente(P);
    if (j) {
        TRenduEcran r(m_hote.Surface(), m_hote.Vue(), m_hote.Document().Dive.FActif, &m_hote.Document());
        r.AfficherJonction(*j, mtrNormal);
    }
    return j;
}

bool TOutilFil::Valider(const TFilBus& L)
{
    TConstructionFil c(m_hote.Document(), m_hote.Vue());
    const TBrancheValidee v = c.ValiderBranche(L);
    if (v.Fils.empty())
        return false;
    for (const TFilBus* f : v.Fils)
        Ajoute(f);
    if (!v.SymbolesCoupes.empty()) {
        // A symbol the wire runs across stays above it. Drawn again over
        // what shows, its smoothed texts would be painted twice and look
        // bold: the sheet is drawn again instead, each thing once.
        m_hote.Rafraichir(false);
        return true;
    }
    TRenduEcran r(m_hote.Surface(), m_hote.Vue(), m_hote.Document().Dive.FActif, &m_hote.Document());
    if (v.Coupee())
        r.AfficherFilBus(L, mtrEffacer);
    for (TFilBus* f : v.Fils)
        r.AfficherFilBus(*f, mtrNormal);
    return true;
}

void TOutilFil::PasseT()
{
    TConstructionFil c(m_hote.Document(), m_hote.Vue());
    TRenduEcran r(m_hote.Surface(), m_hote.Vue(), m_hote.Document().Dive.FActif, &m_hote.Document());
    for (TJonction* j : c.PasseT()) {
        Ajoute(j);
        r.AfficherJonction(*j, mtrNormal);
    }
}

void TOutilFil::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    if (PresserDroit(AShift, P) || AShift != ssLeft)
        return;
    m_valide = true;
    const TPoint nw = m_hote.Vue().EcranVersModele(P, gaAccro);
    m_nw = nw;
    // Looked at before anything is committed.
    const TEtatPointFil etat = TConstructionFil(m_hote.Document(), m_hote.Vue()).EtatPoint(nw);
    if (m_first) {
        // One snapshot for the whole wire: later presses commit under it. A
        // wire only adds (legs, their pieces, junctions), each told to the
        // step as it comes, so the snapshot copies nothing of the sheet.
        m_etape.reset();
        auto etape = m_hote.SauverObjets(QStringLiteral("Nouveau fil"), {});
        m_first = false;
        TFilBus& f1 = m_fil1;
        f1.A1 = f1.A2 = nw;
        f1.Tipe = TTipeBusFil::fil;
        f1.SetFolio(m_hote.Document().Dive.FActif);
        m_fil2.Assign(f1);
        if (etat.JonctionRequise())
            etape->Ajoute(PlacerJonction(nw));
        etape->Valider();
        m_etape = std::move(etape);
        m_visible = false;
        BasculerRetour();
        return;
    }
    EffacerRetour();
    bool valide = false;
    if (etat.TermineLeFil()) {
        valide = Valider(m_fil1);
        valide = Valider(m_fil2) || valide;
        m_first = true;
        m_valide = false;
        if (etat.JonctionRequise())
            Ajoute(PlacerJonction(nw));
    } else {
        // Only the first leg stays; the wire goes on from the corner.
        valide = Valider(m_fil1);
        m_fil1.A1 = m_fil1.A2;
        m_fil2.Assign(m_fil1);
        BasculerRetour();
    }
    if (valide)
        PasseT();
}

void TOutilFil::DocumentRemplace()
{
    m_etape.reset();
    TOutilRetour::DocumentRemplace();
}

void TOutilFil::ChoisirCurseurAuPoint(TPoint P)
{
    const TRecherche r(m_hote.Document(), m_hote.Vue());
    TPositionSD pos = pNul;
    int curseur = -2;
    if (r.ChercherBroche(P, false))
        curseur = IndexCurseur(QStringLiteral("BROCHE"));
    else if (r.ChercherJonction(P))
        curseur = IndexCurseur(QStringLiteral("OK"));
    else if (r.ChercherFilAuPoint(P, pos)) {
        // JONCTION where a press adds a junction.
        const bool jonction = pos == pEntre || r.NombreBoutsFil(P) >= 2;
        curseur = IndexCurseur(jonction ? QStringLiteral("JONCTION") : QStringLiteral("OK"));
    }
    m_hote.SetCurseur(curseur);
}

void TOutilFil::Deplacer(TShiftState, TPoint P)
{
    const TPoint old = m_hote.Vue().EcranVersModele(P, gaAccro);
    m_old = old;
    if (EnCours() && old != m_nw) {
        EffacerRetour();
        const TPoint k = ContraindrePointHV(m_fil1.A1, old);
        m_fil1.A2 = k;
        m_fil2.A1 = k;
        m_fil2.A2 = old;
        BasculerRetour();
        m_nw = old;
    }
    ChoisirCurseurAuPoint(old);
}
