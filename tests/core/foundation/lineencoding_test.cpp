#include "core/foundation/lineencoding.h"

#include "core/platform/checked.h"
#include "core/platform/cp1252.h"
#include "core/platform/textfile.h"
#include "support/tempdir.h"

#include <QHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// Lines in tests are written with "|" for the field separator and "$" for the section mark.
QString L(const char* texte)
{
    QString s = QString::fromUtf8(texte);
    s.replace(QLatin1Char('|'), SeparateurChamp);
    s.replace(QLatin1Char('$'), MarqueSection);
    return s;
}

QStringList Ls(std::initializer_list<const char*> lignes)
{
    QStringList r;
    for (const char* l : lignes)
        r.append(L(l));
    return r;
}

} // namespace

TEST(SeparerChamps, SplittingRules)
{
    const struct { const char* ligne; QStringList champs; } cas[] = {
        {"a|b|", {"a", "b"}},
        {"a|b", {"a", "b"}},
        {"12|-5|", {"12", "-5"}},
        {"12|-5", {"12", "-5"}},
        {"a||b|", {"a", "", "b"}},
        {"|", {""}},
        {"||", {"", ""}},
        {"", {""}},
        {" a | b|", {" a ", " b"}},
        {"x|$#Texte$|", {"x", L("$#Texte$")}},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(SeparerChamps(L(c.ligne)), c.champs) << c.ligne;
    }
}

TEST(SeparerChamps, UsesTheSeparatorGiven)
{
    EXPECT_EQ(SeparerChamps(QStringLiteral("C:\\lib\\sym\\"), QLatin1Char('\\')), (QStringList{"C:", "lib", "sym"}));
    EXPECT_EQ(SeparerChamps(QStringLiteral("12/05/2026"), QLatin1Char('/')), (QStringList{"12", "05", "2026"}));
}

TEST(LineEncoding, WritesFieldsEachFollowedByTheSeparator)
{
    EXPECT_EQ(TextePoint({120, -35}), L("120|-35|"));
    EXPECT_EQ(ChampBooleen(true) + ChampBooleen(false), L("1|0|"));
    EXPECT_EQ(ChampReel(1.2345), L("1234|"));  // half to even
    EXPECT_EQ(ChampReel(-0.0025), L("-2|"));
    EXPECT_EQ(ChampReel(2.5), L("2500|"));
    EXPECT_EQ(LigneMarqueur(QStringLiteral("#Version")), L("$#Version$"));

    TPolice p{QStringLiteral("Times New Roman"), 250, 90, -16777201, TFontStyles{fsBold, fsUnderline}};
    EXPECT_EQ(TexteDepuisPolice(p), L("Times New Roman|250|90|-16777201|5|"));
    TTraitStyle t{0xFF, 25, pDashDot, psDot, bsCross, 0x00FF00};
    EXPECT_EQ(TexteDepuisTrait(t), L("255|25|5|2|6|65280|"));
}

TEST(LineEncoding, FontAndStyleTextsReadBack)
{
    const TPolice p = PoliceDepuisTexte(L("Arial|300|0|0|3|"));
    EXPECT_EQ(p.Nom, QStringLiteral("Arial"));
    EXPECT_EQ(p.Haut, 300);
    EXPECT_EQ(p.Angle, 0);
    EXPECT_EQ(p.Color, 0);
    EXPECT_EQ(p.Style, (TFontStyles{fsBold, fsItalic}));

    EXPECT_EQ(PoliceDepuisTexte(QString()), PoliceDefaut);

    TPolice q{QString(), 1, -45, 0x123456, TFontStyles{fsStrikeOut}};
    EXPECT_EQ(PoliceDepuisTexte(TexteDepuisPolice(q)), q);

    // Only the low byte of the style field counts.
    EXPECT_EQ(PoliceDepuisTexte(L("Arial|300|0|0|259|")).Style, (TFontStyles{fsBold, fsItalic}));

    TTraitStyle t{-16777201, 0, pPointBiColor, psInsideFrame, bsClear, 7};
    EXPECT_EQ(TraitDepuisTexte(TexteDepuisTrait(t)), t);
}

TEST(LineEncoding, BadFontOrStyleTextRaisesConversionError)
{
    for (const char* texte : {"Arial|300|0|0|", "Arial|3mm|0|0|0|", "Arial", "Arial|300|0|0|x|"})
        EXPECT_THROW(PoliceDepuisTexte(L(texte)), EConvertError) << texte;
    for (const char* texte : {"0|1|2|3|4|", "0|1|2|3|4|z|", ""})
        EXPECT_THROW(TraitDepuisTexte(L(texte)), EConvertError) << texte;
    // An ordinal outside a style's range falls back instead of indexing past its table.
    const TTraitStyle t = TraitDepuisTexte(L("0|1|99|-1|8|0|"));
    EXPECT_EQ(t.StyleL, pSolid);
    EXPECT_EQ(t.StyleR, psSolid);
    EXPECT_EQ(t.BrushInt, bsSolid);
}

