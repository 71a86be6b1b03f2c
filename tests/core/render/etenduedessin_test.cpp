// The extent of what a sheet shows, which the whole-drawing view frames:
// everything drawn lies inside it, a symbol's name and a label's text at the
// drawing's edge included.

#include "core/foundation/options.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/labele.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/render/dessinimpression.h"
#include "core/render/etatdessin.h"
#include "core/render/etenduedessin.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// The sheet drawn without its frame and title block, the drawn extent mapped
// onto the picture with a margin: the pixels drawn outside that extent.
int PixelsHorsEtendue(const TSchema& sch, int fe, const TTaille& t)
{
    constexpr int marge = 40;
    constexpr double zoom = 1.5;
    TEtatDessin etat;
    etat.Zoom = zoom;
    etat.ModeTexte = ModeTexteImprimante;
    etat.DecalageX = marge - Round(t.Xmin * zoom / 100);
    etat.DecalageY = marge - Round(t.Ymin * zoom / 100);
    const TPoint a = ConvertirPoint(t.Min(), etat), b = ConvertirPoint(t.Max(), etat);
    QImage image(b.X + 2 * marge, b.Y + 2 * marge, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Canvas cv(&image);
        TRecordListSch liste;
        TFiltresImpression filtres;
        filtres.Rep = filtres.Crt = false;
        TParametresDessinSymbole parametres;
        DessinerFolioImpression(sch, liste, filtres, fe, cv, etat, parametres);
    }
    // Two pixels of rounding and of line width.
    const QRect dedans = QRect(QPoint(a.X, a.Y), QPoint(b.X, b.Y)).adjusted(-2, -2, 2, 2);
    int hors = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            hors += image.pixel(x, y) != qRgb(255, 255, 255) && !dedans.contains(x, y);
    return hors;
}

} // namespace

TEST(EtendueDessinee, ToutCeQueLaFeuilleMontreEstDansLEtendue)
{
    InitOption(OptionCAO);
    TSchema source;
    source.FileName = CheminDonnees(QStringLiteral("documents/complet.qv5"));
    source.LireFichier();
    const TSymbole* modele = nullptr;
    for (int i = 0; i < source.ListS.Count() && !modele; ++i)
        if (source.ListS.Symbole(i)->Champ[1].Visible)
            modele = source.ListS.Symbole(i);
    ASSERT_NE(modele, nullptr);

    // A symbol between two wires, its name set out to the left of everything
    // and right-aligned there, and a label whose text runs out to the right.
    TSchema sch;
    sch.ListFo.Add(new TFolio);
    TSymbole* s = modele->Dupliquer();
    s->SetFolio(0);
    sch.ListS.Add(s);
    TTaille boite;
    s->CalculerTaille(boite, true);
    s->Deplacer({10000 - boite.Xmin, 10000 - boite.Ymin});
    s->CalculerTaille(boite, true);
    sch.ListF.Add(new TFilBus({boite.Xmin - 1000, boite.Ymin}, {boite.Xmax + 1000, boite.Ymin}, TTipeBusFil::fil, 0));
    sch.ListF.Add(new TFilBus({boite.Xmin - 1000, boite.Ymax}, {boite.Xmax + 1000, boite.Ymax}, TTipeBusFil::fil, 0));
    s->Champ[1].Pos = {boite.Xmin - 1000, (boite.Ymin + boite.Ymax) / 2};
    s->Champ[1].AlignH = TA_RIGHT;
    s->Champ[1].Text = QStringLiteral("R1 au bord");
    sch.ListLa.Add(new TLabele({boite.Xmax + 1000, boite.Ymin}, QStringLiteral("SORTIE_AU_BORD"), la_siD, 400));

    TTaille document;
    ASSERT_TRUE(sch.CalculerTaille(document, false));
    ASSERT_GT(PixelsHorsEtendue(sch, 0, document), 0) << "the name and the label stand beyond the document's extent";
    TTaille t;
    ASSERT_TRUE(CalculerEtendueDessinee(sch, t, false));
    EXPECT_EQ(PixelsHorsEtendue(sch, 0, t), 0);
    TTaille sansDessins;
    ASSERT_TRUE(CalculerEtendueDessinee(sch, sansDessins, true));
    EXPECT_EQ(sansDessins, t) << "a symbol's name and a label are no drawings";
}

// A symbol placed at the sheet's left edge, its name above the sheet: the
// extent runs into the negative coordinates and holds both.
TEST(EtendueDessinee, UnSymboleAuBordGaucheEtSonNomAuDessus)
{
    InitOption(OptionCAO);
    TSchema source;
    source.FileName = CheminDonnees(QStringLiteral("documents/complet.qv5"));
    source.LireFichier();
    const TSymbole* modele = nullptr;
    for (int i = 0; i < source.ListS.Count() && !modele; ++i)
        if (source.ListS.Symbole(i)->Champ[1].Visible)
            modele = source.ListS.Symbole(i);
    ASSERT_NE(modele, nullptr);
    TSchema sch;
    sch.ListFo.Add(new TFolio);
    TSymbole* s = modele->Dupliquer();
    s->SetFolio(0);
    sch.ListS.Add(s);
    TTaille boite;
    s->CalculerTaille(boite, true);
    // Half of it left of the sheet.
    s->Deplacer({-(boite.Xmin + boite.Xmax) / 2, 2000 - boite.Ymin});
    s->CalculerTaille(boite, true);
    s->Champ[1].Pos = {boite.Xmin, -800};
    s->Champ[1].AlignH = TA_LEFT;
    s->Champ[1].Text = QStringLiteral("R1 au-dessus");
    TTaille t;
    ASSERT_TRUE(CalculerEtendueDessinee(sch, t, false));
    EXPECT_LT(t.Xmin, 0);
    EXPECT_LE(t.Ymin, -800);
    EXPECT_GE(t.Xmax, boite.Xmax);
}
