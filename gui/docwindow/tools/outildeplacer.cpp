#include "gui/docwindow/tools/outildeplacer.h"

#include "core/foundation/geometry.h"
#include "core/foundation/options.h"
#include "core/model/broche.h"
#include "core/model/connexions.h"
#include "core/model/courbe.h"
#include "core/model/dessin.h"
#include "core/model/etapeedition.h"
#include "core/model/folio.h"
#include "core/model/logo.h"
#include "core/model/schema.h"
#include "core/model/texte.h"
#include "core/model/zonenote.h"
#include "core/model/zonetexte.h"
#include "core/platform/checked.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/recherche.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/tools/objetsouris.h"

#include <cmath>

namespace {

TPoint Somme(TPoint A, TPoint B)
{
    return {AddChecked(A.X, B.X), AddChecked(A.Y, B.Y)};
}

TPoint Difference(TPoint A, TPoint B)
{
    return {SubChecked(A.X, B.X), SubChecked(A.Y, B.Y)};
}

bool EstBout(TPositionSD P)
{
    return P == pBout1 || P == pBout2;
}

// The code of a drawing without text: rectangles, line, circle.
int CodeDessinDsT(const TDessinDsT& D)
{
    switch (D.Tipe) {
    case dst_lign:
        return 111;
    case dst_cerc:
        return 112;
    default:
        return 110;
    }
}

QString LegendeDessinDsT(const TDessinDsT& D)
{
    switch (D.Tipe) {
    case dst_recA:
        return QStringLiteral("Déplacer un rectangle arrondi");
    case dst_lign:
        return QStringLiteral("Déplacer une ligne");
    case dst_cerc:
        return QStringLiteral("Déplacer un cercle");
    default:
        return QStringLiteral("Déplacer un rectangle");
    }
}

QString LegendeDessinDaT(const TDessinDaT& D)
{
    switch (D.Tipe) {
    case dat_fct:
        return QStringLiteral("Déplacer un bloc fonctionnel");
    case dat_flI:
        return QStringLiteral("Déplacer un courant");
    case dat_flV:
    case dat_flD:
        return QStringLiteral("Déplacer une tension");
    default:
        // A dimension, grabbed by its text.
        return QStringLiteral("Déplacer une cote");
    }
}

} // namespace

TOutilDeplacer::TOutilDeplacer(TChild& AChild) : m_child(AChild) {}

TOutilDeplacer::~TOutilDeplacer() = default;

// --- Press ------------------------------------------------------------------------

void TOutilDeplacer::Presser(TMouseButton AButton, TShiftState AShift, TPoint P)
{
    if (m_child.IndiceDep == 60 && m_child.Valide) {
        PresserSymbole(AButton, AShift, P);
        return;
    }
    // A new press hides the handles of a curve clicked before.
    if (m_poignees) {
        m_poignees = false;
        m_child.Dcb_mem = nullptr;
        m_child.Rafraichir(false);
    }
    m_child.IndiceDep = 0;
    m_presse = P;
    m_bouge = false;
    Chercher(AShift, P);
}

void TOutilDeplacer::Commencer(const QString& AOp, TPoint Ps)
{
    // The grab's own undo step: Escape gives back exactly the state before it.
    m_child.Sauver(AOp)->Valider();
    const TPoint nw = m_child.EcranVersModele(Ps, gaAccro);
    m_child.Nw = nw;
    m_child.Old = nw;
    m_child.Valide = true;
}

void TOutilDeplacer::SaisirA(const QString& AOperation, TPoint Ps, TPoint APosition)
{
    Commencer(AOperation, Ps);
    GarderDecalage(Ps, APosition);
    Saisir();
}

void TOutilDeplacer::GarderDecalage(TPoint Ps, TPoint AAncre)
{
    m_child.Decal = Difference(Ps, m_child.ModeleVersEcran(AAncre));
}

TPoint TOutilDeplacer::PointDecale(TPoint Ps) const
{
    return m_child.EcranVersModele(Difference(Ps, m_child.Decal), gaAccro);
}

