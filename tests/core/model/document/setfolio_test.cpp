#include "core/model/document/setfolio.h"

#include "core/platform/checked.h"

#include "support/tempdir.h"

#include "setfixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <initializer_list>

namespace {

const QString Sep = QString(QChar(0x00B7));

} // namespace

TEST(TSetFolio, SheetIndexesMapToWordsFromTheHighestDown)
{
    const struct { int index; int mot; std::uint32_t bit; } cas[] = {
        {0, 255, 1u}, {31, 255, 1u << 31}, {32, 254, 1u}, {8191, 0, 1u << 31}, {3001, 255 - 93, 1u << 25},
    };
    for (const auto& c : cas) {
        const TSetFolio s = Set({c.index});
        for (int m = 0; m < 256; ++m)
            EXPECT_EQ(s.Mots[m], m == c.mot ? c.bit : 0u) << c.index << " mot " << m;
        EXPECT_TRUE(IsFolioDansSet(c.index, s));
        EXPECT_EQ(NombreFolioDuSet(s), 1);
    }
}

TEST(TSetFolio, IndexesOutsideTheSetRaiseAndChangeNothing)
{
    TSetFolio s = Set({4});
    const TSetFolio avant = s;
    for (int n : {-1, 8192}) {
        EXPECT_THROW(AjouterFolioAuSet(n, s), ERangeError);
        EXPECT_THROW(EnleverFolioDuSet(n, s), ERangeError);
        EXPECT_THROW(IsFolioDansSet(n, s), ERangeError);
        EXPECT_THROW(InitSetFolioUn(n, s), ERangeError);
        EXPECT_FALSE(IsFolioValideDansSet(n, s));
    }
    EXPECT_THROW(RemplirSetFolio(8193, s), ERangeError);
    EXPECT_TRUE(IsSetFolioEgal(s, avant));
}

TEST(TSetFolio, FillClearAndCompare)
{
    TSetFolio s;
    RemplirSetFolio(5, s);
    EXPECT_EQ(s, Set({0, 1, 2, 3, 4}));
    RemplirSetFolio(8192, s);
    EXPECT_EQ(NombreFolioDuSet(s), 8192);
    InitSetFolioUn(7, s);
    EXPECT_EQ(s, Set({7}));
    EnleverFolioDuSet(7, s);
    EXPECT_TRUE(IsSetFolioVide(s));
    EXPECT_TRUE(IsSetFolioDifferent(s, Set({8000})));
    EXPECT_FALSE(IsSetFolioDifferent(Set({1, 8000}), Set({8000, 1})));
}

TEST(TSetFolio, WalkingLooksAtTheFirst3001IndexesOnly)
{
    const TSetFolio loin = Set({3001});
    EXPECT_FALSE(IsSetFolioVide(loin));
    EXPECT_EQ(NombreFolioDuSet(loin), 1);
    EXPECT_EQ(PremierFolioDuSet(loin), 0);
    EXPECT_EQ(DernierFolioDuSet(loin), 0);
    EXPECT_EQ(ListerSetFolio(QStringLiteral(", "), true, loin), QString());
    EXPECT_EQ(EcrireSetFolio(loin), QString());
    EXPECT_EQ(FolioSuivantDuSet(loin, 5), 5);

    const TSetFolio s = Set({2, 7, 3000});
    EXPECT_EQ(PremierFolioDuSet(s), 2);
    EXPECT_EQ(DernierFolioDuSet(s), 3000);
    const struct { int n, suivant, precedent; } cas[] = {
        {-5, 2, -5}, {0, 2, 0}, {2, 7, 2}, {5, 7, 2}, {7, 3000, 2}, {3000, 3000, 7}, {9000, 9000, 3000},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(FolioSuivantDuSet(s, c.n), c.suivant) << c.n;
        EXPECT_EQ(FolioPrecedentDuSet(s, c.n), c.precedent) << c.n;
    }
    EXPECT_EQ(FolioSuivantDuSet(Set({2, 7}), 7), 7);
    EXPECT_EQ(FolioSuivantDuSet(TSetFolio(), 0), -1);
    EXPECT_EQ(FolioPrecedentDuSet(TSetFolio(), 4), -1);
}

TEST(TSetFolio, Intervals)
{
    const TSetFolio s = Set({3, 4, 5, 7});
    EXPECT_TRUE(IsIntervalleDansSetFolio(5, 4, TSetFolio()));
    EXPECT_TRUE(IsIntervalleDansSetFolio(3, 5, s));
    EXPECT_FALSE(IsIntervalleDansSetFolio(3, 7, s));
    EXPECT_TRUE(IsIntervalleDansSetFolio(7, 7, s));
}

