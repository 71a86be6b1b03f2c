// The previews of the object dialogs as they are drawn on the screen: where
// their grid lies in the box, and what their first zoom shows.

#include "gui/dialogs/objects/dlgentreebus.h"
#include "gui/dialogs/objects/dlgstyletrait.h"
#include "gui/dialogs/objects/dlgtexte.h"
#include "gui/dialogs/objects/dlgtextedessin.h"
#include "gui/dialogs/objects/dlgzonetexte.h"

#include "core/foundation/options.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/entrebus.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonetexte.h"
#include "gui/controls/scrollboxpaint.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

// A colour that nothing else of the previews takes.
constexpr TColor Vert = 0x00FF00;

class Apercus : public ::testing::Test {
protected:
    TempDir dir;
    RecordingSink sink;
    TSchema sch;
    TAnnuler annuler{TAnnuler::NiveauMin};

    void SetUp() override
    {
        InitOption(OptionCAO);
        sch.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 3));
    }
    TSauverEtape Sauver()
    {
        return [this](const QString& op) { return std::make_unique<TEtapeEdition>(sch, annuler, op, [] {}); };
    }
    QString Dialogues() const { return dir.Chemin(QStringLiteral("dialogues.ini")); }
};

// The preview of a dialog as it shows once the dialog is on the screen.
QImage ApercuAffiche(QDialog& ADialogue)
{
    ADialogue.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&ADialogue));
    QCoreApplication::processEvents();
    auto* sbp = ADialogue.findChild<TScrollBoxPaint*>();
    EXPECT_NE(sbp, nullptr);
    return sbp ? sbp->viewport()->grab().toImage() : QImage();
}

// The columns (or rows) where pixels of the colour lie.
std::vector<int> Lignes(const QImage& AImage, QColor ACouleur, bool AColonnes)
{
    std::set<int> l;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (AImage.pixelColor(x, y) == ACouleur)
                l.insert(AColonnes ? x : y);
    return {l.begin(), l.end()};
}

// The grid's columns and rows reach every edge of the box: none is farther
// from an edge than one step of the grid (square: the same step both ways).
void GrilleSurToutLApercu(const QImage& AImage, QColor ACouleur)
{
    const std::vector<int> colonnes = Lignes(AImage, ACouleur, true);
    const std::vector<int> rangs = Lignes(AImage, ACouleur, false);
    ASSERT_FALSE(colonnes.empty() || rangs.empty()) << "a grid shows";
    int pas = 0;
    for (const std::vector<int>* l : {&colonnes, &rangs})
        for (std::size_t i = 1; i < l->size(); ++i)
            pas = std::max(pas, (*l)[i] - (*l)[i - 1]);
    ASSERT_GT(pas, 0) << "two grid lines at least";
    EXPECT_LE(colonnes.front(), pas);
    EXPECT_GE(colonnes.back(), AImage.width() - 1 - pas);
    EXPECT_LE(rangs.front(), pas);
    EXPECT_GE(rangs.back(), AImage.height() - 1 - pas);
}

} // namespace

// In modify mode the grid keeps the object where it lies on the sheet's grid,
// whatever that offset: the grid covers the whole box.
TEST_F(Apercus, TheGridOfEveryObjectPreviewCoversTheWholeBox)
{
    OptionCAO.Couleur[4] = Vert;
    OptionCAO.Couleur[7] = Vert;
    const QColor grille(0, 255, 0);
    struct Cas {
        const char* nom;
        std::function<QImage(TPoint)> ouvrir;
    };
    const std::vector<Cas> cas{
        {"text",
         [&](TPoint ou) {
             auto* t = new TTexte(0, ou, QStringLiteral("Texte"), QString(), TA_LEFT, PoliceDefaut);
             sch.ListT.Add(t);
             TModeleDlgTexte m(sch, *t, aModifier);
             TDlg105 d(m, Sauver(), nullptr, Dialogues());
             return ApercuAffiche(d);
         }},
        {"text zone",
         [&](TPoint ou) {
             auto* z = new TZoneTexte(0);
             z->Pos = ou;
             z->Line = {QStringLiteral("Une zone"), QStringLiteral("de texte")};
             sch.ListZt.Add(z);
             TModeleDlgZoneTexte m(*z, aModifier);
             TDlg131 d(m, Sauver(), nullptr, Dialogues());
             return ApercuAffiche(d);
         }},
        {"drawing text",
         [&](TPoint ou) {
             auto* d = new TDessinDaT(0, dat_fct, ou, {ou.X + 3000, ou.Y + 2000}, {});
             d->Text = QStringLiteral("Bloc");
             d->PosT = {ou.X + 100, ou.Y};
             sch.ListDat.Add(d);
             TModeleDlgTexteDessin m(*d, aModifier, false);
             TDlg106 dlg(m, Sauver(), nullptr, Dialogues());
             return ApercuAffiche(dlg);
         }},
        {"line style of a drawing",
         [&](TPoint ou) {
             auto* d = new TDessinDsT(0, dst_rect, ou, {ou.X + 3000, ou.Y + 2000}, {});
             sch.ListDst.Add(d);
             TModeleDlgStyle m(sch, aModifier);
             m.Dst = d;
             m.Style = d->Style;
             TDlg108MV dlg(m, Sauver(), nullptr, Dialogues());
             return ApercuAffiche(dlg);
         }},
        {"bus entry",
         [&](TPoint ou) {
             auto* e = new TEntreBus(ou, {ou.X + 400, ou.Y - 400}, QStringLiteral("D1"), 4);
             e->SetFolio(0);
             sch.ListE.Add(e);
             TModeleDlgEntreeBus m(sch, *e, aModifier);
             TDlg117 d(m, Sauver());
             return ApercuAffiche(d);
         }},
    };
    for (const Cas& c : cas)
        // Offsets from the grid of all sizes, in both directions.
        for (const int decalage : {1, 130, 250, 399}) {
            SCOPED_TRACE(std::string(c.nom) + " " + std::to_string(decalage));
            GrilleSurToutLApercu(c.ouvrir({4000 + decalage, 4000 + decalage}), grille);
        }
}

