/*
 * Tests the document window `TChild` inside the `FenetreOuverte` fixture, which supplies the
 * opened window (`child`, `fenetre`), its host `hote`, the message `sink`, the temporary folder
 * and the MDI `zone`. Each test sends wheel, key or mouse events straight to the drawing surface
 * or the window, then checks the window's zoom, scroll positions, mode and document. It also
 * checks what the host recorded: errors, menus, status and undo texts. Dialogs are answered in
 * advance with `sink.Repondre`, whose answer the next message takes. Tests that close the window
 * clear `child` afterwards.
 */
#include "gui/docwindow/child.h"

#include "core/foundation/options.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/texte.h"
#include "core/render/geometrierendu.h"
#include "fenetretest.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/renduecran.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FenetreDocument : public FenetreOuverte {
protected:
    void Molette(int pas, QPoint p)
    {
        // The wheel delta goes in the y of the angle delta (120 per notch). `sendEvent` handles it
        // before returning, so its effect can be checked at once.
        QWheelEvent e(p, Surface()->mapToGlobal(p), QPoint(), QPoint(0, pas), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(Surface(), &e);
    }
    // A key as the keyboard sends it: the key, with the character it types.
    void Touche(Qt::Key k, const QString& texte = QString())
    {
        // Carries both the key and its text, because some commands are read from the character and
        // others, such as arrows, from the key alone.
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, texte);
        QApplication::sendEvent(child, &e);
    }
    // Whether the surface as painted shows a pixel of the colour.
    bool Montre(TColor couleur)
    {
        // Pending events are run and the surface repainted first, so the image shows the current
        // state. Only the RGB bits are compared, with the alpha byte masked off on both sides.
        QApplication::processEvents();
        child->SB->repaint();
        const QImage& image = child->SB->Image();
        const QRgb c = QColorFromTColor(couleur).rgb();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF))
                    return true;
        return false;
    }
};

TEST_F(FenetreDocument, OuvreLeDocument)
{
    EXPECT_EQ(child->Doc().Sch->ListFo.Count(), 3);
    EXPECT_FALSE(child->Doc().Dirty);
    EXPECT_FALSE(child->Doc().NewFile);
    EXPECT_EQ(child->windowTitle(), chemin);
    EXPECT_DOUBLE_EQ(child->Zoom, 1);
    // The whole-page view must place the page's screen rectangle inside the client area.
    child->Btn_VueFeu();
    // The whole page shows: its border is drawn.
    const TPoint a1 = child->PageEcran.A1, a2 = child->PageEcran.A2;
    EXPECT_GE(a1.X, 0);
    EXPECT_GE(a1.Y, 0);
    EXPECT_LE(a2.X, child->SB->ClientWidth());
    EXPECT_LE(a2.Y, child->SB->ClientHeight());
    EXPECT_TRUE(Montre(clBlack));
}

TEST_F(FenetreDocument, MoletteZoomeEtDefile)
{
    const QPoint centre(child->SB->ClientWidth() / 2, child->SB->ClientHeight() / 2);
    // The model point under the centre of the surface, taken before zooming, to check the zoom
    // centre below.
    const TPoint milieu = child->EcranVersModele({centre.x(), centre.y()}, ga50);
    // One notch multiplies the zoom by 1.1. The host is told the same value.
    Molette(120, centre);
    EXPECT_DOUBLE_EQ(child->Zoom, 1.1);
    EXPECT_DOUBLE_EQ(hote.zoom, 1.1);
    Molette(120, QPoint(10, 10)); // a series of wheel zooms keeps its centre
    // A second notch gives 1.1 × 1.1 = 1.21. Although it was made at (10, 10), the centre still
    // shows the same model point.
    EXPECT_NEAR(child->Zoom, 1.21, 1e-9);
    EXPECT_EQ(child->EcranVersModele({centre.x(), centre.y()}, ga50), milieu);

    // With the wheel set to scroll, a notch down moves the view by one line increment, and the
    // scroll bar follows.
    OptionCAO.Souris.ActionWheel = 2;
    const int v = child->PositionV;
    Molette(-120, centre);
    EXPECT_EQ(child->PositionV, v + child->IncrementLigne());
    EXPECT_EQ(child->SB->verticalScrollBar()->value(), child->PositionV);

    // Arrows by the key itself, never by the character table.
    const int h = child->PositionH;
    // Sent with no text, so it works only if the arrow is read from the key.
    Touche(Qt::Key_Right);
    EXPECT_EQ(child->PositionH, h + child->IncrementLigne());
    EXPECT_TRUE(child->ToucheOK);
    EXPECT_TRUE(hote.erreurs.isEmpty());
}

