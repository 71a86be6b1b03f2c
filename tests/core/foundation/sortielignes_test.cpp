#include "core/foundation/sortielignes.h"

#include "core/foundation/lineencoding.h"
#include "core/platform/textfile.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>

// A line built field by field is the line the field functions make.
TEST(LigneChamps, GivesTheFieldsOfTheFieldFunctions)
{
    for (long long v : {0LL, 7LL, -1LL, 10LL, -4500LL, 2147483647LL, -2147483648LL,
                        std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()})
        EXPECT_EQ(LigneChamps().Entier(v).Ligne(), ChampEntier(v)) << v;
    for (double v : {0.0, 1.0, -2.5, 0.0005, 0.0015, 123.4567})
        EXPECT_EQ(LigneChamps().Reel(v).Ligne(), ChampReel(v)) << v;

    const TPolice police{QStringLiteral("Arial orva-tek"), -300, 900, 0x00FF8040, TFontStyles(5)};
    const TTraitStyle trait{0x123456, 25, pDot, psDot, bsCross, 0x00ABCDEF};
    const QString texte = QStringLiteral("R = 10 \u03A9 \u20AC");
    const LigneChamps l = LigneChamps()
                              .Texte(texte)
                              .Texte(QString())
                              .Point({-35, 120})
                              .Booleen(true)
                              .Booleen(false)
                              .Police(police)
                              .Trait(trait)
                              .Brut(QStringLiteral("suite"));
    EXPECT_EQ(l.Ligne(), ChampTexte(texte) + ChampTexte(QString()) + TextePoint({-35, 120}) + ChampBooleen(true) +
                             ChampBooleen(false) + TexteDepuisPolice(police) + TexteDepuisTrait(trait) +
                             QStringLiteral("suite"));
}

// The encoded output holds the bytes that the line list gives once encoded,
// with the same lines told as lossy, whether the line came whole, in fields,
// as a marker or in a list.
TEST(SortieLignes, EncodesAsTheLineListEncodes)
{
    const auto remplir = [](SortieLignes& s) {
        s.Marqueur(u"#Texte");
        s.append(QStringLiteral("caf\u00E9 \u20AC \u0153"));
        s.append(LigneChamps().Texte(QStringLiteral("\u03A9 perdu")).Entier(-12));
        s.append(QString());
        s << QStringList{QStringLiteral("a\u00B7"), QStringLiteral("\U0001F600 deux")};
        s.append(LigneChamps().Entier(5));
    };
    SortieLignes lignes;
    remplir(lignes);
    SortieLignes octets(SortieLignes::Cible::Ansi);
    remplir(octets);

    EXPECT_EQ(lignes.Lignes().first(), LigneMarqueur(QStringLiteral("#Texte")));
    EXPECT_EQ(lignes.Count(), 7);
    EXPECT_EQ(octets.Count(), 7);
    QList<int> perdues;
    EXPECT_EQ(octets.Octets(), EncoderLignes(lignes.Lignes(), EncodageTexte::Ansi, &perdues));
    EXPECT_EQ(octets.LignesAvecPerte(), perdues);
    EXPECT_EQ(perdues, (QList<int>{2, 5}));
}

namespace {

// Texts the encoder must treat as the line list's encoding does: every kind
// of character the code page holds or lacks, at a start, middle or end, in
// short texts and long ones (short ones go through a quicker path).
const QString TextesEtranges[] = {
    QString(),
    QStringLiteral("Arial"),
    QStringLiteral("R\u00E9sistance"),
    QStringLiteral("\u20AC"),
    QStringLiteral("prix 10 \u20AC"),
    QStringLiteral("\u03A9"),
    QStringLiteral("R = 10 \u03A9 \u00B1 5 %"),
    QStringLiteral("\u0081\u008D\u008F\u0090\u009D"),
    QStringLiteral("\u0080\u0085\u009F"),
    QStringLiteral("\u00A0\u00A4\u00B7\u00FF\u0152\u0153\u0178\u2122"),
    QStringLiteral("\U0001F600"),
    QStringLiteral("a\U0001F600b"),
    QString(QChar(0xD83D)),
    QString(QChar(0xDE00)),
    QStringLiteral("x") + QChar(0xD83D),
    QChar(0xDE00) + QStringLiteral("x"),
    QString(QChar(0xDE00)) + QChar(0xD83D),
    QStringLiteral("\u007F\u0001\t"),
    QString(16, QLatin1Char('a')),
    QString(17, QLatin1Char('b')),
    QString(40, QLatin1Char('c')) + QStringLiteral("\u20AC"),
    QString(3000, QChar(0x00E9)) + QStringLiteral("\u03A9"),
};

const long long EntiersExtremes[] = {
    0, 1, 9, 10, 11, 99, 100, 101, 999, 1000, 9999, 10000, 65535, 99999, 100000, 999999, 1000000,
    16777215, 2147483647LL, 2147483648LL, 4294967295LL, 4294967296LL, 9999999999LL, 10000000000LL,
    999999999999999999LL, 1000000000000000000LL, std::numeric_limits<long long>::max(),
    -1, -9, -10, -99, -100, -2147483647LL, -2147483648LL, -4294967296LL, std::numeric_limits<long long>::min() + 1,
    std::numeric_limits<long long>::min(),
};

// The bytes and lossy lines of lines encoded as the line list is.
struct Encodage {
    QByteArray octets;
    QList<int> perdues;
};

Encodage EncoderListe(const QStringList& lignes)
{
    Encodage e;
    e.octets = EncoderLignes(lignes, EncodageTexte::Ansi, &e.perdues);
    return e;
}

} // namespace

