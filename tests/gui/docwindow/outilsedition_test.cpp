// The move, modify and delete tools in a document window, through mouse and
// key events on a new document.

#include "gui/docwindow/tools/outildeplacer.h"
#include "gui/docwindow/tools/outilmodifier.h"
#include "gui/docwindow/tools/outilsupprimer.h"

#include "core/foundation/options.h"
#include "core/foundation/version.h"
#include "core/model/connectivity/connexions.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/editing/instantanepartiel.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonenote.h"
#include "core/model/objects/zonetexte.h"
#include "core/model/symbols/broche.h"
#include "core/platform/process.h"
#include "fenetretest.h"
#include "gui/controls/caogrid.h"
#include "gui/controls/pagecontrol.h"
#include "gui/dialogs/analysis/stimulusdialog.h"
#include "gui/dialogs/objects/dlgentreebus.h"
#include "gui/dialogs/objects/dlglabel.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/symbols/symbolgriddialog.h"
#include "gui/dialogs/symbols/symbolmodifydialog.h"
#include "gui/docwindow/recherche.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <set>

namespace {

// One line style shared by every rectangle, line, circle, block and arrow the tests create, so
// those drawings differ only by kind and place.
const TTraitStyle StyleTrait{clBlack, 20, pSolid, psSolid, bsClear, clWhite};

// Takes over the launcher for as long as it lives: the constructor installs it and the destructor
// removes it again. Each test that follows a link declares one as a local, so the URLs it collects
// belong to that test alone.
class LanceurNote final : public Lanceur {
public:
    // Every URL passed to OuvrirAvecLeBureau, in call order; the tests check both the count and
    // the text.
    QList<QUrl> adresses;
    LanceurNote() { InstallerLanceur(this); }
    ~LanceurNote() override { InstallerLanceur(nullptr); }
    // Program starts are reported as failed and nothing is recorded for them; only desktop opens
    // are kept.
    bool DemarrerProgramme(const QString&, const QStringList&, const QString&) override { return false; }
    bool OuvrirAvecLeBureau(const QUrl& a) override
    {
        adresses << a;
        // Reports the open as done, so the caller sees the link as followed.
        return true;
    }
};

// A real TChild on a new document, maximized inside a shown QMdiArea. Cases that loop over several
// situations call Fermer then Ouvrir between them, so each situation starts from an empty
// document. The grid is base plus multiples of pas, both taken from the open window.
class OutilsEdition : public ::testing::Test {
public:
    // Temporary directory that holds the document path each Ouvrir hands to the new window.
    TempDir dir;
    // Collects the messages shown to the user and gives the scripted answer set with Repondre to
    // the next question.
    RecordingSink sink;
    // Host of the window. The tests read from it the undo menu text (annuler), the help line
    // (message), the error list, the last cursor index and the tool buttons clicked.
    HoteEnregistreur hote;
    QMdiArea zone;
    // Null between Fermer and the next Ouvrir; Fermer uses this to tell whether there is a window
    // to close.
    TChild* child = nullptr;
    QMdiSubWindow* fenetre = nullptr;
    // Model point of screen pixel (80, 80), snapped to the grid, from which M counts its steps.
    TPoint base;
    // Snap step of the window (Accro), in model units.
    int pas = 0;

    // InitOption first puts the global options back to their start values. The lines after it turn
    // off backups, the MDI preview, the delete confirmation and the juxtaposition check. Tests
    // that need one of these turn it on themselves, as the deletion question tests do with
    // ConfirmerDelete.
    void SetUp() override
    {
        InitOption(OptionCAO);
        OptionCAO.Bak.Creer = false;
        OptionCAO.AfficherApercuMDI = false;
        OptionCAO.ConfirmerDelete = false;
        OptionCAO.Sym.Juxta = false;
        // Room enough for the maximized child to show every grid point the tests use, up to M(30,
        // 30) from pixel (80, 80).
        zone.resize(900, 700);
        zone.show();
        Ouvrir();
    }
    // Fermer does nothing when a case already closed the window without reopening it.
    void TearDown() override { Fermer(); }

    // Builds a fresh window on a new document and shows it maximized. It waits until the area is
    // exposed and processes events before reading Accro and mapping pixel (80, 80). Only then does
    // the window have its final size and first layout.
    void Ouvrir()
    {
        child = new TChild(hote, 1, dir.Chemin(QStringLiteral("nouveau.qv5")), QString(), true);
        // The editing time must not change the document lines compared.
        child->TimerCompteur->stop();
        fenetre = zone.addSubWindow(child);
        fenetre->showMaximized();
        // An ASSERT in a void helper leaves only this helper on failure; the calling test goes on,
        // with child set and fenetre shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&zone));
        QApplication::processEvents();
        pas = child->Accro;
        // With gaAccro the point lands on the snap grid, so every M(i, j) is itself a grid point.
        base = child->EcranVersModele({80, 80}, gaAccro);
    }
    // Clears Dirty before closing, so the window has no unsaved changes to deal with when it goes.
    // Deleting the subwindow also deletes child, because addSubWindow made the subwindow its
    // parent.
    void Fermer()
    {
        if (!child)
            return;
        child->Doc().Dirty = false;
        delete fenetre;
        child = nullptr;
        fenetre = nullptr;
    }

    // The scroll box's viewport is the widget that receives mouse events, so all presses and moves
    // go there.
    QWidget* Surface() const { return child->SB->viewport(); }
    TSchema& Sch() const { return *child->Doc().Sch; }
    // Index of the active sheet; objects made without an explicit sheet go on it.
    int Folio() const { return child->Doc().Sch->Dive.FActif; }
    // Model point i steps along X and j steps along Y from base. For example, M(2, 3) is base +
    // (2·pas, 3·pas).
    TPoint M(int i, int j) const { return {base.X + i * pas, base.Y + j * pas}; }
    // Screen pixel of a model point, in viewport coordinates.
    QPoint E(TPoint m) const
    {
        const TPoint s = child->ModeleVersEcran(m);
        return {s.X, s.Y};
    }
    void Presser(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = {})
    {
        QTest::mousePress(Surface(), b, k, p);
    }
    void Relacher(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = {})
    {
        QTest::mouseRelease(Surface(), b, k, p);
    }
    // Press and release at the same pixel with the same button and modifiers. The move tool treats
    // this as a pick and put, where Glisser is a drag.
    void Cliquer(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = {})
    {
        Presser(p, b, k);
        Relacher(p, b, k);
    }
    // Sends the move event directly instead of using QTest::mouseMove, so the event can say which
    // buttons are held (b). The drag code needs that to tell a drag from a hover. The event's own
    // button stays NoButton, as for any move.
    void Bouger(QPoint p, Qt::MouseButtons b = Qt::NoButton)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), Surface()->mapToGlobal(QPointF(p)), Qt::NoButton, b,
                      Qt::NoModifier);
        QApplication::sendEvent(Surface(), &e);
    }
    // A press, moves on the way and the release at the end, one button held.
    void Glisser(QPoint de, QPoint a, Qt::MouseButton b = Qt::LeftButton)
    {
        // The move halfway lets the tool see one move before the end. For a drag from M(0, 3) to
        // M(12, 3) the tool passes M(6, 3), which the image side test depends on.
        Presser(de, b);
        Bouger((de + a) / 2, b);
        Bouger(a, b);
        Relacher(a, b);
    }
    // The whole document as written to file, one list entry per line; whole states are compared
    // with it.
    QStringList Lignes() const
    {
        QStringList l;
        child->Doc().Sch->EcrireLignes(l);
        return l;
    }
    // The first pixel near the anchor where the search finds what it looks for.
    QPoint Trouver(TPoint ancre, const std::function<bool(const TRecherche&, TPoint, TPoint)>& touche) const
    {
        const QPoint c = E(ancre);
        const TRecherche r(*child->Doc().Sch, *child);
        for (int d = 0; d <= 60; ++d)
            for (int dx = -d; dx <= d; ++dx)
                for (int dy = -d; dy <= d; ++dy) {
                    // Only pixels exactly d away (largest of |dx| and |dy|) are new at this size.
                    // The inner ones were tried with a smaller d, so ring d > 0 costs 8·d tests.
                    if (std::max(std::abs(dx), std::abs(dy)) != d)
                        continue;
                    const TPoint ps{c.x() + dx, c.y() + dy};
                    if (touche(r, child->EcranVersModele(ps, ga50), ps))
                        return {ps.X, ps.Y};
                }
        ADD_FAILURE() << "nothing found near the anchor";
        return c;
    }

    // A wire, or a bus with t = bus, added to the list of wires. A folio of -1 means the active
    // sheet.
    TFilBus* Fil(TPoint a, TPoint b, TTipeBusFil t = TTipeBusFil::fil, int folio = -1)
    {
        auto* f = new TFilBus(a, b, t, folio < 0 ? Folio() : folio);
        Sch().ListF.Add(f);
        return f;
    }
    TJonction* Jonction(TPoint p)
    {
        auto* j = new TJonction(p);
        j->SetFolio(Folio());
        Sch().ListJ.Add(j);
        return j;
    }
    // A folio of -1 means the active sheet, as for Fil.
    TLabele* Label(TPoint p, const QString& texte, int folio = -1)
    {
        auto* l = new TLabele(p, texte, la_sim, 400);
        l->SetFolio(folio < 0 ? Folio() : folio);
        Sch().ListLa.Add(l);
        return l;
    }
    // A symbol of one pin at P pointing down (its body above P), named R1 with
    // its name shown at N.
    TSymbole* Symbole(TPoint P, TPoint N)
    {
        auto* s = new TSymbole;
        // The three positions of the pin are all P, so a press at P is a press on the pin itself.
        s->LBr.Add(new TBroche(QStringLiteral("1"), P, P, P, TGenreBroche::simpl, TSens::bas, QString(), 300,
                               TTypeBrocheF::entree, TTypeBrocheE::eNone, TTypeBrocheT::tNone,
                               TTypeBrocheP::prNone));
        // Field 1 is the shown name; field 2 keeps the value 10k hidden. Both appear in the
        // deletion texts, as in "Supprimer R1 (10k)".
        s->Champ[1].Text = QStringLiteral("R1");
        s->Champ[1].Visible = true;
        s->Champ[1].Pos = N;
        s->Champ[1].Police = PoliceDefaut;
        s->Champ[2].Text = QStringLiteral("10k");
        s->SetFolio(Folio());
        Sch().ListS.Add(s);
        return s;
    }
    // A point of the symbol that is neither its pin's end, its pin's texts nor a wire.
    QPoint SurSymbole(const TSymbole* s)
    {
        // Searches from the pin. A pixel counts only when the symbol search finds this symbol
        // there and no wire, pin number or pin name lies under it.
        return Trouver(s->LBr.Broche(0)->Pos, [&](const TRecherche& r, TPoint p, TPoint ps) {
            TPositionSD pos = pNul;
            return r.ChercherSymbole(p, ps, false).Symbole == s && !r.ChercherFilAuPoint(p, pos)
                   && !r.ChercherNumeroBroche(ps) && !r.ChercherNomBroche(ps);
        });
    }
    // Redraws the whole sheet and lets the paint happen. Pixel comparisons and the first press of
    // a tool then see the current document.
    void Actualiser()
    {
        child->Rafraichir(false);
        QApplication::processEvents();
    }
};