TEST_F(FenetreDocument, ChangeDeFeuilleParLesTouches)
{
    // `FActif` counts from zero: key "1" selects index 0.
    EXPECT_EQ(child->Doc().Sch->Dive.FActif, 1); // the sheet the file made active
    Touche(Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(child->Doc().Sch->Dive.FActif, 0);
    // Sheet 0 is moved to a view of its own, to check that coming back restores it.
    child->CentrerSurPoint({5000, 5000});
    const TVue vue0 = child->VueActuelle();
    Touche(Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(child->Doc().Sch->Dive.FActif, 1);
    EXPECT_FALSE(child->ToucheOK);
    // Page Up goes to the previous sheet. From index 0 it wraps to the last of the three, index 2.
    Touche(Qt::Key_PageUp);
    EXPECT_EQ(child->Doc().Sch->Dive.FActif, 0);
    EXPECT_EQ(child->VueActuelle(), vue0); // each sheet keeps its view
    Touche(Qt::Key_PageUp);
    EXPECT_EQ(child->Doc().Sch->Dive.FActif, 2); // wraps around
    // Key "5" asks for index 4, which does not exist. A message is shown and the sheet stays the
    // same.
    Touche(Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(child->Doc().Sch->Dive.FActif, 2);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Cette feuille n'existe pas."));
    // An unbound key is reported to the host, and none of these keys marks the document changed.
    Touche(Qt::Key_Z, QStringLiteral("z"));
    EXPECT_EQ(hote.erreurs.last(), QStringLiteral("Touche non active"));
    EXPECT_FALSE(child->Doc().Dirty);
}

// A right press with no tool opens the action menu at the cursor, or 50
// pixels left and 20 up from it when the mouse option says so; none without
// the menu option.
TEST_F(FenetreDocument, MenuContextuelAuCurseurOuDecale)
{
    struct Cas {
        bool menu;
        bool auCurseur;
        QPoint decalage;
    };
    // The second case expects an offset of (−50, −20): 50 pixels left and 20 up. The third case
    // has no menu.
    for (const Cas& c : {Cas{true, true, {0, 0}}, Cas{true, false, {-50, -20}}, Cas{false, true, {}}}) {
        SCOPED_TRACE(testing::Message() << "menu " << c.menu << ", au curseur " << c.auCurseur);
        OptionCAO.PopupAction = c.menu;
        OptionCAO.Souris.Relacher = c.auCurseur;
        hote.menus.clear();
        const QPoint p(200, 150);
        QTest::mouseClick(Surface(), Qt::RightButton, Qt::NoModifier, p);
        if (!c.menu) {
            EXPECT_TRUE(hote.menus.empty());
            continue;
        }
        ASSERT_EQ(hote.menus.size(), 1u);
        // The host gets a global position. Example: (200, 150) mapped to global, plus (−50, −20)
        // in the second case.
        EXPECT_EQ(hote.menus[0], Surface()->mapToGlobal(p) + c.decalage);
    }
}

TEST_F(FenetreDocument, FermerSansChangementNeDemandeRien)
{
    EXPECT_TRUE(fenetre->close());
    EXPECT_TRUE(sink.messages.isEmpty());
    // Cleared because the window is closed, so nothing later uses this pointer.
    child = nullptr;
}

TEST_F(FenetreDocument, FermerDemandeSelonLaReponse)
{
    const QByteArray avant = LireOctets(chemin);
    // A left press with no tool marks the document changed and reports that no button is active.
    QTest::mouseClick(Surface(), Qt::LeftButton, {}, QPoint(50, 50)); // every press marks the document changed
    ASSERT_TRUE(child->Doc().Dirty);
    EXPECT_EQ(hote.erreurs.last(), QStringLiteral("Bouton non actif actuellement"));

    // Cancel keeps the window open, after one Yes/No/Cancel question that ends with "Sauver ce
    // fichier ?".
    sink.Repondre(mrCancel);
    EXPECT_FALSE(fenetre->close());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.endsWith(QStringLiteral("Sauver ce fichier ?")));
    EXPECT_EQ(sink.messages[0].boutons, mbYesNoCancel);

    // Yes saves: the file is written, and a backup named after the file appears beside it.
    sink.Repondre(mrYes);
    EXPECT_TRUE(fenetre->close());
    EXPECT_TRUE(QFileInfo::exists(dir.Chemin(QStringLiteral("complet-0-qv5.bak"))));
    EXPECT_NE(LireOctets(chemin), QByteArray());
    child = nullptr;

    // Reopens the saved file, changes its zoom and marks it changed. No then closes it without
    // writing, so its bytes match the saved ones.
    Ouvrir();
    const QByteArray sauve = LireOctets(chemin);
    child->ChangerZoom(2, true, true);
    child->FichierSale();
    sink.Repondre(mrNo);
    EXPECT_TRUE(fenetre->close());
    EXPECT_EQ(LireOctets(chemin), sauve);
    child = nullptr;
    (void)avant;
}

TEST_F(FenetreDocument, LimiteDeZoomEtVuePrecedente)
{
    // 300 is the highest zoom accepted. 300.01 is refused with an error, and the zoom stays at
    // 300.
    EXPECT_TRUE(child->ChangerZoom(300, true, true));
    EXPECT_FALSE(child->ChangerZoom(300.01, true, true));
    EXPECT_EQ(hote.erreurs.last(), QStringLiteral("Limite de zoom atteinte"));
    EXPECT_DOUBLE_EQ(child->Zoom, 300);
    // After the whole-page view, four steps back use up the view history, and the last one reports
    // that none is left.
    child->Btn_VueFeu();
    child->Btn_VuePr();
    child->Btn_VuePr();
    child->Btn_VuePr();
    child->Btn_VuePr();
    EXPECT_EQ(hote.erreurs.last(), QStringLiteral("Plus de vue précédente"));
}

TEST_F(FenetreDocument, OutilZoomParLaSouris)
{
    // A zero zoom factor falls back on the default. One click with the zoom tool gives 1.5 times
    // the default factor, and the tool then ends.
    OptionCAO.Souris.KZoom = 0; // falls back on the default, like the wheel
    ASSERT_TRUE(child->BtnSB(201, true, mZoomZone));
    EXPECT_EQ(hote.message, QStringLiteral("BG: Zoomer \\ ESC: Fin"));
    QTest::mouseClick(Surface(), Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_NEAR(child->Zoom, OptionCAODefaut.Souris.KZoom * 1.5, 1e-9);
    EXPECT_FALSE(OutilEnCours(*child));

    // A drag frames a zone; a repaint in the middle keeps the rectangle.
    const QImage avant = child->SB->Image().copy();
    QTest::mousePress(Surface(), Qt::LeftButton, {}, QPoint(100, 100));
    // Built by hand so the move carries the left button as held. Without the button, the move
    // would not drag a frame.
    QMouseEvent deplace(QEvent::MouseMove, QPointF(300, 250), Surface()->mapToGlobal(QPointF(300, 250)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Surface(), &deplace);
    EXPECT_TRUE(OutilEnCours(*child));
    // A repaint during the drag must still show the frame, so the image differs from the one taken
    // before the press.
    child->SB->Repaint();
    const QImage pendant = child->SB->Image().copy();
    EXPECT_NE(pendant, avant);
    // Escape cannot end a zone being framed.
    Touche(Qt::Key_Escape);
    EXPECT_EQ(hote.erreurs.last(), QStringLiteral("Terminer l'action en cours"));
    EXPECT_EQ(child->Mode, mZoomZone);
    const double zoom = child->Zoom;
    // Releasing the button zooms into the framed zone, so the zoom grows.
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, QPoint(300, 250));
    EXPECT_FALSE(OutilEnCours(*child));
    EXPECT_GT(child->Zoom, zoom);
}

// The hand drags the drawing only as far as the scroll bars go: a small sheet
// stays in sight and the bars keep their range, whichever way the drag runs.
TEST_F(FenetreDocument, LaMainResteDansLaPlageDeDefilement)
{
    TFolio* f = child->Doc().Sch->FolioActif();
    ASSERT_NE(f, nullptr);
    // A 3000×2000 page, small enough to fit on screen.
    f->DimPage = {3000, 2000};
    struct Cas {
        const char* vue;
        bool pageCentree;
        QPoint vers; // where the pointer goes from (300, 300)
    };
    const Cas cas[] = {
        {"centred page, drag right and down", true, {1500, 1200}},
        {"centred page, drag left and up", true, {-1500, -1200}},
        {"page at the origin, drag right and down", false, {1500, 1200}},
        {"page at the origin, drag left and up", false, {-1500, -1200}},
    };
    const QRect surface(0, 0, child->SB->ClientWidth(), child->SB->ClientHeight());
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.vue);
        if (c.pageCentree)
            child->Btn_VueFeu();
        else {
            // The page view is computed without fitting, and both scroll positions are set to 0.
            child->CalculerPageEcran();
            child->DefinirPositions(0, 0);
        }
        const QScrollBar* h = child->SB->horizontalScrollBar();
        const QScrollBar* v = child->SB->verticalScrollBar();
        // The scroll ranges before the drag, which the hand must leave unchanged.
        const std::pair<int, int> plageH{h->minimum(), h->maximum()}, plageV{v->minimum(), v->maximum()};
        ASSERT_TRUE(child->BtnSB(205, true, mMain));
        QTest::mousePress(Surface(), Qt::LeftButton, {}, QPoint(300, 300));
        // Through the points between, as a hand moves.
        for (int k = 1; k <= 4; ++k) {
            // Four moves at quarter steps. Toward (1500, 1200) they go through (600, 525), (900,
            // 750), (1200, 975) and (1500, 1200).
            const QPointF p = QPointF(300, 300) + QPointF(c.vers - QPoint(300, 300)) * k / 4;
            QMouseEvent glisse(QEvent::MouseMove, p, Surface()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                               Qt::NoModifier);
            QApplication::sendEvent(Surface(), &glisse);
        }
        QTest::mouseRelease(Surface(), Qt::LeftButton, {}, c.vers);
        EXPECT_EQ(std::make_pair(h->minimum(), h->maximum()), plageH);
        EXPECT_EQ(std::make_pair(v->minimum(), v->maximum()), plageV);
        // The bars show the positions the window holds.
        EXPECT_EQ(h->value(), child->PositionH);
        EXPECT_EQ(v->value(), child->PositionV);
        // The page, taken from (400, 400) to (3400, 2400) in model units, must stay wholly inside
        // the client area.
        const TPoint a1 = child->ModeleVersEcran({400, 400});
        const TPoint a2 = child->ModeleVersEcran({400 + f->DimPage.X, 400 + f->DimPage.Y});
        EXPECT_TRUE(surface.contains(QRect(QPoint(a1.X, a1.Y), QPoint(a2.X, a2.Y))))
            << "page " << a1.X << "," << a1.Y << " - " << a2.X << "," << a2.Y;
        // Ends the hand before the next case sets up its own view.
        child->TerminerMode(true);
    }
}

TEST_F(FenetreDocument, AnnulerPuisUtiliserUnOutil)
{
    // Key O moves the origin through an edit step.
    QCursor::setPos(Surface()->mapToGlobal(QPoint(100, 100)));
    const TPoint origine = child->Doc().Sch->Dive.Origine;
    Touche(Qt::Key_O, QStringLiteral("o"));
    EXPECT_TRUE(child->Doc().Dirty);
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Changer l'origine du repère"));
    // The check flag is set and the document marked clean, so the test can see that undo resets
    // both.
    child->Doc().Sch->ParamT.VerifOK = true;
    child->FichierPropre();
    // The old schema, a symbol in it and one of its wires in the highlight list. After undo the
    // schema is replaced, and these must be cleared rather than left pointing into it.
    TSchema* ancien = child->Doc().Sch.get();
    child->S1_mem = ancien->ListS.Item<TSymbole>(0);
    child->Doc().Brille.LFil.Add(ancien->ListF.First());
    // A tool is selected, to check that undo leaves it selected.
    child->BtnSB(201, true, mZoomZone);
    child->MenuEditionAnnuler(true);
    EXPECT_NE(child->Doc().Sch.get(), ancien);
    EXPECT_EQ(child->Doc().Sch->Dive.Origine, origine);
    EXPECT_EQ(child->S1_mem, nullptr);
    EXPECT_EQ(child->Doc().Brille.LFil.Count(), 0);
    EXPECT_TRUE(child->Doc().Dirty);
    EXPECT_FALSE(child->Doc().Sch->ParamT.VerifOK);
    EXPECT_EQ(child->Mode, mZoomZone); // the tool stays selected
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler la dernière action"));
    // The tool works on the restored document, and the paint reads it.
    QTest::mousePress(Surface(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, QPoint(100, 100));
    child->SB->Repaint();
    // An empty store changes nothing.
    child->FichierPropre();
    child->MenuEditionAnnuler(true);
    EXPECT_FALSE(child->Doc().Dirty);
}

TEST_F(FenetreDocument, CroixEtSurbrillance)
{
    // The fixture's symbol has a line in the default highlight colour: the
    // crosses are told apart by a colour of their own.
    OptionCAO.Couleur[11] = 0x00C0FF;
    child->SB->Repaint();
    QCursor::setPos(Surface()->mapToGlobal(QPoint(120, 130)));
    // H adds a cross at the cursor. The same point again removes it.
    Touche(Qt::Key_H, QStringLiteral("h"));
    EXPECT_TRUE(child->Croix.Visible);
    ASSERT_EQ(child->Croix.LPoint.size(), 1);
    EXPECT_TRUE(Montre(OptionCAO.Couleur[11]));
    Touche(Qt::Key_H, QStringLiteral("h")); // the same point again: removed
    EXPECT_TRUE(child->Croix.LPoint.isEmpty());
    Touche(Qt::Key_H, QStringLiteral("h"));
    // A capital H hides the crosses and clears their list, after a lowercase h has added one.
    Touche(Qt::Key_H, QStringLiteral("H"));
    EXPECT_FALSE(child->Croix.Visible);
    EXPECT_TRUE(child->Croix.LPoint.isEmpty());
    EXPECT_FALSE(Montre(OptionCAO.Couleur[11]));
}

TEST_F(FenetreDocument, NouveauDocumentEtModele)
{
    // A new blank document with no file gets one sheet with these defaults.
    auto* nouveau = new TChild(hote, 1, QStringLiteral("Schéma 1"), QString(), true);
    zone.addSubWindow(nouveau)->show();
    EXPECT_TRUE(nouveau->Doc().NewFile);
    ASSERT_EQ(nouveau->Doc().Sch->ListFo.Count(), 1);
    const TFolio* f = nouveau->Doc().Sch->ListFo.Folio(0);
    EXPECT_EQ(f->Nom, QStringLiteral("Feuille 1"));
    EXPECT_EQ(f->Numero, QStringLiteral("01"));
    EXPECT_EQ(f->DimPage, (TPoint{21000, 29700})); // no printer: A4 portrait
    EXPECT_EQ(f->MargeG, 0);

    const QString modele = dir.Chemin(QStringLiteral("m.qm5"));
    ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("documents/modele.qm5")), modele));
    // Built from a template: clean, still new, save enabled, and named with the name passed in,
    // not the template's.
    auto* depuis = new TChild(hote, 2, QStringLiteral("Schéma 2"), modele, true);
    zone.addSubWindow(depuis)->show();
    EXPECT_FALSE(depuis->Doc().Dirty);
    EXPECT_TRUE(depuis->Doc().NewFile);
    EXPECT_TRUE(hote.sauverActif);
    EXPECT_EQ(depuis->Doc().Sch->FileName, QStringLiteral("Schéma 2"));

    // A template that cannot be read still gives a new document of its own name.
    sink.Repondre(mrOk);
    auto* sansModele = new TChild(hote, 2, QStringLiteral("Schéma 3"), dir.Chemin(QStringLiteral("absent.qm5")), true);
    zone.addSubWindow(sansModele)->show();
    EXPECT_EQ(sansModele->Doc().Sch->FileName, QStringLiteral("Schéma 3"));
    EXPECT_EQ(sansModele->windowTitle(), QStringLiteral("Schéma 3"));
    EXPECT_TRUE(sansModele->Doc().NewFile);

    sink.Repondre(mrOk);
    // A path that does not exist gives a document with no sheets, marked new.
    auto* absent = new TChild(hote, 3, dir.Chemin(QStringLiteral("absent.qv5")), QString(), true);
    zone.addSubWindow(absent)->show();
    EXPECT_EQ(absent->Doc().Sch->ListFo.Count(), 0);
    EXPECT_TRUE(absent->Doc().NewFile); // a save asks for a name
    absent->SB->Repaint();        // nothing to paint, and no failure
}

