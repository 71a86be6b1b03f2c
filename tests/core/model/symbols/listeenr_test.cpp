/*
 * Tests that gather symbols into a list, group them into TListEnr records by one of several
 * criteria, write them as text lines or CSV, and read price cells. The fixture's TListSym holds
 * every symbol made by SymboleListe and frees them all in its destructor.
 */
#include "core/model/symbols/listeenr.h"

#include "core/model/document/setfolio.h"
#include "core/model/symbols/symbole.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Adds to AListe a symbol with name in Champ[1], value in Champ[2], ABroches numbered pins and
// APortes empty gates.
TSymbole* SymboleListe(TListSym& AListe, const QString& ANom, const QString& AValeur, int ABroches = 2, int APortes = 0)
{
    auto* s = new TSymbole;
    s->Champ[1].Text = ANom;
    s->Champ[2].Text = AValeur;
    for (int i = 0; i < ABroches; ++i)
        s->LBr.Add(new TBroche(QString::number(i + 1), {i * 100, 0}, {i * 100, 50}, {i * 100, 80},
                               TGenreBroche::simpl, TSens::droite, QString(), 300, TTypeBrocheF::entree,
                               TTypeBrocheE::digital, TTypeBrocheT::tNone, TTypeBrocheP::prNone));
    for (int i = 0; i < APortes; ++i)
        s->Rares().LPo.Add(new TPorte);
    AListe.Add(s);
    return s;
}

class ListeEnr : public ::testing::Test {
protected:
    TListSym symboles;
    ~ListeEnr() override { symboles.FreeObjetPointe(); }
};

} // namespace

// Without the flag, the grid drops GND and keeps the other five, sorted C1 to TP1. With it, only
// C1 and the R group remain. Names within a group are sorted and counted: "R1, R2, R5: 3 x 10k".
// The third argument true puts an empty line before each group, giving 4 lines instead of 2.
TEST_F(ListeEnr, GroupsByValueWithLetterChangesSeparated)
{
    SymboleListe(symboles, QStringLiteral("R5"), QStringLiteral("10k"));
    SymboleListe(symboles, QStringLiteral("C1"), QStringLiteral("100n"));
    SymboleListe(symboles, QStringLiteral("R1"), QStringLiteral("10k"));
    SymboleListe(symboles, QStringLiteral("R2"), QStringLiteral("10k"));
    // A supply and a one-pin symbol.
    TSymbole* gnd = SymboleListe(symboles, QStringLiteral("GND"), QString(), 0);
    gnd->Divers.Special = sAlimCMOS;
    SymboleListe(symboles, QStringLiteral("TP1"), QStringLiteral("test"), 1);
    TSetFolio tous;
    RemplirSetFolio(1, tous);

    TListSym grille;
    ConstruireListeGrille(symboles, tous, false, grille);
    ASSERT_EQ(grille.Count(), 5);
    EXPECT_EQ(grille.Symbole(0)->Nom(), QStringLiteral("C1"));
    EXPECT_EQ(grille.Symbole(4)->Nom(), QStringLiteral("TP1"));

    TListSym liste;
    ConstruireListeGrille(symboles, tous, true, liste);
    TListEnr groupes;
    RegrouperSymboles(liste, 0, groupes);
    EXPECT_EQ(LignesGroupes(groupes, false, true),
              (QStringList{QString(), QStringLiteral("C1: 1 x 100n"), QString(), QStringLiteral("R1, R2, R5: 3 x 10k")}));
    EXPECT_EQ(groupes.Text(1, true), QStringLiteral("R1, R2, R5\t\t3 x 10k"));
    EXPECT_EQ(groupes.ExportCSV(), (QStringList{QStringLiteral("C1;1;100n"), QStringLiteral("R1, R2, R5;3;10k")}));
    EXPECT_EQ(LignesGroupes(groupes, false, false).size(), 2);
}

