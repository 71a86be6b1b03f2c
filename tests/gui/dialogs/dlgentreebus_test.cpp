#include "gui/dialogs/objects/dlgentreebus.h"

#include "core/foundation/options.h"
#include "core/model/connectivity/connexions.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "core/platform/canvas.h"
#include "gui/controls/saisiepolice.h"
#include "gui/controls/scrollboxpaint.h"
#include "support/recordingsink.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

class DialogueEntreeBus : public ::testing::Test {
protected:
    TSchema sch;
    TAnnuler annuler{TAnnuler::NiveauMin};

    void SetUp() override { InitOption(OptionCAO); }

    TEntreBus* Entree(const QString& nom, int folio, int angle = 0)
    {
        auto* e = new TEntreBus(TPoint{0, 0}, TPoint{0, 1000}, nom, 4);
        e->SetFolio(folio);
        e->Police.Haut = 300;
        e->Police.Angle = angle;
        sch.ListE.Add(e);
        return e;
    }
    TSauverEtape Sauver()
    {
        return [this](const QString& op) { return std::make_unique<TEtapeEdition>(sch, annuler, op, [] {}); };
    }
};

TEST_F(DialogueEntreeBus, PrefixGivesTheFontToNamesThatBeginWithIt)
{
    TEntreBus* d0 = Entree("D0", 0);
    TEntreBus* d7 = Entree("D7", 1);
    TEntreBus* data = Entree("DATA", 0);
    TEntreBus* ad3 = Entree("AD3", 0);
    TEntreBus nouvelle(TPoint{0, 0}, TPoint{1000, 0}, QStringLiteral("D12"), 2);
    TModeleDlgEntreeBus m(sch, nouvelle, aPlacer);
    m.Preparer();
    EXPECT_EQ(m.Prefixe, QStringLiteral("D"));
    EXPECT_EQ(m.Taille, 2);
    EXPECT_EQ(m.Legende(), QStringLiteral("Placer une entrée de bus"));
    EXPECT_EQ(m.NoteSchema(), QStringLiteral("( 4 )"));
    m.Police.Haut = 999;
    m.AppPrefixe = true;
    m.Appliquer(Sauver());
    EXPECT_EQ(d0->Police.Haut, 999);
    EXPECT_EQ(d7->Police.Haut, 999);
    EXPECT_EQ(data->Police.Haut, 999);
    EXPECT_EQ(ad3->Police.Haut, 300);
    EXPECT_EQ(d0->Taille, 4) << "the size is never given";
    EXPECT_TRUE(m.RafraichirSchema);
    // D7 lies on another sheet, out of the placing tool's step.
    EXPECT_EQ(annuler.TexteAnnuler(), QStringLiteral("Annuler: Placer une entrée de bus"));
}

TEST_F(DialogueEntreeBus, EmptyPrefixMatchesNoneAndNameWithoutNumberIsItsOwnPrefix)
{
    TEntreBus* e = Entree("CLK", 0);
    TEntreBus nouvelle(TPoint{0, 0}, TPoint{1000, 0}, QStringLiteral("CLK"), 4);
    TModeleDlgEntreeBus m(sch, nouvelle, aPlacer);
    m.Preparer();
    EXPECT_EQ(m.Prefixe, QStringLiteral("CLK"));
    m.Prefixe.clear();
    m.AppPrefixe = true;
    m.Police.Haut = 999;
    m.Appliquer(Sauver());
    EXPECT_EQ(e->Police.Haut, 300);
}

TEST_F(DialogueEntreeBus, KeptOrientationAndActiveSheetOnly)
{
    sch.Dive.FActif = 1;
    TEntreBus* verticale = Entree("A1", 1, 90);
    TEntreBus* autreFeuille = Entree("A2", 0, 0);
    TEntreBus nouvelle(TPoint{0, 0}, TPoint{1000, 0}, QStringLiteral("A3"), 4);
    TModeleDlgEntreeBus m(sch, nouvelle, aPlacer);
    m.Preparer();
    m.Police.Haut = 999;
    m.Police.Angle = 0;
    m.AppFeuille = true;
    m.GarderOrientation = true;
    m.Appliquer(Sauver());
    EXPECT_EQ(verticale->Police.Haut, 999);
    EXPECT_EQ(verticale->Police.Angle, 90);
    EXPECT_EQ(autreFeuille->Police.Haut, 300);
    EXPECT_EQ(nouvelle.Police.Haut, 999);
    EXPECT_FALSE(annuler.Valide()) << "the placing tool's step covers the active sheet";
}