void TOutilDeplacer::Chercher(TShiftState AShift, TPoint Ps)
{
    TChild& c = m_child;
    TSchema& sch = *c.Sch;
    const TRecherche r(sch, c);
    const TPoint P = c.EcranVersModele(Ps, ga50);
    const bool gauche = AShift == ssLeft;
    const bool droit = AShift == ssRight;
    const bool ctrl = AShift & ssCtrl;
    TPositionSD pos = pNul;
    m_position = pNul;

    if (TZoneTexte* z = r.ChercherZoneTexte(Ps)) {
        if (ctrl) {
            SuivreLienObjet({goZoneTexte, z, pNul, {}});
            return;
        }
        c.IndiceDep = 140;
        c.Zt_mem = z;
        SaisirA(QStringLiteral("Déplacer une zone de texte"), Ps, z->Pos);
        return;
    }
    if (TTexte* t = r.ChercherTexte(Ps)) {
        if (ctrl) {
            SuivreLienObjet({goTexte, t, pNul, {}});
            return;
        }
        c.IndiceDep = 100;
        c.T_mem = t;
        SaisirA(QStringLiteral("Déplacer un texte"), Ps, t->Pos);
        return;
    }
    if (gauche) {
        for (const bool nom : {false, true}) {
            const TBrocheTrouvee b = nom ? r.ChercherNomBroche(Ps) : r.ChercherNumeroBroche(Ps);
            if (!b)
                continue;
            c.IndiceDep = nom ? 62 : 61;
            c.S1_mem = b.Symbole;
            c.B_mem = b.Broche;
            Commencer(nom ? QStringLiteral("Déplacer un nom de broche")
                          : QStringLiteral("Déplacer un numéro de broche"),
                      Ps);
            GarderDecalage(Ps, nom ? b.Broche->PosNom : b.Broche->PosNum);
            Saisir();
            return;
        }
    }
    if (TDessinDaT* d = r.ChercherDessinDaT(P, Ps, pos)) {
        m_position = pos;
        if (pos == ptext) {
            if (droit) {
                c.Hote().AfficherErreurEtat(QStringLiteral("Bouton non actif actuellement"));
                c.IndiceDep = 0;
                return;
            }
            c.IndiceDep = 120;
        } else if (d->Tipe == dat_fct)
            c.IndiceDep = 121;
        else if (d->Tipe == dat_flI)
            c.IndiceDep = 125;
        else
            c.IndiceDep = pos == pBout1 ? 122 : pos == pBout2 ? 123 : 124;
        c.Dat_mem = d;
        Commencer(LegendeDessinDaT(*d), Ps);
        if (c.IndiceDep == 121)
            d->Ordonner();
        GarderDecalage(Ps, d->PosT);
        Saisir();
        return;
    }
    pos = pNul;
    if (TDessinDsT* d = r.ChercherDessinDsT(P, Ps, pos)) {
        m_position = pos;
        c.IndiceDep = CodeDessinDsT(*d);
        c.Dst_mem = d;
        Commencer(LegendeDessinDsT(*d), Ps);
        if (d->IsLigne() && pos == pBout1) {
            d->Permuter();
            m_position = pBout2;
        } else if (!d->IsLigne())
            d->Ordonner();
        Saisir();
        return;
    }
    pos = pNul;
    if (TDessinCourbe* cb = r.ChercherCourbe(P, pos)) {
        if (!gauche)
            return;
        m_position = pos;
        c.IndiceDep = 126;
        c.Dcb_mem = cb;
        c.P3 = c.EcranVersModele(Ps, gaAccro);
        // A curve had no undo step of its own: Escape would have undone an
        // earlier edit instead of this grab.
        Commencer(QStringLiteral("Déplacer une courbe de Bézier"), Ps);
        m_poignees = pos != BzCbe;
        Saisir();
        return;
    }
    if (gauche) {
        const auto attaches = [&](TPoint point, bool bus, const TFilBus* sauf) {
            c.ListT1.Clear();
            if (bus)
                sch.ListF.ChercherBusSur1Point(sch.Dive.FActif, sauf, point, c.ListT1);
            else
                sch.ListF.ChercherFilSur1Point(sch.Dive.FActif, sauf, point, c.ListT1);
        };
        if (TLabele* l = r.ChercherLabel(P)) {
            c.IndiceDep = 30;
            c.L_mem = l;
            Commencer(QStringLiteral("Déplacer un label"), Ps);
            attaches(l->Pos(), false, nullptr);
            Saisir();
            return;
        }
        if (TJonction* j = r.ChercherJonction(P)) {
            c.IndiceDep = 20;
            c.J_mem = j;
            Commencer(QStringLiteral("Déplacer une jonction"), Ps);
            attaches(j->Pos(), false, nullptr);
            Saisir();
            return;
        }
        pos = pNul;
        if (TEntreBus* e = r.ChercherEntreeBus(P, pos)) {
            c.IndiceDep = pos == pBout1 ? 51 : pos == pBout2 ? 52 : 50;
            c.E_mem = e;
            Commencer(QStringLiteral("Déplacer une entrée de bus"), Ps);
            Saisir();
            return;
        }
        for (const bool bus : {true, false}) {
            pos = pNul;
            TFilBus* f = bus ? r.ChercherBus(P, pos) : r.ChercherFilAuPoint(P, pos);
            if (!f)
                continue;
            const bool bout = EstBout(pos);
            c.IndiceDep = (bus ? 40 : 10) + (bout ? 1 : 0);
            c.F1_mem = f;
            Commencer(bus ? QStringLiteral("Déplacer un bus") : QStringLiteral("Déplacer un fil"), Ps);
            if (bout) {
                // The grabbed end is always A2.
                if (pos == pBout1)
                    f->Permuter();
                attaches(f->A2, bus, f);
            } else {
                c.ListT1.Clear();
                if (bus)
                    sch.ListF.ChercherBusSur2Bout(*f, c.ListT1);
                else
                    sch.ListF.ChercherFilSur2Bout(*f, c.ListT1);
            }
            m_position = pos;
            Saisir();
            return;
        }
        int champ = -1;
        if (TSymbole* s = r.ChercherChampSymbole(Ps, champ)) {
            c.IndiceDep = 70;
            c.S1_mem = s;
            c.Ind1 = champ;
            SaisirA(QStringLiteral("Déplacer un champ"), Ps, s->Champ[champ].Pos);
            return;
        }
    }
    if (const TSymboleTrouve s = r.ChercherSymbole(P, Ps, false)) {
        c.IndiceDep = 60;
        c.S1_mem = s.Symbole;
        c.First = true;
        PresserSymbole(gauche ? mbLeft : mbRight, AShift, Ps);
        if (!c.Valide)
            c.IndiceDep = 0;
        return;
    }
    pos = pNul;
    if (gauche) {
        if (TLogoQV* l = r.ChercherImage(Ps, pos)) {
            m_position = pos;
            c.IndiceDep = 130;
            c.Log_mem = l;
            Commencer(QStringLiteral("Déplacer une image "), Ps);
            GarderDecalage(Ps, l->Pos);
            c.Pinitial1 = l->Pos;
            c.Pinitial2 = Somme(l->Pos, {l->L, l->H});
            Saisir();
            return;
        }
    }
    if (TZoneNote* n = r.ChercherNote(P)) {
        if (ctrl) {
            SuivreLienObjet({goNote, n, pNul, {}});
            return;
        }
        c.IndiceDep = 150;
        c.Zn_mem = n;
        SaisirA(QStringLiteral("Déplacer une note"), Ps, n->Pos);
        return;
    }
    if (TTexte* t = r.ChercherTexteCartouche(Ps)) {
        if (ctrl) {
            SuivreLienObjet({goTexteCartouche, t, pNul, {}});
            return;
        }
        c.IndiceDep = 100;
        c.T_mem = t;
        SaisirA(QStringLiteral("Déplacer un texte"), Ps, t->Pos);
        return;
    }
    pos = pNul;
    if (TDessinDsT* d = r.ChercherDessinDsTCartouche(P, Ps, pos)) {
        m_position = pos;
        c.IndiceDep = CodeDessinDsT(*d);
        c.Dst_mem = d;
        Commencer(LegendeDessinDsT(*d), Ps);
        if (d->IsLigne() && pos == pBout1) {
            d->Permuter();
            m_position = pBout2;
        } else if (!d->IsLigne())
            d->Ordonner();
        Saisir();
        return;
    }
    pos = pNul;
    if (TLogoQV* l = r.ChercherImageCartouche(Ps, pos)) {
        m_position = pos;
        c.IndiceDep = 130;
        c.Log_mem = l;
        Commencer(QStringLiteral("Déplacer une image "), Ps);
        GarderDecalage(Ps, l->Pos);
        c.Pinitial1 = l->Pos;
        c.Pinitial2 = Somme(l->Pos, {l->L, l->H});
        Saisir();
        return;
    }
    if (droit)
        c.AfficherMenuContextuel(Ps);
    else
        c.Hote().AfficherErreurEtat(TextePasObjet());
    c.IndiceDep = 0;
}

