// The default template shipped in resources/modeles is the one the generator
// draws, and it is a template a new document can start from.

#include "core/foundation/version.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/texte.h"
#include "tests/tools/modeledefaut.h"

#include <gtest/gtest.h>

namespace {

TEST(ModeleDefaut, TheShippedFileIsTheGeneratorsAndReadsWhole)
{
    InitVersionLogiciel(QV);
    TSchema lu;
    lu.FileName = QStringLiteral(QV_MODELES_DIR "/normal.qm5");
    lu.LireFichier();
    EXPECT_TRUE(lu.RemarquesLecture.isEmpty()) << qPrintable(lu.RemarquesLecture.join(QLatin1Char('\n')));
    const std::unique_ptr<TSchema> dessine = CreerModeleDefaut();
    dessine->FileName = lu.FileName;
    QStringList a;
    QStringList b;
    lu.EcrireLignes(a);
    dessine->EcrireLignes(b);
    EXPECT_EQ(a, b) << "run qvmodele resources/modeles";
}

TEST(ModeleDefaut, AnA4AndAnA3SheetWithATitleBlockInsideTheFrame)
{
    const std::unique_ptr<TSchema> S = CreerModeleDefaut();
    ASSERT_EQ(S->ListFo.Count(), 2);
    struct Cas {
        TDimFormat format;
        TPoint page;
    };
    const Cas cas[] = {{ftA4, {29700, 21000}}, {ftA3, {42000, 29700}}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TFolio& f = *S->ListFo.Folio(i);
        EXPECT_EQ(f.Ordre(), i);
        EXPECT_EQ(f.DimFormat, cas[i].format);
        EXPECT_EQ(f.Orientation, poLandscape);
        EXPECT_EQ(f.DimPage, cas[i].page);
        EXPECT_TRUE(f.Encadre);
        // The title block: drawn, measured, and found by its captions.
        int haut = 0, bas = 0, hauteur = 0;
        ASSERT_TRUE(f.MesurerCartouche(haut, bas, hauteur));
        EXPECT_GT(hauteur, 0);
        EXPECT_EQ(f.TexteCartouche(QStringLiteral("Titre")), QStringLiteral("Titre du schéma"));
        EXPECT_EQ(f.TexteCartouche(QStringLiteral("Dessiné par")), QStringLiteral("Nom"));
        const TPoint hg = f.PosOrigineCadreHG();
        const TPoint bd = f.PosOrigineCadreBD();
        for (int k = 0; k < f.LCartoucheDst.Count(); ++k) {
            const TDessinDsT& d = *f.LCartoucheDst.Dessin(k);
            EXPECT_EQ(d.Folio(), i);
            for (TPoint p : {d.A1, d.A2}) {
                EXPECT_TRUE(p.X >= hg.X && p.X <= bd.X && p.Y >= hg.Y && p.Y <= bd.Y) << p.X << "," << p.Y;
            }
        }
        // The sheet fields show this sheet's number and the count.
        for (int k = 0; k < f.LCartoucheTex.Count(); ++k) {
            const TTexte& t = *f.LCartoucheTex.Texte(k);
            EXPECT_EQ(t.Folio(), i);
            if (t.IndexChamp == 0) {
                EXPECT_EQ(t.Text[0], QString::number(i + 1));
            } else if (t.IndexChamp == 3) {
                EXPECT_EQ(t.Text[0], QStringLiteral("2"));
            }
        }
    }
}

} // namespace