// Two gates of one circuit U1 count once: "1 x 7400". Criterion 10 groups by file name ("nand"),
// and criterion 8 keys on Ref1.
TEST_F(ListeEnr, GatesOfOneCircuitCountOnceAndCriteriaPickTheirText)
{
    TSymbole* a = SymboleListe(symboles, QStringLiteral("U1"), QStringLiteral("7400"), 3, 2);
    TSymbole* b = SymboleListe(symboles, QStringLiteral("U1"), QStringLiteral("7400"), 3, 2);
    b->Divers.PorteActive = 1;
    a->Divers.Fichier.Fichier = QStringLiteral("nand");
    b->Divers.Fichier.Fichier = QStringLiteral("nand");
    a->RefConstr().Ref1 = QStringLiteral("SN7400N");
    TListEnr groupes;
    RegrouperSymboles(symboles, 0, groupes);
    ASSERT_EQ(groupes.Count(), 1);
    EXPECT_EQ(groupes.Text(0, false), QStringLiteral("U1: 1 x 7400"));
    RegrouperSymboles(symboles, 10, groupes);
    EXPECT_EQ(groupes.Enr(0).Valeur, QStringLiteral("nand"));
    EXPECT_EQ(CleRegroupement(*a, 8), QStringLiteral("SN7400N"));
    EXPECT_EQ(CriteresRegroupement().size(), 12);

    // Symbols without gates are each counted, even under one name.
    TListEnr simples;
    // AddNewSimple does not merge equal names, and ValeurExiste is case sensitive: "1K" does not
    // find "1k".
    simples.AddNewSimple(QStringLiteral("R1"), QStringLiteral("1k"));
    simples.AddNewSimple(QStringLiteral("R1"), QStringLiteral("1k"));
    EXPECT_EQ(simples.Text(0, false), QStringLiteral("R1, R1: 2 x 1k"));
    EXPECT_EQ(simples.NomExiste(QStringLiteral("R1")), &simples.Enr(0));
    EXPECT_EQ(simples.ValeurExiste(QStringLiteral("1K")), nullptr);
}

TEST_F(ListeEnr, CsvFileQuotesFieldsHoldingTheSeparator)
{
    TListEnr groupes;
    groupes.AddNewSimple(QStringLiteral("R1"), QStringLiteral("10k;1%"));
    QTemporaryDir dossier;
    const QString f = dossier.filePath(QStringLiteral("liste.csv"));
    ASSERT_TRUE(groupes.ExportCSV(f));
    QFile fichier(f);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    // The file starts with the UTF-8 byte order mark and ends lines with CRLF. A value holding ";"
    // is quoted, and a missing folder makes the export fail.
    EXPECT_EQ(fichier.readAll(), QByteArray("\xEF\xBB\xBFR1;1;\"10k;1%\"\r\n"));
    EXPECT_FALSE(groupes.ExportCSV(dossier.filePath(QStringLiteral("absent/liste.csv"))));
}

TEST(PrixCellule, ReadsRealsWithAPointAndRefusesTheRest)
{
    // Prices are read in hundredths: "12.5" is 1250 and "0.125" is 12. Spaces are trimmed, empty
    // reads as 0 and negatives are accepted. A comma, non-numbers, overflow and 3000000 are
    // refused. TextePrix turns hundredths back into text without trailing zeros.
    const std::pair<const char*, std::optional<int>> cas[] = {
        {"12.5", 1250}, {"12", 1200}, {"0.125", 12}, {"", 0}, {" 3 ", 300},
        {"12,5", std::nullopt}, {"abc", std::nullopt}, {"1e400", std::nullopt}, {"nan", std::nullopt},
        {"3000000", std::nullopt}, {"-1", -100},
    };
    for (const auto& [texte, attendu] : cas)
        EXPECT_EQ(LirePrixCellule(QString::fromUtf8(texte)), attendu) << texte;
    EXPECT_EQ(TextePrix(1250), QStringLiteral("12.5"));
    EXPECT_EQ(TextePrix(100), QStringLiteral("1"));
}
