// Every key of the document window, pressed as the keyboard sends it, with
// what it does to the window and its document.

#include "fenetretest.h"

#include "core/analysis/vre.h"
#include "core/model/libraries/block.h"
#include "core/model/objects/contour.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/jonction.h"
#include "core/model/objects/labele.h"
#include "core/model/objects/texte.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/canvas.h"
#include "gui/dialogs/symbols/symbolplacementdialog.h"
#include "gui/dialogs/symbols/symbolsearchdialog.h"
#include "gui/docwindow/documentedite.h"
#include "gui/docwindow/recherche.h"
#include "gui/docwindow/tools/outilbloc.h"

#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <variant>

namespace {

// What a case keeps between its two halves.
struct Memoire {
    int entier = 0;
    TPoint point;
    QString texte;
    const void* objet = nullptr;
};

// The fixture's window at twice the natural size, centred on its sheet, so
// that it can scroll every way. Its members are open to the table's cases.
class ClavierFenetre : public FenetreOuverte {
public:
    using FenetreOuverte::child;
    using FenetreOuverte::dir;
    using FenetreOuverte::hote;
    using FenetreOuverte::sink;
    using FenetreOuverte::Surface;

    // A case that fails before its after half leaves these globals set; deleting them here, before
    // the base fixture closes the window, and nulling them keeps the next test from finding a
    // dialog left over.
    void TearDown() override
    {
        delete Dlg100;
        Dlg100 = nullptr;
        delete Dlg135;
        Dlg135 = nullptr;
        FenetreOuverte::TearDown();
    }

    // Each key on the window as the last one left it, put back on its second
    // sheet and a view of its own.
    void Remettre()
    {
        // Ends any tool the last case left running, such as the wire tool that J and Escape start;
        // a failed ASSERT here returns from Remettre only, and Jouer turns it into a return of its
        // own.
        ASSERT_TRUE(child->TerminerMode(true));
        // Sheet 1 lets PageUp reach sheet 0 and PageDown sheet 2, and is the sheet the digit cases
        // expect to stay on when a digit names no sheet.
        AvecFolio(1);
        // Zoom 2 and centring leave room to scroll every way, so each arrow case can move by a
        // full line step.
        ASSERT_TRUE(child->ChangerZoom(2, true, true));
        child->CentrerSurPoint(CentreFolio());
        // Lets the zoom and scroll take effect before the key is pressed.
        QApplication::processEvents();
        // Cleared so the after half sees only what the key itself reported; ToucheNonActive reads
        // these errors.
        hote.erreurs.clear();
        sink.messages.clear();
    }
    void AvecFolio(int AFolio)
    {
        // Errors raised while changing sheet are cleared so they are not taken for the key's.
        child->ChangerFolio(AFolio);
        hote.erreurs.clear();
    }