// A current arrow is 2 mm long, its head 2 mm wide across it, and writes its
// text beside its head: the first zoom of a preview shows the whole head with
// the whole text.
TEST_F(Apercus, ACurrentArrowPreviewStartsWithItsWholeHeadAndText)
{
    // Magenta: nothing else of the previews takes it.
    constexpr TColor Magenta = 0xFF00FF;
    const auto fleche = [&] {
        auto* d = new TDessinDaT(0, dat_flI, {1000, 1000}, {1200, 1000}, {Magenta, 20, pSolid, psSolid, bsClear, 0});
        d->Text = QStringLiteral("I");
        d->Police = PoliceDefaut;
        d->Police.Color = Vert;
        d->PosT = d->A2;
        sch.ListDat.Add(d);
        return d;
    };
    struct Cas {
        const char* nom;
        std::function<QImage()> ouvrir;
    };
    const std::vector<Cas> cas{
        {"drawing text, placing",
         [&] {
             TModeleDlgTexteDessin m(*fleche(), aPlacer, false);
             TDlg106 d(m, Sauver(), nullptr, Dialogues());
             return ApercuAffiche(d);
         }},
        {"drawing text",
         [&] {
             TModeleDlgTexteDessin m(*fleche(), aModifier, false);
             TDlg106 d(m, Sauver(), nullptr, Dialogues());
             return ApercuAffiche(d);
         }},
        {"line style",
         [&] {
             TModeleDlgStyle m(sch, aModifier);
             m.Dat = fleche();
             m.Style = m.Dat->Style;
             TDlg108MV d(m, Sauver(), nullptr, Dialogues());
             return ApercuAffiche(d);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QImage apercu = c.ouvrir();
        ASSERT_FALSE(apercu.isNull());
        const std::vector<int> colonnes = Lignes(apercu, QColor(0, 255, 0), true);
        const std::vector<int> rangs = Lignes(apercu, QColor(0, 255, 0), false);
        ASSERT_FALSE(colonnes.empty()) << "the text shows";
        // Whole: it touches no edge of the box.
        EXPECT_GT(colonnes.front(), 0);
        EXPECT_LT(colonnes.back(), apercu.width() - 1);
        EXPECT_GT(rangs.front(), 0);
        EXPECT_LT(rangs.back(), apercu.height() - 1);
        // The head: as wide across the arrow as it is long, clear of every edge.
        const std::vector<int> colonnesTete = Lignes(apercu, QColor(255, 0, 255), true);
        const std::vector<int> rangsTete = Lignes(apercu, QColor(255, 0, 255), false);
        ASSERT_FALSE(colonnesTete.empty()) << "the head shows";
        EXPECT_GT(colonnesTete.front(), 0);
        EXPECT_LT(colonnesTete.back(), apercu.width() - 1);
        EXPECT_GT(rangsTete.front(), 0);
        EXPECT_LT(rangsTete.back(), apercu.height() - 1);
        const int longueur = colonnesTete.back() - colonnesTete.front();
        const int largeur = rangsTete.back() - rangsTete.front();
        EXPECT_GE(largeur, longueur * 9 / 10) << longueur << " px long, " << largeur << " px wide";
    }
}