// The editing time goes to the window the mouse worked in only while that
// window holds the focus: another document window made active stops it.
TEST_F(FenetreDocument, TempsEditionSeulementFenetreActive)
{
    // The MDI area must be the active window for sub-window focus to take effect.
    zone.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&zone));
    auto* autre = new TChild(hote, 1, QStringLiteral("Schéma 1"), QString(), true);
    QMdiSubWindow* autreFenetre = zone.addSubWindow(autre);
    autreFenetre->show();
    const int depart = child->Doc().Sch->Compteur.Compteur;
    const auto bouger = [this](int x) {
        QTest::mouseMove(Surface(), QPoint(x, 200));
        QTest::mouseMove(Surface(), QPoint(x + 40, 240));
    };

    zone.setActiveSubWindow(fenetre);
    QApplication::processEvents();
    bouger(100);
    ASSERT_TRUE(child->Doc().Sch->Compteur.SourisMove);
    // A tick in the active window after mouse moves adds 10 to the counter and clears the move
    // flag.
    child->TimerCompteurTimer();
    EXPECT_EQ(child->Doc().Sch->Compteur.Compteur, depart + 10);
    EXPECT_FALSE(child->Doc().Sch->Compteur.SourisMove);

    // Moves made before another window takes focus add nothing at the next tick, though the flag
    // is still cleared.
    bouger(300);
    zone.setActiveSubWindow(autreFenetre);
    QApplication::processEvents();
    child->TimerCompteurTimer();
    EXPECT_EQ(child->Doc().Sch->Compteur.Compteur, depart + 10);
    EXPECT_FALSE(child->Doc().Sch->Compteur.SourisMove);

    zone.setActiveSubWindow(fenetre);
    QApplication::processEvents();
    // Back in focus, but with no move since the last tick, the counter stays the same.
    child->TimerCompteurTimer(); // no move since the last tick
    EXPECT_EQ(child->Doc().Sch->Compteur.Compteur, depart + 10);
}