// --- Feedback -----------------------------------------------------------------------

void TOutilDeplacer::Tracer(TRenduEcran& R, TModeTrace AMode)
{
    TChild& c = m_child;
    const bool inverse = AMode == mtrInverse;
    const auto fils = [&](const TListObjet& l) {
        for (TObjet* o : l)
            R.AfficherFilBus(*static_cast<TFilBus*>(o), AMode);
    };
    switch (c.IndiceDep) {
    case 10:
    case 11:
    case 40:
    case 41:
        R.AfficherFilBus(*c.F1_mem, AMode);
        fils(c.ListT1);
        break;
    case 20:
        R.AfficherJonction(*c.J_mem, AMode);
        fils(c.ListT1);
        break;
    case 30:
        R.AfficherLabel(*c.L_mem, AMode, false);
        fils(c.ListT1);
        break;
    case 50:
    case 51:
    case 52:
        R.AfficherEntreeBus(*c.E_mem, AMode);
        break;
    case 60:
        R.AfficherSymbole(*c.S1_mem, AMode);
        for (TObjet* o : c.ListT1) {
            const auto* l = static_cast<TLiaisonFS*>(o);
            R.AfficherFilBus(*l->F1, AMode);
            if (l->F2)
                R.AfficherFilBus(*l->F2, AMode);
            if (l->J1)
                R.AfficherJonction(*l->J1, AMode);
        }
        for (TObjet* o : c.ListT2)
            R.AfficherEntreeBus(*static_cast<TEntreBus*>(o), AMode);
        break;
    case 61:
    case 62: {
        const bool nom = c.IndiceDep == 62;
        if (!inverse) {
            if (nom)
                R.AfficherNomBroche(*c.B_mem, AMode);
            else
                R.AfficherNumeroBroche(*c.B_mem, AMode);
            break;
        }
        // The feedback of a pin's text is its box.
        TPoint a, z;
        TRecherche(*c.Sch, c).RectangleTexteBroche(*c.B_mem, nom, a, z);
        R.TracerCadre({a, TPoint{z.X, a.Y}, z, TPoint{a.X, z.Y}}, pmNot);
        break;
    }
    case 70:
        if (inverse) {
            // The feedback of a field is its box.
            TPoint a, z;
            TRecherche(*c.Sch, c).RectangleChamp(*c.S1_mem, c.Ind1, a, z);
            R.TracerCadre({a, TPoint{z.X, a.Y}, z, TPoint{a.X, z.Y}}, pmNot);
        } else
            R.AfficherChamp(*c.S1_mem, c.Ind1, AMode);
        break;
    case 100:
        R.AfficherTexte(*c.T_mem, AMode, inverse);
        break;
    case 140:
        R.AfficherZoneTexte(*c.Zt_mem, AMode, inverse);
        break;
    case 150:
        if (inverse)
            R.AfficherCadreNote(*c.Zn_mem, true);
        else
            R.AfficherNote(*c.Zn_mem, AMode);
        break;
    case 130:
        if (inverse)
            R.AfficherCadreImage(*c.Log_mem, true, AMode);
        else
            R.AfficherImage(*c.Log_mem, AMode);
        break;
    case 110:
    case 111:
    case 112:
        R.AfficherDessinSansTexte(*c.Dst_mem, AMode);
        break;
    case 120:
    case 121:
    case 122:
    case 123:
    case 124:
    case 125:
        R.AfficherDessinAvecTexte(*c.Dat_mem, AMode, inverse && c.IndiceDep == 120);
        break;
    case 126:
        R.AfficherCourbeFolio(*c.Dcb_mem, AMode, m_poignees);
        break;
    default:
        break;
    }
}