    TSchema& Sch() const { return *child->Doc().Sch; }
    // The middle of the active sheet's page.
    TPoint CentreFolio() const
    {
        // PageEcran holds the page's corners in surface pixels; their midpoint is turned back into
        // a model point.
        const TPoint a = child->PageEcran.A1, z = child->PageEcran.A2;
        return child->EcranVersModele({(a.X + z.X) / 2, (a.Y + z.Y) / 2}, ga50);
    }
    // The cursor over a model point of the active sheet.
    void CurseurSur(TPoint P)
    {
        // ModeleVersEcran gives surface pixels, while QCursor::setPos takes global screen
        // coordinates, hence the mapping.
        const TPoint e = child->ModeleVersEcran(P);
        QCursor::setPos(Surface()->mapToGlobal(QPoint(e.X, e.Y)));
    }
    // The model point under the cursor, as the keys take it.
    TPoint SousCurseur() const
    {
        // The inverse of CurseurSur: global cursor position to surface pixels to a model point.
        const QPoint p = Surface()->mapFromGlobal(QCursor::pos());
        return child->EcranVersModele({p.x(), p.y()}, ga50);
    }
    // Where the tools put an object pressed at a model point.
    TPoint Accroche(TPoint P) const { return child->EcranVersModele(child->ModeleVersEcran(P), gaAccro); }
    // Returns the first object of type Objet on the active sheet, or null; the dynamic_cast skips
    // other kinds held in the same list.
    template <typename Objet>
    Objet* PremierSurFolio(const TListObjet& AListe) const
    {
        for (int i = 0; i < AListe.Count(); ++i)
            if (auto* o = dynamic_cast<Objet*>(AListe.Items(i)); o && o->Folio() == Sch().Dive.FActif)
                return o;
        return nullptr;
    }
    // A point of the active sheet with nothing on it.
    TPoint PointLibre() const { return {CentreFolio().X + 250, CentreFolio().Y + 250}; }
    // The window reports an unhandled key with this error; Jouer expects it for "autre" cases and
    // forbids it for all others.
    bool ToucheNonActive() const { return hote.erreurs.contains(QStringLiteral("Touche non active")); }
    // A sheet added to the fixture's, holding one wire alone, made active;
    // the wire's middle.
    TPoint FolioAvecUnFil()
    {
        // The wire runs from (3000,3000) to (9000,5000), so its middle is (6000,4000).
        const TPoint a{3000, 3000}, z{9000, 5000};
        // The fixture has three sheets, so the wire's sheet is added only on the first call and
        // becomes index 3; later calls find more sheets and just make sheet 3 active again.
        if (Sch().ListFo.Count() == 3) {
            TOptionNouveauFolio onf;
            onf.Nom.Valeur = QStringLiteral("Un fil");
            onf.Numero = Sch().NouveauNumeroFolio();
            Sch().AjouterUnFolio(onf);
            // The wire is created on sheet 3, the one just added.
            Sch().ListF.Add(new TFilBus(a, z, TTipeBusFil::fil, 3));
        }
        AvecFolio(3);
        return {(a.X + z.X) / 2, (a.Y + z.Y) / 2};
    }
    // A sheet added after that one, with nothing on it, made active.
    void FolioVide()
    {
        // Makes sure sheet 3 exists first, so the empty sheet added here gets index 4.
        FolioAvecUnFil();
        if (Sch().ListFo.Count() == 4) {
            TOptionNouveauFolio onf;
            onf.Nom.Valeur = QStringLiteral("Vide");
            onf.Numero = Sch().NouveauNumeroFolio();
            Sch().AjouterUnFolio(onf);
        }
        AvecFolio(4);
    }
    // A point of the symbol that finds it, from the middle of its box outwards.
    TPoint PointDuSymbole(const TSymbole& S) const
    {
        // Walks outwards from the middle of the symbol's box in steps of 50 along the four axes,
        // up to the box's larger side; for a 400-wide box that is nine rings. The first point at
        // which the search finds this very symbol is returned, and the middle otherwise.
        TTaille boite;
        S.CalculerTaille(boite, false);
        const TPoint m{(boite.Xmin + boite.Xmax) / 2, (boite.Ymin + boite.Ymax) / 2};
        for (int d = 0; d <= std::max(boite.Xmax - boite.Xmin, boite.Ymax - boite.Ymin); d += 50)
            for (const TPoint p : {TPoint{m.X + d, m.Y}, TPoint{m.X - d, m.Y}, TPoint{m.X, m.Y + d}, TPoint{m.X, m.Y - d}}) {
                const TPoint e = child->ModeleVersEcran(p);
                // The point is taken through the screen and back so the search gets the rounded
                // point a key press would, along with its pixel.
                if (TRecherche(Sch(), *child).ChercherSymbole(child->EcranVersModele(e, ga50), e, false).Symbole == &S)
                    return p;
            }
        return m;
    }