// Checks a wire's ends in either order, since moves can swap A1 and A2, as the next test shows.
bool MemeSegment(const TFilBus& f, TPoint a, TPoint b)
{
    return (f.A1 == a && f.A2 == b) || (f.A1 == b && f.A2 == a);
}

// --- Move -----------------------------------------------------------------------------

TEST_F(OutilsEdition, SegmentMovedByItsMiddleStretchesItsNeighbours)
{
    // Three wires in a step shape (left, middle upright, right) and one wire apart, all on the
    // grid.
    TFilBus* gauche = Fil(M(0, 0), M(4, 0));
    TFilBus* milieu = Fil(M(4, 0), M(4, 4));
    TFilBus* droite = Fil(M(4, 4), M(8, 4));
    TFilBus* loin = Fil(M(0, 8), M(8, 8));
    Actualiser();
    // Tag 600 with mDeplacer selects the move tool, as its toolbar button would.
    ASSERT_TRUE(child->BtnSB(600, true, mDeplacer));
    // The middle wire is grabbed by its middle, M(4, 2), and moved two steps right to M(6, 2). It
    // becomes M(6, 0)–M(6, 4). The left wire's end follows it from M(4, 0) to M(6, 0), and the
    // right wire's start follows from M(4, 4) to M(6, 4).
    Glisser(E(M(4, 2)), E(M(6, 2)));
    // A drag grabs on press and puts down on release, so nothing is left in progress.
    EXPECT_FALSE(OutilEnCours(*child));
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Déplacer un fil"));
    EXPECT_TRUE(MemeSegment(*milieu, M(6, 0), M(6, 4)));
    EXPECT_TRUE(MemeSegment(*gauche, M(0, 0), M(6, 0)));
    EXPECT_TRUE(MemeSegment(*droite, M(6, 4), M(8, 4)));
    EXPECT_TRUE(MemeSegment(*loin, M(0, 8), M(8, 8)));

    // Grabbed by its first end, a wire is turned so that the end dragged is A2.
    Glisser(E(M(0, 8)), E(M(1, 10)));
    // The wire M(0, 8)–M(8, 8), grabbed at M(0, 8) and dragged to M(1, 10): the end that stays,
    // M(8, 8), is now A1.
    EXPECT_EQ(loin->A1, M(8, 8));
    EXPECT_EQ(loin->A2, M(1, 10));

    // A junction drags the ends that meet it.
    TJonction* j = Jonction(M(8, 4));
    Actualiser();
    // The junction sits on the right wire's end M(8, 4). Moving it to M(8, 6) takes that end
    // along, so the wire becomes M(6, 4)–M(8, 6), no longer level.
    Glisser(E(M(8, 4)), E(M(8, 6)));
    EXPECT_EQ(j->Pos(), M(8, 6));
    EXPECT_TRUE(MemeSegment(*droite, M(6, 4), M(8, 6)));
}

TEST_F(OutilsEdition, SymbolMovedSidewaysKeepsItsWiresVertical)
{
    // Pin at M(2, 2), name at M(4, 0).
    TSymbole* s = Symbole(M(2, 2), M(4, 0));
    // The wire hangs down from the pin; the one beyond its free end runs right.
    TFilBus* f1 = Fil(M(2, 2), M(2, 8));
    TFilBus* f2 = Fil(M(2, 8), M(10, 8));
    Actualiser();
    ASSERT_TRUE(child->BtnSB(600, true, mDeplacer));
    // A pixel on the symbol's body, not on its pin or its wire, so the press grabs the symbol
    // itself.
    const QPoint prise = SurSymbole(s);
    Cliquer(prise);
    EXPECT_TRUE(OutilEnCours(*child)) << "the symbol is picked";
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Déplacer un symbole"));
    // Three steps in pixels, taken from the mapping itself, so the offset holds at any zoom.
    const QPoint decale = prise + (E(M(3, 0)) - E(M(0, 0)));
    Bouger(prise + (E(M(1, 0)) - E(M(0, 0))));
    Bouger(decale);
    EXPECT_TRUE(OutilEnCours(*child)) << "it follows the mouse until the second press";
    Cliquer(decale);
    EXPECT_FALSE(OutilEnCours(*child));
    // Three steps right: the pin goes from M(2, 2) to M(5, 2). Both ends of the hanging wire move
    // along, and the next wire keeps its far end M(10, 8).
    EXPECT_EQ(s->LBr.Broche(0)->Pos, M(5, 2));
    EXPECT_TRUE(MemeSegment(*f1, M(5, 2), M(5, 8))) << "still vertical";
    EXPECT_TRUE(MemeSegment(*f2, M(5, 8), M(10, 8))) << "the wire beyond follows";

    // Turned while picked, the symbol leaves the free ends where they are.
    Cliquer(prise + (E(M(3, 0)) - E(M(0, 0))));
    ASSERT_TRUE(OutilEnCours(*child));
    // A right press while the symbol is picked turns it.
    Cliquer(E(M(5, 2)), Qt::RightButton);
    // The turn can move the pin, so its place is read after the right press; the move of two steps
    // is checked from there.
    const TPoint broche = s->LBr.Broche(0)->Pos;
    Bouger(decale + (E(M(2, 0)) - E(M(0, 0))));
    Cliquer(decale + (E(M(2, 0)) - E(M(0, 0))));
    EXPECT_FALSE(OutilEnCours(*child));
    EXPECT_EQ(s->LBr.Broche(0)->Pos, (TPoint{broche.X + 2 * pas, broche.Y}));
    EXPECT_TRUE(MemeSegment(*f1, s->LBr.Broche(0)->Pos, M(5, 8)));
    EXPECT_TRUE(MemeSegment(*f2, M(5, 8), M(10, 8)));
}

TEST_F(OutilsEdition, APickedSymbolLeavesNoTraceOfItsTextsWhereItWas)
{
    // The sheet as it shows without the symbol.
    Actualiser();
    // Taken before the symbol exists, so any pixel left behind by the symbol differs from this
    // picture.
    const QImage vide = child->SB->Image().copy();
    TSymbole* s = Symbole(M(2, 6), M(4, 2));
    // The pin number is shown at M(3, 4), the value at M(4, 3) and the name at M(4, 2), so three
    // texts are carried with the symbol.
    s->Divers.AfficherNumeroBroche = true;
    s->LBr.Broche(0)->SetPosNum(M(3, 4));
    s->Champ[2].Visible = true;
    s->Champ[2].Pos = M(4, 3);
    s->Champ[2].Police = PoliceDefaut;
    Actualiser();
    // Normalized so the rectangle is valid whichever way the two corners lie on screen.
    const QRect ici = QRect(E(M(0, 0)), E(M(9, 8))).normalized();
    ASSERT_NE(child->SB->Image().copy(ici), vide.copy(ici)) << "the symbol shows";

    ASSERT_TRUE(child->BtnSB(600, true, mDeplacer));
    const QPoint prise = SurSymbole(s);
    Cliquer(prise);
    ASSERT_TRUE(OutilEnCours(*child));
    // Carried away, by steps, then far enough for its picture to leave the place.
    for (int i = 1; i <= 14; ++i)
        Bouger(prise + (E(M(i, 0)) - E(M(0, 0))));
    EXPECT_EQ(child->SB->Image().copy(ici), vide.copy(ici));
    Cliquer(prise + (E(M(14, 0)) - E(M(0, 0))));
    EXPECT_FALSE(OutilEnCours(*child));
}

// What a grab carries, left where it was: the sheet before it was put there
// (or with the symbol's text hidden), and the press that grabs it.
struct Souleve {
    const char* nom;
    std::function<QPoint(OutilsEdition&)> placer;
    // For a text carried without its object: shows it (true) or hides it (false).
    std::function<void(bool)> montrer = {};
};