std::vector<const TObjet*> TOutilDeplacer::ObjetsSouleves() const
{
    const TChild& c = m_child;
    if (!c.Valide || c.IndiceDep != 60 || !c.S1_mem)
        return {};
    std::vector<const TObjet*> l{c.S1_mem};
    for (TObjet* o : c.ListT1) {
        const auto* liaison = static_cast<const TLiaisonFS*>(o);
        for (const TObjet* lie : std::initializer_list<const TObjet*>{liaison->F1, liaison->F2, liaison->J1})
            if (lie)
                l.push_back(lie);
    }
    for (TObjet* o : c.ListT2)
        l.push_back(o);
    return l;
}

void TOutilDeplacer::Saisir()
{
    if (m_child.IndiceDep == 60) {
        // Drawn again over texts in the ground's colour, a symbol's smoothed
        // pin texts and fields would leave their fringes: the sheet is
        // painted again without what the symbol carries along.
        m_visible = true;
        m_child.SB->Repaint();
        return;
    }
    TRenduEcran r(m_child.SB->Canvas(), m_child, m_child.Sch->Dive.FActif, m_child.Sch.get());
    // The symbol of a moving field shows in the highlight colour.
    if (m_child.IndiceDep == 70)
        r.AfficherSymbole(*m_child.S1_mem, mtrSurbrillance);
    Tracer(r, mtrEffacer);
    Tracer(r, mtrInverse);
    m_visible = true;
    m_child.SB->viewport()->update();
}

void TOutilDeplacer::BasculerRetour()
{
    TRenduEcran r(m_child.SB->Canvas(), m_child, m_child.Sch->Dive.FActif, m_child.Sch.get());
    Tracer(r, mtrInverse);
    m_visible = !m_visible;
    m_child.SB->viewport()->update();
}

void TOutilDeplacer::EffacerRetour()
{
    if (m_visible)
        BasculerRetour();
}

void TOutilDeplacer::RedessinerRetour()
{
    TChild& c = m_child;
    if (m_visible && c.Valide) {
        // The repaint drew the grabbed objects in their colours (but a picked
        // symbol's, which it left out): they become feedback again.
        TRenduEcran r(c.SB->Canvas(), c, c.Sch->Dive.FActif, c.Sch.get());
        if (c.IndiceDep == 60) {
            Tracer(r, mtrInverse);
            return;
        }
        if (c.IndiceDep == 70)
            r.AfficherSymbole(*c.S1_mem, mtrSurbrillance);
        Tracer(r, mtrEffacer);
        Tracer(r, mtrInverse);
    } else if (m_poignees && c.Dcb_mem && c.IndiceDep == 126 && c.Dcb_mem->Folio() == c.Sch->Dive.FActif) {
        TRenduEcran r(c.SB->Canvas(), c, c.Sch->Dive.FActif, c.Sch.get());
        r.AfficherPoigneesCourbe(*c.Dcb_mem, mtrNormal);
    }
}

// --- Moves --------------------------------------------------------------------------

