/*
 * Tests how text files become lists of lines, and how the helpers keep the non-empty lines with
 * their numbers. TStringListFile is loaded from bytes written into a temporary folder, then its
 * encoding and its kept lines are checked. DecouperLignesOctets followed by GarderLignesNonVides
 * is the reference path. LignesOctets, which works on the bytes directly, must match that path
 * line by line. IndexFichier must give the same answers whether it is built from those lines and
 * numbers or from a LignesOctets.
 */
#include "core/model/stringlistfile.h"

#include "core/model/lignesfichier.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The bytes of a literal that holds zero bytes.
template <std::size_t N>
QByteArray Octets(const char (&litteral)[N])
{
    // N - 1 leaves out the literal's closing zero. Passing the length also keeps the zero bytes
    // inside the text, which the two-byte cases are full of.
    return QByteArray(litteral, N - 1);
}

} // namespace

TEST(TStringListFile, LoadsEachEncodingAndDropsEmptyLinesOnly)
{
    TempDir dir;
    const QString f = dir.Chemin(QStringLiteral("doc.qv5"));
    // Every case holds the same three lines, with empty lines and a line of two spaces among them.
    // Only the encoding and the line ends change from case to case.
    const struct { QByteArray octets; EncodageTexte encodage; } cas[] = {
        {QByteArray("\xA4#Schema\xA4\r\n\r\n  \r\na\xB7\r\n"), EncodageTexte::Ansi},
        {QByteArray("\xEF\xBB\xBF\xC2\xA4#Schema\xC2\xA4\n\n  \na\xC2\xB7"), EncodageTexte::Utf8},
        {Octets("\xFF\xFE\xA4\0#\0S\0c\0h\0e\0m\0a\0\xA4\0\r\0\r\0 \0 \0\r\0a\0\xB7\0"), EncodageTexte::Utf16LE},
        {Octets("\xFE\xFF\0\xA4\0#\0S\0c\0h\0e\0m\0a\0\xA4\0\n\0\n\0 \0 \0\n\0a\0\xB7"), EncodageTexte::Utf16BE},
    };
    for (const auto& c : cas) {
        // All cases write to the same path in turn, so each load reads only the bytes of its own
        // case.
        EcrireOctets(f, c.octets);
        TStringListFile l;
        ASSERT_TRUE(l.LoadFromFile(f));
        EXPECT_EQ(l.Encodage(), c.encodage);
        // Only truly empty lines are removed: the two-space line survives into the expected list.
        l.SupprimerLigneVide();
        EXPECT_EQ(l, (QStringList{QString::fromUtf8("\u00A4#Schema\u00A4"), QStringLiteral("  "),
                                  QString::fromUtf8("a\u00B7")}));
    }
}

TEST(TStringListFile, CommentLinesGoOnlyWhenAsked)
{
    TStringListFile l;
    // Only the empty entry is empty. "/ commentaire" and "//x" start with a slash. "a/b" and "
    // /pas un commentaire" have a slash only later, or after a space.
    l << QStringLiteral("/ commentaire") << QString() << QStringLiteral("//x") << QStringLiteral("a/b")
      << QStringLiteral(" /pas un commentaire");
    // The copy lets SupprimerLigneVide and Optimiser each start from the same five lines.
    TStringListFile m = l;
    m.SupprimerLigneVide();
    EXPECT_EQ(m.size(), 4);
    // Optimiser drops the empty line and both lines whose first character is a slash, leaving 2 of
    // the 5.
    l.Optimiser();
    EXPECT_EQ(l, (QStringList{QStringLiteral("a/b"), QStringLiteral(" /pas un commentaire")}));
}

TEST(TStringListFile, MissingFileGivesAnEmptyListAndAMessage)
{
    TempDir dir;
    TStringListFile l;
    // A line put in before the load shows that a failed load clears the list rather than leaving
    // it as it was.
    l << QStringLiteral("ancien");
    QString erreur;
    EXPECT_FALSE(l.LoadFromFile(dir.Chemin(QStringLiteral("absent.qv5")), &erreur));
    EXPECT_TRUE(l.isEmpty());
    EXPECT_FALSE(erreur.isEmpty());
}

TEST(GarderLignesNonVides, KeepsTheLinesWithTheirNumbersAndEmptiesTheSource)
{
    // Numbers are 1-based positions in the source. For example, in the first case "c" is the sixth
    // entry, so its number is 6. A single space is not an empty line, so it stays.
    const struct { QStringList brutes; QStringList lignes; QList<int> numeros; } cas[] = {
        {{"a", "", "b", "", "", "c"}, {"a", "b", "c"}, {1, 3, 6}},
        {{"", "", "x"}, {"x"}, {3}},
        {{"a", "b"}, {"a", "b"}, {1, 2}},
        {{"", ""}, {}, {}},
        {{}, {}, {}},
        {{" ", ""}, {" "}, {1}},
    };
    for (const auto& c : cas) {
        QStringList brutes = c.brutes;
        // Both outputs start non-empty, so the expectations prove the function replaces them
        // rather than appending to them.
        QStringList lignes{QStringLiteral("avant")};
        QList<int> numeros{99};
        GarderLignesNonVides(brutes, lignes, numeros);
        EXPECT_EQ(lignes, c.lignes) << c.brutes.join(QLatin1Char('/')).toStdString();
        // Compared as vectors: Qt's comparison of an empty list passes a null pointer to memcmp.
        EXPECT_EQ(std::vector<int>(numeros.cbegin(), numeros.cend()),
                  std::vector<int>(c.numeros.cbegin(), c.numeros.cend()))
            << c.brutes.join(QLatin1Char('/')).toStdString();
        // The function consumes its source, which is why it gets a copy rather than c.brutes.
        EXPECT_TRUE(brutes.isEmpty());
    }
}