    // Not reset between cases: each before half sets the fields its after half reads.
    Memoire memoire;
};

// A key as the keyboard sends it: a key alone, or a character with its key.
using Frappe = std::variant<Qt::Key, char>;

// avant runs after Remettre and before the key; apres runs after the key and checks the outcome.
struct CasTouche {
    const char* nom;
    Frappe frappe;
    std::function<void(ClavierFenetre&)> avant;
    std::function<void(ClavierFenetre&)> apres;
};

using T = ClavierFenetre;

// A window of its own kind, closed as soon as it runs modally.
void FermerLaModale(QString& ATitre)
{
    // The modal dialog opens inside keyClick and blocks the test until it closes, so a timer owned
    // by the application polls every 5 ms to close it.
    auto* minuterie = new QTimer(qApp);
    minuterie->setInterval(5);
    // ATitre is captured by reference and must outlive the dialog; the cases pass the fixture's
    // memoire.texte.
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, &ATitre] {
        if (QWidget* modale = QApplication::activeModalWidget()) {
            // Stops at the first modal dialog found, so only one window is closed and the timer
            // frees itself.
            minuterie->stop();
            minuterie->deleteLater();
            // The title is read before close() so the case can tell which dialog opened.
            ATitre = modale->windowTitle();
            modale->close();
        }
    });
    minuterie->start();
}