void TOutilDeplacer::Deplacer(TShiftState AShift, TPoint P)
{
    if (!m_child.Valide) {
        Survoler(P);
        return;
    }
    Bouger(AShift, P);
}

void TOutilDeplacer::Bouger(TShiftState AShift, TPoint Ps)
{
    TChild& c = m_child;
    const TPoint nw = c.EcranVersModele(Ps, gaAccro);
    if (nw == c.Nw)
        return;
    if (c.IndiceDep == 126 && AShift != ssLeft)
        return;
    m_bouge = true;
    EffacerRetour();
    c.Old = c.Nw;
    c.Nw = nw;
    const TPoint D = Difference(c.Nw, c.Old);
    const auto bouts = [&](TPoint cible, bool decaler) {
        for (TObjet* o : c.ListT1) {
            auto* f = static_cast<TFilBus*>(o);
            f->A2 = decaler ? Somme(f->A2, D) : cible;
        }
    };
    switch (c.IndiceDep) {
    case 10:
    case 40:
        c.F1_mem->Deplacer(D);
        bouts({}, true);
        break;
    case 11:
    case 41:
        c.F1_mem->A2 = nw;
        bouts(nw, false);
        break;
    case 20:
        c.J_mem->SetPos(nw);
        bouts(nw, false);
        break;
    case 30:
        c.L_mem->SetPos(nw);
        bouts(nw, false);
        break;
    case 50:
        c.E_mem->Deplacer(D);
        break;
    case 51:
        c.E_mem->DeplacerA1(D);
        break;
    case 52:
        c.E_mem->DeplacerA2(D);
        break;
    case 60:
        BougerSymbole(D);
        break;
    case 61:
        if (AShift == ssLeft)
            c.B_mem->PosNum = PointDecale(Ps);
        break;
    case 62:
        if (AShift == ssLeft)
            c.B_mem->PosNom = PointDecale(Ps);
        break;
    case 70:
        c.S1_mem->Champ[c.Ind1].Pos = PointDecale(Ps);
        break;
    case 100:
        c.T_mem->Pos = PointDecale(Ps);
        break;
    case 140:
        c.Zt_mem->Pos = PointDecale(Ps);
        break;
    case 150:
        c.Zn_mem->Pos = PointDecale(Ps);
        break;
    case 130:
        BougerImage(nw, Ps);
        break;
    case 110:
    case 111:
    case 112:
        BougerDessinDsT(AShift, nw, D);
        break;
    case 120:
    case 121:
    case 122:
    case 123:
    case 124:
    case 125:
        BougerDessinDaT(AShift, nw, D, Ps);
        break;
    case 126:
        BougerCourbe(nw, D);
        break;
    default:
        break;
    }
    BasculerRetour();
}

void TOutilDeplacer::BougerSymbole(TPoint D)
{
    TChild& c = m_child;
    c.S1_mem->Deplacer(D);
    for (TObjet* o : c.ListT1) {
        auto* l = static_cast<TLiaisonFS*>(o);
        if (l->AutoConnect) {
            l->F1->Deplacer(D);
            continue;
        }
        l->F1->A2 = Somme(l->F1->A2, D);
        if (c.Rotation)
            continue;
        // The wire keeps its direction: its free end slides along, and what
        // hangs there with it.
        TPoint suite;
        if (l->F1V)
            suite = {D.X, 0};
        else if (l->F1H)
            suite = {0, D.Y};
        else
            continue;
        const TPoint libre = l->F1->A1;
        l->F1->A1 = Somme(libre, suite);
        if (l->F2) {
            if (l->F2->A2 == libre)
                l->F2->A2 = Somme(l->F2->A2, suite);
            else if (l->F2->A1 == libre)
                l->F2->A1 = Somme(l->F2->A1, suite);
        }
        if (l->J1)
            l->J1->SetPos(Somme(l->J1->Pos(), suite));
    }
    for (TObjet* o : c.ListT2)
        static_cast<TEntreBus*>(o)->DeplacerA1(D);
}

void TOutilDeplacer::BougerImage(TPoint Nw, TPoint Ps)
{
    TChild& c = m_child;
    TLogoQV& l = *c.Log_mem;
    const TPoint a = c.Pinitial1;
    const TPoint b = c.Pinitial2;
    const auto gauche = [&] {
        if (Nw.X < b.X) {
            l.Pos.X = Nw.X;
            l.L = SubChecked(b.X, Nw.X);
        }
    };
    const auto droite = [&] {
        if (Nw.X > a.X)
            l.L = SubChecked(Nw.X, l.Pos.X);
    };
    const auto haut = [&] {
        if (Nw.Y < b.Y) {
            l.Pos.Y = Nw.Y;
            l.H = SubChecked(b.Y, Nw.Y);
        }
    };
    const auto bas = [&] {
        if (Nw.Y > a.Y)
            l.H = SubChecked(Nw.Y, l.Pos.Y);
    };
    switch (m_position) {
    case cote1:
        gauche();
        break;
    case cote3:
        droite();
        break;
    case cote4:
        haut();
        break;
    case cote2:
        bas();
        break;
    case angle1:
        gauche();
        haut();
        break;
    case angle2:
        gauche();
        bas();
        break;
    case angle3:
        bas();
        droite();
        break;
    case angle4:
        droite();
        haut();
        break;
    default:
        l.Pos = PointDecale(Ps);
        break;
    }
}