TEST(LineEncoding, ReadingFieldsByIndex)
{
    const QStringList c = SeparerChamps(L("5|-7|1|0|abc|2500||"));
    EXPECT_EQ(LirePoint(c, 0), TPoint(5, -7));
    EXPECT_TRUE(LireBooleen(c, 2));
    EXPECT_FALSE(LireBooleen(c, 3));
    EXPECT_EQ(LireTexte(c, 4), QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(LireReel(c, 5), 2.5);
    EXPECT_EQ(LireTexte(c, 6), QString());
    EXPECT_THROW(LireEntier(c, 4), EConvertError);
    EXPECT_THROW(LireEntier(c, 6), EConvertError);
    EXPECT_THROW(LireTexte(c, 7), EConvertError);
    EXPECT_THROW(LireTexte(c, -1), EConvertError);
    // A boolean is any integer: only 0 is false.
    EXPECT_TRUE(LireBooleen(SeparerChamps(L("-3|")), 0));
}

TEST(ChampsLigne, SplitsAsSeparerChamps)
{
    for (const char* ligne : {"a|b|", "a|b", "12|-5|", "a||b|", "|", "||", "", " a | b|", "x|$#Texte$|", "abc"}) {
        const ChampsLigne champs(L(ligne));
        const QStringList attendus = SeparerChamps(L(ligne));
        ASSERT_EQ(champs.size(), attendus.size()) << ligne;
        for (qsizetype i = 0; i < champs.size(); ++i) {
            EXPECT_EQ(champs.at(i), attendus.at(i)) << ligne;
            EXPECT_EQ(champs.Vue(i), attendus.at(i)) << ligne;
        }
        EXPECT_EQ(champs.Liste(), attendus) << ligne;
    }
    const ChampsLigne chemin(QStringLiteral("C:\\lib\\sym\\"), QLatin1Char('\\'));
    EXPECT_EQ(chemin.Liste(), (QStringList{"C:", "lib", "sym"}));
}

TEST(ChampsLigne, ReadsFieldsAsTheListDoes)
{
    const QString ligne = L("5|-7|1|0|abc|2500||+3| 4|4 |99999999999|-2500|");
    const ChampsLigne c(ligne);
    const QStringList l = SeparerChamps(ligne);
    for (int i = -1; i <= 13; ++i) {
        bool entierLu = true;
        try {
            const int v = LireEntier(l, i);
            EXPECT_EQ(LireEntier(c, i), v) << i;
        } catch (const EConvertError& e) {
            entierLu = false;
            try {
                LireEntier(c, i);
                ADD_FAILURE() << "field " << i << " read as an integer";
            } catch (const EConvertError& f) {
                EXPECT_EQ(f.Message(), e.Message()) << i;
            }
        }
        if (entierLu) {
            EXPECT_EQ(LireBooleen(c, i), LireBooleen(l, i)) << i;
        }
        if (i >= 0 && i < l.size())
            EXPECT_EQ(LireTexte(c, i), LireTexte(l, i)) << i;
        else
            EXPECT_THROW(LireTexte(c, i), EConvertError) << i;
    }
    EXPECT_DOUBLE_EQ(LireReel(c, 5), 2.5);
    EXPECT_DOUBLE_EQ(LireReel(c, 10), 99999999.999);
    EXPECT_DOUBLE_EQ(LireReel(c, 11), -2.5);
    EXPECT_EQ(LirePoint(c, 0), TPoint(5, -7));
    const TPolice p = LirePolice(ChampsLigne(L("Arial|300|900|255|3|")), 0);
    EXPECT_EQ(p.Nom, QStringLiteral("Arial"));
    EXPECT_EQ(p.Haut, 300);
    EXPECT_EQ(p.Angle, 900);
    EXPECT_EQ(p.Color, 255);
    EXPECT_THROW(LirePolice(ChampsLigne(L("Arial|300|900|255|")), 0), EConvertError);
    try {
        LireTexte(ChampsLigne(L("a|b|")), 2);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Champ 3 absent de la ligne (2 champs)"));
    }
}

TEST(LineEncoding, IntegerFieldsAsNumberThenSeparator)
{
    const struct { long long valeur; const char* texte; } cas[] = {
        {0, "0|"}, {7, "7|"}, {-7, "-7|"}, {2147483647, "2147483647|"}, {-2147483648LL, "-2147483648|"},
        {INT64_MAX, "9223372036854775807|"}, {INT64_MIN, "-9223372036854775808|"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ChampEntier(c.valeur), L(c.texte)) << c.texte;
}

TEST(LineEncoding, EndMarkerInAnyCase)
{
    const struct { const char* nom; bool fin; } cas[] = {
        {"#FIN", true}, {"#fin", true}, {"#Fin", true}, {"#FIN ", false}, {"#FI", false}, {"FIN", false},
        {"", false}, {"#FINE", false},
        // Upper-casing makes these the end marker too; the plain comparison would not.
        {"#f\u0131n", true}, {"#\uFB01n", true}, {"#f\u00EFn", false},
    };
    for (const auto& c : cas) {
        const QString nom = QString::fromUtf8(c.nom);
        EXPECT_EQ(EstNomFin(nom), c.fin) << c.nom;
        EXPECT_EQ(EstNomFin(nom), nom.toUpper() == NomFinSection) << c.nom;
        EXPECT_EQ(EstMarqueurFin(MarqueSection + nom + MarqueSection), c.fin) << c.nom;
    }
    EXPECT_FALSE(EstMarqueurFin(L("#FIN$")));
    EXPECT_TRUE(EstMarqueurNomme(L("$#Broche$"), u"#Broche"));
    EXPECT_FALSE(EstMarqueurNomme(L("$#Broche$"), u"#broche"));
    EXPECT_FALSE(EstMarqueurNomme(L("#Broche"), u"#Broche"));
    EXPECT_TRUE(EstMarqueurNomme(L("$$"), u""));
    EXPECT_TRUE(EstMarqueurNomme(L("$"), u""));
}

TEST(SectionsBloc, FindsEachSectionAsAScanWould)
{
    const QStringList bloc = Ls({"$#Autre$", "1|2|", "$#Contour$", "a|", "b|", "$#Broche$", "$#Contour$", "c|",
                                 "$#Vide$", "$#fin$", "apres|"});
    const SectionsBloc sections(bloc);
    EXPECT_TRUE(sections.AMarqueurFin());
    const struct { const char* nom; qsizetype marqueur; qsizetype fin; } cas[] = {
        {"#Autre", 0, 2}, {"#Contour", 2, 5}, {"#Broche", 5, 6}, {"#Vide", 8, 9}, {"#fin", 9, 11},
        {"#Absente", -1, 0}, {"#contour", -1, 0},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(sections.Marqueur(QString::fromUtf8(c.nom)), c.marqueur) << c.nom;
        if (c.marqueur >= 0) {
            EXPECT_EQ(sections.FinSection(c.marqueur), c.fin) << c.nom;
        }
    }
    EXPECT_FALSE(SectionsBloc(Ls({"$#Autre$", "1|", "#FIN"})).AMarqueurFin());
    EXPECT_EQ(SectionsBloc(QStringList()).Marqueur(u"#Autre"), -1);
}

TEST(LineEncoding, MarkerLines)
{
    const struct { const char* ligne; bool marqueur; const char* nom; } cas[] = {
        {"$#Schema$", true, "#Schema"},
        {"$$", true, ""},
        {"$", true, ""},
        {"", false, ""},
        {" $#Schema$", false, ""},
        {"$#Folio|3$", true, "#Folio|3"},
        {"$abc", false, ""},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(IsLigneMarqueur(L(c.ligne)), c.marqueur) << c.ligne;
        if (c.marqueur) {
            EXPECT_EQ(NomMarqueur(L(c.ligne)), L(c.nom)) << c.ligne;
        }
    }
}

TEST(Sections, OpenSectionRunsToTheNextMarker)
{
    const QStringList source = Ls({"titre", "$#Version$", "8|4|", "$#Schema$", "a|", "b|", "$#Texte$", "t|",
                                   "$#FIN$"});
    QStringList r;
    EXPECT_TRUE(ExtraireSectionOuverte(QStringLiteral("#Schema"), source, r));
    EXPECT_EQ(r, Ls({"a|", "b|"}));
    EXPECT_TRUE(ExtraireSectionOuverte(QStringLiteral("#Texte"), source, r));
    EXPECT_EQ(r, Ls({"t|"}));

    // Names are case-sensitive; absence empties the result.
    r = Ls({"reste"});
    EXPECT_EQ(ChercherSectionOuverte(QStringLiteral("#texte"), source, r), EtatSection::Absente);
    EXPECT_TRUE(r.isEmpty());
}

TEST(Sections, OpenSectionCutShortIsToldFromAbsent)
{
    QStringList r;
    EXPECT_EQ(ChercherSectionOuverte(QStringLiteral("#Schema"), Ls({"$#Schema$", "a|", "b|"}), r),
              EtatSection::Tronquee);
    EXPECT_EQ(r, Ls({"a|", "b|"}));
    EXPECT_FALSE(ExtraireSectionOuverte(QStringLiteral("#Schema"), Ls({"$#Schema$", "a|"}), r));

    // A marker on the last line: false, and nothing copied.
    EXPECT_EQ(ChercherSectionOuverte(QStringLiteral("#FilBus"), Ls({"a|", "$#FilBus$"}), r), EtatSection::Tronquee);
    EXPECT_TRUE(r.isEmpty());
}

TEST(Sections, ClosedSectionRunsToTheFirstEndMarkerInAnyCase)
{
    const QStringList source = Ls({"$#Folio|0$", "nom|", "$#Contour$", "c|", "$#fin$", "apres|", "$#FIN$"});
    QStringList r;
    EXPECT_EQ(ChercherSection(L("#Folio|0"), source, r), EtatSection::Complete);
    EXPECT_EQ(r, Ls({"nom|", "$#Contour$", "c|", "$#FIN$"}));

    // The inner marker was copied as an ordinary line: an open extraction finds it.
    QStringList contour;
    EXPECT_TRUE(ExtraireSectionOuverte(QStringLiteral("#Contour"), r, contour));
    EXPECT_EQ(contour, Ls({"c|"}));
}

TEST(Sections, ClosedSectionCutShort)
{
    QStringList r;
    EXPECT_EQ(ChercherSection(QStringLiteral("#Symbole"), Ls({"$#Symbole$", "a|", "$#Texte$", "b|"}), r),
              EtatSection::Tronquee);
    EXPECT_EQ(r, Ls({"a|", "$#Texte$", "b|"}));
    EXPECT_FALSE(ExtraireSection(QStringLiteral("#Symbole"), Ls({"$#Symbole$", "a|"}), r));
    EXPECT_EQ(ChercherSection(QStringLiteral("#Absent"), Ls({"$#Symbole$"}), r), EtatSection::Absente);
}

TEST(Sections, FirstOfTwoSectionsAndTheEmptyName)
{
    const QStringList source = Ls({"$#A$", "1|", "$#A$", "2|", "$$", "vide|", "$#FIN$"});
    QStringList r;
    EXPECT_TRUE(ExtraireSectionOuverte(QStringLiteral("#A"), source, r));
    EXPECT_EQ(r, Ls({"1|"}));
    EXPECT_TRUE(ExtraireSection(QStringLiteral("#A"), source, r));
    EXPECT_EQ(r, Ls({"1|", "$#A$", "2|", "$$", "vide|", "$#FIN$"}));
    EXPECT_TRUE(ExtraireSectionOuverte(QString(), Ls({"$$", "x|", "$#FIN$"}), r));
    EXPECT_EQ(r, Ls({"x|"}));
    EXPECT_TRUE(ExtraireSectionOuverte(QString(), Ls({"$", "y|", "$#FIN$"}), r));
    EXPECT_EQ(r, Ls({"y|"}));
}

TEST(LineEncoding, ForbiddenCharacters)
{
    EXPECT_TRUE(TexteSansCaractereInterdit(QStringLiteral("R1 = 10k \u00E9")));
    EXPECT_TRUE(TexteSansCaractereInterdit(QString()));
    for (const char* texte : {"a|b", "a$b", "a\nb", "a\rb"})
        EXPECT_FALSE(TexteSansCaractereInterdit(L(texte))) << texte;
    // A NUL byte in a file in the code page makes it no text the reader takes.
    EXPECT_FALSE(TexteSansCaractereInterdit(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")));
}

TEST(LineEncoding, SaversWriteTheirEncodings)
{
    TempDir dir;
    const QStringList lignes = {L("\u00B7\u00A4\u20AC\u2021|"), L("$#FIN$")};
    const QString f = dir.Chemin(QStringLiteral("s.xsy"));

    SauverListeTexteUnicode = false;
    ASSERT_TRUE(SauverListeTexte(lignes, f));
    EXPECT_TRUE(LireOctets(f).startsWith("\xEF\xBB\xBF"));
    SauverListeTexteUnicode = true;
    ASSERT_TRUE(SauverListeTexte(lignes, f));
    EXPECT_TRUE(LireOctets(f).startsWith("\xFF\xFE"));
    SauverListeTexteUnicode = false;

    QList<int> perte;
    const QString a = dir.Chemin(QStringLiteral("d.qv5"));
    ASSERT_TRUE(SauverListeAnsi({L("ok|"), L("\u03A9|")}, a, nullptr, &perte));
    EXPECT_EQ(perte, QList<int>{1});
    EXPECT_EQ(LireOctets(a), QByteArray("ok\xB7\r\n?\xB7\r\n"));
}

// A line holding every character of the code page survives writing and reading.
TEST(LineEncoding, EveryCodePageCharacterRoundTripsThroughAnAnsiFile)
{
    TempDir dir;
    QByteArray tous;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            tous.append(static_cast<char>(b));
    QString ligne;
    for (char c : tous)
        ligne += QChar(static_cast<unsigned char>(c));
    // Decode through the code page so that 0x80..0x9F become their characters.
    QStringList lues;
    const QString f = dir.Chemin(QStringLiteral("tous.qv5"));
    EcrireOctets(f, tous + "\r\n");
    ASSERT_TRUE(ChargerLignes(f, lues));
    ASSERT_EQ(lues.size(), 1);
    QList<int> perte;
    ASSERT_TRUE(SauverListeAnsi(lues, f, nullptr, &perte));
    EXPECT_TRUE(perte.isEmpty());
    EXPECT_EQ(LireOctets(f), tous + "\r\n");
}

// A text that many lines repeat (a font, a library) is held once: the fields
// read share their characters, and changing one leaves the others as read.
TEST(LireTexte, CompactTextsReadAgainShareOneCopy)
{
    const QByteArray a = "R1\xB7" "Arial\xB7" "0\xB7" "0\xB7" "0\xB7";
    const QByteArray b = "R2\xB7" "Arial\xB7" "0\xB7" "0\xB7" "0\xB7";
    const ChampsLigne ca(LigneLue(a.constData(), a.size()));
    const ChampsLigne cb(LigneLue(b.constData(), b.size()));
    const TexteCompact premier = LireTexteCompact(ca, 1);
    TexteCompact second = LireTexteCompact(cb, 1);
    EXPECT_EQ(premier, QStringLiteral("Arial"));
    EXPECT_EQ(premier.Vue().utf16(), second.Vue().utf16());
    second = QStringLiteral("Brial");
    EXPECT_EQ(premier, QStringLiteral("Arial"));
    EXPECT_EQ(LireTexteCompact(ca, 1), QStringLiteral("Arial"));
    EXPECT_EQ(LireTexteCompact(ca, 0), QStringLiteral("R1"));
    EXPECT_EQ(LireTexteCompact(cb, 0), QStringLiteral("R2"));
    EXPECT_TRUE(LireTexteCompact(ca, 2) == QStringLiteral("0"));
}

TEST(LireTexte, TextsReadAgainShareOneCopy)
{
    const ChampsLigne a(L("R1|Arial|"));
    const ChampsLigne b(L("R2|Arial|"));
    QString premier = LireTexte(a, 1);
    const QString second = LireTexte(b, 1);
    const QString liste = LireTexte(SeparerChamps(L("Arial|")), 0);
    EXPECT_EQ(premier.constData(), second.constData());
    EXPECT_EQ(liste.constData(), second.constData());
    premier[0] = QLatin1Char('B');
    EXPECT_EQ(premier, QStringLiteral("Brial"));
    EXPECT_EQ(second, QStringLiteral("Arial"));
    EXPECT_EQ(LireTexte(a, 0), QStringLiteral("R1"));
    EXPECT_EQ(LireTexte(b, 0), QStringLiteral("R2"));
}

namespace {

// A line as the bytes of a file in the code page.
QByteArray Octets(const QString& ligne)
{
    return EncodeWindows1252(ligne);
}

// Lines as the bytes of a file in the code page, each ended by CR LF.
QByteArray OctetsDesLignes(const QStringList& lignes)
{
    QByteArray octets;
    for (const QString& l : lignes)
        octets += Octets(l) + "\r\n";
    return octets;
}

// What a reading step gives or the message it raises, so that the two ways
// of reading a field compare alike.
template <typename Fn>
QString Resultat(Fn lire)
{
    try {
        return QStringLiteral("= ") + lire();
    } catch (const Exception& e) {
        return QStringLiteral("! ") + e.Message();
    }
}

} // namespace

TEST(ChampsLigne, OverTheBytesOfALineReadsAsOverItsString)
{
    // Separators on either side of each 16-byte step, the code page's own
    // bytes (0x80-0x9F, one undefined), Latin-1 letters, numbers at the edges
    // of the short way and past it, and the messages of bad fields.
    const QString lignes[] = {
        L(""),
        L("|"),
        L("||"),
        L("abc"),
        L("a|b"),
        L("012345678901234|x|"),
        L("0123456789012345|x|"),
        L("01234567890123456|x|"),
        L("|||||||||||||||||||||||||||||||||||"),
        L("999999999|-999999999|1000000000|2147483647|-2147483648|2147483648|-2147483649|"),
        L("-|+5| 7|7 |0x10|12a||--1|-0|000000000012|"),
        QString::fromUtf8("\u20AC\u2021\u0081|é à|\u0152uvre|\u00FF|") + SeparateurChamp,
        L("Arial|300|900|255|3|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25|26|27|28|"),
        QString(70, QLatin1Char('x')) + SeparateurChamp + QString(41, QChar(0x20AC)) + SeparateurChamp,
    };
    for (const QString& ligne : lignes) {
        const QByteArray octets = Octets(ligne);
        const ChampsLigne texte(ligne);
        const ChampsLigne bytes(LigneLue(octets.constData(), octets.size()));
        ASSERT_TRUE(bytes.EnOctets());
        ASSERT_EQ(bytes.size(), texte.size()) << ligne.toStdString();
        EXPECT_EQ(bytes.Liste(), texte.Liste()) << ligne.toStdString();
        for (int i = -1; i <= texte.size(); ++i) {
            const auto quoi = [&] { return ligne.toStdString() + " field " + std::to_string(i); };
            EXPECT_EQ(Resultat([&] { return LireTexte(bytes, i); }), Resultat([&] { return LireTexte(texte, i); }))
                << quoi();
            EXPECT_EQ(Resultat([&] { return QString::number(LireEntier(bytes, i)); }),
                      Resultat([&] { return QString::number(LireEntier(texte, i)); }))
                << quoi();
            EXPECT_EQ(Resultat([&] { return QString::number(LireReel(bytes, i)); }),
                      Resultat([&] { return QString::number(LireReel(texte, i)); }))
                << quoi();
        }
        // A line of strings given as a LigneLue is split as the string itself.
        EXPECT_FALSE(ChampsLigne(LigneLue(ligne)).EnOctets());
        EXPECT_EQ(ChampsLigne(LigneLue(ligne)).Liste(), texte.Liste());
        EXPECT_EQ(LigneLue(octets.constData(), octets.size()).Texte(), ligne);
    }
}

TEST(ChampsLigne, ReadsNumbersFromBytesAsFromTheString)
{
    // Numbers of one to nine digits, with and without a minus, each with a
    // byte that is no digit in each place (bytes just below and above the
    // digits, below and above them by 0x80, the code page's own), at the end
    // of the line and followed by a few bytes or a long field: read straight
    // from the bytes or the long way, the value or the message is the same.
    const char* const fautes[] = {"/", ":", " ", "A", "\x7F", "\xB0", "\xB9", "\x80", "-", "+"};
    QList<QByteArray> champs;
    for (int chiffres = 1; chiffres <= 9; ++chiffres) {
        const QByteArray nombre = QByteArray("987654321").left(chiffres);
        for (const QByteArray& signe : {QByteArray(), QByteArray("-")}) {
            champs.append(signe + nombre);
            champs.append(signe + QByteArray(chiffres, '0'));
            for (int place = 0; place < chiffres; ++place)
                for (const char* faute : fautes) {
                    QByteArray c = nombre;
                    c[place] = faute[0];
                    champs.append(signe + c);
                }
        }
    }
    int lignes = 0;
    for (const QByteArray& champ : champs) {
        for (int apres : {-1, 0, 5, 6, 7, 8, 20}) {
            // The field, then (unless -1) a separator and that many bytes of a last field.
            QByteArray octets = champ;
            if (apres >= 0)
                octets += "\xB7" + QByteArray(apres, '5');
            const QString ligne = DecodeWindows1252(octets);
            const ChampsLigne texte(ligne);
            const ChampsLigne bytes(LigneLue(octets.constData(), octets.size()));
            ASSERT_EQ(bytes.size(), texte.size());
            for (int i = 0; i < texte.size(); ++i) {
                EXPECT_EQ(Resultat([&] { return QString::number(LireEntier(bytes, i)); }),
                          Resultat([&] { return QString::number(LireEntier(texte, i)); }))
                    << octets.toHex().toStdString() << " field " << i;
            }
            EXPECT_EQ(Resultat([&] { return TextePoint(LirePoint(bytes, 0)); }),
                      Resultat([&] { return TextePoint(LirePoint(texte, 0)); }))
                << octets.toHex().toStdString();
            ++lignes;
        }
    }
    EXPECT_GT(lignes, 1000);
    // The same fields as each of the four numbers of a font, and fonts cut short.
    const auto police = [](const ChampsLigne& c) {
        return Resultat([&] {
            const TPolice p = LirePolice(c, 1);
            return p.Nom.toString() + QStringLiteral("/%1/%2/%3/%4").arg(p.Haut).arg(p.Angle).arg(p.Color).arg(
                                                                        p.Style.Valeur());
        });
    };
    int polices = 0;
    for (const QByteArray& champ : champs)
        for (int place = 0; place < 4; ++place)
            for (int longueur = 1; longueur <= 6; ++longueur) {
                QList<QByteArray> c = {"x", "Arial", "300", "900", "-7", "257"};
                c[2 + place] = champ;
                const QByteArray octets = c.mid(0, longueur).join('\xB7');
                const ChampsLigne texte(DecodeWindows1252(octets));
                const ChampsLigne bytes(LigneLue(octets.constData(), octets.size()));
                EXPECT_EQ(police(bytes), police(texte)) << octets.toHex().toStdString();
                ++polices;
            }
    EXPECT_GT(polices, 10000);
    // Values read straight from the bytes.
    const QByteArray octets = "12345678\xB7-87654321\xB7" "0\xB7-0\xB7" "00000007\xB7" "1\xB7" "99999999\xB7xxxxxxxx";
    const ChampsLigne bytes(LigneLue(octets.constData(), octets.size()));
    const int attendus[] = {12345678, -87654321, 0, 0, 7, 1, 99999999};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(LireEntier(bytes, i), attendus[i]) << i;
}

TEST(ChampsLigne, FontsReadOneAfterAnotherFromBytesAsFromStrings)
{
    // Fonts read in a row, each from a line of bytes and from its string:
    // one read again, one that differs from the one before in a single byte
    // (a digit, the name's code-page byte), the same bytes at another place
    // or at the line's end, a font cut short after one read whole, a long
    // name, and heights out of bounds, whose correction is noted at every
    // reading, however often the same font comes.
    const struct {
        QByteArray octets;
        int index;
        qsizetype corrections;
    } cas[] = {
        {"x\xB7" "Arial\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7", 1, 0},
        {"x\xB7" "Arial\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7", 1, 0},
        {"x\xB7" "Arial\xB7" "301\xB7" "0\xB7" "0\xB7" "0\xB7", 1, 0},
        {"Arial\xB7" "301\xB7" "0\xB7" "0\xB7" "0", 0, 0},
        {"y\xB7z\xB7" "Arial\xB7" "301\xB7" "0\xB7" "0\xB7" "0\xB7" "9\xB7", 2, 0},
        {"x\xB7" "Arial\xB7" "301\xB7" "0\xB7" "0\xB7", 1, 0},
        {"x\xB7" "Arial\xB7" "301\xB7" "0\xB7" "0\xB7" "1\xB7", 1, 0},
        {"x\xB7" "Arial\xB7" "301\xB7" "0\xB7" "0\xB7" "-1\xB7", 1, 0},
        {"x\xB7" "Caf\x80\xB7" "301\xB7" "0\xB7" "0\xB7" "0\xB7", 1, 0},
        {"x\xB7" "Caf\x81\xB7" "301\xB7" "0\xB7" "0\xB7" "0\xB7", 1, 0},
        {"x\xB7" "Caf\x80\xB7" "301\xB7" "0\xB7" "0\xB7" "0\xB7", 1, 0},
        {"x\xB7" + QByteArray(60, 'N') + "\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7", 1, 0},
        {"x\xB7" + QByteArray(60, 'N') + "\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7", 1, 0},
        {"x\xB7" + QByteArray(59, 'N') + "M\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7", 1, 0},
        {"x\xB7" "Arial\xB7" "999999\xB7" "0\xB7" "0\xB7" "0\xB7", 1, 1},
        {"x\xB7" "Arial\xB7" "999999\xB7" "0\xB7" "0\xB7" "0\xB7", 1, 1},
        {"x\xB7" "Arial\xB7" "-999999\xB7" "0\xB7" "0\xB7" "0\xB7", 1, 1},
        {"x\xB7" "Arial\xB7" "200000\xB7" "0\xB7" "0\xB7" "0\xB7", 1, 0},
        {"x\xB7" "Arial\xB7" "200000\xB7" "0\xB7" "0\xB7" "0\xB7", 1, 0},
        {"x\xB7" "Arial\xB7" "200001\xB7" "0\xB7" "0\xB7" "0\xB7", 1, 1},
        {"x\xB7" "Arial\xB7" "3O0\xB7" "0\xB7" "0\xB7" "0\xB7", 1, 0},
    };
    const auto police = [](const ChampsLigne& c, int index) {
        return Resultat([&] {
            const TPolice p = LirePolice(c, index);
            return p.Nom.toString() + QStringLiteral("/%1/%2/%3/%4").arg(p.Haut).arg(p.Angle).arg(p.Color).arg(
                                                                        p.Style.Valeur());
        });
    };
    // Each way twice, so that either can come after a reading of the same font.
    for (int tour = 0; tour < 2; ++tour) {
        OublierCorrectionsLecture();
        for (const auto& c : cas) {
            const ChampsLigne texte(DecodeWindows1252(c.octets));
            const ChampsLigne bytes(LigneLue(c.octets.constData(), c.octets.size()));
            const qsizetype avant = NombreCorrectionsLecture();
            const QString attendu = police(texte, c.index);
            EXPECT_EQ(NombreCorrectionsLecture() - avant, c.corrections) << c.octets.toHex().toStdString();
            for (int fois = 0; fois < 2; ++fois) {
                const qsizetype avantOctets = NombreCorrectionsLecture();
                EXPECT_EQ(police(bytes, c.index), attendu) << c.octets.toHex().toStdString();
                EXPECT_EQ(NombreCorrectionsLecture() - avantOctets, c.corrections)
                    << c.octets.toHex().toStdString() << " reading " << fois;
            }
        }
    }
    OublierCorrectionsLecture();
    // A font read again from bytes shares its name with the one read before.
    const QByteArray octets = "Arial\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7";
    const TPolice a = LirePolice(ChampsLigne(LigneLue(octets.constData(), octets.size())), 0);
    const TPolice b = LirePolice(ChampsLigne(LigneLue(octets.constData(), octets.size())), 0);
    EXPECT_TRUE(a.Nom.PartageAvec(b.Nom));
}

TEST(LignesLuesRecentes, GivesBackOnlyWhatWasKeptForTheSameBytes)
{
    // Lines that share their length, their first and their last 8 bytes and
    // differ in one byte between, lines that are a part of another, the
    // empty line and lines past the longest kept, kept in turn and looked up
    // again and again: a line is given the value kept for its very bytes or
    // nothing, and the line kept last is always found.
    QList<QByteArray> lignes = {QByteArray(), "a", "ab", QByteArray(64, 'x'), QByteArray(65, 'x')};
    for (int k = 0; k < 40; ++k) {
        QByteArray l = "\xB7" "400\xB7" "2000\xB7" "0\xB7" "0\xB7" "Arial\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7";
        l[12 + k % 8] = static_cast<char>('A' + k / 8);
        lignes << l << l.left(l.size() - 1) << l.mid(1);
    }
    LignesLuesRecentes<int, 4> recentes;
    QHash<QByteArray, int> gardees;
    for (int tour = 0; tour < 3; ++tour)
        for (qsizetype i = 0; i < lignes.size(); ++i) {
            const QByteArray& l = lignes.at((i * 7 + tour) % lignes.size());
            const int valeur = static_cast<int>(i * 10 + tour);
            recentes.Garder(l.constData(), l.size(), valeur);
            if (l.size() <= 64)
                gardees.insert(l, valeur);
            const int* trouvee = recentes.Trouver(l.constData(), l.size());
            if (l.size() > 64) {
                EXPECT_EQ(trouvee, nullptr);
                continue;
            }
            ASSERT_NE(trouvee, nullptr) << l.toHex().toStdString();
            EXPECT_EQ(*trouvee, valeur);
            for (const QByteArray& autre : lignes)
                if (const int* v = recentes.Trouver(autre.constData(), autre.size())) {
                    ASSERT_TRUE(gardees.contains(autre)) << autre.toHex().toStdString();
                    EXPECT_EQ(*v, gardees.value(autre)) << autre.toHex().toStdString();
                }
        }
    // Two lines met in turn stay both.
    const QByteArray a = lignes.at(6);
    const QByteArray b = lignes.at(9);
    for (int k = 0; k < 3; ++k) {
        recentes.Garder(a.constData(), a.size(), 1);
        recentes.Garder(b.constData(), b.size(), 2);
    }
    ASSERT_NE(recentes.Trouver(a.constData(), a.size()), nullptr);
    EXPECT_EQ(*recentes.Trouver(a.constData(), a.size()), 1);
}

TEST(ChampsLigne, ManyFieldsAndRepeatedTextsFromBytesAsFromStrings)
{
    // Lines of 1 to 200 fields (past the room kept in the object, more than
    // once), drawn from a pool of 3,000 texts of 0 to 45 bytes, more of them
    // than the table of recent texts has entries, so that entries are taken
    // over by texts of other lengths and kinds again and again: Latin-1
    // letters and digits, the code page's own bytes (0x80-0x9F) and bytes
    // that differ from them by one bit. Each line lies in a block of exactly
    // its size, so that reading past its end would be caught by the checked
    // build. Every field read from the bytes equals the string's.
    std::uint32_t graine = 12345;
    const auto hasard = [&](std::uint32_t n) {
        graine = graine * 1664525u + 1013904223u;
        return (graine >> 8) % n;
    };
    const char octetsPossibles[] = "aAzZ09 -#[]\xE9\xFF\x80\x81\x9F\xA0\x60\xC0\x20\x00";
    QList<QByteArray> textes;
    for (int t = 0; t < 3000; ++t) {
        const int n = static_cast<int>(t % 5 == 0 ? hasard(46) : hasard(10));
        QByteArray texte;
        for (int k = 0; k < n; ++k)
            texte.append(octetsPossibles[hasard(sizeof octetsPossibles - 1)]);
        textes.append(texte);
    }
    for (int l = 0; l < 3000; ++l) {
        const int nombre = 1 + static_cast<int>(l % 10 == 0 ? hasard(200) : hasard(30));
        QByteArray octets;
        for (int k = 0; k < nombre; ++k) {
            if (k > 0)
                octets.append('\xB7');
            octets.append(textes.at(static_cast<qsizetype>(hasard(static_cast<std::uint32_t>(textes.size())))));
        }
        if (hasard(2) == 0)
            octets.append('\xB7');
        const auto bloc = std::make_unique<char[]>(static_cast<std::size_t>(std::max<qsizetype>(octets.size(), 1)));
        std::copy(octets.cbegin(), octets.cend(), bloc.get());
        const QString ligne = DecodeWindows1252(octets);
        const ChampsLigne texte(ligne);
        const ChampsLigne bytes(LigneLue(bloc.get(), octets.size()));
        ASSERT_EQ(bytes.size(), texte.size()) << octets.toHex().toStdString();
        ASSERT_EQ(texte.Liste(), SeparerChamps(ligne));
        for (int i = 0; i < texte.size(); ++i) {
            ASSERT_EQ(LireTexte(bytes, i), texte.at(i)) << octets.toHex().toStdString() << " field " << i;
            ASSERT_EQ(LireTexteCompact(bytes, i), texte.at(i)) << octets.toHex().toStdString() << " field " << i;
        }
        EXPECT_THROW(LireTexte(bytes, static_cast<int>(texte.size())), EConvertError);
        EXPECT_THROW(LireTexteCompact(bytes, static_cast<int>(texte.size())), EConvertError);
        EXPECT_THROW(LireTexteCompact(bytes, -1), EConvertError);
    }
}

TEST(TexteDesOctets, DecodesEveryByteAsTheCodePage)
{
    QByteArray tous;
    for (int b = 0; b < 256; ++b) {
        const QByteArray un(1, static_cast<char>(b));
        EXPECT_EQ(TexteDesOctets(un.constData(), 1), DecodeWindows1252(un)) << b;
        tous.append(un);
    }
    // Long runs with and without the code page's own bytes, on both ways of decoding.
    for (const QByteArray& octets : {tous, tous.mid(0xA0), tous.mid(0x20, 0x60), tous.mid(0x7F, 3), QByteArray()}) {
        EXPECT_EQ(TexteDesOctets(octets.constData(), octets.size()), DecodeWindows1252(octets));
        QString caracteres(octets.size(), Qt::Uninitialized);
        DecodeWindows1252(octets.constData(), octets.size(), caracteres.data());
        EXPECT_EQ(caracteres, DecodeWindows1252(octets));
    }
    EXPECT_EQ(TexteDesOctets("\x80\x9F\xA4\xB7", 4), QString::fromUtf8("\u20AC\u0178\u00A4\u00B7"));
}

TEST(SectionsBloc, OverTheBytesOfAFileFindsWhatTheStringsFind)
{
    // A name with a letter past ASCII, names of one length, an empty name and
    // the end marker in small letters; lines before and after the block.
    const QStringList fichier =
        Ls({"avant|", "$#Autre$", "1|2|", "$#Contour$", "a|", "$#Brochà$", "$#Broche$", "b|", "$$", "$#fin$",
            "apres|"});
    const QByteArray octets = OctetsDesLignes(fichier);
    const LignesOctets lo(octets);
    ASSERT_EQ(lo.Count(), fichier.size());
    const QStringList bloc = fichier.mid(1, 9);
    const SectionsBloc attendu(bloc);
    for (const bool bits : {false, true}) {
        const SourceLignes source(lo, 1, 9, bits ? &lo.Marqueurs() : nullptr);
        const SectionsBloc sections(source);
        EXPECT_EQ(sections.AMarqueurFin(), attendu.AMarqueurFin());
        for (const char* nom : {"#Autre", "#Contour", "#Brochà", "#Broche", "#Brochè", "", "#fin", "#FIN", "apres|"}) {
            const QString n = L(nom);
            EXPECT_EQ(sections.Marqueur(n), attendu.Marqueur(n)) << nom;
            if (attendu.Marqueur(n) >= 0) {
                EXPECT_EQ(sections.FinSection(sections.Marqueur(n)), attendu.FinSection(attendu.Marqueur(n)));
            }
        }
        ASSERT_EQ(source.size(), bloc.size());
        for (qsizetype i = 0; i < bloc.size(); ++i) {
            EXPECT_EQ(source.Texte(i), bloc.at(i));
            EXPECT_EQ(source.at(i).Texte(), bloc.at(i));
            EXPECT_EQ(source.EstMarqueur(i), IsLigneMarqueur(bloc.at(i))) << i;
            if (IsLigneMarqueur(bloc.at(i))) {
                EXPECT_EQ(source.NomMarqueur(i), NomMarqueur(bloc.at(i)));
            }
        }
        EXPECT_EQ(source.Lignes(2, 3), bloc.mid(2, 3));
    }
    // The same lines as strings, from the third on.
    const SourceLignes partie(fichier, 3, 4);
    EXPECT_EQ(partie.Texte(0), fichier.at(3));
    EXPECT_EQ(SectionsBloc(partie).Marqueur(u"#Broche"), 3);
}

TEST(SectionsBloc, FindsTheFirstMarkerOfANameAmongMany)
{
    // Blocks of 0 to 80 markers drawn from 60 names that share lengths,
    // second and last letters (among them letters past ASCII and the code
    // page's own), so that many share a lookup bit, and names met twice: the
    // lookup, over strings and over the bytes of a file, finds the first
    // marker of each name as a plain scan does, and no absent name.
    std::uint32_t graine = 777;
    const auto hasard = [&](std::uint32_t n) {
        graine = graine * 1664525u + 1013904223u;
        return (graine >> 8) % n;
    };
    QString lettres = QString::fromUtf8("#aAeEzZ0é€Œ");
    lettres += QChar(0);
    QStringList noms;
    while (noms.size() < 60) {
        const int n = static_cast<int>(hasard(17));
        QString nom;
        for (int k = 0; k < n; ++k)
            nom += lettres.at(hasard(static_cast<std::uint32_t>(lettres.size())));
        if (!noms.contains(nom))
            noms.append(nom);
    }
    // Names looked for and never present: one character wider than a byte
    // where a present name has a byte 0 or a letter.
    QStringList absents;
    for (const QString& nom : noms)
        for (qsizetype k = 0; k < nom.size(); ++k)
            if (nom.at(k).unicode() == 0 || nom.at(k) == QLatin1Char('a')) {
                QString large = nom;
                large[k] = QChar(nom.at(k).unicode() == 0 ? 0x9000 : 0x8061);
                absents.append(large);
            }
    ASSERT_GT(absents.size(), 20);
    for (int b = 0; b < 300; ++b) {
        QStringList bloc;
        const int marqueurs = static_cast<int>(b % 7 == 0 ? hasard(81) : hasard(15));
        for (int m = 0; m < marqueurs; ++m) {
            bloc.append(LigneMarqueur(noms.at(hasard(static_cast<std::uint32_t>(noms.size())))));
            for (int l = static_cast<int>(hasard(3)); l > 0; --l)
                bloc.append(L("1|2|"));
        }
        const QByteArray octets = OctetsDesLignes(bloc);
        const LignesOctets lo(octets);
        ASSERT_EQ(lo.Count(), bloc.size());
        const SectionsBloc chaines(bloc);
        const SourceLignes source(lo, 0, bloc.size(), &lo.Marqueurs());
        const SectionsBloc bytes(source);
        for (const QString& nom : noms) {
            qsizetype attendu = -1;
            for (qsizetype i = 0; i < bloc.size() && attendu < 0; ++i)
                if (EstMarqueurNomme(bloc.at(i), nom))
                    attendu = i;
            ASSERT_EQ(chaines.Marqueur(nom), attendu) << nom.toStdString() << " block " << b;
            ASSERT_EQ(bytes.Marqueur(nom), attendu) << nom.toStdString() << " block " << b;
            if (attendu >= 0) {
                const qsizetype k = bytes.IndexMarqueur(nom);
                EXPECT_EQ(bytes.PlaceMarqueur(k), attendu);
                EXPECT_EQ(bytes.FinMarqueur(k), bytes.FinSection(attendu));
                EXPECT_EQ(chaines.FinMarqueur(chaines.IndexMarqueur(nom)), chaines.FinSection(attendu));
            } else {
                EXPECT_EQ(bytes.IndexMarqueur(nom), -1);
            }
        }
        for (const QString& nom : absents) {
            ASSERT_EQ(chaines.Marqueur(nom), -1) << b;
            ASSERT_EQ(bytes.Marqueur(nom), -1) << b;
        }
        // Each marker's first of its name, and names told all distinct only
        // when they are.
        bool distincts = true;
        for (const SectionsBloc* sections : {&chaines, &bytes}) {
            ASSERT_EQ(sections->NombreMarqueurs(), marqueurs);
            for (qsizetype k = 0; k < marqueurs; ++k) {
                qsizetype premier = 0;
                while (sections->NomMarqueur(premier) != sections->NomMarqueur(k))
                    ++premier;
                distincts = distincts && premier == k;
                ASSERT_EQ(sections->PremierDuNom(k), premier) << "block " << b << " marker " << k;
            }
            if (sections->NomsDistincts()) {
                EXPECT_TRUE(distincts) << b;
            }
        }
    }
}

TEST(SectionsBloc, TellsTheEndMarkerFromBytesAsFromStrings)
{
    // Every case of the letters, names one off in length or in one place,
    // letters past ASCII (the code page's own bytes among them), and the
    // bytes that differ from the name's letters by the case bit alone.
    const char16_t* noms[] = {u"#FIN", u"#fin", u"#Fin", u"#fIn", u"#FIn", u"#FI", u"#FINN", u"#", u"", u"FIN#",
                              u"#F1N", u"#FIM", u"#F\u00CFN", u"#f\u00EFn", u"#FI\u00D1", u"#FI\u0160",
                              u"#\u0152IN", u"\u00ABFIN", u"#fiN ", u"\x0003" u"FIN", u"#FIn\u20AC", u"#F\x0009" u"N",
                              u"#\x0006" u"IN", u"#FI\x000E", u"#FIN\u00A0"};
    QStringList lignes;
    for (const char16_t* nom : noms)
        lignes.append(MarqueSection + QString::fromUtf16(nom) + MarqueSection);
    const QByteArray octets = OctetsDesLignes(lignes);
    const LignesOctets lo(octets);
    ASSERT_EQ(lo.Count(), lignes.size());
    const SourceLignes chaines(lignes);
    const SourceLignes source(lo, 0, lo.Count());
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        EXPECT_EQ(source.EstFin(i), chaines.EstFin(i)) << lignes.at(i).toStdString();
        // A block of that marker alone, and after a marker that is not the end's.
        for (const qsizetype premiere : {i, qsizetype(5)}) {
            if (premiere > i)
                continue;
            const qsizetype nombre = i - premiere + 1;
            EXPECT_EQ(SectionsBloc(SourceLignes(lo, premiere, nombre)).AMarqueurFin(),
                      SectionsBloc(SourceLignes(lignes, premiere, nombre)).AMarqueurFin())
                << lignes.at(i).toStdString();
        }
    }
    EXPECT_TRUE(source.EstFin(0));
    EXPECT_TRUE(source.EstFin(1));
    EXPECT_FALSE(source.EstFin(5));
}
