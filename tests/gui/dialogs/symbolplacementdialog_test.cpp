// The symbol placement dialog: its model (reading, display settings, gates,
// pin lengths, preview numbers, captions) and the widget over it.

#include "gui/dialogs/symbols/symbolplacementdialog.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/options.h"
#include "core/foundation/version.h"
#include "core/model/libraries/bibliothequesymboles.h"
#include "core/model/symbols/broche.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/labelabrege.h"
#include "gui/controls/navigateurbibliotheque.h"
#include "support/textescoupes.h"
#include "support/tempdir.h"

#include "bibliothequetest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

const QString Generique = QStringLiteral("Zendral - Générique");

// Library folder 2 is a path without a folder.
class Dialogue100 : public TestBibliothequeSymboles {
protected:
    void SetUp() override
    {
        TestBibliothequeSymboles::SetUp();
        DossierCAO.QV_RepSym2 = dir.Chemin(QStringLiteral("vide/"));
    }

    QString Chemin(const QString& sous, const QString& nom) const
    {
        return CheminSymboleDansBibliotheque(bibliotheque, sous, nom);
    }
};

TEST_F(Dialogue100, UnFichierNEstPasRelu)
{
    TModeleDlg100 m;
    QString erreur;
    const QString r = Chemin(Generique, QStringLiteral("R (Résistance)"));
    ASSERT_TRUE(m.LireSymbole(r, false, false, erreur));
    EXPECT_TRUE(m.SymboleLu);
    m.LongueurBroches(4);
    EXPECT_EQ(m.S.LBr.Broche(0)->Long(), 800);
    // The same file again: not read, the change stays.
    m.Option.UseNumPorteAuto = false;
    EXPECT_FALSE(m.LireSymbole(r, false, false, erreur));
    EXPECT_EQ(m.S.LBr.Broche(0)->Long(), 800);
    EXPECT_TRUE(m.Option.UseNumPorteAuto);
    // "Rétablir" clears the last file: read again, the change undone.
    m.OldFile.clear();
    EXPECT_TRUE(m.LireSymbole(r, false, false, erreur));
    EXPECT_EQ(m.S.LBr.Broche(0)->Long(), 400);
    // A file that does not exist leaves the symbol.
    EXPECT_FALSE(m.LireSymbole(dir.Chemin(QStringLiteral("absent.xsy")), false, false, erreur));
    EXPECT_EQ(m.S.Divers.Designator, QStringLiteral("R"));
    // A damaged file tells why and leaves the symbol too.
    const QString abime = dir.Chemin(QStringLiteral("abime.xsy"));
    EcrireOctets(abime, QByteArray("pas un symbole\r\n"));
    EXPECT_FALSE(m.LireSymbole(abime, false, false, erreur));
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_EQ(m.S.Divers.Designator, QStringLiteral("R"));
}

TEST_F(Dialogue100, PortesEtAffichage)
{
    TModeleDlg100 m;
    QString erreur;
    ASSERT_TRUE(m.LireSymbole(Chemin(QStringLiteral("Logique"), QStringLiteral("7400")), false, false, erreur));
    EXPECT_EQ(m.TexteNombrePortes(), QStringLiteral("( 4 portes logiques )"));
    TAffichageDlg100 a = m.Affichage();
    a.Numeros = false;
    m.ChangerAffichage(a, true, 2);
    EXPECT_FALSE(m.S.Divers.AfficherNumeroBroche);
    EXPECT_EQ(m.S.Divers.PorteActive, 2);
    EXPECT_FALSE(m.Option.UseNumPorteAuto);
    // Re-reading undoes the gate change.
    m.OldFile.clear();
    ASSERT_TRUE(m.LireSymbole(Chemin(QStringLiteral("Logique"), QStringLiteral("7400")), false, false, erreur));
    EXPECT_EQ(m.S.Divers.PorteActive, 0);
    EXPECT_NE(m.S.BrocheExiste(QStringLiteral("1")), nullptr);
    // The supply pins' box follows the option of automatic supply pins for a package.
    OptionCAO.Sym.BroAlimAuto = true;
    EXPECT_FALSE(m.AlimModifiable());
    OptionCAO.Sym.BroAlimAuto = false;
    EXPECT_TRUE(m.AlimModifiable());
    ASSERT_TRUE(m.LireSymbole(Chemin(Generique, QStringLiteral("C (Condensateur)")), false, false, erreur));
    EXPECT_EQ(m.TexteNombrePortes(), QStringLiteral("( Pas de portes logiques )"));
}