void TOutilDeplacer::BougerRectangle(TPositionSD APosition, TPoint Nw, TPoint& A1, TPoint& A2)
{
    switch (APosition) {
    case cote1:
        A1.X = Nw.X;
        break;
    case cote2:
        A2.Y = Nw.Y;
        break;
    case cote3:
        A2.X = Nw.X;
        break;
    case cote4:
        A1.Y = Nw.Y;
        break;
    case angle1:
        A1 = Nw;
        break;
    case angle2:
        A1.X = Nw.X;
        A2.Y = Nw.Y;
        break;
    case angle3:
        A2 = Nw;
        break;
    case angle4:
        A2.X = Nw.X;
        A1.Y = Nw.Y;
        break;
    default:
        break;
    }
}

void TOutilDeplacer::BougerDessinDsT(TShiftState AShift, TPoint Nw, TPoint D)
{
    TDessinDsT& d = *m_child.Dst_mem;
    if (AShift & ssRight) {
        d.Deplacer(D);
        return;
    }
    if (!(AShift & ssLeft))
        return;
    const TPoint a1 = d.A1;
    const TPoint a2 = d.A2;
    switch (d.Tipe) {
    case dst_lign:
        if (EstBout(m_position))
            d.A2 = Nw;
        else
            d.Deplacer(D);
        break;
    case dst_cerc: {
        const TPoint centre = d.Centre();
        const double dx = double(Nw.X) - centre.X;
        const double dy = double(Nw.Y) - centre.Y;
        int rayon = Round(std::sqrt(dx * dx + dy * dy));
        const int pas = std::max(1, m_child.Accro);
        rayon = rayon / pas * pas;
        d.A1 = {SubChecked(centre.X, rayon), SubChecked(centre.Y, rayon)};
        d.A2 = {AddChecked(centre.X, rayon), AddChecked(centre.Y, rayon)};
        break;
    }
    default:
        BougerRectangle(m_position, Nw, d.A1, d.A2);
        break;
    }
    if (!d.DessinValide()) {
        d.A1 = a1;
        d.A2 = a2;
    }
}

void TOutilDeplacer::BougerDessinDaT(TShiftState AShift, TPoint Nw, TPoint D, TPoint Ps)
{
    TChild& c = m_child;
    TDessinDaT& d = *c.Dat_mem;
    if (AShift & ssRight) {
        d.Deplacer(D);
        return;
    }
    if (!(AShift & ssLeft))
        return;
    switch (c.IndiceDep) {
    case 120:
        d.PosT = PointDecale(Ps);
        break;
    case 121:
        BougerRectangle(m_position, Nw, d.A1, d.A2);
        break;
    case 122:
        d.A1 = Nw;
        break;
    case 123:
        d.A2 = Nw;
        break;
    default:
        d.Deplacer(D);
        break;
    }
}

void TOutilDeplacer::BougerCourbe(TPoint Nw, TPoint D)
{
    TDessinCourbe& cb = *m_child.Dcb_mem;
    switch (m_position) {
    case BzA1:
        cb.A1 = Nw;
        break;
    case BzA2:
        cb.A2 = Nw;
        break;
    case BzPc1:
        cb.Pc1 = Nw;
        break;
    case BzPc2:
        cb.Pc2 = Nw;
        break;
    default:
        cb.Deplacer(D);
        break;
    }
}

// --- Symbols ------------------------------------------------------------------------

void TOutilDeplacer::PresserSymbole(TMouseButton, TShiftState AShift, TPoint Ps)
{
    TChild& c = m_child;
    if (!c.Valide) {
        // The first press picks the symbol; only the left button does.
        if (AShift != ssLeft)
            return;
        TSchema& sch = *c.Sch;
        Commencer(QStringLiteral("Déplacer un symbole"), Ps);
        c.First = false;
        c.Rotation = false;
        LibererLiaisons();
        c.ListT2.Clear();
        sch.ListF.ChercherFilSurSymbole(*c.S1_mem, sch.ListJ, c.ListT1);
        for (TObjet* o : c.ListT1)
            m_liaisons.emplace_back(static_cast<TLiaisonFS*>(o));
        sch.ListE.ChercherEntreBusSurSymbole(*c.S1_mem, c.ListT2);
        Saisir();
        return;
    }
    if (AShift == ssRight) {
        TournerSymbole(Ps);
        return;
    }
    if (AShift == ssLeft)
        PoserSymbole();
}

