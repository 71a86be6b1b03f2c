// The move tool on a host without a window, one kind of object at a time:
// what a press grabs, how far the drag takes it, and the undo step it opens.

#include "gui/docwindow/tools/outildeplacer.h"

#include "core/foundation/options.h"
#include "core/model/document/folio.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/entrebus.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/jonction.h"
#include "core/model/objects/labele.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonenote.h"
#include "core/model/objects/zonetexte.h"
#include "core/model/symbols/broche.h"
#include "core/model/symbols/symbole.h"
#include "gui/docwindow/recherche.h"
#include "hoteoutilfactice.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <functional>
#include <memory>

namespace {

const TTraitStyle StyleTrait{clBlack, 20, pSolid, psSolid, bsClear, clWhite};

// One document on the fake host, with the helpers that put objects on its sheet.
class Banc {
public:
    // Declared before the tool because the tool's initializer takes a reference to it; members are
    // built in declaration order, so swapping these two lines would hand the tool a host not yet
    // constructed.
    HoteOutilFactice hote;
    TOutilDeplacer outil{hote};

    // Each case builds a fresh bench, so no object, undo step or tool state passes from one case
    // to the next.
    Banc()
    {
        // The tool is registered under mDeplacer before the mode switch below, which names the
        // same mode.
        hote.machine.EnregistrerOutil(mDeplacer, &outil);
        // Switching the host's machine into the move mode must succeed, or the presses that follow
        // would not reach this tool.
        EXPECT_TRUE(hote.machine.BtnSB(600, true, mDeplacer));
    }

    TSchema& Sch() { return hote.document; }
    // Dereferences the active sheet's entry; title-block objects are added to this sheet's own
    // lists rather than to the document's lists.
    TFolio& Feuille() { return *hote.document.ListFo.Folio(hote.document.Dive.FActif); }
    // Every object the helpers and cases build is tagged with this index, the active sheet's, so
    // the searches on the current sheet find them.
    int Folio() const { return hote.document.Dive.FActif; }
    // Model points one snap step apart, away from the sheet's edge.
    TPoint M(int i, int j) const { return {2000 + i * hote.vue.Accro, 2000 + j * hote.vue.Accro}; }
    // Model-to-screen conversion through the host's view; every press and drag point in the tests
    // is a screen point obtained this way.
    TPoint E(TPoint m) const { return hote.Ecran(m); }
    // The screen point APs carried by AVers snap steps.
    TPoint Decaler(TPoint APs, TPoint AVers) const
    {
        // The offset is taken as the difference of two screen images rather than AVers times a
        // pixel count, so it holds whatever the view's scale; for AVers {2, 3} it is E(M(2, 3))
        // minus E(M(0, 0)).
        const TPoint a = E(M(0, 0));
        const TPoint b = E(M(AVers.X, AVers.Y));
        return {APs.X + b.X - a.X, APs.Y + b.Y - a.Y};
    }
    // The screen point nearest the anchor where the search finds what ATouche wants.
    TPoint Trouver(TPoint AAncre, const std::function<bool(const TRecherche&, TPoint, TPoint)>& ATouche)
    {
        // The search starts at the anchor's screen point and widens from there.
        const TPoint c = E(AAncre);
        // One search object over the current document and view serves every point tried.
        const TRecherche r(hote.document, hote.vue);
        // Rings of growing square radius d, from 0 up to 60 pixels around the anchor, so the first
        // point found is among the nearest ones.
        for (int d = 0; d <= 60; ++d)
            for (int dx = -d; dx <= d; ++dx)
                for (int dy = -d; dy <= d; ++dy) {
                    // Keeps only the ring's border: points inside it were already tried at a
                    // smaller d, so each point is tested once; ring 0 is the anchor alone, ring 2
                    // has 16 points.
                    if (std::max(std::abs(dx), std::abs(dy)) != d)
                        continue;
                    const TPoint ps{c.X + dx, c.Y + dy};
                    // The predicate gets both the model point (converted with ga50) and the screen
                    // point, because some searches take one and some the other.
                    if (ATouche(r, hote.vue.EcranVersModele(ps, ga50), ps))
                        return ps;
                }
        // The test is marked failed but still returns the anchor's point, so the case runs on and
        // its later checks report what that press did.
        ADD_FAILURE() << "nothing found near the anchor";
        return c;
    }
    // Counts the undo slots that hold an object; a case compares the count before and after the
    // drag to prove exactly one step was opened.
    int EtapesAnnuler() const
    {
        int n = 0;
        for (int i = 0; i < TAnnuler::NbSlot; ++i)
            if (hote.annuler.Old(i).Ob)
                ++n;
        return n;
    }