std::vector<CasTouche> CasTouches()
{
    // Built fresh for each test; the closures hold no state beyond the values they capture.
    std::vector<CasTouche> cas;
    // The keys themselves.
    cas.push_back({"Echap", Qt::Key_Escape,
                   [](T& t) { ASSERT_TRUE(t.child->BtnSB(400, true, mFilNew)); },
                   [](T& t) { EXPECT_EQ(t.child->Mode, mNul); }});
    cas.push_back({"Page précédente", Qt::Key_PageUp, [](T& t) { t.AvecFolio(1); },
                   [](T& t) { EXPECT_EQ(t.Sch().Dive.FActif, 0); }});
    cas.push_back({"Page suivante", Qt::Key_PageDown, [](T& t) { t.AvecFolio(1); },
                   [](T& t) { EXPECT_EQ(t.Sch().Dive.FActif, 2); }});
    // Builds an arrow case: the scroll position must move by one line step times the direction.
    // With a step of 20 and PositionH 300, Left expects 280. The name and key are filled in below.
    const auto defile = [](int dh, int dv) {
        return CasTouche{"", Qt::Key_unknown,
                         [](T& t) {
                             t.memoire.point = {t.child->PositionH, t.child->PositionV};
                             // Requiring a positive step keeps a zero step from making the check
                             // pass without any scrolling.
                             t.memoire.entier = t.child->IncrementLigne();
                             ASSERT_GT(t.memoire.entier, 0);
                         },
                         [dh, dv](T& t) {
                             EXPECT_EQ(t.child->PositionH, t.memoire.point.X + dh * t.memoire.entier);
                             EXPECT_EQ(t.child->PositionV, t.memoire.point.Y + dv * t.memoire.entier);
                         }};
    };
    for (auto [nom, touche, dh, dv] : {std::tuple{"Gauche", Qt::Key_Left, -1, 0},
                                       std::tuple{"Droite", Qt::Key_Right, 1, 0},
                                       std::tuple{"Haut", Qt::Key_Up, 0, -1},
                                       std::tuple{"Bas", Qt::Key_Down, 0, 1}}) {
        // The empty name and unknown key left by defile are replaced here.
        CasTouche c = defile(dh, dv);
        c.nom = nom;
        c.frappe = touche;
        cas.push_back(c);
    }

    // The characters.
    cas.push_back({"espace", ' ',
                   [](T& t) {
                       // A mark on the drawing that is no part of the sheet.
                       Canvas& c = t.child->SB->Canvas();
                       // A magenta square is drawn straight onto the bitmap, outside the model, so
                       // only a full redraw from space can erase it.
                       c.SetBrushStyle(bsSolid);
                       c.SetBrushColor(0xFF00FF);
                       c.FillRect(TRect{5, 5, 9, 9});
                       ASSERT_EQ(t.child->SB->Image().pixel(6, 6) & 0xFFFFFF, 0xFF00FFu);
                   },
                   [](T& t) {
                       // The redraw may be queued, so events run before the pixel is read.
                       QApplication::processEvents();
                       EXPECT_NE(t.child->SB->Image().pixel(6, 6) & 0xFFFFFF, 0xFF00FFu);
                   }});
    cas.push_back({"* sans étendue", '*',
                   [](T& t) {
                       // On an empty sheet there is no extent to fit, so the zoom stays at 8 and
                       // the window reports the error.
                       t.FolioVide();
                       ASSERT_TRUE(t.child->ChangerZoom(8, true, true));
                   },
                   [](T& t) {
                       EXPECT_DOUBLE_EQ(t.child->Zoom, 8);
                       EXPECT_EQ(t.hote.message, QStringLiteral("Opération impossible: Erreur calcul taille du schéma"));
                   }});
    cas.push_back({"*", '*',
                   [](T& t) {
                       // Keeps the wire's middle, (6000,4000), the extent's centre that '*' must
                       // put in the middle of the view.
                       t.memoire.point = t.FolioAvecUnFil();
                       ASSERT_TRUE(t.child->ChangerZoom(8, true, true));
                   },
                   [](T& t) {
                       EXPECT_LT(t.child->Zoom, 8);
                       // The extent's middle is in the middle of the view.
                       const TPoint m = t.child->ModeleVersEcran(t.memoire.point);
                       // Allowed to be 10 pixels off the client area's centre.
                       EXPECT_NEAR(m.X, t.child->SB->ClientWidth() / 2, 10);
                       EXPECT_NEAR(m.Y, t.child->SB->ClientHeight() / 2, 10);
                   }});
    // A label's text running beyond the drawing's edge is in view with the rest.
    cas.push_back({"* texte au bord", '*',
                   [](T& t) {
                       t.FolioAvecUnFil();
                       // The label starts at the wire's end and its text runs past the drawing, so
                       // the extent must include the text's width.
                       t.Sch().ListLa.Add(new TLabele({9000, 5000}, QStringLiteral("SIGNAL_DE_SORTIE_TRES_LONG_AU_BORD"),
                                                      la_siD, 400));
                       t.Sch().ListLa.Label(t.Sch().ListLa.Count() - 1)->SetFolio(3);
                       ASSERT_TRUE(t.child->ChangerZoom(8, true, true));
                   },
                   [](T& t) {
                       const TLabele& l = *t.Sch().ListLa.Label(t.Sch().ListLa.Count() - 1);
                       Canvas mesure;
                       mesure.SetFontName(l.Police.Nom);
                       mesure.SetFontHeight(l.Police.Haut * 3 / 4);
                       // The text's end is found by measuring its width with a canvas set to the
                       // label's font.
                       const TPoint fin = t.child->ModeleVersEcran({l.Pos().X + mesure.TextWidth(l.Text), l.Pos().Y});
                       EXPECT_LE(fin.X, t.child->SB->ClientWidth()) << "the end of the label's text";
                       const TPoint debut = t.child->ModeleVersEcran({3000, 3000});
                       EXPECT_GE(debut.X, 0);
                       // Removed because later cases reuse sheet 3, and the fixture is not rebuilt
                       // between cases.
                       t.Sch().ListLa.FreeDelete(t.Sch().ListLa.Count() - 1);
                   }});
    cas.push_back({"/", '/', [](T& t) { ASSERT_TRUE(t.child->ChangerZoom(8, true, true)); },
                   [](T& t) {
                       // '/' fits the whole page: the zoom drops and the page's corners lie inside
                       // the client area.
                       EXPECT_LT(t.child->Zoom, 8);
                       EXPECT_GE(t.child->PageEcran.A1.X, 0);
                       EXPECT_GE(t.child->PageEcran.A1.Y, 0);
                       EXPECT_LE(t.child->PageEcran.A2.X, t.child->SB->ClientWidth());
                       EXPECT_LE(t.child->PageEcran.A2.Y, t.child->SB->ClientHeight());
                   }});
    cas.push_back({"+", '+', [](T& t) { ASSERT_TRUE(t.child->ChangerZoom(1, true, true)); },
                   [](T& t) { EXPECT_DOUBLE_EQ(t.child->Zoom, 1.5); }});
    cas.push_back({"-", '-', [](T& t) { ASSERT_TRUE(t.child->ChangerZoom(1, true, true)); },
                   [](T& t) { EXPECT_DOUBLE_EQ(t.child->Zoom, 0.8); }});
    for (char c : {',', '?'})
        cas.push_back({c == ',' ? "," : "?", c,
                       [](T& t) {
                           // Both ',' and '?' open this dialog modally; FermerLaModale closes it
                           // and keeps its title for the after half.
                           Dlg135 = new TDlg135(t.child, t.dir.Chemin(QStringLiteral("dialogues.ini")));
                           t.memoire.texte.clear();
                           FermerLaModale(t.memoire.texte);
                       },
                       [](T& t) {
                           EXPECT_EQ(t.memoire.texte, Dlg135->windowTitle());
                           EXPECT_FALSE(t.memoire.texte.isEmpty());
                           delete Dlg135;
                           Dlg135 = nullptr;
                       }});
    for (char c = '1'; c <= '9'; ++c) {
        // '1' to '9' name sheets 0 to 8. The sheets added by earlier cases stay, so which digits
        // find a sheet depends on the count the table has reached; a missing sheet leaves sheet 1
        // active and shows one message.
        const int folio = c - '1';
        cas.push_back({"chiffre", c, [](T& t) { t.AvecFolio(1); },
                       [folio](T& t) {
                           if (folio < t.Sch().ListFo.Count()) {
                               EXPECT_EQ(t.Sch().Dive.FActif, folio);
                               EXPECT_TRUE(t.sink.messages.isEmpty());
                           } else {
                               EXPECT_EQ(t.Sch().Dive.FActif, 1);
                               ASSERT_EQ(t.sink.messages.size(), 1);
                               EXPECT_EQ(t.sink.messages[0].texte, QStringLiteral("Cette feuille n'existe pas."));
                           }
                       }});
    }
    for (char c : {'b', 'B'})
        cas.push_back({"B", c,
                       [](T& t) {
                           // The first wire of sheet 1 goes into Brille's wire list; b and B both
                           // leave that list empty.
                           TFilBus* f = t.PremierSurFolio<TFilBus>(t.Sch().ListF);
                           ASSERT_NE(f, nullptr);
                           t.child->Doc().Brille.LFil.Add(f);
                       },
                       [](T& t) { EXPECT_TRUE(t.child->Doc().Brille.LFil.IsVide()); }});
    cas.push_back({"C", 'c',
                   [](T& t) {
                       // One entry in ListVRE on the active sheet; C must empty the list.
                       t.child->Doc().ListVRE.emplace_back(t.Sch().Dive.FActif, t.CentreFolio(), TVREType::stop,
                                                           QStringLiteral("Broche en l'air"), QString());
                   },
                   [](T& t) { EXPECT_TRUE(t.child->Doc().ListVRE.empty()); }});
    // Answers Yes to the question D asks; afterwards every contour of every symbol must carry
    // 0x800000.
    cas.push_back({"D", 'd', [](T& t) { t.sink.Repondre(mrYes); },
                   [](T& t) {
                       ASSERT_EQ(t.sink.messages.size(), 1);
                       EXPECT_EQ(t.sink.messages[0].texte,
                                 QStringLiteral("Modifier la couleur de TOUS les symboles ( bleu ) ?"));
                       int contours = 0;
                       for (int i = 0; i < t.Sch().ListS.Count(); ++i) {
                           const TSymbole& s = *t.Sch().ListS.Item<TSymbole>(i);
                           for (int k = 0; k < s.Contours().Count(); ++k, ++contours)
                               EXPECT_EQ(s.Contours()[k].Color, 0x800000) << i << " " << k;
                       }
                       // Counting the contours ensures the colour loop checked at least one.
                       EXPECT_GT(contours, 0);
                       EXPECT_TRUE(t.child->Doc().Dirty);
                   }});
    cas.push_back({"E", 'e',
                   [](T& t) {
                       // The cursor is put at surface pixel (60,70); E must bring that model point
                       // to the view's centre, within 100 units.
                       QCursor::setPos(t.Surface()->mapToGlobal(QPoint(60, 70)));
                       t.memoire.point = t.SousCurseur();
                   },
                   [](T& t) {
                       const QPoint centre(t.child->SB->ClientWidth() / 2, t.child->SB->ClientHeight() / 2);
                       const TPoint p = t.child->EcranVersModele({centre.x(), centre.y()}, ga50);
                       EXPECT_NEAR(p.X, t.memoire.point.X, 100);
                       EXPECT_NEAR(p.Y, t.memoire.point.Y, 100);
                   }});
    cas.push_back({"h", 'h', [](T& t) { t.CurseurSur(t.PointLibre()); },
                   [](T& t) {
                       // h shows the cross with exactly one point; H hides it and clears its
                       // points.
                       EXPECT_TRUE(t.child->Croix.Visible);
                       EXPECT_EQ(t.child->Croix.LPoint.size(), 1);
                   }});
    cas.push_back({"H", 'H',
                   [](T& t) {
                       t.child->Croix.Visible = true;
                       t.child->Croix.LPoint << t.PointLibre();
                   },
                   [](T& t) {
                       EXPECT_FALSE(t.child->Croix.Visible);
                       EXPECT_TRUE(t.child->Croix.LPoint.isEmpty());
                   }});
    // J places a junction whatever the tool: here with the wire tool chosen.
    for (const std::pair<char, int>& touche : {std::pair{'j', 0}, std::pair{'J', 1000}}) {
        // J is pressed 1000 units to the right of where j is, so the two cases place their
        // junctions at different points.
        const int decalage = touche.second;
        cas.push_back({"J", touche.first,
                       [decalage](T& t) {
                           ASSERT_TRUE(t.child->BtnSB(400, true, mFilNew));
                           // Accroche gives the snapped point the tool will use, so the junction's
                           // position can be compared exactly.
                           t.memoire.point = t.Accroche({t.PointLibre().X + decalage, t.PointLibre().Y});
                           t.CurseurSur(t.memoire.point);
                           // The junction count before the key; the after half expects one more.
                           t.memoire.entier = t.Sch().ListJ.Count();
                       },
                       [](T& t) {
                           EXPECT_TRUE(t.sink.messages.isEmpty());
                           ASSERT_EQ(t.Sch().ListJ.Count(), t.memoire.entier + 1);
                           const auto* j = t.Sch().ListJ.Item<TJonction>(t.Sch().ListJ.Count() - 1);
                           EXPECT_EQ(j->Folio(), t.Sch().Dive.FActif);
                           EXPECT_EQ(j->Pos(), t.memoire.point);
                           EXPECT_EQ(t.child->Doc().Annuler->TexteAnnuler(),
                                     QStringLiteral("Annuler: Nouvelle jonction"));
                           // The wire tool is still active after J, so J does not switch tools.
                           EXPECT_EQ(t.child->Mode, mFilNew);
                       }});
    }
    cas.push_back({"L", 'l', [](T&) {},
                   [](T& t) {
                       // The fixture's sheets have no title block.
                       ASSERT_EQ(t.sink.messages.size(), 1);
                       EXPECT_EQ(t.sink.messages[0].texte,
                                 QStringLiteral("Le cartouche de cette feuille est vide: \rIl n'y a donc rien à "
                                                "localiser."));
                   }});
    for (char c : {'M', 'm'})
        cas.push_back({c == 'M' ? "M" : "m", c,
                       [](T& t) {
                           // The cursor is put on a point where the search finds this symbol, and
                           // the assert makes sure of it before M or m acts.
                           const TSymbole* s = t.PremierSurFolio<TSymbole>(t.Sch().ListS);
                           ASSERT_NE(s, nullptr);
                           t.CurseurSur(t.PointDuSymbole(*s));
                           const QPoint e = t.Surface()->mapFromGlobal(QCursor::pos());
                           ASSERT_EQ(TRecherche(t.Sch(), *t.child)
                                         .ChercherSymbole(t.SousCurseur(), {e.x(), e.y()}, false)
                                         .Symbole,
                                     s);
                           t.memoire.objet = s;
                           QStringList lignes;
                           // The symbol's written form before the mirror; the after half expects
                           // it to differ.
                           s->Ecrire(lignes);
                           t.memoire.texte = lignes.join(QLatin1Char('\n'));
                       },
                       [](T& t) {
                           const auto* s = static_cast<const TSymbole*>(t.memoire.objet);
                           QStringList lignes;
                           s->Ecrire(lignes);
                           EXPECT_NE(lignes.join(QLatin1Char('\n')), t.memoire.texte);
                           EXPECT_EQ(t.child->Doc().Annuler->TexteAnnuler(), QStringLiteral("Annuler: Miroir symbole"));
                       }});
    cas.push_back({"M sans symbole", 'M', [](T& t) { t.CurseurSur(t.PointLibre()); },
                   [](T& t) { EXPECT_EQ(t.hote.erreurs, QStringList{QStringLiteral("il n'y a pas de symbole ici")}); }});
    cas.push_back({"N", 'n',
                   [](T& t) {
                       // Built hidden and without a parent; N must show it.
                       Dlg100 = new TDlg100(nullptr, t.dir.Chemin(QStringLiteral("dialogues.ini")));
                       ASSERT_FALSE(Dlg100->isVisible());
                   },
                   [](T&) {
                       EXPECT_TRUE(Dlg100->isVisible());
                       delete Dlg100;
                       Dlg100 = nullptr;
                   }});
    cas.push_back({"O", 'o', [](T& t) { t.CurseurSur(t.PointLibre()); },
                   [](T& t) {
                       // O puts the origin at the snapped point under the cursor.
                       EXPECT_EQ(t.Sch().Dive.Origine,
                                 t.Accroche(t.PointLibre()));
                   }});
    cas.push_back({"P", 'p', [](T&) {}, [](T& t) { EXPECT_EQ(t.hote.journaux, 1); }});
    cas.push_back({"R", 'r', [](T&) {},
                   [](T& t) {
                       EXPECT_EQ(t.hote.erreurs, QStringList{QStringLiteral("Placement automatique impossible")});
                   }});
    cas.push_back({"T", 't', [](T&) {},
                   [](T& t) {
                       ASSERT_EQ(t.sink.messages.size(), 1);
                       EXPECT_EQ(t.sink.messages[0].type, mtInformation);
                   }});
    cas.push_back({"W", 'w',
                   [](T& t) {
                       // The clipboard is emptied and the paste flag cleared, so W alone must fill
                       // the one and set the other.
                       t.FolioAvecUnFil();
                       BlocPressePapier().Clear();
                       CollerBlocActif = false;
                   },
                   [](T& t) {
                       EXPECT_FALSE(BlocPressePapier().IsVide());
                       EXPECT_TRUE(CollerBlocActif);
                   }});
    cas.push_back({"X", 'x',
                   [](T& t) {
                       const TFilBus* f = t.PremierSurFolio<TFilBus>(t.Sch().ListF);
                       ASSERT_NE(f, nullptr);
                       // The cursor is put on the wire's first end; X must add that wire to
                       // Brille's wire list.
                       t.CurseurSur(f->A1);
                       t.memoire.objet = f;
                   },
                   [](T& t) {
                       EXPECT_TRUE(t.child->Doc().Brille.LFil.IsDansListe(
                           static_cast<const TFilBus*>(t.memoire.objet)));
                   }});
    // Any other character.
    for (char c : {'z', 'A', '0', '&', '.'})
        cas.push_back({"autre", c, [](T&) {}, [](T& t) { EXPECT_TRUE(t.ToucheNonActive()); }});
    // '0' is here because digit cases start at '1'.
    return cas;
}