void TOutilDeplacer::TournerSymbole(TPoint Ps)
{
    TChild& c = m_child;
    const TPoint axe = c.EcranVersModele(Ps, gaAccro);
    EffacerRetour();
    c.S1_mem->Tourner(axe, 90);
    for (TObjet* o : c.ListT1) {
        auto* l = static_cast<TLiaisonFS*>(o);
        TournerPoint(l->F1->A2, axe, 90);
        if (l->AutoConnect)
            TournerPoint(l->F1->A1, axe, 90);
    }
    for (TObjet* o : c.ListT2)
        TournerPoint(static_cast<TEntreBus*>(o)->A1, axe, 90);
    c.Rotation = true;
    BasculerRetour();
}

void TOutilDeplacer::PoserSymbole()
{
    TChild& c = m_child;
    TSchema& sch = *c.Sch;
    if (OptionCAO.Sym.Juxta && sch.ListS.JuxtaSymbole(*c.S1_mem)) {
        c.Hote().AfficherErreurEtat(QStringLiteral("Juxtaposition du symbole"));
        return;
    }
    // A neighbour merged into its wire while the symbol moved is left with no
    // length: it goes now.
    for (TObjet* o : c.ListT1) {
        auto* l = static_cast<TLiaisonFS*>(o);
        if (l->F2 && l->F2->A1 == l->F2->A2 && sch.ListF.IsDansListe(l->F2)) {
            sch.ListF.FreeDelete(l->F2);
            l->F2 = nullptr;
        }
    }
    Finir(false);
}

void TOutilDeplacer::LibererLiaisons()
{
    m_child.ListT1.Clear();
    m_liaisons.clear();
}

// --- Release and end ------------------------------------------------------------------

void TOutilDeplacer::Relacher(TMouseButton, TShiftState AShift, TPoint P)
{
    TChild& c = m_child;
    if (!c.Valide || c.IndiceDep == 60)
        return;
    if (c.IndiceDep == 126) {
        // A click without a move keeps the handles for the next press.
        const bool clic = AShift == ssLeft && !m_bouge && P == m_presse;
        Finir(clic);
        return;
    }
    Finir(false);
}

void TOutilDeplacer::Finir(bool AGarderCourbe)
{
    TChild& c = m_child;
    EffacerRetour();
    m_visible = false;
    switch (c.IndiceDep) {
    case 110:
    case 111:
    case 112:
        c.Dst_mem->Ordonner();
        break;
    case 121:
    case 122:
    case 123:
        c.Dat_mem->Ordonner();
        break;
    default:
        break;
    }
    LibererLiaisons();
    c.ListT2.Clear();
    c.Valide = false;
    c.First = true;
    if (AGarderCourbe && c.IndiceDep == 126)
        m_poignees = true;
    else {
        c.IndiceDep = 0;
        m_poignees = false;
        c.Dcb_mem = nullptr;
    }
    c.Rafraichir(false);
}

bool TOutilDeplacer::Terminer()
{
    TChild& c = m_child;
    if (c.Valide)
        return false;
    if (m_poignees) {
        // The handles go with the tool.
        m_poignees = false;
        c.Dcb_mem = nullptr;
        c.Rafraichir(false);
    }
    c.IndiceDep = 0;
    return true;
}

void TOutilDeplacer::DocumentRemplace()
{
    // The grabbed objects and the links belonged to the document that went.
    m_liaisons.clear();
    m_visible = false;
    m_poignees = false;
    m_child.IndiceDep = 0;
    m_child.Valide = false;
    m_child.First = true;
}

// --- Hover ----------------------------------------------------------------------------

