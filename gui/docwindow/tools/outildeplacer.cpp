/*
 * Moves the objects of a schematic sheet with the mouse: wires, buses, junctions, labels, bus
 * entries, symbols, pin texts, fields, texts, notes, drawings, curves and images, on the sheet or
 * in the title block. A press tries the searches in a fixed order, saves an undo step for the hit
 * object and what hangs on it, and sets m_valide. Each drag turns the cursor into a snapped model
 * point and applies either the delta or the new point, as m_indice selects. The feedback is drawn
 * in inverse mode and toggled around each change. m_listT1 holds the wires that follow a grab, or
 * a symbol's links; m_listT2 holds its bus entries. A symbol stays grabbed after release: a right
 * press turns it and a left press places it.
 */
#include "gui/docwindow/tools/outildeplacer.h"

#include "core/foundation/geometry.h"
#include "core/foundation/options.h"
#include "core/model/connectivity/connexions.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/jonction.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonenote.h"
#include "core/model/objects/zonetexte.h"
#include "core/model/symbols/broche.h"
#include "core/platform/checked.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/recherche.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/tools/objetsouris.h"
#include "gui/docwindow/vuedocument.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

namespace {

// Adds two points axis by axis through AddChecked; for example (10,20) plus (3,-5) gives (13,15).
TPoint Somme(TPoint A, TPoint B)
{
    return {AddChecked(A.X, B.X), AddChecked(A.Y, B.Y)};
}

// A minus B axis by axis; Bouger gets its step from this, for example (110,50) minus (100,50)
// gives (10,0).
TPoint Difference(TPoint A, TPoint B)
{
    return {SubChecked(A.X, B.X), SubChecked(A.Y, B.Y)};
}

bool EstBout(TPositionSD P)
{
    return P == pBout1 || P == pBout2;
}

// Relies on the four corner positions lying between angle1 and angle4 in the enum; EstCote relies
// on cote1 to cote4 in the same way.
bool EstCoin(TPositionSD P)
{
    return P >= angle1 && P <= angle4;
}

bool EstCote(TPositionSD P)
{
    return P >= cote1 && P <= cote4;
}

// One axis of an image resized by a side, which never crosses the opposite
// side as it was at the grab: the near side (left, top) goes to N while N is
// before the far side AFin; the far side goes to N while N is past ADebut.
void BougerBordAvant(int N, int AFin, int& APos, int& ATaille)
{
    // With AFin 100, N 40 gives APos 40 and ATaille 60. N 120 changes nothing, so the image keeps
    // the last size it had before the cursor crossed.
    if (N < AFin) {
        APos = N;
        ATaille = SubChecked(AFin, N);
    }
}

void BougerBordApres(int N, int ADebut, int APos, int& ATaille)
{
    // APos is taken by value here: with ADebut and APos 10, N 50 gives ATaille 40, while N 5
    // leaves the size as it was.
    if (N > ADebut)
        ATaille = SubChecked(N, APos);
}

// A drawing dragged with the right button moves whole (false); only the left
// one changes its shape (true); no button leaves it alone (false).
bool FormeChangee(TCustomDessin& ADessin, TShiftState AShift, TPoint D)
{
    // When both buttons are held, the right one wins and the drawing moves whole.
    if (AShift & ssRight) {
        ADessin.Deplacer(D);
        return false;
    }
    return AShift & ssLeft;
}

// The code of a drawing without text: rectangles, line, circle.
TIndiceDep CodeDessinDsT(const TDessinDsT& D)
{
    // Plain and rounded rectangles, and any type not named, share the Rectangle code, so they move
    // by sides and corners alike.
    switch (D.Tipe) {
    case dst_lign:
        return TIndiceDep::Ligne;
    case dst_cerc:
        return TIndiceDep::Cercle;
    default:
        return TIndiceDep::Rectangle;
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

// The wires and buses of AFils with an end at one of APoints, after
// AObjets. The queries that gather what follows a grab turn such wires
// (their end at the point becomes A2): named before, their undo copies
// keep them as they were.
void AjouterFilsAuxBouts(const std::vector<TFilBus*>& AFils, std::span<const TPoint> APoints, TObjetsEtape& AObjets)
{
    // A linear search over APoints; a wire with both ends on the points is still pushed once.
    const auto auPoint = [&](TPoint p) { return std::find(APoints.begin(), APoints.end(), p) != APoints.end(); };
    for (TFilBus* f : AFils)
        if (auPoint(f->A1) || auPoint(f->A2))
            AObjets.push_back(f);
}

// What a symbol's move may change, gathered without changing anything:
// the symbol, the wires with an end on its pins, the wires and junctions at
// those wires' other ends (a neighbour that follows, or merges), and its
// bus entries.
TObjetsEtape ObjetsDuSymbole(const TSchema& ASch, const TRecherche& ARecherche, TSymbole& S)
{
    // The symbol goes first, so the undo step always covers it, even when no wire touches it.
    TObjetsEtape objets{&S};
    const std::vector<TFilBus*> fils = ARecherche.FilsDuFolio();
    std::vector<TPoint> libres;
    for (TFilBus* f : fils) {
        const bool surA1 = S.PointSur(f->A1);
        const bool surA2 = S.PointSur(f->A2);
        if (!surA1 && !surA2)
            continue;
        objets.push_back(f);
        // A wire with both ends on the symbol has no free end to follow.
        if (!surA1 || !surA2)
            libres.push_back(surA1 ? f->A2 : f->A1);
    }
    // The wires at the free ends go into the snapshot, because a link's neighbour may be moved or
    // merged with it.
    AjouterFilsAuxBouts(fils, libres, objets);
    for (TJonction* j : ARecherche.JonctionsDuFolio())
        if (std::find(libres.begin(), libres.end(), j->Pos()) != libres.end())
            objets.push_back(j);
    TListObjet entrees;
    // The bus entries found on the symbol are appended last; PresserSymbole later gathers the same
    // set again, into m_listT2.
    ASch.ListE.ChercherEntreBusSurSymbole(S, entrees);
    objets.insert(objets.end(), entrees.begin(), entrees.end());
    return objets;
}

} // namespace

// The host is held by reference, so it must outlive the tool.
TOutilDeplacer::TOutilDeplacer(THoteOutil& AHote) : m_hote(AHote) {}

TOutilDeplacer::~TOutilDeplacer() = default;

// --- Press ------------------------------------------------------------------------

void TOutilDeplacer::Presser(TMouseButton AButton, TShiftState AShift, TPoint P)
{
    // While a symbol is grabbed, every press turns it or places it, and no new search is made.
    if (m_indice == TIndiceDep::Symbole && m_valide) {
        PresserSymbole(AButton, AShift, P);
        return;
    }
    // A new press hides the handles of a curve clicked before.
    if (m_poignees) {
        m_poignees = false;
        m_dcb = nullptr;
        m_hote.Rafraichir(false);
    }
    // m_presse and m_bouge let Relacher tell a click on a curve apart from a drag.
    m_indice = TIndiceDep::Rien;
    m_presse = P;
    m_bouge = false;
    Chercher(AShift, P);
}

void TOutilDeplacer::Commencer(const QString& AOp, TPoint Ps, const TObjetsEtape& AObjets)
{
    // The grab's own undo step: Escape gives back exactly the state before it.
    // A move changes the grabbed object and what follows it (the wires,
    // junctions and bus entries hanging on it), all known before anything
    // moves, and adds nothing: the snapshot copies those alone, however large
    // the sheet.
    m_hote.SauverObjets(AOp, AObjets)->Valider();
    const TPoint nw = m_hote.Vue().EcranVersModele(Ps, gaAccro);
    // m_nw and m_old both start at the snapped press point, so the first drag's delta counts from
    // it; a press snapped to (100,50) and then a drag to (110,50) give (10,0).
    m_nw = nw;
    m_old = nw;
    m_valide = true;
}

void TOutilDeplacer::SaisirA(const QString& AOperation, TPoint Ps, TPoint APosition, TObjet* AObjet)
{
    // The undo step comes before the offset and the repaint, because Saisir draws the feedback
    // from the object as it now is.
    Commencer(AOperation, Ps, {AObjet});
    GarderDecalage(Ps, APosition);
    Saisir();
}

void TOutilDeplacer::GarderDecalage(TPoint Ps, TPoint AAncre)
{
    // The screen offset from the anchor to the cursor. With the cursor at (200,120) and the anchor
    // shown at (190,100), m_decal is (10,20); PointDecale of a later (250,150) then snaps the
    // model point of (240,130), so the text keeps its place under the cursor.
    m_decal = Difference(Ps, m_hote.Vue().ModeleVersEcran(AAncre));
}

TPoint TOutilDeplacer::PointDecale(TPoint Ps) const
{
    return m_hote.Vue().EcranVersModele(Difference(Ps, m_decal), gaAccro);
}

void TOutilDeplacer::Chercher(TShiftState AShift, TPoint Ps)
{
    TSchema& sch = m_hote.Document();
    const TRecherche r(sch, m_hote.Vue());
    // Model searches use the point snapped with ga50, while text searches use the raw screen point
    // Ps.
    const TPoint P = m_hote.Vue().EcranVersModele(Ps, ga50);
    // The buttons are tested for exact equality, so a button held with a modifier matches neither
    // gauche nor droit; Ctrl is tested as a bit.
    const bool gauche = AShift == ssLeft;
    const bool droit = AShift == ssRight;
    const bool ctrl = AShift & ssCtrl;
    TPositionSD pos = pNul;
    m_position = pNul;

    // Texts, zones and notes hold a link that Ctrl follows instead of a grab.
    const auto lie = [&](auto* o, auto*& garde, TGenreObjet genre, TIndiceDep indice, const char* operation) {
        if (ctrl) {
            SuivreLienObjet({genre, o, pNul, {}});
            return;
        }
        m_indice = indice;
        garde = o;
        SaisirA(QString::fromUtf8(operation), Ps, o->Pos, o);
    };
    // Drawings without text and images are alike on the sheet and in the title block.
    const auto dessinDsT = [&](TDessinDsT* d) {
        m_position = pos;
        m_indice = CodeDessinDsT(*d);
        m_dst = d;
        Commencer(LegendeDessinDsT(*d), Ps, {d});
        // A line grabbed by its first end is swapped so that the grabbed end is always A2, the one
        // BougerDessinDsT moves. Other shapes are ordered before the drag, because BougerRectangle
        // maps cote1 and cote4 to A1 and cote2 and cote3 to A2.
        if (d->IsLigne() && pos == pBout1) {
            d->Permuter();
            m_position = pBout2;
        } else if (!d->IsLigne())
            d->Ordonner();
        Saisir();
    };
    const auto image = [&](TLogoQV* l) {
        m_position = pos;
        m_indice = TIndiceDep::Image;
        m_log = l;
        Commencer(QStringLiteral("Déplacer une image "), Ps, {l});
        GarderDecalage(Ps, l->Pos);
        // The corners at the grab are fixed limits for the sides: Pos (10,20) with L 100 and H 50
        // gives (10,20) and (110,70).
        m_pinitial1 = l->Pos;
        m_pinitial2 = Somme(l->Pos, {l->L, l->H});
        Saisir();
    };

    // The order of the searches is their priority: an object found earlier hides any object
    // beneath it. Survoler follows mostly the same order.
    if (TZoneTexte* z = r.ChercherZoneTexte(Ps))
        return lie(z, m_zt, goZoneTexte, TIndiceDep::ZoneTexte, "Déplacer une zone de texte");
    if (TTexte* t = r.ChercherTexte(Ps))
        return lie(t, m_t, goTexte, TIndiceDep::Texte, "Déplacer un texte");
    if (gauche) {
        // The pin number is tried before the pin name, and the undo step covers the whole symbol,
        // which holds both texts.
        for (const bool nom : {false, true}) {
            const TBrocheTrouvee b = nom ? r.ChercherNomBroche(Ps) : r.ChercherNumeroBroche(Ps);
            if (!b)
                continue;
            m_indice = nom ? TIndiceDep::BrocheNom : TIndiceDep::BrocheNumero;
            m_s1 = b.Symbole;
            m_b = b.Broche;
            SaisirA(nom ? QStringLiteral("Déplacer un nom de broche") : QStringLiteral("Déplacer un numéro de broche"),
                    Ps, nom ? b.Broche->PosNom() : b.Broche->PosNum(), b.Symbole);
            return;
        }
    }
    if (TDessinDaT* d = r.ChercherDessinDaT(P, Ps, pos)) {
        m_position = pos;
        // ptext means the drawing's text was hit; a right press on it is refused and nothing is
        // grabbed.
        if (pos == ptext) {
            if (droit) {
                m_hote.Hote().AfficherErreurEtat(QStringLiteral("Bouton non actif actuellement"));
                m_indice = TIndiceDep::Rien;
                return;
            }
            m_indice = TIndiceDep::TexteDessin;
        } else if (d->Tipe == dat_fct)
            m_indice = TIndiceDep::BlocFonctionnel;
        else if (d->Tipe == dat_flI)
            m_indice = TIndiceDep::Courant;
        else
            m_indice = pos == pBout1 ? TIndiceDep::FlecheA1 : pos == pBout2 ? TIndiceDep::FlecheA2 : TIndiceDep::FlecheInterieur;
        m_dat = d;
        Commencer(LegendeDessinDaT(*d), Ps, {d});
        // Only a functional block is ordered before the drag, since only it is reshaped by sides
        // and corners through BougerRectangle.
        if (m_indice == TIndiceDep::BlocFonctionnel)
            d->Ordonner();
        GarderDecalage(Ps, d->PosT);
        Saisir();
        return;
    }
    // Each search may write pos, so it is reset before the next search reads it.
    pos = pNul;
    if (TDessinDsT* d = r.ChercherDessinDsT(P, Ps, pos))
        return dessinDsT(d);
    pos = pNul;
    if (TDessinCourbe* cb = r.ChercherCourbe(P, pos)) {
        // Only the left button grabs a curve; with any other press m_indice stays Rien.
        if (!gauche)
            return;
        m_position = pos;
        m_indice = TIndiceDep::Courbe;
        m_dcb = cb;
        m_p3 = m_hote.Vue().EcranVersModele(Ps, gaAccro);
        // A curve had no undo step of its own: Escape would have undone an
        // earlier edit instead of this grab.
        Commencer(QStringLiteral("Déplacer une courbe de Bézier"), Ps, {cb});
        // Handles show when a point of the curve was grabbed rather than its body, BzCbe.
        m_poignees = pos != BzCbe;
        Saisir();
        return;
    }
    if (gauche) {
        // Fills m_listT1 with the wires, or the buses, of the active sheet that have an end at
        // point, leaving out sauf; Bouger then writes each one's A2.
        const auto attaches = [&](TPoint point, bool bus, const TFilBus* sauf) {
            m_listT1.Clear();
            if (bus)
                sch.ListF.ChercherBusSur1Point(sch.Dive.FActif, sauf, point, m_listT1);
            else
                sch.ListF.ChercherFilSur1Point(sch.Dive.FActif, sauf, point, m_listT1);
        };
        // The grabbed object and the wires with an end at APoints, for the snapshot.
        const auto avecFils = [&](TObjet* o, std::initializer_list<TPoint> points) {
            TObjetsEtape objets{o};
            AjouterFilsAuxBouts(r.FilsDuFolio(), points, objets);
            return objets;
        };
        // A label or a junction takes the wires that end on it along.
        const auto noeud = [&](auto* o, auto*& garde, TIndiceDep indice, const char* operation) {
            m_indice = indice;
            garde = o;
            Commencer(QString::fromUtf8(operation), Ps, avecFils(o, {o->Pos()}));
            attaches(o->Pos(), false, nullptr);
            Saisir();
        };
        if (TLabele* l = r.ChercherLabel(P))
            return noeud(l, m_l, TIndiceDep::Label, "Déplacer un label");
        if (TJonction* j = r.ChercherJonction(P))
            return noeud(j, m_j, TIndiceDep::Jonction, "Déplacer une jonction");
        pos = pNul;
        if (TEntreBus* e = r.ChercherEntreeBus(P, pos)) {
            m_indice = pos == pBout1 ? TIndiceDep::EntreeBusA1 : pos == pBout2 ? TIndiceDep::EntreeBusA2 : TIndiceDep::EntreeBus;
            m_e = e;
            Commencer(QStringLiteral("Déplacer une entrée de bus"), Ps, {e});
            Saisir();
            return;
        }
        // Buses are tried before wires at the same point.
        for (const bool bus : {true, false}) {
            pos = pNul;
            TFilBus* f = bus ? r.ChercherBus(P, pos) : r.ChercherFilAuPoint(P, pos);
            if (!f)
                continue;
            const bool bout = EstBout(pos);
            m_indice = bus ? (bout ? TIndiceDep::BusBout : TIndiceDep::BusInterieur)
                           : (bout ? TIndiceDep::FilBout : TIndiceDep::FilInterieur);
            m_f1 = f;
            Commencer(bus ? QStringLiteral("Déplacer un bus") : QStringLiteral("Déplacer un fil"), Ps,
                      bout ? avecFils(f, {pos == pBout1 ? f->A1 : f->A2}) : avecFils(f, {f->A1, f->A2}));
            if (bout) {
                // The grabbed end is always A2.
                if (pos == pBout1)
                    f->Permuter();
                attaches(f->A2, bus, f);
            } else {
                // For a grab inside the wire, the wires at both of its ends follow; Bouger shifts
                // each of their A2 by the step.
                m_listT1.Clear();
                if (bus)
                    sch.ListF.ChercherBusSur2Bout(*f, m_listT1);
                else
                    sch.ListF.ChercherFilSur2Bout(*f, m_listT1);
            }
            m_position = pos;
            Saisir();
            return;
        }
        int champ = -1;
        if (TSymbole* s = r.ChercherChampSymbole(Ps, champ)) {
            m_indice = TIndiceDep::Champ;
            m_s1 = s;
            m_ind1 = champ;
            SaisirA(QStringLiteral("Déplacer un champ"), Ps, s->Champ[champ].Pos, s);
            return;
        }
    }
    // A symbol is grabbed through PresserSymbole, which reuses this search. If the grab is refused
    // (any press other than a plain left one), m_indice falls back to Rien.
    if (const TSymboleTrouve s = r.ChercherSymbole(P, Ps, false)) {
        m_indice = TIndiceDep::Symbole;
        m_s1 = s.Symbole;
        m_first = true;
        PresserSymbole(gauche ? mbLeft : mbRight, AShift, Ps, &r);
        if (!m_valide)
            m_indice = TIndiceDep::Rien;
        return;
    }
    pos = pNul;
    if (gauche) {
        if (TLogoQV* l = r.ChercherImage(Ps, pos))
            return image(l);
    }
    if (TZoneNote* n = r.ChercherNote(P))
        return lie(n, m_zn, goNote, TIndiceDep::Note, "Déplacer une note");
    if (TTexte* t = r.ChercherTexteCartouche(Ps))
        return lie(t, m_t, goTexteCartouche, TIndiceDep::Texte, "Déplacer un texte");
    pos = pNul;
    if (TDessinDsT* d = r.ChercherDessinDsTCartouche(P, Ps, pos))
        return dessinDsT(d);
    pos = pNul;
    if (TLogoQV* l = r.ChercherImageCartouche(Ps, pos))
        return image(l);
    // When nothing is hit, a right press opens the context menu and any other press shows the
    // no-object message.
    if (droit)
        m_hote.AfficherMenuContextuel(Ps);
    else
        m_hote.Hote().AfficherErreurEtat(TextePasObjet());
    m_indice = TIndiceDep::Rien;
}

// --- Feedback -----------------------------------------------------------------------

void TOutilDeplacer::Tracer(TRenduEcran& R)
{
    // Tracer is called once to show the feedback and once more to hide it again; BasculerRetour
    // flips m_visible after each call.
    constexpr TModeTrace inverse = mtrInverse;
    const auto fils = [&](const TListObjet& l) {
        for (TObjet* o : l)
            R.AfficherFilBus(*static_cast<TFilBus*>(o), inverse);
    };
    // The feedback of a pin's text or a field is its box.
    const auto cadre = [&](TPoint a, TPoint z) { R.TracerCadre({a, TPoint{z.X, a.Y}, z, TPoint{a.X, z.Y}}, pmNot); };
    switch (m_indice) {
    case TIndiceDep::FilInterieur:
    case TIndiceDep::FilBout:
    case TIndiceDep::BusInterieur:
    case TIndiceDep::BusBout:
        R.AfficherFilBus(*m_f1, inverse);
        fils(m_listT1);
        break;
    case TIndiceDep::Jonction:
        R.AfficherJonction(*m_j, inverse);
        fils(m_listT1);
        break;
    case TIndiceDep::Label:
        R.AfficherLabel(*m_l, inverse, false);
        fils(m_listT1);
        break;
    case TIndiceDep::EntreeBus:
    case TIndiceDep::EntreeBusA1:
    case TIndiceDep::EntreeBusA2:
        R.AfficherEntreeBus(*m_e, inverse);
        break;
    case TIndiceDep::Symbole:
        R.AfficherSymbole(*m_s1, inverse);
        // Each link draws its wire F1 and, when present, its neighbour F2 and its junction J1.
        for (TObjet* o : m_listT1) {
            const auto* l = static_cast<TLiaisonFS*>(o);
            R.AfficherFilBus(*l->F1, inverse);
            if (l->F2)
                R.AfficherFilBus(*l->F2, inverse);
            if (l->J1)
                R.AfficherJonction(*l->J1, inverse);
        }
        for (TObjet* o : m_listT2)
            R.AfficherEntreeBus(*static_cast<TEntreBus*>(o), inverse);
        break;
    case TIndiceDep::BrocheNumero:
    case TIndiceDep::BrocheNom: {
        TPoint a, z;
        // The box is worked out again at each draw from where the pin text now is.
        TRecherche(m_hote.Document(), m_hote.Vue()).RectangleTexteBroche(*m_b, m_indice == TIndiceDep::BrocheNom, a, z);
        cadre(a, z);
        break;
    }
    case TIndiceDep::Champ: {
        TPoint a, z;
        TRecherche(m_hote.Document(), m_hote.Vue()).RectangleChamp(*m_s1, m_ind1, a, z);
        cadre(a, z);
        break;
    }
    case TIndiceDep::Texte:
        R.AfficherTexte(*m_t, inverse, true);
        break;
    case TIndiceDep::ZoneTexte:
        R.AfficherZoneTexte(*m_zt, inverse, true);
        break;
    case TIndiceDep::Note:
        R.AfficherCadreNote(*m_zn, true);
        break;
    case TIndiceDep::Image:
        R.AfficherCadreImage(*m_log, true, inverse);
        break;
    case TIndiceDep::Rectangle:
    case TIndiceDep::Ligne:
    case TIndiceDep::Cercle:
        R.AfficherDessinSansTexte(*m_dst, inverse);
        break;
    case TIndiceDep::TexteDessin:
        R.AfficherCadreTexteDessin(*m_dat);
        break;
    case TIndiceDep::BlocFonctionnel:
    case TIndiceDep::FlecheA1:
    case TIndiceDep::FlecheA2:
    case TIndiceDep::FlecheInterieur:
    case TIndiceDep::Courant:
        R.AfficherDessinAvecTexte(*m_dat, inverse, false);
        break;
    case TIndiceDep::Courbe:
        R.AfficherCourbeFolio(*m_dcb, inverse, m_poignees);
        break;
    default:
        break;
    }
}

std::vector<const TObjet*> TOutilDeplacer::ObjetsSouleves() const
{
    // The objects the repaint leaves out while the grab carries them; there are none when nothing
    // is grabbed.
    if (!m_valide)
        return {};
    const auto avec = [](const TObjet* o, const TListObjet& suite) {
        std::vector<const TObjet*> l{o};
        l.insert(l.end(), suite.begin(), suite.end());
        return l;
    };
    switch (m_indice) {
    case TIndiceDep::FilInterieur:
    case TIndiceDep::FilBout:
    case TIndiceDep::BusInterieur:
    case TIndiceDep::BusBout:
        return avec(m_f1, m_listT1);
    case TIndiceDep::Jonction:
        return avec(m_j, m_listT1);
    case TIndiceDep::Label:
        return avec(m_l, m_listT1);
    case TIndiceDep::EntreeBus:
    case TIndiceDep::EntreeBusA1:
    case TIndiceDep::EntreeBusA2:
        return {m_e};
    case TIndiceDep::Symbole: {
        // The symbol and its bus entries first, then each link's F1, F2 and J1, leaving out any
        // that are null.
        std::vector<const TObjet*> l = avec(m_s1, m_listT2);
        for (TObjet* o : m_listT1) {
            const auto* liaison = static_cast<const TLiaisonFS*>(o);
            for (const TObjet* lie : std::initializer_list<const TObjet*>{liaison->F1, liaison->F2, liaison->J1})
                if (lie)
                    l.push_back(lie);
        }
        return l;
    }
    case TIndiceDep::Texte:
        return {m_t};
    case TIndiceDep::ZoneTexte:
        return {m_zt};
    case TIndiceDep::Note:
        return {m_zn};
    case TIndiceDep::Image:
        return {m_log};
    case TIndiceDep::Rectangle:
    case TIndiceDep::Ligne:
    case TIndiceDep::Cercle:
        return {m_dst};
    case TIndiceDep::BlocFonctionnel:
    case TIndiceDep::FlecheA1:
    case TIndiceDep::FlecheA2:
    case TIndiceDep::FlecheInterieur:
    case TIndiceDep::Courant:
        return {m_dat};
    case TIndiceDep::Courbe:
        return {m_dcb};
    default:
        // A pin's text or a field leaves its symbol on the sheet, a
        // drawing's text its drawing.
        return {};
    }
}

void TOutilDeplacer::Soulever(TRenduEcran& R) const
{
    if (!m_valide)
        return;
    R.Omettre(ObjetsSouleves());
    // A field, a pin's text or a drawing's text is hidden on its own, because its owner stays on
    // the sheet.
    if (m_indice == TIndiceDep::Champ && m_s1)
        R.OmettreChamp(*m_s1, m_ind1);
    else if ((m_indice == TIndiceDep::BrocheNom || m_indice == TIndiceDep::BrocheNumero) && m_b)
        R.OmettreTexteBroche(*m_b, m_indice == TIndiceDep::BrocheNom);
    else if (m_indice == TIndiceDep::TexteDessin && m_dat)
        R.OmettreTexteDessin(*m_dat);
}

void TOutilDeplacer::Saisir()
{
    // Drawn again over in the ground's colour, smoothed texts would leave
    // their fringes where they were: the sheet is painted again without what
    // the grab carries, whose feedback the paint then asks for.
    m_visible = true;
    m_hote.Repeindre();
}

TRenduEcran TOutilDeplacer::Rendu()
{
    // Renders on the host's surface, in its view, for the active sheet of the document.
    return TRenduEcran(m_hote.Surface(), m_hote.Vue(), m_hote.Document().Dive.FActif, &m_hote.Document());
}

void TOutilDeplacer::BasculerRetour()
{
    TRenduEcran r = Rendu();
    Tracer(r);
    m_visible = !m_visible;
    m_hote.MontrerSurface();
}

void TOutilDeplacer::EffacerRetour()
{
    // The feedback is drawn only while it shows; otherwise calling BasculerRetour would draw it
    // instead of hiding it.
    if (m_visible)
        BasculerRetour();
}

void TOutilDeplacer::RedessinerRetour()
{
    if (m_visible && m_valide) {
        TRenduEcran r = Rendu();
        // The symbol of a moving field shows in the highlight colour, without it.
        if (m_indice == TIndiceDep::Champ) {
            Soulever(r);
            r.AfficherSymbole(*m_s1, mtrSurbrillance);
        }
        Tracer(r);
    } else if (m_poignees && m_dcb && m_indice == TIndiceDep::Courbe && m_dcb->Folio() == m_hote.Document().Dive.FActif) {
        TRenduEcran r = Rendu();
        r.AfficherPoigneesCourbe(*m_dcb, mtrNormal);
    }
}

// --- Moves --------------------------------------------------------------------------

void TOutilDeplacer::Deplacer(TShiftState AShift, TPoint P)
{
    if (!m_valide) {
        // With nothing grabbed, moving the mouse only updates the cursor and the hint.
        Survoler(P);
        return;
    }
    Bouger(AShift, P);
}

void TOutilDeplacer::Bouger(TShiftState AShift, TPoint Ps)
{
    const TPoint nw = m_hote.Vue().EcranVersModele(Ps, gaAccro);
    // A move that stays within one snap step changes nothing and draws nothing.
    if (nw == m_nw)
        return;
    if (m_indice == TIndiceDep::Courbe && AShift != ssLeft)
        return;
    m_bouge = true;
    // The feedback is hidden before anything changes, because it is drawn from the objects'
    // current positions.
    EffacerRetour();
    m_old = m_nw;
    m_nw = nw;
    const TPoint D = Difference(m_nw, m_old);
    // Writes A2 on each wire that follows: shifted by the step when decaler is set, otherwise set
    // to cible.
    const auto bouts = [&](TPoint cible, bool decaler) {
        for (TObjet* o : m_listT1) {
            auto* f = static_cast<TFilBus*>(o);
            f->A2 = decaler ? Somme(f->A2, D) : cible;
        }
    };
    switch (m_indice) {
    case TIndiceDep::FilInterieur:
    case TIndiceDep::BusInterieur:
        m_f1->Deplacer(D);
        bouts({}, true);
        break;
    case TIndiceDep::FilBout:
    case TIndiceDep::BusBout:
        m_f1->A2 = nw;
        bouts(nw, false);
        break;
    case TIndiceDep::Jonction:
        m_j->SetPos(nw);
        bouts(nw, false);
        break;
    case TIndiceDep::Label:
        m_l->SetPos(nw);
        bouts(nw, false);
        break;
    case TIndiceDep::EntreeBus:
        m_e->Deplacer(D);
        break;
    case TIndiceDep::EntreeBusA1:
        m_e->DeplacerA1(D);
        break;
    case TIndiceDep::EntreeBusA2:
        m_e->DeplacerA2(D);
        break;
    case TIndiceDep::Symbole:
        BougerSymbole(D);
        break;
    case TIndiceDep::BrocheNumero:
        // A pin's text moves only while the left button alone is held; texts follow the cursor
        // through the saved offset, not through the step D.
        if (AShift == ssLeft)
            m_b->SetPosNum(PointDecale(Ps));
        break;
    case TIndiceDep::BrocheNom:
        if (AShift == ssLeft)
            m_b->SetPosNom(PointDecale(Ps));
        break;
    case TIndiceDep::Champ:
        m_s1->Champ[m_ind1].Pos = PointDecale(Ps);
        break;
    case TIndiceDep::Texte:
        m_t->Pos = PointDecale(Ps);
        break;
    case TIndiceDep::ZoneTexte:
        m_zt->Pos = PointDecale(Ps);
        break;
    case TIndiceDep::Note:
        m_zn->Pos = PointDecale(Ps);
        break;
    case TIndiceDep::Image:
        BougerImage(nw, Ps);
        break;
    case TIndiceDep::Rectangle:
    case TIndiceDep::Ligne:
    case TIndiceDep::Cercle:
        BougerDessinDsT(AShift, nw, D);
        break;
    case TIndiceDep::TexteDessin:
    case TIndiceDep::BlocFonctionnel:
    case TIndiceDep::FlecheA1:
    case TIndiceDep::FlecheA2:
    case TIndiceDep::FlecheInterieur:
    case TIndiceDep::Courant:
        BougerDessinDaT(AShift, nw, D, Ps);
        break;
    case TIndiceDep::Courbe:
        BougerCourbe(nw, D);
        break;
    default:
        break;
    }
    // The feedback is drawn again at the new positions.
    BasculerRetour();
}

void TOutilDeplacer::BougerSymbole(TPoint D)
{
    m_s1->Deplacer(D);
    for (TObjet* o : m_listT1) {
        auto* l = static_cast<TLiaisonFS*>(o);
        // An AutoConnect wire moves whole with the symbol.
        if (l->AutoConnect) {
            l->F1->Deplacer(D);
            continue;
        }
        // A2 is the wire's end on the pin, which always follows the symbol.
        l->F1->A2 = Somme(l->F1->A2, D);
        // After a turn in this grab, the free ends of the wires stay where they are.
        if (m_rotation)
            continue;
        // The wire keeps its direction: its free end slides along, and what
        // hangs there with it.
        TPoint suite;
        // A vertical wire slides sideways by D.X, and a horizontal wire slides up or down by D.Y.
        // For example, with A2 at (100,200) on the pin and A1 at (100,300), a step of (20,10)
        // moves A2 to (120,210) and A1 to (120,300).
        if (l->F1V)
            suite = {D.X, 0};
        else if (l->F1H)
            suite = {0, D.Y};
        else
            continue;
        const TPoint libre = l->F1->A1;
        l->F1->A1 = Somme(libre, suite);
        // The end of the neighbour F2 that met the old free point moves with it, and so does the
        // junction J1.
        if (l->F2) {
            if (l->F2->A2 == libre)
                l->F2->A2 = Somme(l->F2->A2, suite);
            else if (l->F2->A1 == libre)
                l->F2->A1 = Somme(l->F2->A1, suite);
        }
        if (l->J1)
            l->J1->SetPos(Somme(l->J1->Pos(), suite));
    }
    // A1 of each bus entry follows the symbol.
    for (TObjet* o : m_listT2)
        static_cast<TEntreBus*>(o)->DeplacerA1(D);
}

void TOutilDeplacer::BougerImage(TPoint Nw, TPoint Ps)
{
    TLogoQV& l = *m_log;
    const TPoint a = m_pinitial1;
    const TPoint b = m_pinitial2;
    const auto gauche = [&] { BougerBordAvant(Nw.X, b.X, l.Pos.X, l.L); };
    const auto droite = [&] { BougerBordApres(Nw.X, a.X, l.Pos.X, l.L); };
    const auto haut = [&] { BougerBordAvant(Nw.Y, b.Y, l.Pos.Y, l.H); };
    const auto bas = [&] { BougerBordApres(Nw.Y, a.Y, l.Pos.Y, l.H); };
    // cote1 is the left side, cote3 the right, cote4 the top and cote2 the bottom. A corner
    // combines its two sides, and any other position moves the whole image by the offset. For
    // example, with a at (10,20), grabbing the right side and reaching X 150 gives L 140.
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
    // The same side mapping as BougerImage, written on A1 and A2. No test here stops the sides
    // crossing; BougerDessinDsT undoes a result that is not valid.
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
    TDessinDsT& d = *m_dst;
    if (!FormeChangee(d, AShift, D))
        return;
    // The old corners are kept so that a shape that is not valid can go back to them.
    const TPoint a1 = d.A1;
    const TPoint a2 = d.A2;
    switch (d.Tipe) {
    case dst_lign:
        // After the swap in Chercher, either end of a line is recorded as pBout2, so the end moved
        // is always A2.
        if (EstBout(m_position))
            d.A2 = Nw;
        else
            d.Deplacer(D);
        break;
    case dst_cerc: {
        // The radius is the distance from the centre to the cursor, rounded, then cut down to a
        // multiple of the snap step, at least 1. With the centre at (100,100), a cursor at
        // (130,140) and a step of 20, the radius goes from 50 to 40, giving (60,60) to (140,140).
        const TPoint centre = d.Centre();
        const double dx = double(Nw.X) - centre.X;
        const double dy = double(Nw.Y) - centre.Y;
        int rayon = Round(std::sqrt(dx * dx + dy * dy));
        const int pas = std::max(1, m_hote.Vue().Accro);
        rayon = rayon / pas * pas;
        d.A1 = {SubChecked(centre.X, rayon), SubChecked(centre.Y, rayon)};
        d.A2 = {AddChecked(centre.X, rayon), AddChecked(centre.Y, rayon)};
        break;
    }
    default:
        BougerRectangle(m_position, Nw, d.A1, d.A2);
        break;
    }
    // When the shape is not valid, it keeps the last valid shape it had.
    if (!d.DessinValide()) {
        d.A1 = a1;
        d.A2 = a2;
    }
}

void TOutilDeplacer::BougerDessinDaT(TShiftState AShift, TPoint Nw, TPoint D, TPoint Ps)
{
    TDessinDaT& d = *m_dat;
    if (!FormeChangee(d, AShift, D))
        return;
    // The text follows the cursor through the offset, a block is reshaped by side or corner, and
    // an arrow moves one end. A current or an arrow grabbed inside moves whole.
    switch (m_indice) {
    case TIndiceDep::TexteDessin:
        d.PosT = PointDecale(Ps);
        break;
    case TIndiceDep::BlocFonctionnel:
        BougerRectangle(m_position, Nw, d.A1, d.A2);
        break;
    case TIndiceDep::FlecheA1:
        d.A1 = Nw;
        break;
    case TIndiceDep::FlecheA2:
        d.A2 = Nw;
        break;
    default:
        d.Deplacer(D);
        break;
    }
}

void TOutilDeplacer::BougerCourbe(TPoint Nw, TPoint D)
{
    TDessinCourbe& cb = *m_dcb;
    // Ends and control points jump to the snapped point, while the body moves by the step.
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

void TOutilDeplacer::PresserSymbole(TMouseButton, TShiftState AShift, TPoint Ps, const TRecherche* ARecherche)
{
    // A press without a grab picks the symbol; once it is grabbed, a right press turns it and a
    // left press places it.
    if (!m_valide) {
        // The first press picks the symbol; only the left button does.
        if (AShift != ssLeft)
            return;
        TSchema& sch = m_hote.Document();
        // The press's search has gathered the sheet's wires already.
        std::optional<TRecherche> propre;
        // A search is built only when none is passed in; propre keeps it alive until the call
        // returns.
        if (!ARecherche)
            ARecherche = &propre.emplace(sch, m_hote.Vue());
        // The snapshot is taken before the links are looked for, and before anything moves.
        Commencer(QStringLiteral("Déplacer un symbole"), Ps, ObjetsDuSymbole(sch, *ARecherche, *m_s1));
        m_first = false;
        m_rotation = false;
        // Links from an earlier grab are dropped before the new ones are gathered.
        LibererLiaisons();
        m_listT2.Clear();
        // The links are looked for among the sheet's wires, in the
        // document's order: each of their queries walks the list it is
        // asked of, the sheet's a thousandth of a large document's.
        TListFBu filsFeuille;
        for (TFilBus* f : ARecherche->FilsDuFolio())
            filsFeuille.Add(f);
        filsFeuille.ChercherFilSurSymbole(*m_s1, sch.ListJ, m_listT1);
        // Each link found is also kept in m_liaisons, which LibererLiaisons clears together with
        // m_listT1.
        for (TObjet* o : m_listT1)
            m_liaisons.emplace_back(static_cast<TLiaisonFS*>(o));
        sch.ListE.ChercherEntreBusSurSymbole(*m_s1, m_listT2);
        Saisir();
        return;
    }
    // Only a plain right or a plain left press acts; a press with any other buttons or modifiers
    // is ignored.
    if (AShift == ssRight) {
        TournerSymbole(Ps);
        return;
    }
    if (AShift == ssLeft)
        PoserSymbole();
}

void TOutilDeplacer::TournerSymbole(TPoint Ps)
{
    // The symbol turns by 90 about the snapped cursor point. Each link's pin end turns with it,
    // and so does the other end of an AutoConnect wire and each bus entry's A1.
    const TPoint axe = m_hote.Vue().EcranVersModele(Ps, gaAccro);
    EffacerRetour();
    m_s1->Tourner(axe, 90);
    for (TObjet* o : m_listT1) {
        auto* l = static_cast<TLiaisonFS*>(o);
        TournerPoint(l->F1->A2, axe, 90);
        if (l->AutoConnect)
            TournerPoint(l->F1->A1, axe, 90);
    }
    for (TObjet* o : m_listT2)
        TournerPoint(static_cast<TEntreBus*>(o)->A1, axe, 90);
    // m_rotation stays set for the rest of the grab, so BougerSymbole no longer slides free ends.
    m_rotation = true;
    BasculerRetour();
}

void TOutilDeplacer::PoserSymbole()
{
    TSchema& sch = m_hote.Document();
    // When overlap checking is on and the symbol overlaps another, placing is refused and the
    // symbol stays grabbed.
    if (OptionCAO.Sym.Juxta && sch.ListS.JuxtaSymbole(*m_s1)) {
        m_hote.Hote().AfficherErreurEtat(QStringLiteral("Juxtaposition du symbole"));
        return;
    }
    // A neighbour merged into its wire while the symbol moved is left with no
    // length: it goes now.
    for (TObjet* o : m_listT1) {
        auto* l = static_cast<TLiaisonFS*>(o);
        // The neighbour is deleted only when it still belongs to the wire list, and its pointer is
        // cleared so the link no longer refers to it.
        if (l->F2 && l->F2->A1 == l->F2->A2 && sch.ListF.IsDansListe(l->F2)) {
            sch.ListF.FreeDelete(l->F2);
            l->F2 = nullptr;
        }
    }
    Finir(false);
}

void TOutilDeplacer::LibererLiaisons()
{
    m_listT1.Clear();
    m_liaisons.clear();
}

// --- Release and end ------------------------------------------------------------------

void TOutilDeplacer::Relacher(TMouseButton, TShiftState AShift, TPoint P)
{
    // A symbol is not ended by releasing the button; it waits for a left press in PresserSymbole.
    if (!m_valide || m_indice == TIndiceDep::Symbole)
        return;
    if (m_indice == TIndiceDep::Courbe) {
        // A click without a move keeps the handles for the next press.
        const bool clic = AShift == ssLeft && !m_bouge && P == m_presse;
        Finir(clic);
        return;
    }
    Finir(false);
}

void TOutilDeplacer::Finir(bool AGarderCourbe)
{
    // The feedback is hidden before the shapes are normalised, because it was drawn from their old
    // state.
    EffacerRetour();
    m_visible = false;
    switch (m_indice) {
    case TIndiceDep::Rectangle:
    case TIndiceDep::Ligne:
    case TIndiceDep::Cercle:
        m_dst->Ordonner();
        break;
    case TIndiceDep::BlocFonctionnel:
    case TIndiceDep::FlecheA1:
    case TIndiceDep::FlecheA2:
        m_dat->Ordonner();
        break;
    case TIndiceDep::Image:
        m_log->AdapterAuDessin();
        break;
    default:
        break;
    }
    LibererLiaisons();
    m_listT2.Clear();
    m_valide = false;
    m_first = true;
    // After a click on a curve, m_indice stays Courbe and m_dcb is kept, so RedessinerRetour can
    // still draw the handles.
    if (AGarderCourbe && m_indice == TIndiceDep::Courbe)
        m_poignees = true;
    else {
        m_indice = TIndiceDep::Rien;
        m_poignees = false;
        m_dcb = nullptr;
    }
    m_hote.Rafraichir(false);
}

bool TOutilDeplacer::Terminer()
{
    // The tool refuses to end while a grab is in progress and reports that with false.
    if (m_valide)
        return false;
    if (m_poignees) {
        // The handles go with the tool.
        m_poignees = false;
        m_dcb = nullptr;
        m_hote.Rafraichir(false);
    }
    m_indice = TIndiceDep::Rien;
    return true;
}

void TOutilDeplacer::DocumentRemplace()
{
    // The grabbed objects and the links belonged to the document that went.
    PourChaqueSaisi([](auto*& p) { p = nullptr; });
    m_b = nullptr;
    m_listT1.Clear();
    m_listT2.Clear();
    m_liaisons.clear();
    m_visible = false;
    m_poignees = false;
    m_indice = TIndiceDep::Rien;
    m_valide = false;
    m_first = true;
}

void TOutilDeplacer::OublierObjet(const TObjet* O)
{
    // Remove is called until it returns a negative value, so every copy of O is taken out of both
    // lists.
    for (TListObjet* l : {static_cast<TListObjet*>(&m_listT1), static_cast<TListObjet*>(&m_listT2)})
        while (l->Remove(O) >= 0) {
        }
    // Any grabbed pointer that equals O is cleared as well.
    PourChaqueSaisi([O](auto*& p) {
        if (static_cast<const TObjet*>(p) == O)
            p = nullptr;
    });
}

// --- Hover ----------------------------------------------------------------------------

void TOutilDeplacer::Survoler(TPoint Ps)
{
    const TRecherche r(m_hote.Document(), m_hote.Vue());
    const TPoint P = m_hote.Vue().EcranVersModele(Ps, ga50);
    THoteMDI& h = m_hote.Hote();
    // Sets the cursor by name and shows the three button hints, plus the link help where one is
    // given.
    const auto montrer = [&](const char* curseur, const char* g, const char* d = "", const char* e = "",
                             const QString& a = QString()) {
        m_hote.SetCurseur(IndexCurseur(QString::fromUtf8(curseur)));
        h.AfficherAideSouris(QString::fromUtf8(g), QString::fromUtf8(d), QString::fromUtf8(e), a);
    };
    const char* deplacer = "Déplacer";
    const char* angle = "Déplacer l'angle";
    const char* cote = "Déplacer le coté";
    const char* tout = "Déplacer tout";
    TPositionSD pos = pNul;
    if (r.ChercherZoneTexte(Ps))
        return montrer("ZONETEXTE", deplacer, "", "Fin", TexteAideLien());
    if (r.ChercherTexte(Ps))
        return montrer("TEXTE", deplacer, "", "", TexteAideLien());
    if (r.ChercherNumeroBroche(Ps))
        return montrer("BROCHE_NUM", deplacer);
    if (r.ChercherNomBroche(Ps))
        return montrer("BROCHE_NOM", deplacer);
    // The searches follow the order Chercher uses, but the pin texts are tested for any press and
    // no button state is checked.
    if (const TDessinDaT* d = r.ChercherDessinDaT(P, Ps, pos)) {
        switch (d->Tipe) {
        case dat_fct:
            if (pos == ptext)
                return montrer("DAT_FCT_TE", "Déplacer le texte");
            return EstCoin(pos) ? montrer("DAT_FCT_AN", angle, tout) : montrer("DAT_FCT_LI", cote, tout);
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
            return EstCoin(pos) ? montrer(car ? "DST_CAR_RE_AN" : "DST_RE_AN", angle, toutCar)
                             : montrer(car ? "DST_CAR_RE_LI" : "DST_RE_LI", car ? "DéplacerDéplacer le coté" : cote,
                                       toutCar);
        case dst_recA:
            return EstCoin(pos) ? montrer(car ? "DST_CAR_RA_AN" : "DST_RA_AN", angle, toutCar)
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
    // An image of the sheet or of the title block, by a corner, a side or its inside.
    const auto image = [&](const char* parCoin, const char* parCote, const char* dedans) {
        if (EstCoin(pos))
            return montrer(parCoin, angle, "", "Fin");
        if (EstCote(pos))
            return montrer(parCote, cote, "", "Fin");
        return montrer(dedans, deplacer, "", "Fin");
    };
    pos = pNul;
    if (r.ChercherImage(Ps, pos))
        return image("IMAGE_ANGLE", "IMAGE_COTE", "IMAGE");
    if (r.ChercherNote(P))
        return montrer("ZONENOTE", deplacer, "", "Fin", TexteAideLien());
    if (r.ChercherTexteCartouche(Ps))
        return montrer("CAR_TEXTE", deplacer, "", "", TexteAideLien());
    pos = pNul;
    if (const TDessinDsT* d = r.ChercherDessinDsTCartouche(P, Ps, pos))
        return dessinDsT(*d, true);
    pos = pNul;
    if (r.ChercherImageCartouche(Ps, pos))
        return image("CAR_LOGO_ANGLE", "CAR_LOGO_COTE", "CAR_LOGO");
    // Nothing under the cursor: the default cursor is shown, with an empty hint.
    montrer("DEPLACER", "");
}