// The box of the pixels that differ between two pictures of the sheet.
QRect Differences(const QImage& a, const QImage& b)
{
    QRect r;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

TEST_F(OutilsEdition, EveryKindDraggedLeavesNothingWhereItWas)
{
    using F = OutilsEdition;
    // Shared by the placer and the montrer of one case, both taking them by reference, so montrer
    // acts on the object its own case created. The two symbol cases each reset them in their
    // placer.
    TBroche* broche = nullptr;
    TSymbole* symbole = nullptr;
    TDessinDaT* fleche = nullptr;
    const std::vector<Souleve> cas{
        {"text",
         [](F& t) {
             auto* x = new TTexte(t.Folio(), t.M(2, 2), QStringLiteral("Texte"), QString(), TA_LEFT, PoliceDefaut);
             t.Sch().ListT.Add(x);
             return t.Trouver(x->Pos, [x](const TRecherche& r, TPoint, TPoint ps) { return r.ChercherTexte(ps) == x; });
         }},
        {"title-block text",
         [](F& t) {
             auto* x = new TTexte(t.Folio(), t.M(2, 2), QStringLiteral("Titre"), QString(), TA_LEFT, PoliceDefaut);
             // Goes into the title block of the active sheet, and is found with the title block
             // text search.
             t.Sch().FolioActif()->LCartoucheTex.Add(x);
             return t.Trouver(x->Pos,
                              [x](const TRecherche& r, TPoint, TPoint ps) { return r.ChercherTexteCartouche(ps) == x; });
         }},
        {"text zone",
         [](F& t) {
             auto* z = new TZoneTexte(t.Folio());
             z->Pos = t.M(2, 2);
             z->Line << QStringLiteral("Une zone") << QStringLiteral("de texte");
             t.Sch().ListZt.Add(z);
             return t.Trouver(z->Pos,
                              [z](const TRecherche& r, TPoint, TPoint ps) { return r.ChercherZoneTexte(ps) == z; });
         }},
        {"note",
         [](F& t) {
             auto* n = new TZoneNote(t.Folio());
             n->Pos = t.M(2, 2);
             t.Sch().ListZn.Add(n);
             return t.Trouver(n->Pos, [n](const TRecherche& r, TPoint p, TPoint) { return r.ChercherNote(p) == n; });
         }},
        {"label", [](F& t) { t.Label(t.M(2, 2), QStringLiteral("HORLOGE")); return t.E(t.M(2, 2)); }},
        {"bus entry",
         [](F& t) {
             auto* e = new TEntreBus(t.M(0, 0), t.M(4, 0), QStringLiteral("D1"), 4);
             e->SetFolio(t.Folio());
             t.Sch().ListE.Add(e);
             return t.Trouver(t.M(2, 0), [e](const TRecherche& r, TPoint p, TPoint) {
                 TPositionSD pos = pNul;
                 // A press on the entry's body rather than on either end, so the entry is carried
                 // whole.
                 return r.ChercherEntreeBus(p, pos) == e && pos != pBout1 && pos != pBout2;
             });
         }},
        {"wire", [](F& t) { t.Fil(t.M(0, 0), t.M(6, 0)); return t.E(t.M(3, 0)); }},
        // Its text goes, its arrow stays.
        {"current arrow by its text",
         [&](F& t) {
             // The arrow runs from M(0, 0) to M(2, 0) and its text is at M(4, -4), apart from it.
             // The montrer of this case empties Text, so the reference picture holds the arrow and
             // the box covers the text only.
             fleche = new TDessinDaT(t.Folio(), dat_flI, t.M(0, 0), t.M(2, 0), StyleTrait);
             fleche->Text = QStringLiteral("I1");
             fleche->Police = PoliceDefaut;
             fleche->PosT = t.M(4, -4);
             t.Sch().ListDat.Add(fleche);
             return t.Trouver(fleche->PosT, [d = fleche](const TRecherche& r, TPoint p, TPoint ps) {
                 TPositionSD pos = pNul;
                 // ptext means the press falls on the arrow's text rather than on its line.
                 return r.ChercherDessinDaT(p, ps, pos) == d && pos == ptext;
             });
         },
         [&](bool voir) { fleche->Text = voir ? QStringLiteral("I1") : QString(); }},
        {"image",
         [](F& t) {
             // An image 8 by 6 steps from M(0, 0); the press at M(4, 3) is its middle.
             auto* l = new TLogoQV(t.Folio());
             l->Pos = t.M(0, 0);
             l->L = 8 * t.pas;
             l->H = 6 * t.pas;
             t.Sch().ListLo.Add(l);
             return t.E(t.M(4, 3));
         }},
        {"pin number",
         [&](F& t) {
             // The name is shown at M(12, 0) and the number at M(6, 4); montrer switches the
             // number display, so only the number's pixels make the box.
             symbole = t.Symbole(t.M(2, 8), t.M(12, 0));
             broche = symbole->LBr.Broche(0);
             broche->SetPosNum(t.M(6, 4));
             return t.Trouver(broche->PosNum(), [b = broche](const TRecherche& r, TPoint, TPoint ps) {
                 return r.ChercherNumeroBroche(ps).Broche == b;
             });
         },
         [&](bool voir) { symbole->Divers.AfficherNumeroBroche = voir; }},
        {"symbol field",
         [&](F& t) {
             // The montrer of this case hides field 1, so the box holds the name alone and not the
             // rest of the symbol.
             symbole = t.Symbole(t.M(2, 8), t.M(8, 0));
             return t.Trouver(symbole->Champ[1].Pos, [s = symbole](const TRecherche& r, TPoint, TPoint ps) {
                 int champ = -1;
                 return r.ChercherChampSymbole(ps, champ) == s && champ == 1;
             });
         },
         [&](bool voir) { symbole->Champ[1].Visible = voir; }},
    };
    for (const Souleve& c : cas) {
        SCOPED_TRACE(c.nom);
        Actualiser();
        // The sheet before the object, the reference for the place once the object is carried off.
        QImage vide = child->SB->Image().copy();
        const QPoint presse = c.placer(*this);
        // For a text carried without its object, the reference is retaken with the text hidden.
        // Only the text then differs from it, and the object that stays is part of the picture.
        if (c.montrer) {
            c.montrer(false);
            Actualiser();
            vide = child->SB->Image().copy();
            c.montrer(true);
        }
        Actualiser();
        // Where the object shows, a little wider for its smoothed edges.
        const QRect ici = Differences(vide, child->SB->Image()).adjusted(-2, -2, 2, 2);
        ASSERT_FALSE(ici.isEmpty()) << "the object shows";
        ASSERT_TRUE(child->BtnSB(600, true, mDeplacer));
        // Dragged far enough for its feedback to leave the place.
        const QPoint loin = presse + QPoint(ici.width() + 40, ici.height() + 40);
        Presser(presse);
        Bouger((presse + loin) / 2, Qt::LeftButton);
        Bouger(loin, Qt::LeftButton);
        ASSERT_TRUE(OutilEnCours(*child));
        // Checked while the button is still held, so the erase made during the drag is what is
        // tested.
        EXPECT_EQ(child->SB->Image().copy(ici), vide.copy(ici));
        // A repaint in the middle of the drag leaves the place as empty.
        child->SB->Repaint();
        EXPECT_EQ(child->SB->Image().copy(ici), vide.copy(ici));
        Relacher(loin);
        EXPECT_FALSE(OutilEnCours(*child));
        // A fresh document for the next case, so objects of earlier cases do not show in its
        // pictures.
        Fermer();
        Ouvrir();
    }
}

TEST_F(OutilsEdition, StraightWiresMergeUnderAMovedSymbolAndJuxtapositionKeepsItPicked)
{
    // Turned on here for the refusal below; SetUp turns it off for every other test.
    OptionCAO.Sym.Juxta = true;
    TSymbole* s = Symbole(M(2, 2), M(4, 0));
    // A second symbol whose pin, M(8, 3), is six steps right of the first one's pin once that pin
    // has moved down one step.
    Symbole(M(8, 3), M(10, 0));
    // Two wires in line below the pin, without a junction between them.
    Fil(M(2, 2), M(2, 5));
    Fil(M(2, 5), M(2, 9));
    Actualiser();
    ASSERT_TRUE(child->BtnSB(600, true, mDeplacer));
    const QPoint pas1 = E(M(1, 0)) - E(M(0, 0));
    const QPoint bas1 = E(M(0, 1)) - E(M(0, 0));
    QPoint prise = SurSymbole(s);
    Cliquer(prise);
    ASSERT_TRUE(OutilEnCours(*child));
    // One step down: the pin goes from M(2, 2) to M(2, 3).
    Bouger(prise + bas1);
    Cliquer(prise + bas1);
    EXPECT_FALSE(OutilEnCours(*child));
    // One straight wire now: the neighbour merged into it left no wire of no
    // length behind.
    ASSERT_EQ(Sch().ListF.Count(), 1);
    // The first wire shortened to M(2, 3)–M(2, 5) is joined with its neighbour M(2, 5)–M(2, 9)
    // into a single wire from the pin.
    EXPECT_TRUE(MemeSegment(*Sch().ListF.FilBus(0), M(2, 3), M(2, 9)));

    // On the other symbol's pin the symbol may not be put down.
    prise = SurSymbole(s);
    Cliquer(prise);
    ASSERT_TRUE(OutilEnCours(*child));
    // Six steps right would put the pin on the other symbol's pin at M(8, 3).
    Bouger(prise + 6 * pas1);
    // Cleared first, so last() is the error of this press alone.
    hote.erreurs.clear();
    Cliquer(prise + 6 * pas1);
    // The refused put leaves the symbol in hand; three steps instead put the pin at M(5, 3) and
    // carry the wire to M(5, 3)–M(5, 9).
    EXPECT_TRUE(OutilEnCours(*child));
    ASSERT_FALSE(hote.erreurs.isEmpty());
    EXPECT_EQ(hote.erreurs.last(), QStringLiteral("Juxtaposition du symbole"));
    Bouger(prise + 3 * pas1);
    Cliquer(prise + 3 * pas1);
    EXPECT_FALSE(OutilEnCours(*child));
    ASSERT_EQ(Sch().ListF.Count(), 1);
    EXPECT_TRUE(MemeSegment(*Sch().ListF.FilBus(0), M(5, 3), M(5, 9)));
}

// One kind of grab: the object put on the sheet, the press point and the
// point the mouse goes to.
struct Prise {
    const char* nom;
    std::function<QPoint(OutilsEdition&)> placer;
    // Where the mouse ends, in grid steps from the press.
    TPoint vers;
    // True for a symbol, which is grabbed by a click and then follows the mouse; every other kind
    // is grabbed by a held drag.
    bool symbole = false;
};

TEST_F(OutilsEdition, EscapeDuringEveryGrabRestoresTheDocument)
{
    using F = OutilsEdition;
    const std::vector<Prise> prises{
        {"wire inside", [](F& t) { t.Fil(t.M(0, 0), t.M(4, 0)); return t.E(t.M(2, 0)); }, {2, 3}},
        {"wire end", [](F& t) { t.Fil(t.M(0, 0), t.M(4, 0)); return t.E(t.M(0, 0)); }, {1, 3}},
        {"bus", [](F& t) { t.Fil(t.M(0, 0), t.M(4, 0), TTipeBusFil::bus); return t.E(t.M(2, 0)); }, {2, 3}},
        {"junction", [](F& t) { t.Fil(t.M(0, 0), t.M(2, 0)); t.Jonction(t.M(2, 0)); return t.E(t.M(2, 0)); },
         {3, 3}},
        {"label", [](F& t) { t.Label(t.M(2, 2), QStringLiteral("A")); return t.E(t.M(2, 2)); }, {4, 4}},
        {"bus entry",
         [](F& t) {
             auto* e = new TEntreBus(t.M(0, 0), t.M(4, 0), QStringLiteral("D1"), 4);
             e->SetFolio(t.Folio());
             t.Sch().ListE.Add(e);
             return t.E(t.M(0, 0));
         },
         {1, 2}},
        {"text",
         [](F& t) {
             auto* x = new TTexte(t.Folio(), t.M(2, 2), QStringLiteral("Texte"), QString(), TA_LEFT, PoliceDefaut);
             t.Sch().ListT.Add(x);
             return t.Trouver(x->Pos, [x](const TRecherche& r, TPoint, TPoint ps) { return r.ChercherTexte(ps) == x; });
         },
         {6, 6}},
        {"text zone",
         [](F& t) {
             auto* z = new TZoneTexte(t.Folio());
             z->Pos = t.M(2, 2);
             z->Line << QStringLiteral("Une zone");
             t.Sch().ListZt.Add(z);
             return t.Trouver(z->Pos,
                              [z](const TRecherche& r, TPoint, TPoint ps) { return r.ChercherZoneTexte(ps) == z; });
         },
         {6, 6}},
        {"note",
         [](F& t) {
             auto* n = new TZoneNote(t.Folio());
             n->Pos = t.M(2, 2);
             t.Sch().ListZn.Add(n);
             return t.Trouver(n->Pos, [n](const TRecherche& r, TPoint p, TPoint) { return r.ChercherNote(p) == n; });
         },
         {6, 6}},
        {"rectangle corner",
         [](F& t) {
             t.Sch().ListDst.Add(new TDessinDsT(t.Folio(), dst_rect, t.M(0, 0), t.M(6, 4), StyleTrait));
             return t.E(t.M(6, 4));
         },
         {8, 6}},
        {"line",
         [](F& t) {
             t.Sch().ListDst.Add(new TDessinDsT(t.Folio(), dst_lign, t.M(0, 0), t.M(6, 0), StyleTrait));
             return t.E(t.M(3, 0));
         },
         {3, 2}},
        {"circle",
         [](F& t) {
             t.Sch().ListDst.Add(new TDessinDsT(t.Folio(), dst_cerc, t.M(0, 0), t.M(8, 8), StyleTrait));
             return t.E(t.M(8, 4));
         },
         {10, 4}},
        {"functional block",
         [](F& t) {
             t.Sch().ListDat.Add(new TDessinDaT(t.Folio(), dat_fct, t.M(0, 0), t.M(8, 6), StyleTrait));
             return t.E(t.M(8, 6));
         },
         {10, 8}},
        {"dimension by its text",
         [](F& t) {
             auto* d = new TDessinDaT(t.Folio(), dat_flCs, t.M(0, 0), t.M(8, 0), StyleTrait);
             d->Text = QStringLiteral("10 mm");
             d->Police = PoliceDefaut;
             d->PosT = t.M(3, -2);
             t.Sch().ListDat.Add(d);
             return t.Trouver(d->PosT, [d](const TRecherche& r, TPoint p, TPoint ps) {
                 TPositionSD pos = pNul;
                 return r.ChercherDessinDaT(p, ps, pos) == d && pos == ptext;
             });
         },
         {3, 3}},
        {"curve",
         [](F& t) {
             auto* c = new TDessinCourbe(t.Folio(), t.M(0, 0), t.M(8, 0));
             c->Pc1 = t.M(2, 4);
             c->Pc2 = t.M(6, 4);
             c->Width = 20;
             t.Sch().ListDcb.Add(c);
             return t.E(t.M(0, 0));
         },
         {1, 3}},
        {"image",
         [](F& t) {
             auto* l = new TLogoQV(t.Folio());
             l->Pos = t.M(0, 0);
             l->L = 8 * t.pas;
             l->H = 6 * t.pas;
             t.Sch().ListLo.Add(l);
             return t.E(t.M(4, 3));
         },
         {6, 5}},
        {"pin number",
         [](F& t) {
             TSymbole* s = t.Symbole(t.M(2, 6), t.M(6, 0));
             TBroche* b = s->LBr.Broche(0);
             b->SetPosNum(t.M(3, 4));
             return t.Trouver(b->PosNum(), [b](const TRecherche& r, TPoint, TPoint ps) {
                 return r.ChercherNumeroBroche(ps).Broche == b;
             });
         },
         {2, -2}},
        {"symbol field",
         [](F& t) {
             TSymbole* s = t.Symbole(t.M(2, 6), t.M(6, 0));
             return t.Trouver(s->Champ[1].Pos, [s](const TRecherche& r, TPoint, TPoint ps) {
                 int champ = -1;
                 return r.ChercherChampSymbole(ps, champ) == s && champ == 1;
             });
         },
         {9, 2}},
        {"symbol",
         [](F& t) {
             TSymbole* s = t.Symbole(t.M(2, 2), t.M(6, 0));
             t.Fil(t.M(2, 2), t.M(2, 8));
             return t.SurSymbole(s);
         },
         {5, 2},
         true},
    };
    for (const Prise& p : prises) {
        SCOPED_TRACE(p.nom);
        // The press pixel of the case, with its object already in the document.
        const QPoint presse = p.placer(*this);
        child->Rafraichir(false);
        QApplication::processEvents();
        // An earlier edit that the Escape must leave alone.
        {
            // Sauver opens an undo step for the change made next, and Valider commits it. The grab
            // is the next change after it, so Escape must take back the grab and leave this step
            // in the history.
            auto etape = child->Sauver(QStringLiteral("Changer l'origine du repère"));
            Sch().Dive.Origine = M(-3, -3);
            etape->Valider();
        }
        // The document and the undo text as they were before the grab; after Escape both must be
        // back.
        const QStringList avant = Lignes();
        const QString annulerAvant = hote.annuler;
        ASSERT_TRUE(child->BtnSB(600, true, mDeplacer));
        // The mouse goes by the case's number of snap steps.
        const QPoint cible = presse + E(M(p.vers.X, p.vers.Y)) - E(M(0, 0));
        if (p.symbole) {
            Cliquer(presse);
            Bouger(cible);
        } else {
            Presser(presse);
            Bouger((presse + cible) / 2, Qt::LeftButton);
            Bouger(cible, Qt::LeftButton);
        }
        ASSERT_TRUE(OutilEnCours(*child));
        // Proves that the case really carried something, so the check after Escape means
        // something.
        EXPECT_NE(Lignes(), avant) << "the grab moved something";
        child->SB->Repaint(); // a repaint in the middle of the grab
        QTest::keyClick(child, Qt::Key_Escape);
        // For a drag the button is released after Escape, when nothing is grabbed any more; the
        // release must not put anything down.
        if (!p.symbole)
            Relacher(cible);
        EXPECT_FALSE(OutilEnCours(*child));
        // Escape ends the grab only; the move tool stays selected.
        EXPECT_EQ(child->Mode, mDeplacer);
        EXPECT_EQ(Lignes(), avant);
        EXPECT_EQ(hote.annuler, annulerAvant) << "only the grab was undone";
        // No curve is kept as grabbed after Escape, whatever the case.
        EXPECT_EQ(child->OutilDeplacer().Courbe(), nullptr);
        Fermer();
        Ouvrir();
    }
}

TEST_F(OutilsEdition, HoverShowsWhatAPressWouldGrab)
{
    Fil(M(0, 0), M(6, 0));
    TSymbole* s = Symbole(M(2, 8), M(6, 6));
    Sch().ListDst.Add(new TDessinDsT(Folio(), dst_cerc, M(10, 0), M(14, 4), StyleTrait));
    Actualiser();
    ASSERT_TRUE(child->BtnSB(600, true, mDeplacer));
    // One hover: where the mouse goes, the cursor name the host should receive and the help line
    // it should show.
    struct Cas {
        const char* nom;
        QPoint ou;
        const char* curseur;
        QString aide;
    };
    const std::vector<Cas> cas{
        {"wire inside", E(M(3, 0)), "FIL", QStringLiteral("BG: Déplacer")},
        {"wire end", E(M(6, 0)), "FIL_ANGLE", QStringLiteral("BG: Déplacer")},
        {"symbol", SurSymbole(s), "SYMBOLE", QStringLiteral("BG: Saisir/Poser \\ BD: Tourner de 90° \\ ESC: Fin")},
        {"circle", E(M(14, 2)), "DST_CE", QStringLiteral("BG: Agrandir/Réduire le cercle \\ BD: Déplacer le cercle")},
        {"nothing", E(M(30, 30)), "DEPLACER", QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Bouger(c.ou);
        // IndexCurseur turns the cursor name into the index the host records.
        EXPECT_EQ(hote.dernierCurseur, IndexCurseur(QString::fromUtf8(c.curseur)));
        EXPECT_EQ(hote.message, c.aide);
    }
    // The delete tool names the two buttons' deletions of a wire.
    ASSERT_TRUE(child->BtnSB(601, true, mSupprimer));
    // The same wire, now under the delete tool: the help line names what each button would delete.
    Bouger(E(M(3, 0)));
    EXPECT_EQ(hote.dernierCurseur, IndexCurseur(QStringLiteral("FIL")));
    EXPECT_EQ(hote.message,
              QStringLiteral("BG: Supprimer le segment \\ BD: Supprimer le fil entier \\ ESC: Fin"));
    Bouger(E(M(30, 30)));
    EXPECT_EQ(hote.dernierCurseur, IndexCurseur(QStringLiteral("SUPRIMER")));
    EXPECT_TRUE(hote.message.isEmpty());
}

TEST_F(OutilsEdition, ImageSidesNeverCrossAndCirclesSnapTheirRadius)
{
    // Image 8 by 6 steps from M(0, 0), so its right side is at step 8.
    auto* l = new TLogoQV(Folio());
    l->Pos = M(0, 0);
    l->L = 8 * pas;
    l->H = 6 * pas;
    Sch().ListLo.Add(l);
    // Circle box M(10, 10)–M(14, 14): centre M(12, 12), four steps across.
    auto* c = new TDessinDsT(Folio(), dst_cerc, M(10, 10), M(14, 14), StyleTrait);
    Sch().ListDst.Add(c);
    Actualiser();
    ASSERT_TRUE(child->BtnSB(600, true, mDeplacer));
    // The left side dragged past the right edge stays where it last was on
    // its side (the drag passes by the sixth step).
    Glisser(E(M(0, 3)), E(M(12, 3)));
    // The left side reaches step 6 at the halfway move and would pass the right side at 8 with the
    // end at 12, so it stays at 6. The width is then 8 − 6 = 2 steps.
    EXPECT_EQ(l->Pos, M(6, 0));
    EXPECT_EQ(l->L, 2 * pas);
    // The left side goes back from step 6 to step 2, widening the image to 8 − 2 = 6 steps.
    Glisser(E(M(6, 3)), E(M(2, 3)));
    EXPECT_EQ(l->Pos, M(2, 0));
    EXPECT_EQ(l->L, 6 * pas);
    // The bottom right corner resizes both ways.
    Glisser(E(M(8, 6)), E(M(9, 8)));
    EXPECT_EQ(l->Pos, M(2, 0));
    EXPECT_EQ(l->L, 7 * pas);
    EXPECT_EQ(l->H, 8 * pas);

    // Left button: the circle keeps its centre; right button: it moves whole.
    Glisser(E(M(14, 12)), E(M(15, 12)));
    EXPECT_EQ(c->Centre(), M(12, 12));
    EXPECT_EQ(c->A2.X - c->A1.X, 6 * pas);
    // With the right button the circle moves whole, two steps down: centre M(12, 14), size
    // unchanged.
    Glisser(E(M(15, 12)), E(M(15, 14)), Qt::RightButton);
    EXPECT_EQ(c->Centre(), M(12, 14));
    EXPECT_EQ(c->A2.X - c->A1.X, 6 * pas);
}

TEST_F(OutilsEdition, CurveClickedWithoutMovingKeepsItsHandlesUntilTheToolEnds)
{
    auto* c = new TDessinCourbe(Folio(), M(0, 0), M(8, 0));
    c->Pc1 = M(2, 4);
    c->Pc2 = M(6, 4);
    c->Width = 20;
    Sch().ListDcb.Add(c);
    Actualiser();
    ASSERT_TRUE(child->BtnSB(600, true, mDeplacer));
    // A click on the curve's end, with no move, grabs the curve for its handles and leaves no grab
    // in progress.
    Cliquer(E(M(0, 0)));
    EXPECT_EQ(child->OutilDeplacer().IndiceDep(), TIndiceDep::Courbe);
    EXPECT_EQ(child->OutilDeplacer().Courbe(), c);
    EXPECT_FALSE(OutilEnCours(*child));
    // The next press takes a control point.
    Glisser(E(M(2, 4)), E(M(3, 6)));
    EXPECT_EQ(c->Pc1, M(3, 6));
    EXPECT_EQ(child->OutilDeplacer().IndiceDep(), TIndiceDep::Rien);
    // A click on the other end grabs the curve again, so that ending the tool has something to
    // forget.
    Cliquer(E(M(8, 0)));
    ASSERT_EQ(child->OutilDeplacer().Courbe(), c);
    ASSERT_EQ(child->OutilDeplacer().IndiceDep(), TIndiceDep::Courbe);
    ASSERT_TRUE(child->TerminerMode(true));
    EXPECT_EQ(child->OutilDeplacer().Courbe(), nullptr);
    // Ending the tool forgets what was grabbed.
    EXPECT_EQ(child->OutilDeplacer().IndiceDep(), TIndiceDep::Rien);
}

TEST_F(OutilsEdition, PressesThatGrabNothing)
{
    Label(M(2, 2), QStringLiteral("A"));
    // A text holding a link, used below for the Ctrl+click.
    auto* t = new TTexte(Folio(), M(6, 6), QStringLiteral("voir https://a.example/doc"), QString(), TA_LEFT,
                         PoliceDefaut);
    Sch().ListT.Add(t);
    Actualiser();
    ASSERT_TRUE(child->BtnSB(600, true, mDeplacer));
    // Nothing in this test may change the document; it is compared again at the end.
    const QStringList avant = Lignes();
    // A right press finds no label; nothing at all is grabbed there.
    hote.erreurs.clear();
    Cliquer(E(M(2, 2)), Qt::RightButton);
    EXPECT_FALSE(OutilEnCours(*child));
    Cliquer(E(M(20, 20)));
    // The left press on empty ground, twenty steps away from both objects, reports that there is
    // nothing there.
    EXPECT_EQ(hote.erreurs.last(), QStringLiteral("il n'y a pas d'objet ici"));
    // Ctrl+click on a text follows its link and moves nothing.
    LanceurNote lanceur;
    const QPoint surTexte =
        Trouver(t->Pos, [t](const TRecherche& r, TPoint, TPoint ps) { return r.ChercherTexte(ps) == t; });
    // The Ctrl modifier is given to both the press and the release of the click.
    Cliquer(surTexte, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(lanceur.adresses.size(), 1);
    EXPECT_EQ(lanceur.adresses[0].toString(), QStringLiteral("https://a.example/doc"));
    EXPECT_FALSE(OutilEnCours(*child));
    EXPECT_EQ(Lignes(), avant);
}

// --- Modify ---------------------------------------------------------------------------

TEST_F(OutilsEdition, FieldOrPinClickOpensTheSymbolDialogOnIt)
{
    TSymbole* s = Symbole(M(2, 6), M(6, 0));
    TLabele* l = Label(M(12, 12), QStringLiteral("A"));
    Actualiser();
    ASSERT_TRUE(child->BtnSB(603, true, mModifier));
    auto* outil = static_cast<TOutilModifier*>(child->Outil(mModifier));
    // A pixel where the field search finds this symbol, so the click falls on one of its fields.
    const QPoint surChamp = Trouver(s->Champ[1].Pos, [s](const TRecherche& r, TPoint, TPoint ps) {
        int champ = -1;
        return r.ChercherChampSymbole(ps, champ) == s;
    });
    // The tool comes with the symbol dialog installed.
    EXPECT_TRUE(static_cast<bool>(outil->DialogueSymbole));

    struct Ouverture {
        TSymbole* s;
        int champ;
        int broche;
    };
    QList<Ouverture> ouvertures;
    // Records each opening with the field and pin indices it was given, and answers false, so
    // nothing is applied.
    outil->DialogueSymbole = [&](TSymbole& S, int IndCh, int IndBr, bool) {
        ouvertures.append({&S, IndCh, IndBr});
        return false;
    };
    Cliquer(surChamp);
    // A click on the pin's end, M(2, 6), opens the dialog on pin 0 with no field (-1); the field
    // click gave field 1 and pin -1.
    Cliquer(E(M(2, 6)));
    ASSERT_EQ(ouvertures.size(), 2);
    EXPECT_EQ(ouvertures[0].s, s);
    EXPECT_EQ(ouvertures[0].champ, 1);
    EXPECT_EQ(ouvertures[0].broche, -1);
    EXPECT_EQ(ouvertures[1].champ, -1);
    EXPECT_EQ(ouvertures[1].broche, 0);

    // A label opens the label dialog in modify mode; OK changes the label.
    QString vu;
    // Preparer fills the model from the label, so Texte still holds the old text when it is read.
    // Appliquer then writes the new one within an undo step that Sauver opens.
    outil->DialogueLabel = [&](TModeleDlgLabel& m) {
        m.Preparer();
        vu = m.Texte;
        EXPECT_EQ(m.Mode(), aModifier);
        m.Texte = QStringLiteral("B");
        m.Appliquer([this](const QString& op) { return child->Sauver(op); });
        return true;
    };
    // The label at M(12, 12) lies away from the symbol, so the click finds the label alone.
    Cliquer(E(M(12, 12)));
    EXPECT_EQ(vu, QStringLiteral("A"));
    EXPECT_EQ(l->Text, QStringLiteral("B"));
}

TEST_F(OutilsEdition, SendBackMakesTheDrawingFirstInItsList)
{
    // Three rectangles; a and b overlap, c is apart from both.
    auto* a = new TDessinDsT(Folio(), dst_rect, M(0, 0), M(4, 4), StyleTrait);
    auto* b = new TDessinDsT(Folio(), dst_rect, M(2, 2), M(6, 6), StyleTrait);
    auto* c = new TDessinDsT(Folio(), dst_rect, M(10, 10), M(14, 14), StyleTrait);
    Sch().ListDst.Add(a);
    Sch().ListDst.Add(b);
    Sch().ListDst.Add(c);
    Actualiser();
    ASSERT_TRUE(child->BtnSB(603, true, mModifier));
    auto* outil = static_cast<TOutilModifier*>(child->Outil(mModifier));
    // The menu action the next right press will trigger; it is changed before the second press.
    QAction* choix = outil->Popup3_2;
    int menus = 0;
    // Triggers the chosen action instead of showing a menu, so the test needs no popup.
    outil->MontrerMenuNiveau = [&](QPoint) {
        ++menus;
        choix->trigger();
    };
    // The corner M(14, 14) belongs to c alone. Sent back, c is first in the list: c, a, b.
    Cliquer(E(M(14, 14)), Qt::RightButton);
    ASSERT_EQ(menus, 1);
    EXPECT_EQ(Sch().ListDst.First(), c);
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Mettre derrière"));
    choix = outil->Popup3_1;
    // The corner M(0, 0) belongs to a alone. Brought to the front, a is last: c, b, a.
    Cliquer(E(M(0, 0)), Qt::RightButton);
    EXPECT_EQ(Sch().ListDst.Last(), a);
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Mettre devant"));
    // Undone, the order comes back, and the menu's drawing is forgotten.
    child->MenuEditionAnnuler(true);
    // The undo gives back c, a, b, with c still first.
    EXPECT_EQ(Sch().ListDst.Item<TDessinDsT>(0)->A1, M(10, 10));
    // Called with no right press before it: the undo left the action no drawing to act on, so the
    // order stays.
    outil->Popup3_1Click();
    EXPECT_EQ(Sch().ListDst.Item<TDessinDsT>(0)->A1, M(10, 10));
}

TEST_F(OutilsEdition, NotePreviewFollowsTheMouseAndAPressOnItModifiesTheNote)
{
    auto* n = new TZoneNote(Folio());
    n->Pos = M(2, 2);
    // The second line is a link, followed by the Ctrl+click on the preview.
    n->Line << QStringLiteral("Première ligne") << QStringLiteral("https://a.example/n");
    Sch().ListZn.Add(n);
    Actualiser();
    ASSERT_TRUE(child->BtnSB(603, true, mModifier));
    auto* outil = static_cast<TOutilModifier*>(child->Outil(mModifier));
    const QPoint surNote =
        Trouver(n->Pos, [n](const TRecherche& r, TPoint p, TPoint) { return r.ChercherNote(p) == n; });
    // A hover alone shows the preview at the note's own place, holding its lines joined by
    // newlines.
    Bouger(surNote);
    ASSERT_TRUE(outil->RichEditNote->isVisible());
    EXPECT_EQ(outil->RichEditNote->toPlainText(), QStringLiteral("Première ligne\nhttps://a.example/n"));
    EXPECT_EQ(outil->RichEditNote->pos(), E(n->Pos));
    EXPECT_EQ(hote.message, QStringLiteral("BG: Modifier la note \\ CTRL + Clic: Suivre le lien internet"));
    Bouger(E(M(30, 30)));
    EXPECT_FALSE(outil->RichEditNote->isVisible()) << "hidden over empty ground";
    // Ctrl+press on the preview follows the note's link.
    Bouger(surNote);
    LanceurNote lanceur;
    // The click goes to the preview's viewport, the widget under the mouse over a shown preview,
    // not to the sheet.
    QTest::mouseClick(outil->RichEditNote->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_FALSE(outil->RichEditNote->isVisible());
    ASSERT_EQ(lanceur.adresses.size(), 1);
    EXPECT_EQ(lanceur.adresses[0].toString(), QStringLiteral("https://a.example/n"));
}

TEST_F(OutilsEdition, DoubleClickSelectsTheModifyToolOnlyWithTheOption)
{
    // The double click lands on empty ground. Without the option it selects nothing; with it, tag
    // 603 (modify tool) is clicked.
    OptionCAO.Souris.DCModifier = false;
    QTest::mouseDClick(Surface(), Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_TRUE(hote.boutonsCliques.isEmpty());
    OptionCAO.Souris.DCModifier = true;
    QTest::mouseDClick(Surface(), Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(hote.boutonsCliques, QList<int>({603}));
}

// --- Delete ---------------------------------------------------------------------------

TEST_F(OutilsEdition, JunctionKeptOrRemovedAfterDeletingASegmentOfAT)
{
    struct Cas {
        const char* nom;
        // Each pair is one wire in case units; the first wire of the list is the one deleted.
        std::vector<std::pair<TPoint, TPoint>> fils; // the first one is deleted
        bool garde;
    };
    // In units of the tested stretch; the junction is at (4, 0).
    const std::vector<Cas> cas{
        {"three ends, one goes", {{{4, 0}, {4, 4}}, {{0, 0}, {4, 0}}, {{4, 0}, {8, 0}}}, false},
        {"four ends, one goes", {{{4, 0}, {4, 4}}, {{0, 0}, {4, 0}}, {{4, 0}, {8, 0}}, {{4, -4}, {4, 0}}}, true},
        {"one end on a wire through, the end goes", {{{4, 0}, {4, 4}}, {{0, 0}, {8, 0}}}, false},
        {"one end on a wire through, the wire through goes", {{{0, 0}, {8, 0}}, {{4, 0}, {4, 4}}}, false},
        {"two wires through, one end goes", {{{4, 0}, {4, 4}}, {{0, 0}, {8, 0}}, {{4, -4}, {4, 8}}}, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<TFilBus*> fils;
        for (const auto& [a, b] : c.fils)
            fils.push_back(Fil(M(a.X, a.Y + 4), M(b.X, b.Y + 4)));
        TJonction* j = Jonction(M(4, 4));
        Actualiser();
        ASSERT_TRUE(child->BtnSB(601, true, mSupprimer));
        const TFilBus* f = fils[0];
        // The middle of the deleted segment, away from the junction.
        const TPoint milieu = f->A1.X == f->A2.X ? TPoint{f->A1.X, (f->A1.Y + f->A2.Y) / 2 + pas}
                                                 : TPoint{(f->A1.X + f->A2.X) / 2 + pas, f->A1.Y};
        Cliquer(E(milieu));
        EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Supprimer le fil"));
        EXPECT_EQ(Sch().ListF.Count(), static_cast<int>(fils.size()) - 1);
        // A single list check per case: the junction stays only in the two cases marked to keep
        // it, the four ends one of which goes and the two crossing wires. In the other three it
        // goes with the wire.
        EXPECT_EQ(Sch().ListJ.IsDansListe(j), c.garde);
        Fermer();
        Ouvrir();
    }
}

TEST_F(OutilsEdition, LeftDeletesASymbolWithItsWiresRightKeepsThem)
{
    // The same symbol, wires and bus entry for each button, on a fresh document each time.
    for (const bool gauche : {true, false}) {
        SCOPED_TRACE(gauche ? "left" : "right");
        TSymbole* s = Symbole(M(2, 2), M(6, 0));
        Fil(M(2, 2), M(2, 8));
        TFilBus* autre = Fil(M(10, 0), M(10, 8));
        // A bus entry starting on the symbol's pin, so it touches the symbol like the wire below
        // it.
        auto* e = new TEntreBus(M(2, 2), M(6, 2), QStringLiteral("D1"), 4);
        e->SetFolio(Folio());
        Sch().ListE.Add(e);
        Actualiser();
        ASSERT_TRUE(child->BtnSB(601, true, mSupprimer));
        Bouger(SurSymbole(s));
        EXPECT_EQ(hote.message, QStringLiteral("BG: Supprimer aussi les fils \\ BD: Garder les fils \\ ESC: Fin"));
        Cliquer(SurSymbole(s), gauche ? Qt::LeftButton : Qt::RightButton);
        EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Supprimer R1 (10k)"));
        EXPECT_EQ(Sch().ListS.Count(), 0);
        // Left removes the wire on the pin and the bus entry with the symbol; right keeps both.
        // The unconnected wire stays either way.
        EXPECT_EQ(Sch().ListF.Count(), gauche ? 1 : 2);
        EXPECT_TRUE(Sch().ListF.IsDansListe(autre));
        EXPECT_EQ(Sch().ListE.Count(), gauche ? 0 : 1);
        Fermer();
        Ouvrir();
    }
}

// Moves and deletions on the active sheet take an undo step of that sheet
// alone; each undo still gives back the whole document as it was before its
// step, the other sheet's objects (some at the very same places) included.
TEST_F(OutilsEdition, SheetStepsUndoToTheWholeDocumentBeforeThem)
{
    // A second sheet, number 1. The objects given folio 1 go on it, at the same places as objects
    // of the active sheet.
    Sch().ListFo.Add(new TFolio(QStringLiteral("Feuille 2"), QStringLiteral("02"), 1, 3));
    Fil(M(0, 0), M(4, 0), TTipeBusFil::fil, 1);
    Label(M(2, 4), QStringLiteral("B"), 1);
    Fil(M(8, 2), M(8, 8), TTipeBusFil::fil, 1);
    Fil(M(0, 0), M(4, 0));
    Label(M(2, 4), QStringLiteral("A"));
    TSymbole* s = Symbole(M(8, 2), M(12, 0));
    Fil(M(8, 2), M(8, 8));
    // The other sheet has a label on a wire at the same place as this one's.
    Fil(M(0, 16), M(4, 16), TTipeBusFil::fil, 1);
    Label(M(2, 16), QStringLiteral("C"), 1);
    Fil(M(0, 16), M(4, 16));
    Label(M(2, 16), QStringLiteral("D"));
    Actualiser();
    std::vector<QStringList> avant;
    // Notes the document before each step, runs it, checks that it changed and that the newest
    // undo entry holds a sheet's snapshot.
    const auto etape = [&](const char* nom, const std::function<void()>& faire) {
        SCOPED_TRACE(nom);
        avant.push_back(Lignes());
        faire();
        EXPECT_NE(Lignes(), avant.back());
        // A sheet's snapshot, or one of the objects the step names.
        EXPECT_NE(dynamic_cast<const TInstantanePartiel*>(child->Doc().Annuler->Old(0).Ob.get()), nullptr);
    };
    // Within the store's depth: each batch is undone to the start.
    const auto toutAnnuler = [&] {
        // Undoes back to front, so each undo must give exactly the document noted before its own
        // step.
        while (!avant.empty()) {
            child->MenuEditionAnnuler(true);
            EXPECT_EQ(Lignes(), avant.back()) << "undo " << avant.size();
            avant.pop_back();
        }
    };
    ASSERT_TRUE(child->BtnSB(600, true, mDeplacer));
    etape("label moved", [&] { Glisser(E(M(2, 4)), E(M(2, 6))); });
    etape("wire moved", [&] { Glisser(E(M(2, 0)), E(M(2, 2))); });
    ASSERT_TRUE(child->BtnSB(601, true, mSupprimer));
    etape("symbol deleted with its wire", [&] { Cliquer(SurSymbole(s)); });
    // Six wires before it, three on each sheet. Only the active sheet's wire on the pin, M(8,
    // 2)–M(8, 8), goes with the symbol.
    EXPECT_EQ(Sch().ListF.Count(), 5) << "the wire of the other sheet at the same place stays";
    toutAnnuler();
    // New objects: a wire of two legs, then a bus, each ended by Escape, and
    // a junction on the wire.
    const auto trace = [&](int tag, TMode mode) {
        ASSERT_TRUE(child->BtnSB(tag, true, mode));
        Presser(E(M(0, 10)));
        Bouger(E(M(1, 10)));
        Bouger(E(M(4, 12)));
        Presser(E(M(4, 12)));
        Bouger(E(M(4, 14)));
        Presser(E(M(4, 14)));
        QTest::keyClick(child, Qt::Key_Escape);
    };
    etape("wire drawn", [&] { trace(400, mFilNew); });
    etape("bus drawn", [&] { trace(405, mBusNew); });
    ASSERT_TRUE(child->BtnSB(402, true, mJonctionNew));
    // M(2, 10) lies on the first leg, M(0, 10)–M(4, 10), of the wire just drawn.
    etape("junction placed", [&] { Cliquer(E(M(2, 10))); });
    ASSERT_TRUE(child->BtnSB(601, true, mSupprimer));
    // The wire at row 16 is the active sheet's one. Its label D goes with it, and the other
    // sheet's wire and label C at the same place stay, leaving A, B and C.
    etape("wire deleted with its label", [&] { Cliquer(E(M(1, 16))); });
    EXPECT_EQ(Sch().ListLa.Count(), 3) << "the label of the other sheet at the same place stays";
    toutAnnuler();
}

TEST_F(OutilsEdition, NetDeletionAcrossSheetsAsksFirst)
{
    Sch().ListFo.Add(new TFolio(QStringLiteral("Feuille 2"), QStringLiteral("02"), 1, 3));
    TFilBus* a = Fil(M(0, 0), M(4, 0));
    TFilBus* b = Fil(M(4, 0), M(4, 4));
    TFilBus* seul = Fil(M(0, 8), M(8, 8));
    // The same label name on both sheets, on wires of each, so the net spans the two sheets.
    Label(M(2, 0), QStringLiteral("NET"));
    Fil(M(0, 0), M(4, 0), TTipeBusFil::fil, 1);
    Label(M(2, 0), QStringLiteral("NET"), 1);
    Actualiser();
    ASSERT_TRUE(child->BtnSB(601, true, mSupprimer));
    const QString question =
        QStringLiteral("Cet équipotentiel s'étend sur plusieurs feuilles.\rEtes vous sûr de vouloir poursuivre ?");
    // The answer for the next question; No must leave the net as it was.
    sink.Repondre(mrNo);
    // A right press on the upright wire b asks for the whole net, which spans both sheets, hence
    // the question.
    Cliquer(E(M(4, 2)), Qt::RightButton);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, question);
    EXPECT_EQ(Sch().ListF.Count(), 4) << "a refused net deletion leaves the net";
    sink.messages.clear();
    sink.Repondre(mrYes);
    Cliquer(E(M(4, 2)), Qt::RightButton);
    EXPECT_EQ(sink.messages.size(), 1);
    // Yes deletes the net on both sheets: a, b, the other sheet's wire and both labels go, leaving
    // only the separate wire.
    EXPECT_EQ(Sch().ListF.Count(), 1);
    EXPECT_EQ(Sch().ListF.First(), seul);
    EXPECT_EQ(Sch().ListLa.Count(), 0) << "the labels of the net go with it";
    (void)a;
    (void)b;

    // On one sheet, no question; a Ctrl press takes its snapshot and deletes nothing.
    sink.messages.clear();
    // A Ctrl press: the undo text shows that a snapshot was taken, yet the wire is still there.
    Cliquer(E(M(4, 8)), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Sch().ListF.Count(), 1);
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Supprimer le fil"));
    // The separate wire's net lies on one sheet only, so the right press deletes it without a
    // question.
    Cliquer(E(M(4, 8)), Qt::RightButton);
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(Sch().ListF.Count(), 0);
}

TEST_F(OutilsEdition, DeletionAsksWithTheOptionAndCtrlFollowsANotesLink)
{
    // Turned on for this test; SetUp turns it off for every other one.
    OptionCAO.ConfirmerDelete = true;
    TLabele* l = Label(M(2, 2), QStringLiteral("A"));
    auto* n = new TZoneNote(Folio());
    n->Pos = M(10, 10);
    n->Line << QStringLiteral("https://a.example/note");
    Sch().ListZn.Add(n);
    Actualiser();
    ASSERT_TRUE(child->BtnSB(601, true, mSupprimer));
    sink.Repondre(mrNo);
    Cliquer(E(M(2, 2)));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Supprimer le label ?"));
    EXPECT_TRUE(Sch().ListLa.IsDansListe(l));
    // Refusing leaves the label but not the undo entry; the snapshot taken for the press stays in
    // the history.
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Supprimer le label")) << "the snapshot stays";
    sink.Repondre(mrYes);
    Cliquer(E(M(2, 2)));
    EXPECT_EQ(Sch().ListLa.Count(), 0);

    LanceurNote lanceur;
    sink.messages.clear();
    const QPoint surNote = Trouver(n->Pos, [n](const TRecherche& r, TPoint p, TPoint) { return r.ChercherNote(p) == n; });
    // A Ctrl+click on the note follows its link with no question and no deletion, although the
    // confirmation is on.
    Cliquer(surNote, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(lanceur.adresses.size(), 1);
    EXPECT_EQ(lanceur.adresses[0].toString(), QStringLiteral("https://a.example/note"));
    EXPECT_TRUE(Sch().ListZn.IsDansListe(n)) << "a link is followed, nothing deleted";
    EXPECT_TRUE(sink.messages.isEmpty());
}

// Each question names the object once, in words: no word twice, no double
// blank, no empty parentheses for a symbol without a name or a value.
TEST_F(OutilsEdition, EachDeletionQuestionNamesItsObjectOnce)
{
    OptionCAO.ConfirmerDelete = true;
    // Each row gives the symbol's name field, its value field and the question expected. The row "
    // " expects the same text as no name at all.
    const struct {
        const char* nom;
        const char* valeur;
        const char* question;
    } symboles[] = {
        {"R1", "10k", "Supprimer R1 (10k) ?"},
        {"", "10k", "Supprimer le symbole (10k) ?"},
        {"R1", "", "Supprimer R1 ?"},
        {" ", "", "Supprimer le symbole ?"},
    };
    for (const auto& c : symboles) {
        SCOPED_TRACE(c.question);
        TSymbole* s = Symbole(M(2, 2), M(6, 0));
        s->Champ[1].Text = QString::fromUtf8(c.nom);
        s->Champ[2].Text = QString::fromUtf8(c.valeur);
        Actualiser();
        ASSERT_TRUE(child->BtnSB(601, true, mSupprimer));
        sink.messages.clear();
        sink.Repondre(mrNo);
        // No is the answer, so the symbol stays and the same window serves the check of the count.
        Cliquer(SurSymbole(s));
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].texte, QString::fromUtf8(c.question));
        EXPECT_EQ(Sch().ListS.Count(), 1);
        Fermer();
        Ouvrir();
    }
    // After the last Ouvrir the document is new, so the junction is alone on the sheet.
    TJonction* j = Jonction(M(4, 4));
    Actualiser();
    ASSERT_TRUE(child->BtnSB(601, true, mSupprimer));
    sink.messages.clear();
    sink.Repondre(mrNo);
    Cliquer(E(j->Pos()));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Supprimer la jonction ?"));
    // The refused deletion still leaves its undo entry, as for the label.
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Supprimer la jonction"));
}

} // namespace

TEST_F(OutilsEdition, ModifyOpensTheDialogOfEachKindAndCancelChangesNothing)
{
    QTemporaryDir config;
    // qgetenv cannot tell an unset variable from an empty one, so an empty value is restored below
    // as unset.
    const QByteArray ancienneConfig = qgetenv("XDG_CONFIG_HOME");
    // The dialogs opened below run with their configuration directory in a temporary folder, until
    // the variable is restored.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    auto* t = new TTexte(Folio(), M(4, 4), QStringLiteral("Texte"), QString(), TA_LEFT, PoliceDefaut);
    Sch().ListT.Add(t);
    auto* n = new TZoneNote(Folio());
    n->Pos = M(20, 4);
    n->Line << QStringLiteral("Note");
    Sch().ListZn.Add(n);
    auto* d = new TDessinDsT(Folio(), dst_rect, M(4, 20), M(12, 28), StyleTrait);
    Sch().ListDst.Add(d);
    Actualiser();
    ASSERT_TRUE(child->BtnSB(603, true, mModifier));
    QStringList ouverts;
    // Every dialog goes through this global hook. It records the dialog's class name and answers
    // Rejected, so nothing may change.
    ExecuterDialogue = [&ouverts](QDialog& AD) {
        ouverts << QString::fromLatin1(AD.metaObject()->className());
        return static_cast<int>(QDialog::Rejected);
    };
    const QStringList avant = Lignes();
    Cliquer(Trouver(t->Pos, [t](const TRecherche& r, TPoint, TPoint ps) { return r.ChercherTexte(ps) == t; }));
    Cliquer(Trouver(n->Pos, [n](const TRecherche& r, TPoint p, TPoint) { return r.ChercherNote(p) == n; }));
    Cliquer(Trouver(d->A1, [d](const TRecherche& r, TPoint p, TPoint ps) {
        TPositionSD pos = pNul;
        return r.ChercherDessinDsT(p, ps, pos) == d;
    }));
    // The hook and the environment are put back before any check.
    ExecuterDialogue = ExecuterDialogueModal;
    if (ancienneConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", ancienneConfig);
    // One dialog class each for the text, the note and the rectangle, in click order.
    EXPECT_EQ(ouverts, (QStringList{QStringLiteral("TDlg105"), QStringLiteral("TDlgNote"), QStringLiteral("TDlg108MV")}));
    EXPECT_EQ(Lignes(), avant);
}

TEST_F(OutilsEdition, RightPressOnAVoltageStimulusOpensTheStimulusEditor)
{
    TSymbole* s = Symbole(M(2, 6), M(6, 0));
    // Marks the symbol as a voltage stimulus, which gives its right press a stimulus dialog.
    s->Divers.Special = sStimuliV;
    Actualiser();
    ASSERT_TRUE(child->BtnSB(603, true, mModifier));
    auto* outil = static_cast<TOutilModifier*>(child->Outil(mModifier));
    int symboles = 0;
    // Counts each opening of the symbol dialog; the comparison is always false, so each opening is
    // cancelled.
    outil->DialogueSymbole = [&](TSymbole&, int, int, bool) { return ++symboles < 0; };
    QStringList vus;
    // The right press must open the stimulus dialog. The hook picks the pulse kind and accepts,
    // and the parameter text below is what the dialog writes.
    ExecuterDialogue = [&vus](QDialog& d) {
        auto& e = dynamic_cast<TDlg136&>(d);
        vus << e.windowTitle();
        e.RBA[gsPULSE]->click();
        e.accept();
        return e.result();
    };
    Cliquer(E(M(2, 6)), Qt::RightButton);
    ExecuterDialogue = ExecuterDialogueModal;
    EXPECT_EQ(vus, QStringList{QStringLiteral("Définir un stimuli")});
    // The right press opened only the stimulus dialog, never the symbol dialog.
    EXPECT_EQ(symboles, 0);
    EXPECT_EQ(s->ParamZendral(), QStringLiteral("pulse(0.5 2 2e-09 1e-12 1e-12 5e-08 1e-07)"));
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Définir un stimuli"));
    // The left button opens the symbol dialog as for any symbol.
    Cliquer(E(M(2, 6)));
    EXPECT_EQ(symboles, 1);
}

// --- Symbol grid command ---------------------------------------------------------------

TEST_F(OutilsEdition, SymbolGridCancelTakesBackEveryWriteAndOkIsOneStep)
{
    // The hook in place before the test, put back once the OK case has run.
    const TExecuterDialogue avant = ExecuterDialogue;
    sink.messages.clear();
    // With no symbol in the document, the command shows a message and opens no dialog.
    child->MenuEditerSymbole();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Aucun symbole à éditer"));

    Symbole(M(2, 6), M(6, 0));
    // The undo text before the cancelled run; it must be the same after it.
    const QString avantUndo = child->Doc().Annuler->TexteAnnuler();
    ExecuterDialogue = [](QDialog& d) {
        auto& g = dynamic_cast<TDlg118&>(d);
        g.ST->SetCells(3, 1, QStringLiteral("4k7"));
        // Entering the list writes the grid into the symbols.
        g.PageControl->setCurrentIndex(1);
        // The symbol checked is in the dialog's own schema (Modele().Sch), not in the document,
        // which keeps 10k after the cancel.
        EXPECT_EQ(g.Modele().Sch.ListS.Symbole(0)->Champ[2].Text, QStringLiteral("4k7"));
        return static_cast<int>(QDialog::Rejected);
    };
    child->MenuEditerSymbole();
    EXPECT_EQ(Sch().ListS.Symbole(0)->Champ[2].Text, QStringLiteral("10k"));
    EXPECT_EQ(child->Doc().Annuler->TexteAnnuler(), avantUndo);

    ExecuterDialogue = [](QDialog& d) {
        auto& g = dynamic_cast<TDlg118&>(d);
        g.ST->SetCells(3, 1, QStringLiteral("4k7"));
        g.accept();
        return g.result();
    };
    child->MenuEditerSymbole();
    ExecuterDialogue = avant;
    EXPECT_EQ(Sch().ListS.Symbole(0)->Champ[2].Text, QStringLiteral("4k7"));
    // One undo entry for the whole edit, and one undo brings back 10k.
    EXPECT_EQ(child->Doc().Annuler->TexteAnnuler(), QStringLiteral("Annuler: Editer tous les symboles"));
    child->MenuEditionAnnuler(false);
    EXPECT_EQ(Sch().ListS.Symbole(0)->Champ[2].Text, QStringLiteral("10k"));
}

TEST_F(OutilsEdition, EditorDrawingGivenToIdenticalSymbolsIsUndoneForAllOfThem)
{
    TSymbole* s1 = Symbole(M(2, 6), M(6, 0));
    TSymbole* s2 = Symbole(M(20, 6), M(24, 0));
    s2->Champ[1].Text = QStringLiteral("R2");
    for (TSymbole* s : {s1, s2})
        s->Divers.Fichier.Fichier = QStringLiteral("resistance");
    Actualiser();
    const QStringList avant = Lignes();
    ASSERT_TRUE(child->BtnSB(603, true, mModifier));
    const TExecuterDialogue executerAvant = ExecuterDialogue;
    ExecuterDialogue = [](QDialog& AD) {
        auto& d = dynamic_cast<TDlg109&>(AD);
        d.show();
        d.DefinirEditeur(QStringLiteral("/opt/editeur/Glyvorin"));
        // The editor adds a second pin to the drawing and saves it.
        d.LancerEditeur = [](const QString&, const QString& AFichier) {
            TSymbole edite;
            edite.LireFichier(AFichier);
            edite.LBr.Add(new TBroche(QStringLiteral("2"), {0, 500}, {0, 500}, {0, 500}, TGenreBroche::simpl,
                                      TSens::haut, QString(), 300, TTypeBrocheF::entree, TTypeBrocheE::eNone,
                                      TTypeBrocheT::tNone, TTypeBrocheP::prNone));
            return edite.EcrireFichier(AFichier, VersionLogiciel);
        };
        QTest::mouseClick(d.CBA2, Qt::LeftButton);
        QTest::mouseClick(d.BtnXS0, Qt::LeftButton);
        // After the first button, the second one is expected to be enabled.
        EXPECT_TRUE(d.BtnXS1->isEnabled());
        QTest::mouseClick(d.BtnXS1, Qt::LeftButton);
        return d.result();
    };
    Cliquer(Trouver(s1->Champ[1].Pos, [s1](const TRecherche& r, TPoint, TPoint ps) {
        int champ = -1;
        return r.ChercherChampSymbole(ps, champ) == s1;
    }));
    ExecuterDialogue = executerAvant;
    ASSERT_EQ(Sch().ListS.Count(), 2);
    // The added pin reaches both symbols, not only the one clicked.
    EXPECT_EQ(Sch().ListS.Symbole(0)->LBr.Count(), 2);
    EXPECT_EQ(Sch().ListS.Symbole(1)->LBr.Count(), 2);
    // One undo entry takes both symbols back.
    EXPECT_EQ(child->Doc().Annuler->TexteAnnuler(), QStringLiteral("Annuler: Modifier un symbole: R1"));
    child->MenuEditionAnnuler(false);
    EXPECT_EQ(Lignes(), avant);
}

TEST_F(OutilsEdition, ClickOnAPinNumberOrNameOpensTheSymbolDialogOnThatPin)
{
    // First pin at M(2, 6), numbered 1.
    TSymbole* s = Symbole(M(2, 6), M(6, 0));
    // A second pin, of the higher number: without it found, the dialog
    // would show the pin of the lowest number.
    auto* b2 = new TBroche(QStringLiteral("2"), M(10, 6), M(12, 10), M(12, 4), TGenreBroche::simpl, TSens::bas,
                           QStringLiteral("SORTIE"), 300, TTypeBrocheF::sortie, TTypeBrocheE::eNone,
                           TTypeBrocheT::tNone, TTypeBrocheP::prNone);
    s->LBr.Add(b2);
    // Both the numbers and the names of the pins are shown, so each has text that can be clicked.
    s->Divers.AfficherNumeroBroche = true;
    s->Divers.AfficherNomBroche = true;
    Actualiser();
    ASSERT_TRUE(child->BtnSB(603, true, mModifier));
    // A point on the pin's text alone: not on a pin, the drawing or a field.
    const auto surTexte = [&](bool ANom) {
        return Trouver(ANom ? b2->PosNom() : b2->PosNum(), [&](const TRecherche& r, TPoint p, TPoint ps) {
            int champ = -1;
            const TBrocheTrouvee t = ANom ? r.ChercherNomBroche(ps) : r.ChercherNumeroBroche(ps);
            return t.Broche == b2 && (ANom || !r.ChercherNomBroche(ps)) && !r.ChercherBroche(p, true) &&
                   !r.ChercherDessinSymbole(p) && !r.ChercherChampSymbole(ps, champ);
        });
    };
    QStringList vus;
    const TExecuterDialogue avant = ExecuterDialogue;
    // Reads the pin the dialog says it is showing, and cancels.
    ExecuterDialogue = [&vus](QDialog& AD) {
        auto& d = dynamic_cast<TDlg109&>(AD);
        vus << d.LabBr->text();
        return static_cast<int>(QDialog::Rejected);
    };
    Cliquer(surTexte(false));
    Cliquer(surTexte(true));
    ExecuterDialogue = avant;
    const QString attendu = QStringLiteral("[ Broche sélectionée:  2 ( SORTIE ) ]");
    // Both clicks open the dialog on pin 2, SORTIE, never on pin 1.
    EXPECT_EQ(vus, (QStringList{attendu, attendu}));
}