void TOutilDeplacer::Survoler(TPoint Ps)
{
    TChild& c = m_child;
    const TRecherche r(*c.Sch, c);
    const TPoint P = c.EcranVersModele(Ps, ga50);
    THoteMDI& h = c.Hote();
    const auto montrer = [&](const char* curseur, const char* g, const char* d = "", const char* e = "",
                             const QString& a = QString()) {
        c.SetCurseur(IndexCurseur(QString::fromUtf8(curseur)));
        h.AfficherAideSouris(QString::fromUtf8(g), QString::fromUtf8(d), QString::fromUtf8(e), a);
    };
    const char* deplacer = "Déplacer";
    const char* angle = "Déplacer l'angle";
    const char* cote = "Déplacer le coté";
    const char* tout = "Déplacer tout";
    const auto coin = [](TPositionSD p) { return p >= angle1 && p <= angle4; };
    TPositionSD pos = pNul;
    if (r.ChercherZoneTexte(Ps))
        return montrer("ZONETEXTE", deplacer, "", "Fin", TexteAideLien());
    if (r.ChercherTexte(Ps))
        return montrer("TEXTE", deplacer, "", "", TexteAideLien());
    if (r.ChercherNumeroBroche(Ps))
        return montrer("BROCHE_NUM", deplacer);
    if (r.ChercherNomBroche(Ps))
        return montrer("BROCHE_NOM", deplacer);
    if (const TDessinDaT* d = r.ChercherDessinDaT(P, Ps, pos)) {
        switch (d->Tipe) {
        case dat_fct:
            if (pos == ptext)
                return montrer("DAT_FCT_TE", "Déplacer le texte");
            return coin(pos) ? montrer("DAT_FCT_AN", angle, tout) : montrer("DAT_FCT_LI", cote, tout);
        case dat_flI:
            return pos == ptext ? montrer("DAT_I_TE", "Déplacer le texte")
                                : montrer("DAT_I", "Déplacer le courant", tout);
        case dat_flV:
        case dat_flD:
            if (pos == ptext)
                return montrer("DAT_U_TE", "Déplacer le texte");
            return EstBout(pos) ? montrer("DAT_U_AN", angle) : montrer("DAT_U", "Déplacer la flèche");
        default:
            // Dimensions change neither cursor nor hint.
            return;
        }
    }
    pos = pNul;
    const auto dessinDsT = [&](const TDessinDsT& d, bool car) {
        // The title block's hints are worded as they always were.
        const char* toutCar = car ? "Deplacer tout" : tout;
        switch (d.Tipe) {
        case dst_rect:
            return coin(pos) ? montrer(car ? "DST_CAR_RE_AN" : "DST_RE_AN", angle, toutCar)
                             : montrer(car ? "DST_CAR_RE_LI" : "DST_RE_LI", car ? "DéplacerDéplacer le coté" : cote,
                                       toutCar);
        case dst_recA:
            return coin(pos) ? montrer(car ? "DST_CAR_RA_AN" : "DST_RA_AN", angle, toutCar)
                             : montrer(car ? "DST_CAR_RA_LI" : "DST_RA_LI", cote, toutCar);
        case dst_lign:
            return EstBout(pos) ? montrer(car ? "DST_CAR_LI_AN" : "DST_LI_AN", angle, toutCar)
                                : montrer(car ? "DST_CAR_LI" : "DST_LI", "Déplacer la ligne", toutCar);
        case dst_cerc:
            return montrer("DST_CE", "Agrandir/Réduire le cercle", "Déplacer le cercle");
        default:
            return;
        }
    };
    if (const TDessinDsT* d = r.ChercherDessinDsT(P, Ps, pos))
        return dessinDsT(*d, false);
    pos = pNul;
    if (r.ChercherCourbe(P, pos)) {
        if (pos == BzA1 || pos == BzA2)
            return montrer("BEZIER_EXT", "Déplacer la courbe de Bezier ( Extrémité )", "", "Fin");
        if (pos == BzPc1 || pos == BzPc2)
            return montrer("BEZIER_PTC", "Déplacer la courbe de Bezier ( Point de contrôle )", "", "Fin");
        return montrer("BEZIER_CBE", "Déplacer la courbe de Bezier", "", "Fin");
    }
    if (r.ChercherLabel(P))
        return montrer("LABEL", deplacer);
    if (r.ChercherJonction(P))
        return montrer("JONCTION", deplacer);
    pos = pNul;
    if (r.ChercherEntreeBus(P, pos))
        return montrer(EstBout(pos) ? "ENTREBUS_A" : "ENTREBUS", deplacer);
    pos = pNul;
    if (r.ChercherBus(P, pos))
        return montrer(EstBout(pos) ? "BUS_ANGLE" : "BUS", deplacer);
    pos = pNul;
    if (r.ChercherFilAuPoint(P, pos))
        return montrer(EstBout(pos) ? "FIL_ANGLE" : "FIL", deplacer);
    int champ = -1;
    if (r.ChercherChampSymbole(Ps, champ))
        return montrer("CHAMP", deplacer);
    if (r.ChercherSymbole(P, Ps, false))
        return montrer("SYMBOLE", "Saisir/Poser", "Tourner de 90°", "Fin");
    pos = pNul;
    if (r.ChercherImage(Ps, pos)) {
        if (coin(pos))
            return montrer("IMAGE_ANGLE", "Déplacer l'angle", "", "Fin");
        if (pos >= cote1 && pos <= cote4)
            return montrer("IMAGE_COTE", "Déplacer le coté", "", "Fin");
        return montrer("IMAGE", deplacer, "", "Fin");
    }
    if (r.ChercherNote(P))
        return montrer("ZONENOTE", deplacer, "", "Fin", TexteAideLien());
    if (r.ChercherTexteCartouche(Ps))
        return montrer("CAR_TEXTE", deplacer, "", "", TexteAideLien());
    pos = pNul;
    if (const TDessinDsT* d = r.ChercherDessinDsTCartouche(P, Ps, pos))
        return dessinDsT(*d, true);
    pos = pNul;
    if (r.ChercherImageCartouche(Ps, pos)) {
        if (coin(pos))
            return montrer("CAR_LOGO_ANGLE", "Déplacer l'angle", "", "Fin");
        if (pos >= cote1 && pos <= cote4)
            return montrer("CAR_LOGO_COTE", "Déplacer le coté", "", "Fin");
        return montrer("CAR_LOGO", deplacer, "", "Fin");
    }
    montrer("DEPLACER", "");
}