    TFilBus* Fil(TPoint a, TPoint b, TTipeBusFil t = TTipeBusFil::fil)
    {
        // The wire is made on the active sheet; the raw pointer is kept so a case can read its
        // ends after the move.
        auto* f = new TFilBus(a, b, t, Folio());
        Sch().ListF.Add(f);
        return f;
    }
    // A symbol of one pin at P pointing down, its number shown at Num, its
    // name "A" at Nom, its reference R1 at Ref.
    TSymbole* Symbole(TPoint P, TPoint Num, TPoint Nom, TPoint Ref)
    {
        auto* s = new TSymbole;
        // The pin is numbered "1", placed at P and pointing down, named "A", with its name shown
        // at Nom and its number at Num; the remaining arguments are passed as they stand.
        s->LBr.Add(new TBroche(QStringLiteral("1"), P, Nom, Num, TGenreBroche::simpl, TSens::bas, QStringLiteral("A"),
                               300, TTypeBrocheF::entree, TTypeBrocheE::eNone, TTypeBrocheT::tNone,
                               TTypeBrocheP::prNone));
        // Field 1 is the one the symbol-field case grabs and the reference the description names;
        // it is made visible with the default font so the search can hit it.
        s->Champ[1].Text = QStringLiteral("R1");
        s->Champ[1].Visible = true;
        s->Champ[1].Pos = Ref;
        s->Champ[1].Police = PoliceDefaut;
        // Set before the symbol goes into the list, like the sheet tag on every other object here.
        s->SetFolio(Folio());
        Sch().ListS.Add(s);
        return s;
    }
    // Number, name and reference are put 30 to 34 snap steps away, so a press near the pin meets
    // the symbol's body and none of its texts.
    TSymbole* SymboleSeul(TPoint P) { return Symbole(P, M(30, 30), M(32, 32), M(34, 34)); }
};

// Where a case presses, and the point of the object that the drag must carry.
struct Prise {
    // The screen point where the case presses.
    TPoint presse;
    // Read through the captured pointer, once before and once after the drag, since the object
    // itself moves.
    std::function<TPoint()> ancre;
};

struct Cas {
    const char* nom;
    // Builds the case's objects on the given bench and returns where to press and what to watch.
    std::function<Prise(Banc&)> placer;
    // Snap steps of the drag.
    TPoint vers;
    // The undo step's name, expected after "Annuler: " once the drag ends.
    QString etape;
    // The left button, or the right one (which moves a drawing whole).
    bool droit = false;
    // Picked by a first press, put down by a second one.
    bool symbole = false;
};

// The screen point near AAncre where the search finds what ATrouve wants.
template <class F>
TPoint Sur(Banc& b, TPoint AAncre, F ATrouve)
{
    // Wraps the case's callable in the std::function signature Trouver takes.
    return b.Trouver(AAncre, [&](const TRecherche& r, TPoint p, TPoint ps) { return ATrouve(r, p, ps); });
}

TEST(OutilDeplacer, EachKindIsGrabbedDraggedAndNamedInItsUndoStep)
{
    // Options are set up before any bench is built.
    InitOption(OptionCAO);
    // Records every message the tool might show; the test ends by checking that none was shown.
    RecordingSink sink;
    using B = Banc;
    const std::vector<Cas> cas{
        {"wire inside",
         [](B& b) {
             TFilBus* f = b.Fil(b.M(0, 0), b.M(4, 0));
             // Pressed mid-wire, away from both ends, so the whole wire is carried and its first
             // end follows the drag.
             return Prise{b.E(b.M(2, 0)), [f] { return f->A1; }};
         },
         {2, 3}, QStringLiteral("Déplacer un fil")},
        {"wire end",
         [](B& b) {
             TFilBus* f = b.Fil(b.M(0, 0), b.M(4, 0));
             const TPoint fixe = b.M(4, 0);
             // Whichever end is not the fixed one is watched, so the anchor holds even if the move
             // swaps which field holds the dragged end.
             return Prise{b.E(b.M(0, 0)), [f, fixe] { return f->A1 == fixe ? f->A2 : f->A1; }};
         },
         {1, 3}, QStringLiteral("Déplacer un fil")},
        {"bus end",
         [](B& b) {
             TFilBus* f = b.Fil(b.M(0, 0), b.M(4, 0), TTipeBusFil::bus);
             // Pressed on the bus's second end, which alone follows the drag.
             return Prise{b.E(b.M(4, 0)), [f] { return f->A2; }};
         },
         {2, 2}, QStringLiteral("Déplacer un bus")},
        {"junction",
         [](B& b) {
             auto* j = new TJonction(b.M(2, 2));
             j->SetFolio(b.Folio());
             b.Sch().ListJ.Add(j);
             return Prise{b.E(b.M(2, 2)), [j] { return j->Pos(); }};
         },
         {3, 3}, QStringLiteral("Déplacer une jonction")},
        {"label",
         [](B& b) {
             auto* l = new TLabele(b.M(2, 2), QStringLiteral("A"), la_sim, 400);
             l->SetFolio(b.Folio());
             b.Sch().ListLa.Add(l);
             return Prise{b.E(b.M(2, 2)), [l] { return l->Pos(); }};
         },
         {4, 4}, QStringLiteral("Déplacer un label")},
        {"bus entry end",
         [](B& b) {
             auto* e = new TEntreBus(b.M(0, 0), b.M(4, 0), QStringLiteral("D1"), 4);
             e->SetFolio(b.Folio());
             b.Sch().ListE.Add(e);
             return Prise{b.E(b.M(0, 0)), [e] { return e->A1; }};
         },
         {1, 2}, QStringLiteral("Déplacer une entrée de bus")},
        {"text",
         [](B& b) {
             auto* t = new TTexte(b.Folio(), b.M(2, 2), QStringLiteral("Texte"), QString(), TA_LEFT, PoliceDefaut);
             b.Sch().ListT.Add(t);
             // Text is hit by its drawn extent rather than its position point, so the press point
             // is found by asking the search for this very text.
             return Prise{Sur(b, t->Pos, [t](const TRecherche& r, TPoint, TPoint ps) { return r.ChercherTexte(ps) == t; }),
                          [t] { return t->Pos; }};
         },
         {6, 5}, QStringLiteral("Déplacer un texte")},
        {"text zone",
         [](B& b) {
             auto* z = new TZoneTexte(b.Folio());
             z->Pos = b.M(2, 2);
             z->Line << QStringLiteral("Une zone");
             b.Sch().ListZt.Add(z);
             return Prise{
                 Sur(b, z->Pos, [z](const TRecherche& r, TPoint, TPoint ps) { return r.ChercherZoneTexte(ps) == z; }),
                 [z] { return z->Pos; }};
         },
         {6, 6}, QStringLiteral("Déplacer une zone de texte")},
        {"note",
         [](B& b) {
             auto* n = new TZoneNote(b.Folio());
             n->Pos = b.M(2, 2);
             b.Sch().ListZn.Add(n);
             // The note search takes the model point, not the screen one.
             return Prise{Sur(b, n->Pos, [n](const TRecherche& r, TPoint p, TPoint) { return r.ChercherNote(p) == n; }),
                          [n] { return n->Pos; }};
         },
         {-2, 6}, QStringLiteral("Déplacer une note")},
        {"title-block text",
         [](B& b) {
             auto* t = new TTexte(b.Folio(), b.M(2, 2), QStringLiteral("Titre"), QString(), TA_LEFT, PoliceDefaut);
             // This text goes into the sheet's title-block list, not the document's text list, yet
             // its undo step is named as for any text.
             b.Feuille().LCartoucheTex.Add(t);
             return Prise{
                 Sur(b, t->Pos, [t](const TRecherche& r, TPoint, TPoint ps) { return r.ChercherTexteCartouche(ps) == t; }),
                 [t] { return t->Pos; }};
         },
         {3, -1}, QStringLiteral("Déplacer un texte")},
        {"pin number",
         [](B& b) {
             // Number at M(3, 4), name at M(12, 4) and reference at M(20, 0) lie far enough apart
             // that each can be hit alone.
             TSymbole* s = b.Symbole(b.M(2, 6), b.M(3, 4), b.M(12, 4), b.M(20, 0));
             TBroche* br = s->LBr.Broche(0);
             return Prise{Sur(b, br->PosNum(),
                              [br](const TRecherche& r, TPoint, TPoint ps) {
                                  return r.ChercherNumeroBroche(ps).Broche == br;
                              }),
                          [br] { return br->PosNum(); }};
         },
         {2, -2}, QStringLiteral("Déplacer un numéro de broche")},
        {"pin name",
         [](B& b) {
             TSymbole* s = b.Symbole(b.M(2, 6), b.M(3, 4), b.M(12, 4), b.M(20, 0));
             TBroche* br = s->LBr.Broche(0);
             return Prise{Sur(b, br->PosNom(),
                              [br](const TRecherche& r, TPoint, TPoint ps) {
                                  // The point must hit the name without also hitting the number,
                                  // so the press cannot grab the number instead.
                                  return r.ChercherNomBroche(ps).Broche == br && !r.ChercherNumeroBroche(ps);
                              }),
                          [br] { return br->PosNom(); }};
         },
         {-3, 2}, QStringLiteral("Déplacer un nom de broche")},
        {"symbol field",
         [](B& b) {
             TSymbole* s = b.Symbole(b.M(2, 6), b.M(3, 4), b.M(12, 4), b.M(9, 0));
             return Prise{Sur(b, s->Champ[1].Pos,
                              [s](const TRecherche& r, TPoint, TPoint ps) {
                                  int champ = -1;
                                  // The search writes the field index into champ; it must be the
                                  // reference field set up by the helper.
                                  return r.ChercherChampSymbole(ps, champ) == s && champ == 1;
                              }),
                          [s] { return s->Champ[1].Pos; }};
         },
         {4, 2}, QStringLiteral("Déplacer un champ")},
        {"symbol",
         [](B& b) {
             TSymbole* s = b.SymboleSeul(b.M(2, 2));
             const TPoint broche = s->LBr.Broche(0)->Pos;
             return Prise{Sur(b, broche,
                              [s](const TRecherche& r, TPoint p, TPoint ps) {
                                  TPositionSD pos = pNul;
                                  // The point must hit the symbol and no wire, pin number or pin
                                  // name, so the press picks the symbol itself.
                                  return r.ChercherSymbole(p, ps, false).Symbole == s && !r.ChercherFilAuPoint(p, pos)
                                         && !r.ChercherNumeroBroche(ps) && !r.ChercherNomBroche(ps);
                              }),
                          [s] { return s->LBr.Broche(0)->Pos; }};
         },
         {5, 2}, QStringLiteral("Déplacer un symbole"), false, true},
        // What follows a grab, gathered by queries that turn the wires they
        // find (their end at the point becomes A2): the wires written as
        // drawn, a neighbour at the free end of a wire on the pin, a junction.
        {"symbol with its wires",
         [](B& b) {
             TSymbole* s = b.SymboleSeul(b.M(2, 2));
             // The pin's wire runs down to M(2, 6), where a wire to the right, a wire from the
             // left and a junction meet; the undo check then proves every one of them is written
             // back as drawn.
             b.Fil(b.M(2, 2), b.M(2, 6));
             b.Fil(b.M(2, 6), b.M(8, 6));
             b.Fil(b.M(-4, 6), b.M(2, 6));
             auto* j = new TJonction(b.M(2, 6));
             j->SetFolio(b.Folio());
             b.Sch().ListJ.Add(j);
             const TPoint broche = s->LBr.Broche(0)->Pos;
             return Prise{Sur(b, broche,
                              [s](const TRecherche& r, TPoint p, TPoint ps) {
                                  TPositionSD pos = pNul;
                                  return r.ChercherSymbole(p, ps, false).Symbole == s && !r.ChercherFilAuPoint(p, pos)
                                         && !r.ChercherNumeroBroche(ps) && !r.ChercherNomBroche(ps);
                              }),
                          [s] { return s->LBr.Broche(0)->Pos; }};
         },
         {3, 0}, QStringLiteral("Déplacer un symbole"), false, true},
        {"wire end with wires joined there",
         [](B& b) {
             TFilBus* f = b.Fil(b.M(0, 0), b.M(4, 0));
             // Two more wires end at the pressed point M(0, 0), one going down and one coming from
             // the left.
             b.Fil(b.M(0, 0), b.M(0, 4));
             b.Fil(b.M(-4, 0), b.M(0, 0));
             const TPoint fixe = b.M(4, 0);
             return Prise{b.E(b.M(0, 0)), [f, fixe] { return f->A1 == fixe ? f->A2 : f->A1; }};
         },
         {1, 3}, QStringLiteral("Déplacer un fil")},
        {"wire inside with wires at both ends",
         [](B& b) {
             TFilBus* f = b.Fil(b.M(0, 0), b.M(4, 0));
             // Each end of the pressed wire has another wire on it, so the wire is carried mid-way
             // while joined at both ends.
             b.Fil(b.M(0, 0), b.M(0, 4));
             b.Fil(b.M(4, 0), b.M(4, -4));
             return Prise{b.E(b.M(2, 0)), [f] { return f->A1; }};
         },
         {2, 3}, QStringLiteral("Déplacer un fil")},
        {"label with its wires",
         [](B& b) {
             auto* l = new TLabele(b.M(2, 2), QStringLiteral("A"), la_sim, 400);
             l->SetFolio(b.Folio());
             b.Sch().ListLa.Add(l);
             // Two wires reach the label's point, one starting there and one ending there.
             b.Fil(b.M(2, 2), b.M(6, 2));
             b.Fil(b.M(2, -2), b.M(2, 2));
             return Prise{b.E(b.M(2, 2)), [l] { return l->Pos(); }};
         },
         {4, 4}, QStringLiteral("Déplacer un label")},
        {"rectangle corner",
         [](B& b) {
             auto* d = new TDessinDsT(b.Folio(), dst_rect, b.M(0, 0), b.M(6, 4), StyleTrait);
             b.Sch().ListDst.Add(d);
             // Pressed on the corner at M(6, 4), which is A2, so only that corner follows.
             return Prise{b.E(b.M(6, 4)), [d] { return d->A2; }};
         },
         {2, 3}, QStringLiteral("Déplacer un rectangle")},
        {"rounded rectangle, right button",
         [](B& b) {
             auto* d = new TDessinDsT(b.Folio(), dst_recA, b.M(0, 0), b.M(6, 4), StyleTrait);
             b.Sch().ListDst.Add(d);
             // The right button on the rectangle's right edge moves the whole drawing, so its
             // first corner follows as well.
             return Prise{b.E(b.M(6, 2)), [d] { return d->A1; }};
         },
         {-1, 3}, QStringLiteral("Déplacer un rectangle arrondi"), true},
        {"line by its first end",
         [](B& b) {
             auto* d = new TDessinDsT(b.Folio(), dst_lign, b.M(0, 0), b.M(6, 0), StyleTrait);
             b.Sch().ListDst.Add(d);
             const TPoint fixe = b.M(6, 0);
             return Prise{b.E(b.M(0, 0)), [d, fixe] { return d->A1 == fixe ? d->A2 : d->A1; }};
         },
         {1, 3}, QStringLiteral("Déplacer une ligne")},
        {"circle, right button",
         [](B& b) {
             auto* d = new TDessinDsT(b.Folio(), dst_cerc, b.M(0, 0), b.M(8, 8), StyleTrait);
             b.Sch().ListDst.Add(d);
             // Pressed on the circle's edge with the right button; the whole circle moves, so its
             // centre follows.
             return Prise{b.E(b.M(8, 4)), [d] { return d->Centre(); }};
         },
         {2, 2}, QStringLiteral("Déplacer un cercle"), true},
        {"functional block corner",
         [](B& b) {
             auto* d = new TDessinDaT(b.Folio(), dat_fct, b.M(0, 0), b.M(8, 6), StyleTrait);
             b.Sch().ListDat.Add(d);
             return Prise{b.E(b.M(8, 6)), [d] { return d->A2; }};
         },
         {2, 2}, QStringLiteral("Déplacer un bloc fonctionnel")},
        {"voltage arrow end",
         [](B& b) {
             auto* d = new TDessinDaT(b.Folio(), dat_flV, b.M(0, 0), b.M(8, 0), StyleTrait);
             b.Sch().ListDat.Add(d);
             return Prise{b.E(b.M(8, 0)), [d] { return d->A2; }};
         },
         {2, 3}, QStringLiteral("Déplacer une tension")},
        {"current",
         [](B& b) {
             auto* d = new TDessinDaT(b.Folio(), dat_flI, b.M(0, 0), b.M(8, 0), StyleTrait);
             b.Sch().ListDat.Add(d);
             // Pressed at the arrow's middle rather than an end, so the whole arrow moves and A1
             // follows.
             return Prise{b.E(b.M(4, 0)), [d] { return d->A1; }};
         },
         {1, 2}, QStringLiteral("Déplacer un courant")},
        {"dimension by its text",
         [](B& b) {
             auto* d = new TDessinDaT(b.Folio(), dat_flCs, b.M(0, 0), b.M(8, 0), StyleTrait);
             d->Text = QStringLiteral("10 mm");
             d->Police = PoliceDefaut;
             d->PosT = b.M(3, -2);
             b.Sch().ListDat.Add(d);
             return Prise{Sur(b, d->PosT,
                              [d](const TRecherche& r, TPoint p, TPoint ps) {
                                  TPositionSD pos = pNul;
                                  // The search must place the hit on the dimension's text, not its
                                  // line or an end.
                                  return r.ChercherDessinDaT(p, ps, pos) == d && pos == ptext;
                              }),
                          [d] { return d->PosT; }};
         },
         {3, 3}, QStringLiteral("Déplacer une cote")},
        {"curve end",
         [](B& b) {
             auto* c = new TDessinCourbe(b.Folio(), b.M(0, 0), b.M(8, 0));
             // Control points above the line; the press is on the first end, A1, which alone
             // follows.
             c->Pc1 = b.M(2, 4);
             c->Pc2 = b.M(6, 4);
             c->Width = 20;
             b.Sch().ListDcb.Add(c);
             return Prise{b.E(b.M(0, 0)), [c] { return c->A1; }};
         },
         {1, 3}, QStringLiteral("Déplacer une courbe de Bézier")},
        {"image",
         [](B& b) {
             auto* l = new TLogoQV(b.Folio());
             l->Pos = b.M(0, 0);
             // The picture spans 8 by 6 snap steps and is pressed at its centre M(4, 3), away from
             // the corners, so the whole picture moves.
             l->L = 8 * b.hote.vue.Accro;
             l->H = 6 * b.hote.vue.Accro;
             b.Sch().ListLo.Add(l);
             return Prise{b.E(b.M(4, 3)), [l] { return l->Pos; }};
         },
         {6, 5}, QStringLiteral("Déplacer une image ")},
        {"title-block rectangle, right button",
         [](B& b) {
             auto* d = new TDessinDsT(b.Folio(), dst_rect, b.M(0, 0), b.M(6, 4), StyleTrait);
             b.Feuille().LCartoucheDst.Add(d);
             // Right button on the left edge's midpoint of a title-block rectangle: the whole
             // drawing moves, so A1 follows.
             return Prise{b.E(b.M(0, 2)), [d] { return d->A1; }};
         },
         {3, 1}, QStringLiteral("Déplacer un rectangle"), true},
        {"title-block image corner",
         [](B& b) {
             auto* l = new TLogoQV(b.Folio());
             l->Pos = b.M(0, 0);
             l->L = 8 * b.hote.vue.Accro;
             l->H = 6 * b.hote.vue.Accro;
             b.Feuille().LCartoucheLog.Add(l);
             // The far corner is derived from position and size, so it moves only if the drag
             // grows L and H by the steps dragged.
             return Prise{b.E(b.M(8, 6)), [l] { return TPoint{l->Pos.X + l->L, l->Pos.Y + l->H}; }};
         },
         {2, 1}, QStringLiteral("Déplacer une image ")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Banc b;
        // Objects are built on the fresh bench before anything is read from it.
        const Prise p = c.placer(b);
        const TPoint avant = p.ancre();
        const int etapes = b.EtapesAnnuler();
        QStringList lignes;
        // The document's written lines before the drag, compared after the undo.
        b.Sch().EcrireLignes(lignes);
        const TPoint cible = b.Decaler(p.presse, c.vers);
        // The drag passes through this integer midpoint, so the tool sees more than one motion
        // before the release.
        const TPoint milieu{(p.presse.X + cible.X) / 2, (p.presse.Y + cible.Y) / 2};
        if (c.symbole) {
            // A symbol is picked by a full press and release, carried by motions with no button
            // down, and put down by a second press and release.
            b.outil.Presser(mbLeft, ssLeft, p.presse);
            b.outil.Relacher(mbLeft, ssLeft, p.presse);
            b.outil.Deplacer(0, milieu);
            b.outil.Deplacer(0, cible);
            b.outil.Presser(mbLeft, ssLeft, cible);
            b.outil.Relacher(mbLeft, ssLeft, cible);
        } else {
            const TMouseButton bouton = c.droit ? mbRight : mbLeft;
            const TShiftState touches = c.droit ? ssRight : ssLeft;
            b.outil.Presser(bouton, touches, p.presse);
            // Stops the case here, since a press that grabbed nothing would make every later check
            // fail.
            ASSERT_TRUE(b.outil.OperationEnCours()) << "the press grabbed nothing";
            b.outil.Deplacer(touches, milieu);
            b.outil.Deplacer(touches, cible);
            b.outil.Relacher(bouton, touches, cible);
        }
        // After the release the tool must hold no operation open.
        EXPECT_FALSE(b.outil.OperationEnCours());
        const TPoint apres = p.ancre();
        // Dragged by vers snap steps, e.g. {2, 3} carries the anchor 2 steps right and 3 down, in
        // model units Accro apart.
        const TPoint attendu{avant.X + c.vers.X * b.hote.vue.Accro, avant.Y + c.vers.Y * b.hote.vue.Accro};
        EXPECT_EQ(apres, attendu) << "at " << apres.X << ", " << apres.Y << " instead of " << attendu.X << ", "
                                  << attendu.Y;
        // One drag opens exactly one undo step, whatever followed the grabbed object.
        EXPECT_EQ(b.EtapesAnnuler(), etapes + 1);
        EXPECT_EQ(b.hote.annuler.TexteAnnuler(), QStringLiteral("Annuler: ") + c.etape);
        // The host's window collected no error text during the drag.
        EXPECT_TRUE(b.hote.mdi.erreurs.isEmpty());

        // Undone as the window undoes: the document writes again, line for
        // line, what it wrote before the grab.
        const std::unique_ptr<TSchema> rendu = b.hote.annuler.Restaurer(b.Sch());
        ASSERT_NE(rendu, nullptr);
        // The tool is told the document is replaced before the contents change, as the window does
        // when it undoes.
        b.outil.DocumentRemplace();
        b.Sch().PrendreContenu(*rendu);
        QStringList annule;
        b.Sch().EcrireLignes(annule);
        // The undo gives back every line, wires turned by the grab included.
        EXPECT_EQ(annule, lignes);
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

// Ctrl follows the link of a text, a zone or a note (here none: the warning)
// and grabs nothing; the right button on a drawing's text is refused.
TEST(OutilDeplacer, CtrlFollowsLinksAndTheRightButtonLeavesDrawingTextsAlone)
{
    InitOption(OptionCAO);
    struct Lien {
        const char* nom;
        std::function<TPoint(Banc&)> placer;
        TShiftState touches;
        // How many warnings the sink must record.
        int avertissements;
        // The error texts the host's window must have collected.
        QStringList erreurs;
    };
    // Ctrl held with the left button.
    const TShiftState ctrl = ssLeft | ssCtrl;
    const std::vector<Lien> liens{
        {"text zone",
         [](Banc& b) {
             auto* z = new TZoneTexte(b.Folio());
             z->Pos = b.M(2, 2);
             z->Line << QStringLiteral("Une zone");
             b.Sch().ListZt.Add(z);
             return Sur(b, z->Pos, [z](const TRecherche& r, TPoint, TPoint ps) { return r.ChercherZoneTexte(ps) == z; });
         },
         ctrl, 1, {}},
        {"note",
         [](Banc& b) {
             auto* n = new TZoneNote(b.Folio());
             n->Pos = b.M(2, 2);
             b.Sch().ListZn.Add(n);
             return Sur(b, n->Pos, [n](const TRecherche& r, TPoint p, TPoint) { return r.ChercherNote(p) == n; });
         },
         ctrl, 1, {}},
        {"title-block text",
         [](Banc& b) {
             auto* t = new TTexte(b.Folio(), b.M(2, 2), QStringLiteral("Titre"), QString(), TA_LEFT, PoliceDefaut);
             b.Feuille().LCartoucheTex.Add(t);
             return Sur(b, t->Pos,
                        [t](const TRecherche& r, TPoint, TPoint ps) { return r.ChercherTexteCartouche(ps) == t; });
         },
         ctrl, 1, {}},
        {"dimension text, right button",
         [](Banc& b) {
             auto* d = new TDessinDaT(b.Folio(), dat_flCs, b.M(0, 0), b.M(8, 0), StyleTrait);
             d->Text = QStringLiteral("10 mm");
             d->Police = PoliceDefaut;
             d->PosT = b.M(3, -2);
             b.Sch().ListDat.Add(d);
             return Sur(b, d->PosT, [d](const TRecherche& r, TPoint p, TPoint ps) {
                 TPositionSD pos = pNul;
                 return r.ChercherDessinDaT(p, ps, pos) == d && pos == ptext;
             });
         },
         ssRight, 0, {QStringLiteral("Bouton non actif actuellement")}},
    };
    for (const Lien& l : liens) {
        SCOPED_TRACE(l.nom);
        RecordingSink sink;
        Banc b;
        const TPoint presse = l.placer(b);
        // The button is chosen from the key state: the right one if ssRight is set, else the left
        // one.
        b.outil.Presser(l.touches & ssRight ? mbRight : mbLeft, l.touches, presse);
        EXPECT_FALSE(b.outil.OperationEnCours());
        // No index of anything grabbed is left behind.
        EXPECT_EQ(b.outil.IndiceDep(), TIndiceDep::Rien);
        EXPECT_EQ(b.EtapesAnnuler(), 0) << "no undo step";
        // Asserted, so reading message 0 below is only done when one was expected and recorded.
        ASSERT_EQ(sink.messages.size(), l.avertissements);
        if (l.avertissements) {
            EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Aucun lien internet dans ce texte."));
        }
        EXPECT_EQ(b.hote.mdi.erreurs, l.erreurs);
        // The press opens no menu.
        EXPECT_TRUE(b.hote.menus.isEmpty());
    }
}

} // namespace

// A picture is decoded no finer than it is drawn: made larger by its corner,
// it is decoded again for its new size rather than printed blurred.
TEST(OutilDeplacer, AnImageMadeLargerByItsCornerIsDecodedAgain)
{
    InitOption(OptionCAO);
    RecordingSink sink;
    TempDir dossier;
    const QString fichier = dossier.Chemin(QStringLiteral("photo.png"));
    // A large picture, so its decoded size can fall well short of the file's width.
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(fichier, "PNG"));
    Banc b;
    auto* l = new TLogoQV(b.Folio());
    l->Pos = b.M(0, 0);
    l->L = 8 * b.hote.vue.Accro;
    l->H = 6 * b.hote.vue.Accro;
    l->Fichier = fichier;
    // Loaded while drawn 8 by 6 snap steps, so it is decoded for that size.
    ASSERT_TRUE(l->ChargerFichier());
    b.Sch().ListLo.Add(l);
    const int avant = l->Gra->Image.width();
    // Decoded coarser than the file, which leaves room for the later decoding to be finer.
    ASSERT_LT(avant, 4000);
    const TPoint coin = b.E(b.M(8, 6));
    // The corner is dragged 32 by 24 steps, taking the picture from 8 by 6 to 40 by 30 steps, five
    // times its size.
    const TPoint cible = b.Decaler(coin, {32, 24});
    // Pressed on the bottom-right corner, which resizes instead of moving.
    b.outil.Presser(mbLeft, ssLeft, coin);
    ASSERT_TRUE(b.outil.OperationEnCours());
    b.outil.Deplacer(ssLeft, cible);
    b.outil.Relacher(mbLeft, ssLeft, cible);
    // Eight steps plus the 32 dragged.
    EXPECT_EQ(l->L, 40 * b.hote.vue.Accro);
    // Five times larger on the sheet, it must be decoded at least four times wider than before.
    EXPECT_GE(l->Gra->Image.width(), 4 * avant);
    // The new decoding still shows the file's content.
    EXPECT_EQ(l->Gra->Image.pixelColor(0, 0), QColor(Qt::darkGreen));
    // The file stays marked valid after the new decoding.
    EXPECT_TRUE(l->FichierValide);
}