// One key of the table on the window put back as it starts; a case that
// fails stops there, and the next one runs.
void Jouer(ClavierFenetre& t, const CasTouche& c)
{
    // Picks the keyClick overload: a char sends the character with its key, a Qt::Key sends the
    // key alone.
    const bool caractere = std::holds_alternative<char>(c.frappe);
    // ASSERT_NO_FATAL_FAILURE returns from Jouer on a fatal failure in the reset or the setup, so
    // the key is not pressed on a window in an unknown state, and the next case still runs.
    ASSERT_NO_FATAL_FAILURE(t.Remettre());
    ASSERT_NO_FATAL_FAILURE(c.avant(t));
    if (caractere)
        QTest::keyClick(t.child, std::get<char>(c.frappe));
    else
        QTest::keyClick(t.child, std::get<Qt::Key>(c.frappe));
    // A key is handled where it belongs: the keys themselves never reach the
    // characters' table, the characters never the keys'.
    EXPECT_EQ(t.child->ToucheOK, !caractere);
    c.apres(t);
    // Only "autre" cases expect the error; every other key must be handled.
    if (std::string(c.nom) != "autre") {
        EXPECT_FALSE(t.ToucheNonActive());
    }
}
}  // namespace

TEST_F(ClavierFenetre, EveryKeyDoesWhatItSays)
{
    // One window serves the whole table: Remettre restores the view and the mode, but sheets and
    // objects added by earlier cases remain.
    for (const CasTouche& c : CasTouches()) {
        const bool caractere = std::holds_alternative<char>(c.frappe);
        // A character case is traced with its character, for example chiffre '4', since several
        // cases share a name.
        SCOPED_TRACE(caractere ? std::string(c.nom) + " '" + std::get<char>(c.frappe) + "'" : std::string(c.nom));
        Jouer(*this, c);
    }
}