TEST_F(Dialogue100, ApercuZoomEtGrille)
{
    TModeleDlg100 m;
    QString erreur;
    const QString pastille = Chemin(QStringLiteral("Connecteur - Point E_S"), QStringLiteral("pastille simple"));
    ASSERT_TRUE(m.LireSymbole(pastille, false, false, erreur));
    // A single pin of length 0 with its texts on its point has no extent.
    m.S.ClearFreeObjet(true);
    m.S.Origine = {0, 0};
    m.S.LBr.Add(new TBroche(QStringLiteral("1"), {0, 0}, {0, 0}, {0, 0}, TGenreBroche::simpl, TSens::gauche,
                            QString(), 0, TTypeBrocheF::entree, TTypeBrocheE::eNone, TTypeBrocheT::tNone,
                            TTypeBrocheP::prNone));
    for (int i = 1; i <= 8; ++i)
        m.S.Champ[i].Visible = false;
    TApercuDlg100 a = m.PreparerApercu(300, 300);
    EXPECT_DOUBLE_EQ(a.Zoom, 5.0 * 0.75);
    // 400 × 3.75 / 100 = 15 pixels: a grid.
    EXPECT_EQ(a.PasGrille, 15);
    EXPECT_EQ(a.nx, 24);
    // A coarse zoom leaves the grid out below 3 pixels.
    m.Zoom = 0.4;
    m.DimGrille = 100;
    a = m.PreparerApercu(300, 300);
    EXPECT_LE(a.PasGrille, 2);
    EXPECT_EQ(a.nx, 0);
    // The wheel stays within 0.4 and 1.4.
    for (int i = 0; i < 30; ++i)
        m.Molette(-120);
    EXPECT_DOUBLE_EQ(m.Zoom, 0.4);
    for (int i = 0; i < 30; ++i)
        m.Molette(120);
    EXPECT_DOUBLE_EQ(m.Zoom, 1.4);
    // The handed-over symbol stands where the file put it, though the preview moved it.
    const TPoint origine = m.Origine;
    EXPECT_NE(m.S.Origine, origine);
    m.RetablirPosition();
    EXPECT_EQ(m.S.Origine, origine);
    EXPECT_EQ(TModeleDlg100::DimGrilleSelonTaille(1), 800);
    EXPECT_EQ(TModeleDlg100::DimGrilleSelonTaille(2), 400);
    EXPECT_EQ(TModeleDlg100::DimGrilleSelonTaille(3), 200);
}

TEST_F(Dialogue100, Legendes)
{
    TModeleDlg100 m;
    m.IndiceBouton = 4;
    EXPECT_EQ(m.Caption(1), QStringLiteral("Sélectionner un symbole - Bouton n°4"));
    EXPECT_TRUE(m.Caption(2).startsWith(QStringLiteral("Placer un symbole: ")));
    m.Option.PlacerSymbole = false;
    EXPECT_TRUE(m.Caption(2).startsWith(QStringLiteral("Sélectionner un symbole  - Bouton n°4: ")));
    EXPECT_TRUE(m.Caption(3).isEmpty());
}