namespace {

// Every way a text in the code page can cut its lines: each line end, empty
// lines among them, at the start and the end, no final line end, bytes above 0x7F.
const QByteArray TextesOctets[] = {
    QByteArray(""),
    QByteArray("a"),
    QByteArray("a\r\nb\r\n"),
    QByteArray("\r\n\r\na\xB7\r\n\r\nb"),
    QByteArray("a\rb\nc\r\nd\n\re"),
    QByteArray("\n\n\n"),
    QByteArray("\r\r\nx\r"),
    QByteArray("\xA4#Schema\xA4\r\n1\xB7\xE9\x80\r\n\xA4#FIN\xA4"),
    QByteArray(" \r\n\t\r\n"),
};

} // namespace

// For each text, the reference path and LignesOctets must agree on the count, and on each kept
// line's text and number.
TEST(LignesOctets, GivesTheLinesAndNumbersOfTheSplitAndDropPath)
{
    for (const QByteArray& octets : TextesOctets) {
        QStringList brutes = DecouperLignesOctets(octets);
        QStringList attendues;
        QList<int> numeros;
        GarderLignesNonVides(brutes, attendues, numeros);
        const LignesOctets l(octets);
        ASSERT_EQ(l.Count(), attendues.size()) << octets.toHex().toStdString();
        for (qsizetype i = 0; i < l.Count(); ++i) {
            EXPECT_EQ(l.Ligne(i), attendues.at(i)) << octets.toHex().toStdString() << " line " << i;
            EXPECT_EQ(l.Numero(i), numeros.at(i)) << octets.toHex().toStdString() << " line " << i;
        }
    }
}

TEST(IndexFichier, IndexesTheBytesAsItIndexesTheLines)
{
    const QByteArray octets("<< t >>\r\n\xA4#Version\xA4\r\n\r\n1\xB7\r\n\xA4#Folio\xB7"
                            "0\xA4\r\n\xA4#Autre\xA4\r\nx\r\n\xA4#fin\xA4\r\n\xA4#Symbole\xB7"
                            "2\xA4\r\n\xA4\xA4\r\n\xA4\r\n\xA4#Version\xA4\r\n\xA4#\xE9t\xE9\xA4\r\n\xA4#FIN\xA4");
    QStringList brutes = DecouperLignesOctets(octets);
    QStringList lignes;
    QList<int> numeros;
    GarderLignesNonVides(brutes, lignes, numeros);
    const LignesOctets lo(octets);
    const IndexFichier parLignes(lignes, numeros);
    const IndexFichier parOctets(lo);
    ASSERT_EQ(parOctets.Count(), parLignes.Count());
    for (int p = 0; p < parLignes.Count(); ++p) {
        EXPECT_EQ(parOctets.Ligne(p), parLignes.Ligne(p)) << p;
        EXPECT_EQ(parOctets.Numero(p), parLignes.Numero(p)) << p;
        EXPECT_EQ(parOctets.EstMarqueur(p), IsLigneMarqueur(lignes.at(p))) << p;
        EXPECT_EQ(parOctets.MarqueurSuivant(p), parLignes.MarqueurSuivant(p)) << p;
        EXPECT_EQ(parOctets.FinSuivante(p), parLignes.FinSuivante(p)) << p;
    }
    // The next marker and the next end marker ("#fin" in any case) after each line.
    const int suivants[] = {1, 3, 3, 4, 6, 6, 7, 8, 9, 10, 11, 12, 13};
    const int fins[] = {6, 6, 6, 6, 6, 6, 12, 12, 12, 12, 12, 12, 13};
    ASSERT_EQ(parOctets.Count(), 13);
    for (int p = 0; p < parOctets.Count(); ++p) {
        EXPECT_EQ(parOctets.MarqueurSuivant(p), suivants[p]) << p;
        EXPECT_EQ(parOctets.FinSuivante(p), fins[p]) << p;
    }
    // The names cover one found twice, one with accented letters, the empty name, a differently
    // cased end marker and an absent one. Both indexes must agree on each.
    for (const QString& nom : {QStringLiteral("#Version"), QStringLiteral("#Autre"), QStringLiteral("#\u00E9t\u00E9"),
                               QStringLiteral(""), QStringLiteral("#FIN"), QStringLiteral("#Absente")})
        EXPECT_EQ(parOctets.Marqueur(nom), parLignes.Marqueur(nom)) << nom.toStdString();
    EXPECT_EQ(parOctets.Marqueur(QStringLiteral("#Version")), 1);
    EXPECT_EQ(parOctets.Blocs(PrefixeSymbole), parLignes.Blocs(PrefixeSymbole));
    EXPECT_EQ(parOctets.Blocs(QStringLiteral("#Folio\u00B7")), (std::vector<std::pair<int, int>>{{0, 3}}));
}