// The key L names each title-block text just above its frame, in a font half
// the text's own height, whichever way the text runs: a turned text's name is
// no larger than a level one's.
TEST_F(ClavierFenetre, LNamesEachTitleBlockTextAtHalfItsHeight)
{
    ASSERT_NO_FATAL_FAILURE(Remettre());
    const TPoint centre = CentreFolio();
    TPolice police;
    // Text height of 200 model units, at angle 0 and then at 90.
    police.Haut = 200;
    for (const int angle : {0, 90}) {
        SCOPED_TRACE(angle);
        police.Angle = angle;
        TFolio& f = *Sch().FolioActif();
        // The title block is emptied before each text is added, and again at the end, so each pass
        // and each later test sees exactly one text or none.
        f.LCartoucheTex.FreeObjetPointe();
        // The list owns the text; t is only a pointer into it, valid until the next
        // FreeObjetPointe.
        auto* t = f.LCartoucheTex.AddPossede(std::make_unique<TTexte>(
            Sch().Dive.FActif, centre, QStringLiteral("Nom du dessinateur"), QStringLiteral("Dessiné par"), 0, police));
        // Drawn and processed before L, so the frame and the text are in the image when the name
        // is measured.
        child->Rafraichir(false);
        QApplication::processEvents();
        sink.messages.clear();
        QTest::keyClick(child, 'l');
        // With one text in the title block, L finds something to name and shows no message.
        EXPECT_TRUE(sink.messages.empty());
        TTaille boite;
        t->CalculerTaille(boite);
        // The screen corner of the text's box; the name is searched for in the rows above it.
        const TPoint coin = child->ModeleVersEcran({boite.Xmin, boite.Ymin});
        // The name's ink, above the frame's top edge.
        const QImage& image = child->SB->Image();
        // haut starts past the last row and bas at -1, so bas stays negative when no ink is found.
        int haut = image.height(), bas = -1;
        // Rows up to two pixels above the frame are scanned, across 300 pixels from the box's left
        // edge; green-dominant pixels count as the name's ink.
        for (int y = 0; y < coin.Y - 2 && y < image.height(); ++y)
            for (int x = std::max(0, coin.X); x < std::min(image.width(), coin.X + 300); ++x)
                if (const QRgb c = image.pixel(x, y); qGreen(c) > 90 && qRed(c) < 60 && qBlue(c) < 60) {
                    haut = std::min(haut, y);
                    bas = std::max(bas, y);
                }
        ASSERT_GE(bas, 0) << "no name above the frame";
        // The ink's height in pixels must be at most half the text's screen height plus 2: if
        // LongueurEcran(200) is 40, at most 22 rows.
        EXPECT_LE(bas - haut + 1, child->LongueurEcran(police.Haut) / 2 + 2);
        f.LCartoucheTex.FreeObjetPointe();
    }
}