TEST_F(Dialogue100, FenetreLectureMiroirEtPortes)
{
    TDlg100 d(nullptr, etats);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.JPP->tabText(0), QStringLiteral("Symbole"));
    // The first sub-folder is open and its first file read.
    ASSERT_GT(d.Navigateur->FLB->count(), 0);
    EXPECT_TRUE(d.BtnOK->isEnabled());
    EXPECT_TRUE(d.Panel1->isHidden());
    // A package: the gate is chosen automatically, the list disabled.
    const QList<QListWidgetItem*> l = d.Navigateur->LBDir->findItems(QStringLiteral("Logique"), Qt::MatchExactly);
    ASSERT_EQ(l.size(), 1);
    QTest::mouseClick(d.Navigateur->LBDir->viewport(), Qt::LeftButton, {},
                      d.Navigateur->LBDir->visualItemRect(l[0]).center());
    ASSERT_EQ(d.Modele().S.NbPorte(), 4);
    EXPECT_TRUE(d.CBNum->isChecked());
    EXPECT_FALSE(d.CoB1->isEnabled());
    EXPECT_EQ(d.CoB1->count(), 4);
    EXPECT_EQ(d.Label16->text(), QStringLiteral("( 4 portes logiques )"));
    // A display change: no longer automatic, the box left as it is.
    d.JPP->setCurrentIndex(1);
    QTest::mouseClick(d.CB5, Qt::LeftButton, {}, QPoint(8, d.CB5->height() / 2));
    EXPECT_FALSE(d.Modele().Option.UseNumPorteAuto);
    EXPECT_TRUE(d.CBNum->isChecked());
    // The mirror turns the symbol about its origin, and back.
    const TPoint p = d.Modele().S.LBr.Broche(0)->Pos;
    const TPoint o = d.Modele().S.Origine;
    const auto decalage = [&d] {
        const TPoint b = d.Modele().S.LBr.Broche(0)->Pos;
        const TPoint s = d.Modele().S.Origine;
        return TPoint{b.X - s.X, b.Y - s.Y};
    };
    QTest::mouseClick(d.CBmV, Qt::LeftButton, {}, QPoint(8, d.CBmV->height() / 2));
    EXPECT_TRUE(d.CBmV->isChecked());
    EXPECT_EQ(decalage(), (TPoint{p.X - o.X, -(p.Y - o.Y)}));
    EXPECT_TRUE(d.LabelMiroir->isVisible());
    QTest::mouseClick(d.CBmV, Qt::LeftButton, {}, QPoint(8, d.CBmV->height() / 2));
    EXPECT_FALSE(d.LabelMiroir->isVisible());
    EXPECT_EQ(decalage(), (TPoint{p.X - o.X, p.Y - o.Y}));
    // The empty second folder: its box is unchecked and disabled.
    EXPECT_FALSE(d.PageRecherche->CBC3->isEnabled());
    EXPECT_EQ(d.PageRecherche->CBC3->text(), QStringLiteral("(vide)"));
}

TEST_F(Dialogue100, FenetreRecherche)
{
    TDlg100 d(nullptr, etats);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.JPP->setCurrentIndex(4);
    // An empty text is refused with its warning.
    sink.Repondre(mrOk);
    QTest::mouseClick(d.PageRecherche->BitBtnC1, Qt::LeftButton);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Le texte à rechercher ne peut être vide"));
    QTest::keyClicks(d.PageRecherche->EditC, QStringLiteral("BIPOL"));
    QTest::keyClick(d.PageRecherche->EditC, Qt::Key_Return);
    EXPECT_EQ(d.PageRecherche->LBC->count(), 2);
    EXPECT_TRUE(d.PageRecherche->LBC->item(0)->text().startsWith(QStringLiteral("D1:  ")));
    EXPECT_EQ(d.LabFLB->text(), QStringLiteral("[ Nombre de fichiers: 2 ]"));
    EXPECT_TRUE(d.PageRecherche->BitBtnC1->isEnabled());
    EXPECT_FALSE(d.PageRecherche->BitBtnC2->isEnabled());
    // A result read by a click.
    QTest::mouseClick(d.PageRecherche->LBC->viewport(), Qt::LeftButton, {},
                      d.PageRecherche->LBC->visualItemRect(d.PageRecherche->LBC->item(1)).center());
    EXPECT_EQ(d.Modele().S.Divers.Designator, QStringLiteral("Q"));
    // "Rétablir" then has no file of the list to read: the result stays.
    d.JPP->setCurrentIndex(1);
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    EXPECT_EQ(d.Modele().S.Divers.Designator, QStringLiteral("Q"));
}

