#include "core/model/files/stringlistfile.h"

#include "core/model/files/controlefichier.h"
#include "core/model/files/lignesfichier.h"
#include "core/model/files/remarqueslecture.h"
#include "core/platform/cp1252.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// The bytes of a literal that holds zero bytes.
template <std::size_t N>
QByteArray Octets(const char (&litteral)[N])
{
    return QByteArray(litteral, N - 1);
}

} // namespace

TEST(TStringListFile, LoadsEachEncodingAndDropsEmptyLinesOnly)
{
    TempDir dir;
    const QString f = dir.Chemin(QStringLiteral("doc.qv5"));
    const struct { QByteArray octets; EncodageTexte encodage; } cas[] = {
        {QByteArray("\xA4#Schema\xA4\r\n\r\n  \r\na\xB7\r\n"), EncodageTexte::Ansi},
        {QByteArray("\xEF\xBB\xBF\xC2\xA4#Schema\xC2\xA4\n\n  \na\xC2\xB7"), EncodageTexte::Utf8},
        {Octets("\xFF\xFE\xA4\0#\0S\0c\0h\0e\0m\0a\0\xA4\0\r\0\r\0 \0 \0\r\0a\0\xB7\0"), EncodageTexte::Utf16LE},
        {Octets("\xFE\xFF\0\xA4\0#\0S\0c\0h\0e\0m\0a\0\xA4\0\n\0\n\0 \0 \0\n\0a\0\xB7"), EncodageTexte::Utf16BE},
    };
    for (const auto& c : cas) {
        EcrireOctets(f, c.octets);
        TStringListFile l;
        ASSERT_TRUE(l.LoadFromFile(f));
        EXPECT_EQ(l.Encodage(), c.encodage);
        l.SupprimerLigneVide();
        EXPECT_EQ(l, (QStringList{QString::fromUtf8("\u00A4#Schema\u00A4"), QStringLiteral("  "),
                                  QString::fromUtf8("a\u00B7")}));
    }
}

TEST(TStringListFile, CommentLinesGoOnlyWhenAsked)
{
    TStringListFile l;
    l << QStringLiteral("/ commentaire") << QString() << QStringLiteral("//x") << QStringLiteral("a/b")
      << QStringLiteral(" /pas un commentaire");
    TStringListFile m = l;
    m.SupprimerLigneVide();
    EXPECT_EQ(m.size(), 4);
    l.Optimiser();
    EXPECT_EQ(l, (QStringList{QStringLiteral("a/b"), QStringLiteral(" /pas un commentaire")}));
}

TEST(TStringListFile, MissingFileGivesAnEmptyListAndAMessage)
{
    TempDir dir;
    TStringListFile l;
    l << QStringLiteral("ancien");
    QString erreur;
    EXPECT_FALSE(l.LoadFromFile(dir.Chemin(QStringLiteral("absent.qv5")), &erreur));
    EXPECT_TRUE(l.isEmpty());
    EXPECT_FALSE(erreur.isEmpty());
}