TEST(TSetFolio, ListsAndDescriptions)
{
    const struct { TSetFolio s; QString separateur; bool point; QString texte; } listes[] = {
        {Set({2}), QString(), false, QStringLiteral("3")},
        {Set({2}), QStringLiteral(", "), true, QStringLiteral("3.")},
        {Set({8, 9}), QString(), false, QStringLiteral("910")},
        {Set({0, 1, 4}), QStringLiteral(", "), true, QStringLiteral("1, 2, 5.")},
        {Set({0, 1, 4}), QStringLiteral("+"), false, QStringLiteral("1+2+5")},
        {Set({0}), QString(), true, QStringLiteral("1")},
        {Set({0}), QStringLiteral(" "), true, QStringLiteral("1.")},
        {TSetFolio(), QStringLiteral(", "), true, QString()},
    };
    for (const auto& c : listes)
        EXPECT_EQ(ListerSetFolio(c.separateur, c.point, c.s), c.texte) << c.texte.toStdString();

    TSetFolio tout12;
    RemplirSetFolio(12, tout12);
    TSetFolio sept;
    RemplirSetFolio(7, sept);
    TSetFolio trois;
    RemplirSetFolio(3, trois);
    const struct { TSetFolio s; int mode, total; QString texte; } descriptions[] = {
        {TSetFolio(), 2, 12, QStringLiteral("0/12 : Aucune")},
        {Set({2}), 2, 12, QStringLiteral("1/12 : Feuille 3")},
        {Set({0, 1, 4}), 2, 12, QStringLiteral("3/12 : Feuilles 1+2+5")},
        {trois, 2, 3, QStringLiteral("3/3 : Feuilles 1+2+3")},
        {tout12, 2, 12, QStringLiteral("12/12 : Toutes")},
        {sept, 2, 12, QStringLiteral("7/12 : [Sélection]")},
        {Set({0, 1, 4}), 0, 12, QStringLiteral("1, 2, 5.")},
        {TSetFolio(), 1, 12, QStringLiteral("[Aucune]")},
        {tout12, 1, 12, QStringLiteral("Toutes")},
        {Set({0, 1, 4}), 1, 12, QStringLiteral("1, 2, 5.")},
        {Set({0, 1, 4}), 3, 12, QString()},
    };
    for (const auto& c : descriptions)
        EXPECT_EQ(DecrireSetFolio(c.s, c.mode, c.total), c.texte) << c.texte.toStdString();

    EXPECT_EQ(TitreSetFolio(QStringLiteral("Impression"), Set({0, 2})), QStringLiteral("Impression / Feuille: 1, 3."));
}

TEST(TSetFolio, SheetNumberTexts)
{
    const struct { int n, style; QString texte; } cas[] = {
        {0, 0, QStringLiteral("01")}, {9, 0, QStringLiteral("10")}, {4, 1, QStringLiteral("Folio 5")},
        {4, 2, QStringLiteral("Folio: 5")}, {4, 3, QStringLiteral("F=5")}, {4, 4, QStringLiteral("F5")},
        {4, 5, QStringLiteral("Fe=5")}, {4, 6, QStringLiteral("Feuille 5")},
        {4, 7, QStringLiteral("( Feuille 5 )")}, {4, 8, QString()}, {4, -1, QString()},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TexteNumFolio(c.n, c.style), c.texte) << c.n << " " << c.style;
}

TEST(TSetFolio, StoredFormReadsBackAndDamagedFieldsAreDropped)
{
    EXPECT_EQ(EcrireSetFolio(Set({0, 2})), QStringLiteral("0") + Sep + QStringLiteral("2") + Sep);

    TSetFolio s = Set({40});
    EXPECT_TRUE(LireSetFolio(EcrireSetFolio(Set({0, 2, 3000})), s));
    EXPECT_EQ(s, Set({0, 2, 3000}));

    const struct { QString texte; TSetFolio attendu; } abimes[] = {
        {QStringLiteral("1·x·5·"), Set({1, 5})},
        {QStringLiteral("1·-3·8192·2·"), Set({1, 2})},
        {QStringLiteral("·"), TSetFolio()},
    };
    for (const auto& c : abimes) {
        EXPECT_FALSE(LireSetFolio(c.texte, s)) << c.texte.toStdString();
        EXPECT_EQ(s, c.attendu) << c.texte.toStdString();
    }

    const struct { QString valeur; TSetFolio attendu; } stockes[] = {
        {QStringLiteral("1·4·"), Set({1, 4})},
        {QString(), Set({6})},
        {QStringLiteral("1·x·"), Set({6})},
        {QStringLiteral("99999·"), Set({6})},
    };
    for (const auto& c : stockes) {
        LireSetFolioStocke(c.valeur, 6, s);
        EXPECT_EQ(s, c.attendu) << c.valeur.toStdString();
    }
}

TEST(TSetFolio, DialogsKeepTheirChoiceUnderSetfolio)
{
    TempDir dir;
    const QString f = dir.Chemin(QStringLiteral("etats_dlg.ini"));
    EcrireOctets(f, QByteArray("[TDlg200]\r\nsetfolio=1\xB7" "3\xB7\r\nautre=x\xB7\r\n[TDlg201]\r\nsetfolio=\r\n"));
    TSetFolio s;
    LireSetFolioDefaut(QStringLiteral("TDlg200"), f, 0, s);
    EXPECT_EQ(s, Set({1, 3}));
    const struct { QString form, cle, fichier; } defauts[] = {
        {QStringLiteral("TDlg200"), QStringLiteral("autre"), f},
        {QStringLiteral("TDlg201"), QStringLiteral("setfolio"), f},
        {QStringLiteral("TDlg202"), QStringLiteral("setfolio"), f},
        {QStringLiteral("TDlg200"), QStringLiteral("setfolio"), dir.Chemin(QStringLiteral("absent.ini"))},
    };
    for (const auto& d : defauts) {
        LireSetFolioDlg(d.form, d.fichier, d.cle, s, 5);
        EXPECT_EQ(s, Set({5})) << d.form.toStdString() << " " << d.cle.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.Chemin(QStringLiteral("absent.ini"))));
}