TEST_F(DialogueEntreeBus, ModifyTakesItsSnapshotAndAcceptsAnEmptyName)
{
    TEntreBus* e = Entree("D3", 0);
    TModeleDlgEntreeBus m(sch, *e, aModifier);
    m.Preparer();
    m.Texte.clear();
    EXPECT_TRUE(m.TexteAccepte());
    m.Texte = QString::fromUtf8("D·3");
    EXPECT_FALSE(m.TexteAccepte());
    m.Texte.clear();
    m.Taille = 2;
    m.Appliquer(Sauver());
    EXPECT_TRUE(e->Text.isEmpty());
    EXPECT_EQ(e->Taille, 2);
    EXPECT_EQ(annuler.TexteAnnuler(), QStringLiteral("Annuler: Modifier une entrée de bus"));
}

TEST_F(DialogueEntreeBus, WidgetRefusesForbiddenNameAndPrefixFollowsItsBox)
{
    RecordingSink sink;
    TEntreBus nouvelle(TPoint{0, 0}, TPoint{1000, 0}, QStringLiteral("D12"), 4);
    TModeleDlgEntreeBus m(sch, nouvelle, aPlacer);
    m.A1 = nouvelle.A1;
    m.A2 = nouvelle.A2;
    TDlg117 d(m, Sauver());
    EXPECT_TRUE(d.RB2->isChecked());
    EXPECT_FALSE(d.Edit2->isEnabled());
    d.CBApp2->setChecked(true);
    EXPECT_TRUE(d.Edit2->isEnabled());
    d.show();
    // The preview draws the entry over the background.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.SBP->Repaint();
    const QImage& image = d.SBP->Image();
    const QRgb fond = image.pixel(0, 0);
    int traces = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            traces += image.pixel(x, y) != fond;
    EXPECT_GT(traces, 20);
    d.Edit1->setText("A\rB");
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(sink.messages.size(), 1);
    d.Edit1->setText("D13");
    d.RB1->setChecked(true);
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(nouvelle.Text, QStringLiteral("D13"));
    EXPECT_EQ(nouvelle.Taille, 2);
}

TEST_F(DialogueEntreeBus, PreviewCentresTheEntryAndMovesBusAndSymbolWithIt)
{
    const TFilBus bus({3000, 0}, {3000, 4000}, TTipeBusFil::bus, 0);
    TEntreBus nouvelle(TPoint{1000, 2000}, TPoint{3000, 2000}, QStringLiteral("D1"), 4);
    TModeleDlgEntreeBus m(sch, nouvelle, aPlacer);
    m.Preparer();
    m.A1 = {1000, 2000};
    m.A2 = {3000, 2000};
    m.FilBus = &bus;
    const TApercuEntreeBus a = m.Apercu(300, 200);
    ASSERT_TRUE(a.Entree);
    ASSERT_TRUE(a.Bus);
    EXPECT_FALSE(a.Symbole);
    EXPECT_GT(a.Zoom, 0);
    // The entry in the middle of the box, in model units.
    TTaille t;
    a.Entree->CalculerTaille(t);
    const int largeur = int(300 * 100 / a.Zoom), hauteur = int(200 * 100 / a.Zoom);
    EXPECT_NEAR((t.Xmin + t.Xmax) / 2.0, largeur / 2.0, 1);
    EXPECT_NEAR((t.Ymin + t.Ymax) / 2.0, hauteur / 2.0, 1);
    // The bus keeps its place against the entry's end.
    EXPECT_EQ(a.Bus->A1.X - a.Entree->A1.X, 2000);
    EXPECT_EQ(a.Entree->Text, QStringLiteral("D1"));
    // Zoom steps stay within their bounds.
    const double z = a.Zoom;
    m.ChangerZoomApercu(true);
    EXPECT_GT(m.Apercu(300, 200).Zoom, z);
    for (int i = 0; i < 40; ++i)
        m.ChangerZoomApercu(false);
    EXPECT_NEAR(m.ZoomApercu, 0.2, 1e-9);
    for (int i = 0; i < 40; ++i)
        m.ChangerZoomApercu(true);
    EXPECT_NEAR(m.ZoomApercu, 5, 1e-9);
}