// A line written straight into the output's bytes holds the bytes of the same
// line made on its own and encoded afterwards, with the same lines told
// lossy: for every odd text, alone and between fields, and every integer at
// the edges of the digit counts and of the types.
TEST(SortieLignes, FieldsWrittenInTheBytesEncodeAsTheLine)
{
    const auto remplir = [](SortieLignes& s) {
        for (const QString& t : TextesEtranges) {
            s.append(LigneChamps(s).Texte(t));
            s.append(LigneChamps(s).Entier(-5).Texte(t).Texte(t).Booleen(true).Entier(12));
            s.append(LigneChamps(s).Brut(t));
        }
        for (long long v : EntiersExtremes)
            s.append(LigneChamps(s).Entier(v).Nombre(v).Brut(u"|").Entier(v));
        s.append(LigneChamps(s).Reel(-2.5).Reel(0.0015).Point({-35, 120}).Booleen(false));
        const TPolice police{QStringLiteral("Arial orva-tek \u03A3"), -300, 900, 0x00FF8040, TFontStyles(5)};
        const TTraitStyle trait{0x123456, 25, pDot, psDot, bsCross, 0x00ABCDEF};
        s.append(LigneChamps(s).Police(police).Trait(trait));
        s.Marqueur(u"#Texte\u20AC");
        s.Marqueur(u"#Symbole\u00B7", 0);
        s.Marqueur(u"#Folio\u00B7", 2147483647);
        s.append(LigneChamps(s));
    };
    SortieLignes lignes;
    remplir(lignes);
    SortieLignes octets(SortieLignes::Cible::Ansi);
    remplir(octets);

    ASSERT_EQ(lignes.Count(), octets.Count());
    const Encodage attendu = EncoderListe(lignes.Lignes());
    EXPECT_EQ(octets.Octets(), attendu.octets);
    EXPECT_EQ(octets.LignesAvecPerte(), attendu.perdues);
    EXPECT_FALSE(attendu.perdues.isEmpty());

    // The lines on their own are those of the field functions.
    for (long long v : EntiersExtremes)
        EXPECT_EQ(LigneChamps().Entier(v).Nombre(v).Ligne(), ChampEntier(v) + QString::number(v)) << v;
    for (const QString& t : TextesEtranges)
        EXPECT_EQ(LigneChamps().Texte(t).Brut(t).Ligne(), ChampTexte(t) + t);
    EXPECT_EQ(lignes.Lignes().at(lignes.Lignes().size() - 3), LigneMarqueur(QStringLiteral("#Symbole\u00B70")));
}

// The two halves of a character outside the basic plane given in two parts
// of a line make one "?", as the whole line would; the parts written between
// other lines (the line then moves out of the output's bytes) too.
TEST(SortieLignes, SurrogateHalvesInTwoPartsMakeOneReplacement)
{
    const QString haute(QChar(0xD83D));
    const QString basse(QChar(0xDE00));
    SortieLignes octets(SortieLignes::Cible::Ansi);
    octets.append(LigneChamps(octets).Brut(haute).Brut(basse).Entier(1));
    octets.append(LigneChamps(octets).Brut(u"a").Brut(haute).Brut(QString()).Brut(basse).Brut(u"b"));
    octets.append(LigneChamps(octets).Texte(haute).Brut(basse));
    {
        LigneChamps l(octets);
        l.Brut(u"c").Brut(haute);
        octets.append(QStringLiteral("entre"));
        l.Brut(basse).Brut(u"d");
        octets.append(l);
    }
    const Encodage attendu =
        EncoderListe({haute + basse + QStringLiteral("1\u00B7"), QStringLiteral("a") + haute + basse + QStringLiteral("b"),
                      haute + QStringLiteral("\u00B7") + basse, QStringLiteral("entre"),
                      QStringLiteral("c") + haute + basse + QStringLiteral("d")});
    EXPECT_EQ(octets.Octets(), attendu.octets);
    EXPECT_EQ(octets.Octets(), QByteArray("?1\xB7\r\na?b\r\n?\xB7?\r\nentre\r\nc?d\r\n"));
    EXPECT_EQ(octets.LignesAvecPerte(), attendu.perdues);
}