// Key L outlines each title-block text where the screen draws it, turned
// with it: a text written leftwards is framed to the left of its anchor.
TEST_F(FenetreDocument, LocaliserCartoucheEncadreLesTextesTournes)
{
    TFolio* f = child->Doc().Sch->FolioActif();
    ASSERT_NE(f, nullptr);
    const QPoint centre(child->SB->ClientWidth() / 2, child->SB->ClientHeight() / 2);
    TPolice police = TTexte().Police;
    police.Haut = 500;
    struct Cas {
        int angle;
        QPoint decalage;
    };
    // Four texts at 0, 90, 180 and 270 degrees, each placed at its own offset from the centre of
    // the surface.
    const Cas cas[] = {{0, {-150, -150}}, {90, {150, 150}}, {180, {150, -60}}, {270, {-150, 60}}};
    std::vector<const TTexte*> textes;
    for (const Cas& k : cas) {
        police.Angle = k.angle;
        const TPoint pos = child->EcranVersModele({centre.x() + k.decalage.x(), centre.y() + k.decalage.y()}, ga50);
        auto* t = new TTexte(child->Doc().Sch->Dive.FActif, pos, QStringLiteral("Référence"),
                             QStringLiteral("Libellé"), TA_LEFT, police);
        f->LCartoucheTex.Add(t);
        textes.push_back(t);
    }
    child->SB->repaint();
    // The surface is painted before L, and L draws the outlines onto the image read below.
    Touche(Qt::Key_L, QStringLiteral("l"));
    const QImage& image = child->SB->Image();
    // Looks in the 3×3 pixels around the point. `valid` keeps the look inside the image at its
    // edges.
    const auto vert = [&image](TPoint p) {
        // The outline is two pixels wide: one of the pixels around the point.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (image.valid(p.X + dx, p.Y + dy)
                    && (image.pixel(p.X + dx, p.Y + dy) & 0xFFFFFF) == (QColorFromTColor(clGreen).rgb() & 0xFFFFFF))
                    return true;
        return false;
    };
    // Measures each text as the screen renders it, and computes its four corners from its angle,
    // alignment and screen anchor. The middle of each side must show green.
    TRenduEcran r(child->SB->Canvas(), *child, child->Doc().Sch->Dive.FActif, child->Doc().Sch.get());
    for (const TTexte* t : textes) {
        SCOPED_TRACE(t->Police.Angle);
        const TPoint e = r.MesurerTexte(t->Text[0], t->Police);
        const auto coins = CalculerCadreTexte(t->Police.Angle, t->AlignH, e.X, e.Y, child->ModeleVersEcran(t->Pos));
        for (int i = 0; i < 4; ++i) {
            const TPoint a = coins[size_t(i)], b = coins[size_t((i + 1) % 4)];
            EXPECT_TRUE(vert({(a.X + b.X) / 2, (a.Y + b.Y) / 2})) << "side " << i;
        }
    }
}

} // namespace