TEST_F(DialogueEntreeBus, ModifyPreviewShowsTheEntryWhereOkLeavesIt)
{
    // Placed as the tool places it: from the pin up to the bus, its end
    // adjusted once along the bus.
    const TFilBus bus({0, 0}, {4000, 0}, TTipeBusFil::bus, 0);
    TEntreBus* e = Entree("D1", 0);
    e->A1 = {1000, 2000};
    e->A2 = {1000, 0};
    e->DeterminerSens();
    e->Ajuster();
    const TPoint forme{e->A2.X - e->A1.X, e->A2.Y - e->A1.Y};
    for (const int taille : {4, 2}) {
        TModeleDlgEntreeBus m(sch, *e, aModifier);
        m.Preparer();
        m.A1 = e->A1;
        m.A2 = e->A2;
        m.FilBus = &bus;
        m.Taille = taille;
        const TApercuEntreeBus a = m.Apercu(300, 200);
        ASSERT_TRUE(a.Entree);
        ASSERT_TRUE(a.Bus);
        EXPECT_EQ(a.Entree->A2.X - a.Entree->A1.X, forme.X) << taille;
        EXPECT_EQ(a.Entree->A2.Y - a.Entree->A1.Y, forme.Y) << taille;
        // Its end still on the bus, at the same place along it.
        EXPECT_EQ(a.Entree->A2.Y, a.Bus->A1.Y) << taille;
        EXPECT_EQ(a.Entree->A2.X - a.Bus->A1.X, e->A2.X - bus.A1.X) << taille;
        // OK leaves the entry's ends where the preview shows them.
        m.Appliquer(Sauver());
        EXPECT_EQ(e->A2.X - e->A1.X, forme.X) << taille;
        EXPECT_EQ(e->A2.Y - e->A1.Y, forme.Y) << taille;
    }
}

