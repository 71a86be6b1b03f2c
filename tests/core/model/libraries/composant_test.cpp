// The footprint model and its file: reading every field (optional ones,
// sections in any order, twice, empty lines), refusing cut files and values
// out of range with the line named, turning pads, the extents, fitting into a
// control, the writer's round trip and the footprints shipped.

#include "core/model/libraries/composant.h"

#include "core/foundation/version.h"
#include "core/model/objects/zonedessin.h"
#include "core/platform/exceptions.h"
#include "support/tempdir.h"
#include "tests/tools/empreintesdefaut.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

namespace {

// Shortcut to pad i of the footprint's pad list.
TPastille* Pad(const TComposant& c, int i)
{
    return c.LPa.GetPastille(i);
}

// The message of the reading of the file, empty when it reads.
QString ErreurLecture(TComposant& c, const QString& chemin)
{
    // Any Exception counts; what was read before the throw stays in c, which the cut-file test
    // relies on.
    try {
        c.LireFichier(chemin);
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

} // namespace

TEST(Composant, LitChaqueChampDansNimporteQuelOrdre)
{
    TComposant c;
    ASSERT_EQ(ErreurLecture(c, CheminDonnees(QStringLiteral("footprints/complet.cps"))), QString());
    EXPECT_EQ(c.Origine, (TPoint{100, 200}));
    const TComposant::TDivers& d = c.Divers;
    EXPECT_EQ(d.ID, 7);
    EXPECT_EQ(d.Face, fCuCo);
    EXPECT_EQ(d.ReserveI, 4);
    EXPECT_EQ(d.Prix, 250);
    EXPECT_EQ(d.NomFichier, QStringLiteral("DIP-2"));
    EXPECT_EQ(d.NomType, QStringLiteral("Type"));
    EXPECT_EQ(d.Designator, QStringLiteral("U"));
    EXPECT_EQ(d.Special, TSpecialPN::sNone);
    EXPECT_EQ(d.Fabriquant, QStringLiteral("Fab"));
    EXPECT_EQ(d.Image, QStringLiteral("img"));
    EXPECT_EQ(d.Commentaire, QStringLiteral("Com"));
    EXPECT_EQ(d.Trf.Orientation, 90);
    EXPECT_TRUE(d.Trf.Miroir2D);
    EXPECT_FALSE(d.TexteVisible);
    EXPECT_EQ(c.Champ[1].Text, QStringLiteral("Nom1"));
    EXPECT_EQ(c.Champ[2].AlignH, TA_CENTER);
    EXPECT_TRUE(c.Champ[2].Police->Style.Contient(fsBold));
    EXPECT_EQ(c.Champ[3].Police->Angle, 90);
    EXPECT_EQ(c.Champ[3].Police->Color, 255);
    EXPECT_FALSE(c.Champ[4].Visible);
    EXPECT_EQ(c.Champ[4].AlignH, TA_RIGHT);
    // The pads came before "#Autre"; the second "#Pastille" is not read.
    ASSERT_EQ(c.LPa.Count(), 3);
    const TPastille* p = Pad(c, 0);
    EXPECT_EQ(p->Numero, 1);
    EXPECT_EQ(p->Reseau, 12);
    EXPECT_EQ(p->StateR, srFait);
    EXPECT_EQ(p->Nom, QStringLiteral("A"));
    EXPECT_EQ(p->Face, 3);
    EXPECT_TRUE(p->FaceIdem);
    // Copper side: 160 by 160, square.
    EXPECT_EQ(p->DimCu, (TDimPastille{160, 160, fCarre}));
    EXPECT_EQ(p->DimTP, (TDimPastille{80, 80, fRonde}));
    EXPECT_EQ(p->Gerber, gFreinT1);
    EXPECT_EQ(p->Autre.Metal, m35_56);
    // The width is written, never read; the Gerber size follows it.
    EXPECT_EQ(p->Autre.Largeur, 0);
    EXPECT_EQ(p->DGerber, 30);
    const TPastille* co = Pad(c, 2);
    EXPECT_TRUE(co->IsCMSCo());
    EXPECT_EQ(co->Genre, TGenreBroche::alim);
    EXPECT_EQ(co->DimCo, (TDimPastille{120, 60, fExcReD}));
    EXPECT_EQ(co->Gerber, gNoyee);
    EXPECT_EQ(co->DGerber, 7);
    EXPECT_EQ(c.LCo.Count(), 1);
    EXPECT_EQ(c.LAr.Count(), 1);
    EXPECT_EQ(c.LZo.Count(), 1);
    ASSERT_EQ(c.LTe.Count(), 1);
    EXPECT_EQ(c.LTe.Texte(0)->Text[0], QStringLiteral("Texte"));
    // Level 1 adds the file name in parentheses to the level-0 text.
    EXPECT_EQ(c.TexteInfo(0), QStringLiteral("Nom1 / Val"));
    EXPECT_EQ(c.TexteInfo(1), QStringLiteral("Nom1 / Val ( DIP-2 )"));
}

TEST(Composant, LigneDiversCourteEtEcritureRelue)
{
    TComposant c;
    ASSERT_EQ(ErreurLecture(c, CheminDonnees(QStringLiteral("footprints/ancien.cps"))), QString());
    // Twelve fields and the spare: no mirror, texts shown.
    EXPECT_FALSE(c.Divers.Trf.Miroir2D);
    EXPECT_TRUE(c.Divers.TexteVisible);
    EXPECT_EQ(c.LPa.Count(), 2);
    c.Divers.Special = TSpecialPN::sTraver;
    c.Divers.ID = 4;
    // With ID 4 set, the info text ends with "[ID=4]".
    EXPECT_EQ(c.TexteInfo(0), QStringLiteral("R / 10k [ID=4]"));

    // Whatever reads writes back the same lines once read again.
    TempDir dir;
    // Writing needs the software version set first.
    InitVersionLogiciel(QV);
    const QString f = dir.Chemin(QStringLiteral("copie.cps"));
    // The width is written but never read, so it is set to 55 here and the written lines get
    // "·55·" turned into "·0·" before comparing.
    Pad(c, 0)->Autre.Largeur = 55;
    ASSERT_TRUE(c.EcrireFichier(f, VersionLogiciel));
    TComposant relu;
    ASSERT_EQ(ErreurLecture(relu, f), QString());
    QStringList a;
    QStringList b;
    c.Ecrire(a);
    relu.Ecrire(b);
    a.replaceInStrings(QStringLiteral("·55·"), QStringLiteral("·0·"));
    EXPECT_EQ(a, b);
    // Ecrire's first line is a section mark; the file header is added only by LignesFichier.
    EXPECT_TRUE(b.first().startsWith(QChar(0xA4)));
    EXPECT_EQ(relu.LignesFichier(VersionLogiciel).first(), EnTeteFichierComposant);
}

TEST(Composant, FichierCoupeRefuseEnGardantCeQuiEstLu)
{
    TComposant c;
    // The file is cut inside the #Pastille section, so the message names that section and the
    // missing #FIN.
    const QString e = ErreurLecture(c, CheminDonnees(QStringLiteral("footprints/coupe.cps")));
    EXPECT_TRUE(e.contains(QStringLiteral("#Pastille"))) << e.toStdString();
    EXPECT_TRUE(e.contains(QStringLiteral("#FIN"))) << e.toStdString();
    // The sections before the cut one stay read.
    EXPECT_EQ(c.LCo.Count(), 1);
    // The cut pad section leaves no pad behind.
    EXPECT_EQ(c.LPa.Count(), 0);
    EXPECT_EQ(c.Champ[1].Text, QStringLiteral("Nom1"));
}

TEST(Composant, ValeursHorsLimitesRefuseesAvecLaLigne)
{
    // The six slots hold routing state, pad kind, faces, shape, Gerber rule and metal; the shape
    // sits in field 12, the field number reported at the end of this test.
    const QString pad = QStringLiteral("0·0·1·0·%1·0·%2·%3·1·160·160·%4·160·160·0·80·80·0·%5·%6·0·0·0·");
    const auto ligne = [&](int etat, int genre, int faces, int forme, int gerber, int metal) {
        return pad.arg(etat).arg(genre).arg(faces).arg(forme).arg(gerber).arg(metal);
    };
    // The three slots hold component face, special kind and orientation.
    const QString divers = QStringLiteral("0·%1·0·100····%2····%3·0·0·0·");
    struct Cas {
        QString pastille;
        QString divers;
        QString attendu;
        int ligne = 11;
    };
    const std::vector<Cas> cas = {
        {ligne(0, 0, 3, 17, 3, 2), divers.arg(5).arg(8).arg(359), QString()},
        {ligne(2, 0, 3, 0, 0, 0), divers.arg(3).arg(0).arg(0), QStringLiteral("État de routage")},
        {ligne(0, 5, 3, 0, 0, 0), divers.arg(3).arg(0).arg(0), QStringLiteral("Genre de pastille")},
        {ligne(0, 0, 64, 0, 0, 0), divers.arg(3).arg(0).arg(0), QStringLiteral("Faces de pastille")},
        {ligne(0, 0, 3, 18, 0, 0), divers.arg(3).arg(0).arg(0), QStringLiteral("Forme de pastille")},
        {ligne(0, 0, 3, -1, 0, 0), divers.arg(3).arg(0).arg(0), QStringLiteral("Forme de pastille")},
        {ligne(0, 0, 3, 0, 4, 0), divers.arg(3).arg(0).arg(0), QStringLiteral("Règle Gerber")},
        {ligne(0, 0, 3, 0, 0, 3), divers.arg(3).arg(0).arg(0), QStringLiteral("Métallisation")},
        {ligne(0, 0, 3, 0, 0, 0), divers.arg(6).arg(0).arg(0), QStringLiteral("Face du composant"), 4},
        {ligne(0, 0, 3, 0, 0, 0), divers.arg(3).arg(9).arg(0), QStringLiteral("Genre spécial"), 4},
        {ligne(0, 0, 3, 0, 0, 0), divers.arg(3).arg(0).arg(360), QStringLiteral("Orientation"), 4},
        {pad.arg(0).arg(0).arg(3).arg(0).arg(0).arg(0).replace(QStringLiteral("1·160·160"),
                                                                 QStringLiteral("1·-160·160")),
         divers.arg(3).arg(0).arg(0), QStringLiteral("Largeur de pastille")},
    };
    TempDir dir;
    for (const Cas& k : cas) {
        const QStringList lignes = {EnTeteFichierComposant, QStringLiteral("¤#Autre¤"), QStringLiteral("0·0·"), k.divers,
                                    QStringLiteral("N·0·0·1·0·Arial·300·0·0·0·0·"),
                                    QStringLiteral("V·0·0·1·0·Arial·300·0·0·0·0·"),
                                    QStringLiteral("·0·0·0·0·Arial·300·0·0·0·0·"),
                                    QStringLiteral("·0·0·0·0·Arial·300·0·0·0·0·"), QString(),
                                    QStringLiteral("¤#Pastille¤"), k.pastille, QStringLiteral("¤#FIN¤")};
        const QString f = dir.Chemin(QStringLiteral("cas.cps"));
        // UTF-8 with its mark, CRLF between lines and none after #FIN.
        EcrireOctets(f, lignes.join(QStringLiteral("\r\n")).toUtf8().prepend("\xEF\xBB\xBF"));
        TComposant c;
        const QString e = ErreurLecture(c, f);
        if (k.attendu.isEmpty()) {
            EXPECT_EQ(e, QString());
            continue;
        }
        EXPECT_TRUE(e.contains(k.attendu)) << e.toStdString();
        // The line as the file numbers it, the empty one counted.
        EXPECT_TRUE(e.contains(QStringLiteral("ligne %1:").arg(k.ligne))) << e.toStdString();
    }
    TComposant c;
    const QString e = ErreurLecture(c, CheminDonnees(QStringLiteral("footprints/forme_inconnue.cps")));
    EXPECT_TRUE(e.contains(QStringLiteral("Forme de pastille hors limites (champ 12): 18"))) << e.toStdString();
}

TEST(Composant, TournerUnePastille)
{
    struct Cas {
        int angle;
        bool echange;
        TForme cu;
        TForme co;
    };
    // Turns of 90 and 270 (and -90, taken as 270) swap width and height and move the shape's
    // direction; 180 keeps the sizes; 360 and 45 change nothing.
    const Cas cas[] = {
        {90, true, fExcReH, fExcRaB},  {180, false, fExcReD, fExcRaG}, {270, true, fExcReB, fExcRaH},
        {-90, true, fExcReB, fExcRaH}, {360, false, fExcReG, fExcRaD}, {45, false, fExcReG, fExcRaD},
    };
    for (const Cas& k : cas) {
        TPastille p({100, 0}, 1);
        p.Face = 3;
        p.DimCu = {100, 50, fExcReG};
        p.DimCo = {80, 40, fExcRaD};
        p.DimTP = {30, 20, fRect};
        p.Tourner({0, 0}, k.angle);
        SCOPED_TRACE(k.angle);
        EXPECT_EQ(p.DimCu, (TDimPastille{k.echange ? 50 : 100, k.echange ? 100 : 50, k.cu}));
        EXPECT_EQ(p.DimCo, (TDimPastille{k.echange ? 40 : 80, k.echange ? 80 : 40, k.co}));
        // Only the through-hole width is checked: 20 after a swap.
        EXPECT_EQ(p.DimTP.L, k.echange ? 20 : 30);
    }
    TPastille p({0, 0}, 1);
    p.Pos = {100, 0};
    p.Tourner({0, 0}, 90);
    // Turning (100, 0) a quarter turn about the origin gives (0, 100).
    EXPECT_EQ(p.Pos, (TPoint{0, 100}));
    // A symmetric shape read with a height other than its width gets it on its first turn.
    p.DimCu = {100, 40, fRonde};
    p.DimTP = {50, 10, fOcto};
    p.Tourner({0, 0}, 90);
    // Each of these symmetric shapes takes its width as its height: 100 by 100 and 50 by 50.
    EXPECT_EQ(p.DimCu, (TDimPastille{100, 100, fRonde}));
    EXPECT_EQ(p.DimTP, (TDimPastille{50, 50, fOcto}));
}

TEST(Composant, DimFaceEtFaceIdem)
{
    TPastille p({0, 0}, 1);
    // FaceDans gives one bit per face, so this pad is on copper and component sides.
    p.Face = FaceDans(fCu) | FaceDans(fCo);
    p.DimCu = {200, 100, fRect};
    p.DimCo = {150, 80, fRonde};
    EXPECT_EQ(p.FaceDessin(), fCuCo);
    EXPECT_EQ(p.DimFace(fCo), p.DimCo);
    EXPECT_EQ(p.DimYMax(fCo), 150);
    p.FaceIdem = true;
    // With FaceIdem, the component side takes the copper-side size.
    EXPECT_EQ(p.DimFace(fCo), p.DimCu);
    EXPECT_EQ(p.DimYMax(fCo), 100);
    // SynchroniserDimension copies the copper-side size into DimCo.
    p.SynchroniserDimension();
    EXPECT_EQ(p.DimCo, p.DimCu);
    // A pad on the copper side alone: its component-side layer stays its own.
    p.Face = FaceDans(fCu);
    p.DimCo = {10, 10, fRonde};
    EXPECT_TRUE(p.IsCMSCu());
    EXPECT_TRUE(p.IsCMS());
    EXPECT_EQ(p.FaceDessin(), fCu);
    EXPECT_EQ(p.DimFace(fCo).L, 10);
    p.Face = 0;
    // No face bit gives fNone.
    EXPECT_EQ(p.FaceDessin(), fNone);
}

TEST(Composant, EtenduesEtPastilleExiste)
{
    TComposant c;
    TTaille t;
    c.CalculerTailleCadre(t);
    // An empty footprint gives TailleInitiale for both extents.
    EXPECT_EQ(t, TailleInitiale);
    c.CalculerTailleExact(t);
    EXPECT_EQ(t, TailleInitiale);
    EXPECT_TRUE(c.IsVide());

    auto* p = new TPastille({1000, 0}, 2);
    p->Face = FaceDans(fCu);
    p->DimCu = {100, 60, fRect};
    p->DimCo = {300, 300, fRonde};
    c.LPa.Add(p);
    c.LPa.Add(new TPastille({0, 0}, 2));
    c.LCo.Add(new TContour({-50, -500}, {20, -400}));
    c.CalculerTailleCadre(t);
    // From pad centres and the contour only: pads at x 0 and 1000 on y 0, contour from (-50, -500)
    // to (20, -400), so (-50, -500, 1000, 0).
    EXPECT_EQ(t, (TTaille{-50, -500, 1000, 0}));
    c.CalculerTaillePa(t, fCu);
    // The first pad's copper size, 100 by 60, takes x up to 1100 and y from -60 to 60.
    EXPECT_EQ(t, (TTaille{0, -60, 1100, 60}));
    c.CalculerTailleExact(t);
    // This pad's component-side size, 300, counts here even though it is on copper only, taking
    // the box to 1300 and 300.
    EXPECT_EQ(t, (TTaille{-50, -500, 1300, 300}));
    // Both pads carry number 2; the one added first is returned.
    EXPECT_EQ(c.PastilleExiste(2), p);
    EXPECT_EQ(c.PastilleExiste(3), nullptr);
}

TEST(Composant, CentrerDansControle)
{
    // A tall footprint in a wide control turns, and fits.
    TComposant c;
    c.Origine = {0, 0};
    for (int i = 0; i < 2; ++i) {
        auto* p = new TPastille({0, 1000 * i}, i + 1);
        p->Face = 3;
        p->FaceIdem = true;
        p->DimCu = {100, 100, fExcReG};
        c.LPa.Add(p);
    }
    const double z = c.CentrerDansControle(400, 200, true, 1.0);
    // The footprint lies 1200 long, so the zoom is the width 400 times 100 over 1200, times 0.8:
    // about 26.67.
    EXPECT_DOUBLE_EQ(z, 400 * 100.0 / 1200 * 0.8);
    EXPECT_EQ(c.Divers.Trf.Orientation, 90);
    EXPECT_EQ(Pad(c, 0)->DimCu.Forme, fExcReH);
    TTaille t;
    c.CalculerTailleExact(t);
    EXPECT_EQ(t.Xmax - t.Xmin, 1200);
    EXPECT_EQ(t.Ymax - t.Ymin, 200);
    EXPECT_EQ(t.Xmin, 150);
    EXPECT_EQ(t.Ymin, 275);
    // Already lying along the control: nothing turns any more.
    c.CentrerDansControle(400, 200, true, 1.0);
    EXPECT_EQ(c.Divers.Trf.Orientation, 90);
    // A tall control turns it back.
    c.CentrerDansControle(200, 400, true, 1.0);
    // A tall control adds another quarter turn, giving 180 rather than 0.
    EXPECT_EQ(c.Divers.Trf.Orientation, 180);

    // A single point: both ratios fall back to 5.0, the third of the width may cap it.
    TComposant point;
    point.LPa.Add(new TPastille({500, 500}, 1));
    // 5.0 times 0.8 gives 4.0; with a width of 9, a third is 3, and 3 times 0.8 gives 2.4.
    EXPECT_DOUBLE_EQ(point.CentrerDansControle(306, 391, true, 1.0), 4.0);
    EXPECT_EQ(Pad(point, 0)->Pos, (TPoint{3825, 4887}));
    EXPECT_DOUBLE_EQ(point.CentrerDansControle(9, 391, true, 1.0), 3 * 0.8);

    // Nothing at all: no box, so it stays where it is, at the fall-back zoom.
    TComposant vide;
    const TPoint origine = vide.Origine;
    // The last argument scales the fall-back: 5.0 times 0.8 times 2.0 gives 8.0.
    EXPECT_DOUBLE_EQ(vide.CentrerDansControle(306, 391, true, 2.0), 8.0);
    EXPECT_EQ(vide.Origine, origine);
    EXPECT_EQ(vide.Divers.Trf.Orientation, 0);
    // A control of no width.
    EXPECT_DOUBLE_EQ(point.CentrerDansControle(0, 0, false, 1.0), 10.0);
}

TEST(Composant, EmpreintesLivreesCommeDessinees)
{
    InitVersionLogiciel(QV);
    // Each shipped file must read cleanly, give the generated footprint's lines and have pads; the
    // folder must hold exactly these files, no more.
    const std::vector<TEmpreinteDefaut> empreintes = CreerEmpreintesDefaut();
    QStringList attendus;
    for (const TEmpreinteDefaut& e : empreintes) {
        const QString f = QStringLiteral(QV_EMPREINTES_DIR) + QLatin1Char('/') + e.Dossier + QLatin1Char('/') + e.Nom +
                          ExtensionComposant;
        // cleanPath on both lists lets the paths compare as strings.
        attendus << QDir::cleanPath(f);
        TComposant lu;
        ASSERT_EQ(ErreurLecture(lu, f), QString()) << f.toStdString();
        EXPECT_EQ(lu.LignesFichier(VersionLogiciel), e.Composant->LignesFichier(VersionLogiciel)) << f.toStdString();
        EXPECT_GT(lu.LPa.Count(), 0);
    }
    QStringList livres;
    QDirIterator it(QStringLiteral(QV_EMPREINTES_DIR), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        livres << QDir::cleanPath(it.next());
    livres.sort();
    attendus.sort();
    EXPECT_EQ(livres, attendus);
}