TEST(GarderLignesNonVides, KeepsTheLinesWithTheirNumbersAndEmptiesTheSource)
{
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
        QStringList lignes{QStringLiteral("avant")};
        QList<int> numeros{99};
        GarderLignesNonVides(brutes, lignes, numeros);
        EXPECT_EQ(lignes, c.lignes) << c.brutes.join(QLatin1Char('/')).toStdString();
        // Compared as vectors: Qt's comparison of an empty list passes a null pointer to memcmp.
        EXPECT_EQ(std::vector<int>(numeros.cbegin(), numeros.cend()),
                  std::vector<int>(c.numeros.cbegin(), c.numeros.cend()))
            << c.brutes.join(QLatin1Char('/')).toStdString();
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

TEST(LignesOctets, FindsLinesOfEveryLengthAmongManyLines)
{
    // Short and long lines (a group of lines over 64 KB), empty lines and
    // every kind of line end, over several groups and a partial last one.
    QByteArray octets;
    const char* fins[] = {"\r\n", "\n", "\r", "\r\n\r\n", "\n\n\n"};
    for (int i = 0; i < 75; ++i) {
        const bool longue = i >= 30 && i < 40 && i % 3 == 0;
        const int longueur = longue ? 70000 + i : (i % 7 == 5 ? 0 : 1 + i % 13);
        octets += QByteArray(longueur, static_cast<char>('a' + i % 26));
        octets += fins[i % 5];
    }
    octets += "fin";
    QStringList brutes = DecouperLignesOctets(octets);
    QStringList attendues;
    QList<int> numeros;
    GarderLignesNonVides(brutes, attendues, numeros);
    const LignesOctets l(octets);
    ASSERT_EQ(l.Count(), attendues.size());
    for (qsizetype i = 0; i < l.Count(); ++i) {
        EXPECT_EQ(l.Longueur(i), attendues.at(i).size()) << i;
        EXPECT_EQ(l.Ligne(i), attendues.at(i)) << i;
        EXPECT_EQ(l.Numero(i), numeros.at(i)) << i;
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
    // Before the first line and past the last.
    EXPECT_EQ(parOctets.MarqueurSuivant(-1), 1);
    EXPECT_EQ(parOctets.MarqueurSuivant(20), 13);
    EXPECT_EQ(parOctets.FinSuivante(20), 13);
    for (const QString& nom : {QStringLiteral("#Version"), QStringLiteral("#Autre"), QStringLiteral("#\u00E9t\u00E9"),
                               QStringLiteral(""), QStringLiteral("#FIN"), QStringLiteral("#Absente")})
        EXPECT_EQ(parOctets.Marqueur(nom), parLignes.Marqueur(nom)) << nom.toStdString();
    EXPECT_EQ(parOctets.Marqueur(QStringLiteral("#Version")), 1);
    EXPECT_EQ(parOctets.Blocs(PrefixeSymbole), parLignes.Blocs(PrefixeSymbole));
    EXPECT_EQ(parOctets.Blocs(QStringLiteral("#Folio\u00B7")), (std::vector<std::pair<int, int>>{{0, 3}}));
}

namespace {

// The first place of every marker name, found by reading each line: what the
// index must answer, whatever table it keeps a name in.
QHash<QString, int> PremiersMarqueurs(const QStringList& lignes)
{
    QHash<QString, int> premiers;
    for (int p = 0; p < lignes.size(); ++p)
        if (IsLigneMarqueur(lignes.at(p)) && !premiers.contains(VueNomMarqueur(lignes.at(p)).toString()))
            premiers.insert(VueNomMarqueur(lignes.at(p)).toString(), p);
    return premiers;
}

std::vector<std::pair<int, int>> BlocsAttendus(const QHash<QString, int>& premiers, const QString& prefixe)
{
    std::vector<std::pair<int, int>> blocs;
    for (auto it = premiers.cbegin(); it != premiers.cend(); ++it) {
        if (!it.key().startsWith(prefixe))
            continue;
        const QStringView reste = QStringView(it.key()).mid(prefixe.size());
        bool ok = false;
        const int i = reste.toInt(&ok);
        if (ok && i >= 0 && QString::number(i) == reste)
            blocs.emplace_back(i, it.value());
    }
    std::sort(blocs.begin(), blocs.end());
    return blocs;
}

} // namespace

TEST(IndexFichier, FindsNumberedMarkersAndBlocksAsByTheirWholeNames)
{
    const auto EnVecteur = [](std::span<const std::pair<int, int>> v) {
        return std::vector<std::pair<int, int>>(v.begin(), v.end());
    };
    // Numbers in every form: repeated, out of order, with leading zeros, a
    // sign, ten digits, alone, and prefixes that hold one another.
    const QStringList noms = {
        QStringLiteral("#SYMBOLE3"), QStringLiteral("#Autre"), QStringLiteral("#FIN"), QStringLiteral("#SYMBOLE1"),
        QStringLiteral("#Contour"), QStringLiteral("#FIN"), QStringLiteral("#SYMBOLE3"), QStringLiteral("#SYMBOLE007"),
        QStringLiteral("#SYMBOLE0"), QStringLiteral("#SYMBOLE-2"), QStringLiteral("#SYMBOLE+4"),
        QStringLiteral("#SYMBOLE2147483647"), QStringLiteral("#SYMBOLE2147483648"), QStringLiteral("#SYMBOLE999999999"),
        QStringLiteral("#FOLIO12"), QStringLiteral("#FOLIO1"), QStringLiteral("#FOLIO"), QStringLiteral("42"),
        QStringLiteral("#SYMBOLE1"), QStringLiteral("#A12"), QStringLiteral("#A1"), QStringLiteral("#A10"),
        QStringLiteral("#SYMBOLEx5"), QStringLiteral("#FOLIO10")};
    QStringList lignes;
    QList<int> numeros;
    for (const QString& nom : noms) {
        lignes << QStringLiteral("\u00A4") + nom + QStringLiteral("\u00A4") << QStringLiteral("1");
        numeros << lignes.size() - 1 << lignes.size();
    }
    QByteArray octets;
    for (const QString& l : lignes)
        octets += EncodeWindows1252(l) + "\r\n";
    const LignesOctets lo(octets);
    const IndexFichier parLignes(lignes, numeros);
    const IndexFichier parOctets(lo);
    const QHash<QString, int> premiers = PremiersMarqueurs(lignes);
    QStringList cherches = noms;
    cherches << QStringLiteral("#SYMBOLE2") << QStringLiteral("#SYMBOLE03") << QStringLiteral("#FOLIO2")
             << QStringLiteral("#B1") << QStringLiteral("1") << QStringLiteral("");
    for (const QString& nom : cherches) {
        EXPECT_EQ(parOctets.Marqueur(nom), premiers.value(nom, -1)) << nom.toStdString();
        EXPECT_EQ(parLignes.Marqueur(nom), premiers.value(nom, -1)) << nom.toStdString();
    }
    EXPECT_EQ(parOctets.Marqueur(QStringLiteral("#SYMBOLE3")), 0);
    EXPECT_EQ(parOctets.Marqueur(QStringLiteral("#SYMBOLE1")), 6);
    for (const QString& prefixe :
         {QStringLiteral("#SYMBOLE"), QStringLiteral("#FOLIO"), QStringLiteral("#FOLIO1"), QStringLiteral("#A"),
          QStringLiteral("#A1"), QStringLiteral("#"), QStringLiteral(""), QStringLiteral("#SYMBOLE0"),
          QStringLiteral("#SYMBOLEx"), QStringLiteral("#SYMBOLE-")}) {
        EXPECT_EQ(parOctets.Blocs(prefixe), BlocsAttendus(premiers, prefixe)) << prefixe.toStdString();
        EXPECT_EQ(parLignes.Blocs(prefixe), BlocsAttendus(premiers, prefixe)) << prefixe.toStdString();
        // The view without a copy, here made in its storage: names of other
        // forms and prefixes that hold one another are among them.
        for (const IndexFichier* ix : {&parOctets, &parLignes}) {
            std::vector<std::pair<int, int>> stockage;
            const auto vue = ix->VueBlocs(prefixe, stockage);
            EXPECT_EQ(EnVecteur(vue), BlocsAttendus(premiers, prefixe)) << prefixe.toStdString();
        }
    }
    // Blocks whose names are all of the plain form: a view of the index's own
    // table, repeated and unordered numbers put in order, the first place of each.
    {
        QStringList simples;
        QList<int> places;
        for (const int n : {0, 2, 1, 2, 5})
            simples << QStringLiteral("\u00A4#SYMBOLE%1\u00A4").arg(n) << QStringLiteral("\u00A4#FIN\u00A4");
        for (int p = 1; p <= simples.size(); ++p)
            places << p;
        const IndexFichier ix(simples, places);
        std::vector<std::pair<int, int>> stockage;
        const auto vue = ix.VueBlocs(QStringLiteral("#SYMBOLE"), stockage);
        EXPECT_TRUE(stockage.empty());
        EXPECT_EQ(EnVecteur(vue), (std::vector<std::pair<int, int>>{{0, 0}, {1, 4}, {2, 2}, {5, 8}}));
        EXPECT_TRUE(ix.VueBlocs(QStringLiteral("#FOLIO"), stockage).empty());
    }
    EXPECT_EQ(parOctets.Blocs(QStringLiteral("#SYMBOLE")),
              (std::vector<std::pair<int, int>>{{0, 16}, {1, 6}, {3, 0}, {999999999, 26}, {2147483647, 22}}));
    int debut = 0;
    int fin = 0;
    ASSERT_TRUE(parOctets.Section(QStringLiteral("#FOLIO12"), debut, fin));
    EXPECT_EQ(debut, 29);
    EXPECT_EQ(fin, 30);
}

TEST(LignesOctets, SplitsEveryLineEndOnEitherSideOfEachStepOfItsSearch)
{
    // Lines of every length up to 40 ending in each way, so that line ends
    // fall at every place of the 16 bytes looked at together, CR LF pairs
    // cut by the step included; markers among them.
    const char* fins[] = {"\r\n", "\n", "\r", "\n\r", "\r\r\n"};
    QByteArray octets;
    for (int longueur = 0; longueur <= 40; ++longueur)
        for (int f = 0; f < 5; ++f) {
            QByteArray ligne(longueur, static_cast<char>('a' + (longueur + f) % 26));
            if (longueur >= 2 && f % 2 == 0)
                ligne[0] = ligne[longueur - 1] = '\xA4';
            octets += ligne + fins[f];
        }
    for (const QByteArray& texte : {octets, octets.chopped(1), octets + "\xA4z\xA4", octets.mid(7)}) {
        QStringList brutes = DecouperLignesOctets(texte);
        QStringList attendues;
        QList<int> numeros;
        GarderLignesNonVides(brutes, attendues, numeros);
        const LignesOctets l(texte);
        ASSERT_EQ(l.Count(), attendues.size());
        ASSERT_EQ(static_cast<qsizetype>(l.Marqueurs().size()), attendues.size());
        for (qsizetype i = 0; i < l.Count(); ++i) {
            EXPECT_EQ(l.Ligne(i), attendues.at(i)) << i;
            EXPECT_EQ(l.Numero(i), numeros.at(i)) << i;
            EXPECT_EQ(l.Marqueurs()[static_cast<std::size_t>(i)], IsLigneMarqueur(attendues.at(i))) << i;
        }
    }
}

TEST(MarqueursVus, FindsTheFirstLineKeptAmongAllItKeeps)
{
    // As many lines of 8 to 16 bytes as it keeps, some of them twice (the
    // first value stays), so that many share the case their words lead to:
    // each finds the value of the first line kept with its bytes, and lines
    // never kept find nothing.
    MarqueursVus vus;
    std::vector<std::pair<QByteArray, int>> gardes;
    for (int i = 0; i < 40; ++i) {
        const int n = 8 + i % 9;
        QByteArray ligne(n, 'x');
        ligne[0] = ligne[n - 1] = static_cast<char>(0xA4);
        ligne[1 + i % (n - 2)] = static_cast<char>('a' + i % 13);
        ligne[n / 2] = static_cast<char>('A' + i / 3);
        vus.Ajouter(LigneLue(ligne.constData(), ligne.size()), i + 1);
        gardes.emplace_back(ligne, i + 1);
    }
    const auto attendu = [&](const QByteArray& ligne) {
        // Only the first 32 lines are kept.
        for (std::size_t k = 0; k < gardes.size() && k < 32; ++k)
            if (gardes[k].first == ligne)
                return gardes[k].second;
        return 0;
    };
    for (const auto& [ligne, valeur] : gardes) {
        for (const QByteArray& l : {ligne, ligne.left(ligne.size() - 1) + 'y', QByteArray("z") + ligne.mid(1)}) {
            const int* v = vus.Trouver(LigneLue(l.constData(), l.size()));
            EXPECT_EQ(v ? *v : 0, attendu(l)) << l.toStdString();
        }
    }
}

TEST(MarqueursVus, FindsALineOnlyWhenEveryByteIsTheSame)
{
    // Names of 1 to 20 bytes (both sides of the lengths compared as two
    // words), kept; then each asked again as it is, with one byte changed in
    // each place, one byte shorter and one longer: only the same bytes find
    // the value kept, and a changed line finds another only if it is that one.
    MarqueursVus vus;
    std::vector<QByteArray> gardes;
    for (int n = 1; n <= 20; ++n) {
        QByteArray ligne(n, '\0');
        for (int k = 0; k < n; ++k)
            ligne[k] = static_cast<char>(k == 0 || k == n - 1 ? 0xA4 : 'A' + (k * 7 + n) % 26);
        gardes.push_back(ligne);
        vus.Ajouter(LigneLue(ligne.constData(), ligne.size()), n);
    }
    const auto valeur = [&](const QByteArray& ligne) {
        const int* v = vus.Trouver(LigneLue(ligne.constData(), ligne.size()));
        return v ? *v : 0;
    };
    const auto attendu = [&](const QByteArray& ligne) {
        for (std::size_t i = 0; i < gardes.size(); ++i)
            if (gardes[i] == ligne)
                return static_cast<int>(i) + 1;
        return 0;
    };
    int essais = 0;
    for (const QByteArray& garde : gardes) {
        EXPECT_EQ(valeur(garde), garde.size());
        std::vector<QByteArray> autres = {garde.left(garde.size() - 1), garde + 'A', QByteArray(1, 'A') + garde};
        for (int k = 0; k < garde.size(); ++k)
            for (char b : {'\0', 'B', static_cast<char>(0xA4), static_cast<char>(garde[k] ^ 0x20), static_cast<char>(garde[k] ^ 0x80)}) {
                QByteArray autre = garde;
                autre[k] = b;
                autres.push_back(autre);
            }
        for (const QByteArray& autre : autres) {
            EXPECT_EQ(valeur(autre), attendu(autre)) << autre.toHex().toStdString();
            ++essais;
        }
    }
    EXPECT_GT(essais, 1000);
    // A line of strings is never kept nor found.
    const QString texte = QStringLiteral("¤#Broche¤");
    vus.Ajouter(LigneLue(texte), 99);
    EXPECT_EQ(vus.Trouver(LigneLue(texte)), nullptr);
}

// The check of a file's sections tells blocks present twice, known sections
// present twice and unknown ones alike whether the file is held as lines or
// as bytes, whatever the order and the place of its blocks: numbered the
// plain way or not, out of order, one inside another, the last one without
// its end.
TEST(ControlerSections, TellsTheSameOfBlocksWhereverTheyStand)
{
    const QString s = SeparateurChamp;
    const auto m = [](const QString& nom) { return LigneMarqueur(nom); };
    const QString fin = m(QStringLiteral("#FIN"));
    const QString version = m(QStringLiteral("#Version"));
    const auto symbole = [&](const char* i) { return m(QStringLiteral("#Symbole") + s + QLatin1String(i)); };
    const auto folio = [&](const char* i) { return m(QStringLiteral("#Folio") + s + QLatin1String(i)); };
    const QString doubles = QStringLiteral("Section(s) présente(s) plusieurs fois, seule la première est lue: ");
    const QString inconnues = QStringLiteral("Section(s) inconnue(s) de cette version, ignorée(s) et perdue(s) si le "
                                             "fichier est enregistré: ");
    const struct {
        const char* nom;
        QStringList lignes;
        QStringList remarques;
    } cas[] = {
        {"in order", {version, QStringLiteral("1"), folio("0"), m(QStringLiteral("#Autre")), QStringLiteral("x"), fin,
                      symbole("0"), m(QStringLiteral("#Autre")), fin, symbole("1"), fin, fin}, {}},
        {"out of order", {symbole("2"), fin, folio("1"), fin, symbole("0"), fin, folio("0"), fin, symbole("1"), fin},
         {}},
        {"first inside another block",
         {symbole("0"), symbole("1"), fin, symbole("1"), fin, symbole("1"), fin},
         {doubles + QStringLiteral("#Symbole") + s + QStringLiteral("1 (3 fois)")}},
        {"twice, with a known section twice and unknown ones",
         {version, symbole("0"), fin, m(QStringLiteral("#Futur")), symbole("0"), fin, version, m(QStringLiteral("#Autre"))},
         {doubles + QStringLiteral("#Version (2 fois), #Symbole") + s + QStringLiteral("0 (2 fois)"),
          inconnues + QStringLiteral("#Futur, #Autre")}},
        {"numbered otherwise", {symbole("01"), m(QStringLiteral("#Autre")), fin, symbole("x"), fin, symbole("01"), fin},
         {doubles + QStringLiteral("#Symbole") + s + QStringLiteral("01 (2 fois)")}},
        {"last block without its end", {version, symbole("0"), m(QStringLiteral("#Autre")), m(QStringLiteral("#Futur"))},
         {inconnues + QStringLiteral("#Autre, #Futur")}},
    };
    const QStringList connues{QStringLiteral("#Version"), QStringLiteral("#NombreSymbole")};
    const QStringList prefixes{QStringLiteral("#Folio") + s, QStringLiteral("#Symbole") + s};
    const auto controler = [&](const IndexFichier& ix) {
        TRemarquesLecture remarques;
        ControlerSections(ix, connues, prefixes, QStringLiteral("un document"), remarques);
        return remarques.Lignes();
    };
    for (const auto& c : cas) {
        QList<int> numeros;
        for (qsizetype i = 0; i < c.lignes.size(); ++i)
            numeros << static_cast<int>(i + 1);
        EXPECT_EQ(controler(IndexFichier(c.lignes, numeros)), c.remarques) << c.nom;
        const QByteArray texte = EncoderLignes(c.lignes, EncodageTexte::Ansi);
        const LignesOctets octets(texte);
        EXPECT_EQ(controler(IndexFichier(octets)), c.remarques) << c.nom;
        // The markers met while the lines were counted, in pieces cut anywhere.
        for (int morceaux : {1, 2, 3, 7}) {
            LignesChargees lues;
            lues.EnOctets = true;
            lues.Octets = LignesOctets(texte, morceaux, &lues.Marqueurs);
            EXPECT_EQ(controler(IndexFichier(lues)), c.remarques) << c.nom << ", " << morceaux;
        }
    }
    const QStringList aucune{m(QStringLiteral("#Futur")), QStringLiteral("x")};
    EXPECT_THROW(controler(IndexFichier(aucune, {1, 2})), EConvertError);
}

// The markers met while the lines are counted, in pieces, give the index a
// walk over the lines gives: names met first in any piece, numbered blocks
// repeated and out of order, ends in either case, and names cut short.
TEST(IndexFichier, TheMarkersMetWhileCountingIndexAsAWalkOverTheLines)
{
    QByteArray texte("<< Sch\xE9ma Qorvela >>\r\n\xA4#Version\xA4\r\n1\r\n");
    for (int i = 0; i < 300; ++i) {
        const int bloc = i % 37 == 36 ? i / 3 : (i % 53 == 52 ? 1000 - i : i);
        texte += QByteArray("\xA4#Symbole\xB7") + QByteArray::number(bloc) + "\xA4\r\n\xA4#Autre\xA4\r\n0\xB7" +
                 QByteArray::number(i) + "\r\n\r\n" + (i % 5 ? "\xA4#FIN\xA4\n" : "\xA4#fin\xA4\r");
        if (i % 41 == 40)
            texte += QByteArray("\xA4#Tard") + QByteArray::number(i % 3) + "x\xA4\n\xA4\xA4\r\n\xA4\n";
        if (i % 29 == 28)
            texte += QByteArray("\xA4#Folio\xB7") + QByteArray::number(i / 29) + "\xA4\r\n\xA4#FIN\xA4\r\n";
    }
    texte += "\xA4#FIN\xA4\r\n  \r\n";
    const LignesOctets seul(texte, 1);
    const IndexFichier parcouru(seul);
    const QString symbole = QStringLiteral("#Symbole") + SeparateurChamp;
    const QString folio = QStringLiteral("#Folio") + SeparateurChamp;
    for (int morceaux = 1; morceaux <= 16; ++morceaux) {
        LignesChargees lues;
        lues.EnOctets = true;
        lues.Octets = LignesOctets(texte, morceaux, &lues.Marqueurs);
        ASSERT_TRUE(lues.Marqueurs.Lus());
        const IndexFichier ix(lues);
        EXPECT_FALSE(lues.Marqueurs.Lus());
        ASSERT_EQ(ix.Count(), parcouru.Count()) << morceaux;
        EXPECT_EQ(ix.Blocs(symbole), parcouru.Blocs(symbole)) << morceaux;
        EXPECT_EQ(ix.Blocs(folio), parcouru.Blocs(folio)) << morceaux;
        EXPECT_EQ(ix.PremiersNumerotes({symbole, folio}), parcouru.PremiersNumerotes({symbole, folio})) << morceaux;
        for (const QString& nom : {QStringLiteral("#Version"), QStringLiteral("#Autre"), QStringLiteral("#FIN"),
                                   QStringLiteral("#fin"), QStringLiteral("#Tard0x"), QStringLiteral("#Tard1x"),
                                   QStringLiteral("#Tard2x"), QString(), symbole + QStringLiteral("12"),
                                   symbole + QStringLiteral("948"), QStringLiteral("#Absent")})
            EXPECT_EQ(ix.Marqueur(nom), parcouru.Marqueur(nom)) << nom.toStdString() << ", " << morceaux;
        for (int p = -1; p < ix.Count(); ++p) {
            ASSERT_EQ(ix.FinSuivante(p), parcouru.FinSuivante(p)) << p << ", " << morceaux;
            ASSERT_EQ(ix.MarqueurSuivant(p), parcouru.MarqueurSuivant(p)) << p << ", " << morceaux;
        }
    }
}

// A file large enough to be indexed on several threads loads as the plain
// split reads it, its markers are indexed as its lines would be, and a NUL
// byte far into it is told at its place.
TEST(ChargerLignesFichier, ALargeFileLoadsAsThePlainSplitReadsIt)
{
    TempDir dir;
    QByteArray contenu("<< Sch\xE9ma Qorvela >>\r\n");
    // Blocks numbered in turn; far on, blocks met before again and names
    // first met there, where other threads index them.
    for (int i = 0; contenu.size() < LignesOctets::SeuilParallele + 1000; ++i) {
        const int bloc = i % 50000 == 49999 ? i % 7 : i;
        contenu += QByteArray("\xA4#Symbole\xB7") + QByteArray::number(bloc) + "\xA4\r\n\xA4#Autre\xA4\r\n0\xB7" +
                   QByteArray::number(i) + "\xB7\r\n\r\n\xA4#FIN\xA4\n";
        if (i % 40000 == 39999)
            contenu += QByteArray("\xA4#Tard") + (i / 40000 % 2 ? "B" : "A") + "\xA4\n";
    }
    const QString chemin = dir.Chemin(QStringLiteral("grand.qv5"));
    EcrireOctets(chemin, contenu);
    LignesChargees lignes;
    QString erreur;
    ASSERT_TRUE(ChargerLignesFichier(chemin, lignes, erreur)) << erreur.toStdString();
    ASSERT_TRUE(lignes.EnOctets);
    QStringList attendues;
    QList<int> numeros;
    QStringList brutes = DecouperLignesOctets(contenu);
    GarderLignesNonVides(brutes, attendues, numeros);
    ASSERT_EQ(lignes.Octets.Count(), attendues.size());
    for (qsizetype i = 0; i < attendues.size(); i += 997) {
        ASSERT_EQ(lignes.Octets.Ligne(i), attendues.at(i)) << i;
        EXPECT_EQ(lignes.Octets.Marqueurs()[static_cast<std::size_t>(i)], IsLigneMarqueur(attendues.at(i))) << i;
    }
    EXPECT_EQ(lignes.Octets.Ligne(attendues.size() - 1), attendues.back());

    const IndexFichier parOctets(lignes);
    const IndexFichier parLignes(attendues, numeros);
    const QString symbole = QStringLiteral("#Symbole") + SeparateurChamp;
    EXPECT_EQ(parOctets.Blocs(symbole), parLignes.Blocs(symbole));
    for (const QString& nom : {QStringLiteral("#Autre"), QStringLiteral("#TardA"), QStringLiteral("#TardB"),
                               QStringLiteral("#FIN"), symbole + QStringLiteral("3")}) {
        EXPECT_EQ(parOctets.Marqueur(nom), parLignes.Marqueur(nom)) << nom.toStdString();
        EXPECT_GT(parOctets.Marqueur(nom), 0) << nom.toStdString();
    }
    for (int p = 0; p < parLignes.Count(); p += 101)
        ASSERT_EQ(parOctets.FinSuivante(p), parLignes.FinSuivante(p)) << p;
    const auto controler = [&](const IndexFichier& ix) {
        TRemarquesLecture remarques;
        ControlerSections(ix, {QStringLiteral("#TardA")}, {symbole}, QStringLiteral("un document"), remarques);
        return remarques.Lignes();
    };
    const QStringList remarques = controler(parLignes);
    ASSERT_EQ(remarques.size(), 2);
    // The blocks met again, in the order of their first place, then the name met first far on.
    EXPECT_TRUE(remarques.at(0).endsWith(symbole + QStringLiteral("4 (2 fois), ") + symbole +
                                         QStringLiteral("5 (2 fois), #TardA (2 fois)")))
        << remarques.at(0).toStdString();
    EXPECT_TRUE(remarques.at(1).endsWith(QStringLiteral(": #TardB"))) << remarques.at(1).toStdString();
    EXPECT_EQ(controler(parOctets), remarques);

    const qsizetype place = contenu.size() * 3 / 4;
    contenu[place] = '\0';
    EcrireOctets(chemin, contenu);
    EXPECT_FALSE(ChargerLignesFichier(chemin, lignes, erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("le premier à l'octet %1)").arg(place + 1))) << erreur.toStdString();
}