TEST_F(Dialogue100, RechercheMontreLesDossiersLongsRaccourcisDansLePanneau)
{
    // A library folder far wider than the panel of the tabs.
    const QString profond = dir.Chemin(QStringLiteral("Bibliothèque des symboles de l'atelier électronique/"
                                                      "composants passifs et connecteurs du laboratoire/"));
    ASSERT_TRUE(QDir().mkpath(profond));
    DossierCAO.QV_RepSym2 = profond;
    TDlg100 d(nullptr, etats);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.JPP->setCurrentWidget(d.PageRecherche);
    auto* c = qobject_cast<TCaseAbregee*>(d.PageRecherche->CBC2);
    ASSERT_NE(c, nullptr);
    for (const char* forme : {"normale", "Taille -"}) {
        SCOPED_TRACE(forme);
        if (QByteArray(forme) != "normale")
            QTest::mouseClick(d.Button5, Qt::LeftButton);
        QTest::qWait(0);
        EXPECT_EQ(TextesCoupes(d), QStringList());
        // The box lies inside the page, its caption shortened to what it holds.
        EXPECT_TRUE(d.PageRecherche->rect().contains(c->geometry()));
        EXPECT_EQ(c->text(), profond);
        const QString affiche = c->TexteAffiche();
        EXPECT_TRUE(affiche.contains(QChar(0x2026))) << affiche.toStdString();
        EXPECT_TRUE(affiche.endsWith(QStringLiteral("laboratoire/"))) << affiche.toStdString();
        QStyleOptionButton opt;
        opt.initFrom(c);
        opt.text = affiche;
        const QRect place = c->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, c);
        EXPECT_LE(c->fontMetrics().horizontalAdvance(affiche), place.width());
        EXPECT_LE(c->geometry().left() + place.right(), d.PageRecherche->width());
        // Its tip names the whole folder.
        QHelpEvent tip(QEvent::ToolTip, c->rect().center(), c->mapToGlobal(c->rect().center()));
        QApplication::sendEvent(c, &tip);
        EXPECT_EQ(QToolTip::text(), profond);
        QToolTip::hideText();
    }
    // A folder that fits shows whole.
    EXPECT_EQ(qobject_cast<TCaseAbregee*>(d.PageRecherche->CBC1)->TexteAffiche(), bibliotheque);
}

TEST_F(Dialogue100, UsagePaletteEtEtatsGardes)
{
    {
        TDlg100 d(nullptr, etats);
        d.Modele().Option.PlacerSymbole = false;
        d.Modele().Option.UseD2D3 = false;
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_FALSE(d.Navigateur->SB2->isEnabled());
        EXPECT_FALSE(d.Navigateur->SB3->isEnabled());
        EXPECT_TRUE(d.Navigateur->SB1->isChecked());
        // OK closes with the OK result and places nothing.
        bool place = false;
        d.FenetreActive = [&place]() -> TFenetreDocument* {
            place = true;
            return nullptr;
        };
        QTest::mouseClick(d.BtnOK, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_FALSE(place);
        d.Navigateur->LBDir->setCurrentRow(2);
    }
    // The sub-folder is kept; one beyond the list (removed since) gives the first.
    {
        TDlg100 d(nullptr, etats);
        EXPECT_EQ(d.Navigateur->LBDir->currentRow(), 2);
    }
    TDlg100 tmp(nullptr, etats);
    SauverEntierDialogue(&tmp, etats, QStringLiteral("lbdir"), 99);
    TDlg100 d(nullptr, etats);
    EXPECT_EQ(d.Navigateur->LBDir->currentRow(), 0);
}

TEST_F(Dialogue100, TailleMoinsPuisPlusRendLaFormeNormale)
{
    TDlg100 d(nullptr, etats);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QSize normale = d.size();
    const int panneau = d.Panel3->width();
    const QFont police = d.font();
    // Shrunk to three quarters, not held at the normal form's least width.
    QTest::mouseClick(d.Button5, Qt::LeftButton);
    EXPECT_EQ(d.Button5->text(), QStringLiteral("Taille +"));
    EXPECT_EQ(d.width(), qRound(normale.width() * 0.75));
    EXPECT_EQ(d.height(), qRound(normale.height() * 0.75));
    EXPECT_EQ(d.Panel3->width(), qRound(panneau * 0.75));
    // And back to exactly the normal form.
    QTest::mouseClick(d.Button5, Qt::LeftButton);
    EXPECT_EQ(d.Button5->text(), QStringLiteral("Taille -"));
    EXPECT_EQ(d.size(), normale);
    EXPECT_EQ(d.Panel3->width(), panneau);
    EXPECT_EQ(d.font(), police);
    // Twice more gives the same: nothing drifts.
    QTest::mouseClick(d.Button5, Qt::LeftButton);
    QTest::mouseClick(d.Button5, Qt::LeftButton);
    EXPECT_EQ(d.size(), normale);
}

} // namespace