// A line of an output that is interrupted by other lines, abandoned, handed
// to another output or read before it is handed over keeps the output in
// order: every line once, where it was appended.
TEST(SortieLignes, LinesOutOfTheUsualOrderStayWhole)
{
    SortieLignes octets(SortieLignes::Cible::Ansi);
    SortieLignes autre(SortieLignes::Cible::Ansi);
    SortieLignes lignes;
    {
        LigneChamps abandonnee(octets);
        abandonnee.Texte(u"jamais").Entier(3);
    }
    LigneChamps premiere(octets);
    premiere.Texte(u"premi\u00E8re \u03A9");
    LigneChamps seconde(octets); // the first moves out of the bytes
    seconde.Entier(2);
    octets.Marqueur(u"#Section"); // and so does the second
    EXPECT_EQ(seconde.Ligne(), QStringLiteral("2\u00B7"));
    premiere.Entier(1);
    octets.append(seconde);
    octets.append(premiere);
    LigneChamps ailleurs(autre);
    ailleurs.Texte(u"d'une autre \u20AC").Entier(-7);
    EXPECT_EQ(ailleurs.Ligne(), QStringLiteral("d'une autre \u20AC\u00B7-7\u00B7"));
    octets.append(ailleurs);
    lignes.append(ailleurs);
    LigneChamps copie(ailleurs);
    octets.append(copie);
    octets.append(LigneChamps(octets).Texte(u"\u03A9").Entier(9));
    const QByteArray avant = octets.Octets();
    octets.append(LigneChamps(octets).Texte(u"apr\u00E8s"));

    EXPECT_EQ(avant, EncoderListe({QStringLiteral("\u00A4#Section\u00A4"), QStringLiteral("2\u00B7"),
                                   QStringLiteral("premi\u00E8re \u03A9\u00B71\u00B7"),
                                   QStringLiteral("d'une autre \u20AC\u00B7-7\u00B7"),
                                   QStringLiteral("d'une autre \u20AC\u00B7-7\u00B7"), QStringLiteral("\u03A9\u00B79\u00B7")})
                         .octets);
    EXPECT_EQ(octets.LignesAvecPerte(), (QList<int>{2, 5}));
    EXPECT_EQ(octets.Octets(), avant + QByteArray("apr\xE8s\xB7\r\n"));
    EXPECT_EQ(lignes.Lignes(), QStringList{QStringLiteral("d'une autre \u20AC\u00B7-7\u00B7")});
    EXPECT_EQ(autre.Count(), 0);
}

// Written to a file, the output hands its bytes over in pieces; lines longer
// than the room a line starts with and than a piece come whole, and the file
// holds the bytes of the line list.
TEST(SortieLignes, AFileInPiecesHoldsTheLinesEncoded)
{
    TempDir dir;
    const QString cible = dir.Chemin(QStringLiteral("doc.qv5"));
    QStringList attendues;
    FichierAtomique fichier(cible);
    ASSERT_TRUE(fichier.Ouvrir());
    {
        SortieLignes sortie(fichier);
        for (int i = 0; i < 60000; ++i) {
            const QString& t = TextesEtranges[i % std::size(TextesEtranges)];
            LigneChamps l(sortie);
            l.Entier(i).Texte(t).Entier(-i * 7919LL).Booleen(i % 2);
            attendues << l.Ligne();
            sortie.append(l);
            if (i == 5000) {
                const QString longue = QString(3 * 1024 * 1024, QLatin1Char('L')) + QStringLiteral("\u20AC");
                sortie.append(LigneChamps(sortie).Texte(longue).Entier(1));
                attendues << longue + QStringLiteral("\u00B71\u00B7");
            }
        }
        sortie.Vider();
    }
    QString erreur;
    ASSERT_TRUE(fichier.Valider(&erreur)) << erreur.toStdString();
    QByteArray lu;
    ASSERT_TRUE(LireOctetsFichier(cible, lu));
    EXPECT_GT(lu.size(), 8 * 1024 * 1024);
    EXPECT_TRUE(lu == EncoderLignes(attendues, EncodageTexte::Ansi));
}