// One notch of the wheel over the widget: up or down.
void TournerMolette(QWidget* AWidget, bool AHaut)
{
    const QPointF centre(AWidget->width() / 2.0, AWidget->height() / 2.0);
    QWheelEvent roue(centre, AWidget->mapToGlobal(centre), QPoint(), QPoint(0, AHaut ? 120 : -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(AWidget, &roue);
}

// A new entry from (0, 0) to (10 mm, 0) with its dialog open in place mode,
// its preview drawn once.
struct ApercuEntreeOuvert {
    TEntreBus entree;
    TModeleDlgEntreeBus modele;
    std::unique_ptr<TDlg117> dlg;

    ApercuEntreeOuvert(TSchema& ASch, TSauverEtape ASauver, const QString& ANom, int AHaut)
        : entree(TPoint{0, 0}, TPoint{1000, 0}, ANom, 4), modele(ASch, entree, aPlacer)
    {
        entree.Police.Haut = AHaut;
        modele.A1 = entree.A1;
        modele.A2 = entree.A2;
        dlg = std::make_unique<TDlg117>(modele, std::move(ASauver));
        dlg->show();
    }
    // Serves the paint requests made so far, without asking for another.
    static void ServirPeintures()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

TEST_F(DialogueEntreeBus, WheelOverThePreviewZoomsWithinItsBounds)
{
    struct Cas {
        double depart;
        bool haut;
        double attendu;
    };
    const Cas cas[] = {{0.8, true, 1.0}, {0.8, false, 0.6}, {0.4, false, 0.2}, {0.2, false, 0.2},
                       {4.8, true, 5.0}, {5.0, true, 5.0}, {5.0, false, 4.8}};
    for (const Cas& c : cas) {
        ApercuEntreeOuvert o(sch, Sauver(), QStringLiteral("D1"), 300);
        TModeleDlgEntreeBus& m = o.modele;
        TDlg117& d = *o.dlg;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        m.ZoomApercu = c.depart;
        d.SBP->Repaint();
        const QImage avant = d.SBP->Image().copy();
        TournerMolette(d.SBP->viewport(), c.haut);
        EXPECT_NEAR(m.ZoomApercu, c.attendu, 1e-9) << c.depart << (c.haut ? " up" : " down");
        // The wheel asks for the preview again: at a changed zoom that still
        // shows the whole entry the picture differs, at an unchanged one it is
        // the same. (Near the top of the range the entry overflows the box.)
        ApercuEntreeOuvert::ServirPeintures();
        if (std::abs(c.attendu - c.depart) < 1e-9) {
            EXPECT_EQ(d.SBP->Image(), avant) << c.depart;
        } else if (std::max(c.attendu, c.depart) <= 1.0 + 1e-9) {
            EXPECT_NE(d.SBP->Image(), avant) << c.depart;
        }
    }
}

// Pixels of the preview in the colour the entry's pieces are drawn in.
int PixelsDeLEntree(const QImage& AImage)
{
    const QRgb entree = QColorFromTColor(OptionCAO.Couleur[9]).rgb() & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            n += (AImage.pixel(x, y) & 0xFFFFFF) == entree;
    return n;
}

// Zoomed in step by step with "Zoom +", from the smallest zoom to the
// largest, the preview shows the entry at every step, upright or lying,
// small or large: past the point where the whole entry fits, the bend where it
// meets the bus stays in view.
TEST_F(DialogueEntreeBus, EveryZoomOfThePreviewShowsTheEntry)
{
    struct Cas {
        const char* nom;
        TPoint a1;
        TPoint a2;
        int taille;
    };
    const Cas cas[] = {
        {"lying, large", {0, 0}, {1000, 0}, 4},
        {"lying, small, to the left", {3000, 500}, {1000, 500}, 2},
        {"upright, long", {0, 4000}, {0, 0}, 4},
        {"upright, downwards", {500, 0}, {500, 600}, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TEntreBus entree(c.a1, c.a2, QStringLiteral("D1"), c.taille);
        entree.Police.Haut = 300;
        TModeleDlgEntreeBus m(sch, entree, aPlacer);
        m.A1 = c.a1;
        m.A2 = c.a2;
        TDlg117 d(m, Sauver());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        QPushButton* plus = nullptr;
        QPushButton* moins = nullptr;
        for (QPushButton* b : d.findChildren<QPushButton*>()) {
            if (b->text() == QStringLiteral("Zoom +"))
                plus = b;
            if (b->text() == QStringLiteral("Zoom -"))
                moins = b;
        }
        ASSERT_TRUE(plus && moins);
        for (int i = 0; i < 30; ++i)
            QTest::mouseClick(moins, Qt::LeftButton);
        ASSERT_NEAR(m.ZoomApercu, 0.2, 1e-9);
        while (true) {
            ApercuEntreeOuvert::ServirPeintures();
            d.SBP->Repaint();
            EXPECT_GT(PixelsDeLEntree(d.SBP->Image()), 0) << "zoom " << m.ZoomApercu;
            if (m.ZoomApercu > 5 - 1e-9)
                break;
            QTest::mouseClick(plus, Qt::LeftButton);
        }
    }
}

TEST_F(DialogueEntreeBus, PreviewIsDrawnAgainWhenOnlyTheFontChanges)
{
    ApercuEntreeOuvert o(sch, Sauver(), QStringLiteral("DATA7"), 300);
    TModeleDlgEntreeBus& m = o.modele;
    TDlg117& d = *o.dlg;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.SBP->Repaint();
    const QImage avant = d.SBP->Image().copy();
    // The wheel over the font entry makes the name larger; nothing else changes.
    TournerMolette(d.SP, true);
    EXPECT_GT(d.SP->Police().Haut, 300);
    // The paint request the change made is served without asking again.
    ApercuEntreeOuvert::ServirPeintures();
    EXPECT_EQ(m.Police.Haut, d.SP->Police().Haut);
    EXPECT_NE(d.SBP->Image(), avant);
}

} // namespace
