/*
 * Tests for the text helpers, covering character trimming and padding, splitting, wrapping into
 * lines and case-aware matching. They also cover delimited field parsing, ordering of reference
 * names, prefix and number handling, URL finding and forbidden-character messages. Further checks
 * cover file-name validation, extensions, date formatting and comparison, and combo, panel and
 * grid helpers. A RecordingSink in scope collects the messages the helpers display, and
 * LocaleFrancaise fixes the default locale so that day and month names are predictable. The combo,
 * panel and grid helpers are driven through small structs that have only the members those helpers
 * call.
 */
#include "core/foundation/texts.h"
#include "core/foundation/textscontrols.h"
#include "core/foundation/textsdates.h"
#include "core/foundation/textsfilenames.h"

#include "core/foundation/lineencoding.h"
#include "core/foundation/records.h"
#include "core/platform/exceptions.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <algorithm>

namespace {

// This sets the default QLocale to French (France) while it lives and restores the previous
// default when destroyed, so locale changes don't leak into later tests.
class LocaleFrancaise {
public:
    LocaleFrancaise() : m_avant(QLocale()) { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    ~LocaleFrancaise() { QLocale::setDefault(m_avant); }

private:
    QLocale m_avant;
};

// Turns a UTF-8 literal into a QString, so accented characters in expectations count as one
// character each.
QString T(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(Texts, CharactersAndPieces)
{
    EXPECT_EQ(DernierCaractere(T("abc")), QLatin1Char('c'));
    // On an empty text the result is a space rather than an error.
    EXPECT_EQ(DernierCaractere(QString()), QLatin1Char(' '));
    EXPECT_EQ(DernierCaractereTexte(T("abc")), T("c"));
    EXPECT_EQ(DernierCaractereTexte(QString()), QString());
    EXPECT_EQ(SansDernierCaractere(T("abc")), T("ab"));
    EXPECT_EQ(SansDernierCaractere(QString()), QString());

    // Trailing characters in the set are stripped until one is not: "12.500,," loses ",", ",",
    // "0", "0" and stops at the '5', giving "12.5".
    EXPECT_EQ(SupprimerFinDansEnsemble(T("12.500,,"), T(",0")), T("12.5"));
    EXPECT_EQ(SupprimerFinDansEnsemble(T("000"), T("0")), QString());
    EXPECT_EQ(SupprimerDebutCaractere(T("0012"), QLatin1Char('0')), T("12"));
    // Leading zeros are removed, but one is kept when the text is all zeros: "000" gives "0".
    EXPECT_EQ(SupprimerDebutCaractere(T("000"), QLatin1Char('0')), T("0"));
    EXPECT_EQ(SupprimerDebutCaractere(QString(), QLatin1Char('0')), QString());

    // The text is padded to width + 1 characters: "ab" gets 4 spaces and "abcde" gets 1, while
    // "abcdef", already 6, is left as it is.
    EXPECT_EQ(CompleterEspaces(T("ab"), 5), T("ab    "));
    EXPECT_EQ(CompleterEspaces(T("abcde"), 5), T("abcde "));
    EXPECT_EQ(CompleterEspaces(T("abcdef"), 5), T("abcdef"));
    EXPECT_EQ(RepeterCaractere(QLatin1Char('-'), 3), T("---"));
    EXPECT_EQ(RepeterCaractere(QLatin1Char('-'), -1), QString());
    // "..." is added only when the text is longer than the limit; 3 characters are kept.
    EXPECT_EQ(TronquerTexte(T("abcdef"), 3), T("abc..."));
    EXPECT_EQ(TronquerTexte(T("abc"), 3), T("abc"));

    // Positions are 1-based and 0 means not found. The last '\\' in "a\\b\\c" is at index 3,
    // reported as 4, and the last "XY" in "abXYabXY" starts at 6, reported as 7.
    EXPECT_EQ(PositionDernierCaractere(T("a\\b\\c"), QLatin1Char('\\')), 4);
    EXPECT_EQ(PositionDernierCaractere(T("abc"), QLatin1Char('\\')), 0);
    EXPECT_EQ(PositionDerniereChaine(T("abXYabXY"), T("XY")), 7);
    EXPECT_EQ(PositionDerniereChaine(T("ab"), T("XY")), 0);

    EXPECT_EQ(RemplacerCaractere(T("a/b/c"), QLatin1Char('/'), QLatin1Char('\\')), T("a\\b\\c"));
    EXPECT_EQ(NombreCaractere(T("a.b.c"), QLatin1Char('.')), 2);
    // Three characters match here, so '+', ',' and '.' belong to CaracteresSigneNombre.
    EXPECT_EQ(NombreDansEnsemble(T("a+b,c."), CaracteresSigneNombre), 3);
    EXPECT_EQ(NombreChiffres(T("R12a3")), 3);
    EXPECT_EQ(NombreLettres(T("R12aé")), 2);

    EXPECT_EQ(EspaceSiNonVide(T("x")), T(" "));
    EXPECT_EQ(EspaceSiNonVide(QString()), QString());
    // A text of spaces only counts as empty for TexteVide, yet TexteNonVide is true for a single
    // space, so the two are not opposites.
    EXPECT_TRUE(TexteVide(T("   ")));
    EXPECT_TRUE(TexteVide(QString()));
    EXPECT_FALSE(TexteVide(T(" a ")));
    EXPECT_TRUE(TexteNonVide(T(" ")));
    EXPECT_FALSE(TexteNonVide(QString()));
    EXPECT_EQ(PremiereMajuscule(T("éric")), T("Éric"));
    EXPECT_EQ(Pluriel(T("fil"), 1), T("fil"));
    EXPECT_EQ(Pluriel(T("fil"), 2), T("fils"));
    // The 's' is added only for counts above 1; 0 stays singular.
    EXPECT_EQ(Pluriel(T("fil"), 0), T("fil"));
}

TEST(Texts, Splitting)
{
    struct Cas {
        const char* texte;
        QChar c;
        bool ok;
        const char* avant;
        const char* apres;
    };
    const Cas cas[] = {
        {"a\\b\\c", QLatin1Char('\\'), true, "a", "b\\c"},
        {"abc", QLatin1Char('\\'), false, "", ""},
        {"\\x", QLatin1Char('\\'), true, "", "x"},
    };
    for (const Cas& c : cas) {
        QString avant = T("old"), apres = T("old");
        EXPECT_EQ(CouperSurCaractere(T(c.texte), c.c, avant, apres), c.ok);
        EXPECT_EQ(avant, T(c.avant));
        EXPECT_EQ(apres, T(c.apres));
    }
    QString avant, apres;
    EXPECT_TRUE(CouperSurSlash(T("a/b"), avant, apres));
    EXPECT_EQ(avant, T("a"));
    EXPECT_TRUE(CouperSurAntislash(T("c\\d"), avant, apres));
    EXPECT_EQ(apres, T("d"));
    // "/" wins when both are present.
    EXPECT_TRUE(CouperSurSeparateurChemin(T("a\\b/c"), avant, apres));
    EXPECT_EQ(avant, T("a\\b"));
    EXPECT_TRUE(CouperSurSeparateurChemin(T("a\\b"), avant, apres));
    EXPECT_EQ(avant, T("a"));
    avant = T("keep");
    apres = T("keep");
    // Unlike CouperSurCaractere, a failed split leaves both outputs as they were.
    EXPECT_FALSE(CouperSurSeparateurChemin(T("ab"), avant, apres));
    EXPECT_EQ(avant, T("keep"));
    EXPECT_EQ(apres, T("keep"));
}

TEST(Texts, LinesOfWidth)
{
    struct Cas {
        const char* texte;
        QChar separateur;
        int largeur;
        QStringList lignes;
    };
    const Cas cas[] = {
        {"abc def", QLatin1Char(' '), 5, {T("abc"), T("def")}},
        // A piece longer than the width closes even the empty first line.
        {"abc def", QLatin1Char(' '), 2, {QString(), T("abc"), T("def")}},
        {"a;b;c;dd", QLatin1Char(';'), 6, {T("a b c"), T("dd")}},
        {"un deux trois", QLatin1Char(' '), 40, {T("un deux trois")}},
        {"", QLatin1Char(' '), 5, {QString()}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(DecouperEnLignes(T(c.texte), c.separateur, c.largeur), c.lignes) << c.texte << " " << c.largeur;
}

TEST(Texts, Matching)
{
    // With true, case is ignored for accented letters too, so é matches É.
    EXPECT_TRUE(TextesEgaux(T("Résistance"), T("RÉSISTANCE"), true));
    EXPECT_FALSE(TextesEgaux(T("Résistance"), T("RÉSISTANCE"), false));
    // The first argument is searched for in the second, and an empty search text is never found.
    EXPECT_TRUE(Contient(T("qv"), T("plan.QV5"), true));
    EXPECT_FALSE(Contient(T("qv"), T("plan.QV5"), false));
    EXPECT_FALSE(Contient(QString(), T("plan"), true));
    // The first argument is the ending looked for; an empty text on either side gives false.
    EXPECT_TRUE(FinitPar(T(".qv5"), T("a.qv5.qv5"), false));
    EXPECT_TRUE(FinitPar(T(".QV5"), T("a.qv5"), true));
    EXPECT_FALSE(FinitPar(T(".QV5"), T("a.qv5"), false));
    EXPECT_FALSE(FinitPar(QString(), T("a.qv5"), true));
    EXPECT_FALSE(FinitPar(T(".qv5"), QString(), true));

    QStringList liste{T("Alpha")};
    // Case is ignored by default, so "ALPHA" counts as present. The return value tells whether the
    // item was appended.
    EXPECT_FALSE(AjouterSiAbsent(liste, T("ALPHA")));
    EXPECT_TRUE(AjouterSiAbsent(liste, T("ALPHA"), Qt::CaseSensitive));
    EXPECT_TRUE(AjouterSiAbsent(liste, T("Beta")));
    EXPECT_EQ(liste, (QStringList{T("Alpha"), T("ALPHA"), T("Beta")}));
}

TEST(Texts, DelimitedFields)
{
    struct Cas {
        const char* texte;
        const char* delimiteurs;
        bool garder, espaces;
        int separations;
        QStringList champs;
    };
    const Cas cas[] = {
        {"a;b;;c;", "", false, false, 4, {T("a"), T("b"), QString(), T("c"), QString()}},
        {"", "", false, false, 0, {QString()}},
        {"\"x;y\";z", "\"", false, false, 1, {T("x;y"), T("z")}},
        {"\"x;y\";z", "\"", true, false, 1, {T("\"x;y\""), T("z")}},
        {" a ; b ", "", false, true, 1, {T("a"), T("b")}},
        {" a ; b ", "", false, false, 1, {T(" a "), T(" b ")}},
    };
    for (const Cas& c : cas) {
        // The list starts with "old" to show that it is replaced, not appended to.
        QStringList champs{T("old")};
        EXPECT_EQ(DecouperTexteDelimite(T(c.texte), T(";"), T(c.delimiteurs), c.garder, c.espaces, champs),
                  c.separations)
            << c.texte;
        EXPECT_EQ(champs, c.champs) << c.texte;
    }

    QStringList champs;
    try {
        // A delimiter that is also the separator is refused with EConvertError before any parsing.
        DecouperTexteDelimite(T("a;b"), T(";"), T(";"), false, false, champs);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), T("le Délimiteur \";\" ne peut pas être un Séparateur !"));
    }
    try {
        // A delimiter with no closing partner throws, and the message gives the count found, 1.
        DecouperTexteDelimite(T("\"a;b"), T(";"), T("\""), false, false, champs);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), T("Nombre de Délimiteur Incorrect : \"1\" !"));
    }
}

TEST(Texts, SortingComparisons)
{
    // Case is ignored, so "abc" equals "ABC".
    EXPECT_EQ(ComparerTexte(T("abc"), T("ABC")), 0);
    EXPECT_LT(ComparerTexte(T("abc"), T("ABD")), 0);
    EXPECT_GT(ComparerTexte(T("b"), T("A")), 0);
    // Against "10", the numeric value puts "9" first; against "10a", "9" sorts after, as character
    // order gives.
    EXPECT_LT(ComparerNombreTexte(T("9"), T("10")), 0);
    EXPECT_GT(ComparerNombreTexte(T("9"), T("10a")), 0);

    struct Cas {
        const char* a;
        const char* b;
        int signe;
    };
    const Cas cas[] = {
        {"R2", "R10", -1}, {"R10", "R2", 1}, {"C5", "R1", -1}, {"R1", "C5", 1}, {"R7", "R7", 0},
        {"U1A", "U1B", -1}, {"X-1", "X0", -1}, {"r5", "R10", -1}, {"r5", "R5", 0},
    };
    for (const Cas& c : cas) {
        const int r = ComparerRepere(T(c.a), T(c.b));
        // Only the sign is checked, since ComparerRepere may return any magnitude.
        EXPECT_EQ((r > 0) - (r < 0), c.signe) << c.a << " vs " << c.b;
    }
    QStringList reperes{T("R10"), T("C5"), T("R2"), T("R1")};
    std::sort(reperes.begin(), reperes.end(), [](const QString& a, const QString& b) { return ComparerRepere(a, b) < 0; });
    EXPECT_EQ(reperes, (QStringList{T("C5"), T("R1"), T("R2"), T("R10")}));

    EXPECT_EQ(MaxTexte(T("b"), T("a")), T("b"));
    EXPECT_EQ(MaxTexte(T("B"), T("a")), T("a")); // ordinal: upper case sorts first
    EXPECT_EQ(MinTexte(T("B"), T("a")), T("B"));
    EXPECT_EQ(MinTexte(T("a"), T("a")), T("a"));
}

TEST(Texts, PrefixAndNumber)
{
    struct Cas {
        const char* texte;
        bool ok;
        const char* prefixe;
        int numero;
        const char* suivant;
        const char* precedent;
    };
    const Cas cas[] = {
        {"R12", true, "R", 12, "R13", "R11"},
        {"C9", true, "C", 9, "C10", "C8"},
        {"X-1", true, "X", -1, "X0", "X-2"},
        {"42", true, "", 42, "43", "41"},
        {"ABC", false, "", 0, "ABC", "ABC"},
        {"", false, "", 0, "", ""},
        {"R1a", false, "R", 0, "R1a", "R1a"},
        {"U-", false, "U", 0, "U-", "U-"},
    };
    for (const Cas& c : cas) {
        QString prefixe = T("old");
        int numero = 0;
        EXPECT_EQ(SeparerPrefixeNumero(T(c.texte), prefixe, numero), c.ok) << c.texte;
        EXPECT_EQ(prefixe, T(c.prefixe)) << c.texte;
        if (c.ok) {
            EXPECT_EQ(numero, c.numero) << c.texte;
        }
        // With no trailing number, the text comes back unchanged; otherwise the number moves by
        // one, so "C9" gives "C10" and "X-1" gives "X0".
        EXPECT_EQ(IncrementerNumero(T(c.texte)), T(c.suivant)) << c.texte;
        EXPECT_EQ(DecrementerNumero(T(c.texte)), T(c.precedent)) << c.texte;
    }
    // Incrementing past the largest int throws EIntOverflow instead of wrapping.
    EXPECT_THROW(IncrementerNumero(T("R2147483647")), EIntOverflow);
}

TEST(Texts, Links)
{
    struct Cas {
        const char* texte;
        bool ok;
        const char* lien;
    };
    const Cas cas[] = {
        {"voir www.orva-tek.fr, merci", true, "www.orva-tek.fr"},
        {"Voir HTTP://Site.FR/Page ici", true, "HTTP://Site.FR/Page"},
        {"lien: https://a.b/c?d=1&e=2", true, "https://a.b/c?d=1&e=2"},
        {"<a href=\"http://x.y/z\">", true, "http://x.y/z"},
        {"http://exemple.fr/é|x", true, "http://exemple.fr/é"},
        {"rien ici", false, ""},
    };
    for (const Cas& c : cas) {
        QString lien;
        EXPECT_EQ(TrouverURL(T(c.texte), lien), c.ok) << c.texte;
        EXPECT_EQ(lien, T(c.lien)) << c.texte;
    }
    // http:// is looked for before www, whatever comes first in the text.
    QString lien;
    EXPECT_TRUE(TrouverURL(T("www.a.fr puis http://b.fr"), lien));
    EXPECT_EQ(lien, T("http://b.fr"));
    // The prefix to look for is given by the caller, and '}' ends the link here.
    EXPECT_TRUE(ChercherLien(T("x ftp://f.fr/a}b"), T("ftp://"), lien));
    EXPECT_EQ(lien, T("ftp://f.fr/a"));
}

TEST(Texts, Identification)
{
    // The identifier is 13 characters, the same on every call, and contains no forbidden
    // character.
    const QString id = TexteIdentifiant();
    EXPECT_EQ(id.size(), 13);
    EXPECT_EQ(id, TexteIdentifiant());
    EXPECT_TRUE(TexteSansCaractereInterdit(id));
}

TEST(Texts, ForbiddenCharacterMessages)
{
    const QString attendu = T("Les caractères suivants: \r\r"
                              "\" ¤ \" [$A4,symbole monétaire]\r"
                              "\" · \" [$B7,point médian]\r"
                              "\" LF \" [$A,10,Entrée ou Retour ligne]\r"
                              "\" CR \" [$D,13,Entrée ou Retour ligne]\r\r"
                              "sont interdits dans les champs textes.");
    EXPECT_EQ(TexteCaracteresInterdits(), attendu);

    // The sink must exist before the three calls, since it records the messages they display.
    RecordingSink sink;
    AfficherCaracteresInterdits();
    AfficherCaracteresInterditsPosition(T("a·b"), T("[Valeur,R1]"));
    AfficherJokerInterdit();
    ASSERT_EQ(sink.messages.size(), 3);
    EXPECT_EQ(sink.messages[0].texte, attendu);
    EXPECT_EQ(sink.messages[0].type, mtWarning);
    EXPECT_EQ(sink.messages[0].boutons, mbOK);
    // The position variant shows the full list, then the offending text and its position.
    EXPECT_EQ(sink.messages[1].texte, attendu + T("\r\rTexte concerné: a·b\rPosition: [Valeur,R1]"));
    EXPECT_EQ(sink.messages[2].texte, T("Les caractères * et ? sont interdits."));

    // Either '*' or '?' makes a name fail.
    EXPECT_TRUE(SansJoker(T("plan.qv5")));
    EXPECT_FALSE(SansJoker(T("plan*.qv5")));
    EXPECT_FALSE(SansJoker(T("plan?.qv5")));
}

TEST(Texts, FileNames)
{
    struct Cas {
        const char* nom;
        bool valide;
        const char* raison;
    };
    const Cas cas[] = {
        {"plan.qv5", true, ""},
        {"", false, "Ce nom est vide"},
        {"plan?.qv5", false, "Ce nom comporte des caractères non valides ( /,\\,:,*,?,\",<,>,| )"},
        {"a:b", false, "Ce nom comporte des caractères non valides ( /,\\,:,*,?,\",<,>,| )"},
        {"a.b.qv5", false, "Ce nom comporte 2 points"},
        {"a,b.qv5", true, ""},
        {"a,b,c.qv5", false, "Ce nom comporte 2 virgules"},
        {"a,b,c.d.qv5", false, "Ce nom comporte 2 points"},
    };
    for (const Cas& c : cas) {
        QString raison;
        EXPECT_EQ(NomFichierValide(T(c.nom), raison), c.valide) << c.nom;
        if (!c.valide) {
            EXPECT_EQ(raison, T(c.raison)) << c.nom;
        }
    }

    RecordingSink sink;
    // Only the file part is judged: the dot in the directory "Docs.v2" is ignored. An invalid name
    // gives exactly one warning naming the file and its reason.
    EXPECT_TRUE(AvertirNomFichierInvalide(T("C:\\Docs.v2\\plan.qv5")));
    EXPECT_FALSE(AvertirNomFichierInvalide(T("/home/u/a.b.qv5")));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, T("a.b.qv5: Ce nom de fichier n'est pas valide.\r"
                                        "L'utilisation de ce nom est déconseillée.\r"
                                        "( Ce nom comporte 2 points )"));
    EXPECT_EQ(sink.messages[0].type, mtWarning);

    // Only the last extension of the file part goes; dots in directories are ignored, and
    // "plan.tar.gz" gives "plan.tar".
    EXPECT_EQ(SansExtension(T("C:\\a.qv5\\plan.qv5")), T("C:\\a.qv5\\plan"));
    EXPECT_EQ(SansExtension(T("C:\\a.qv5\\plan")), T("C:\\a.qv5\\plan"));
    EXPECT_EQ(SansExtension(T("/d.x/plan.tar.gz")), T("/d.x/plan.tar"));
    EXPECT_EQ(NomFichierSansExtension(T("C:\\a.qv5\\plan.qv5")), T("plan"));
    EXPECT_EQ(NomFichierSansExtension(T("/home/u/plan.qv5")), T("plan"));
    EXPECT_EQ(ExtensionSansPoint(T(".qv5")), T("qv5"));
    EXPECT_EQ(ExtensionSansPoint(T("qv5")), T("qv5"));
    EXPECT_EQ(ExtensionAvecPoint(T("qv5")), T(".qv5"));
    EXPECT_EQ(ExtensionAvecPoint(T(".qv5")), T(".qv5"));
    EXPECT_EQ(ExtensionAvecPoint(QString()), QString());
    // An extension already present, in any case, is not added again. A missing dot is supplied,
    // and a different extension goes after the existing one.
    EXPECT_EQ(AjouterExtension(T("plan.QV5"), T(".qv5")), T("plan.QV5"));
    EXPECT_EQ(AjouterExtension(T("plan"), T(".qv5")), T("plan.qv5"));
    EXPECT_EQ(AjouterExtension(T("plan"), T("qv5")), T("plan.qv5"));
    EXPECT_EQ(AjouterExtension(T("plan.qv5"), T(".qvb")), T("plan.qv5.qvb"));
    EXPECT_EQ(AjouterExtension(T("dossier.qv5\\plan"), T(".qv5")), T("dossier.qv5\\plan.qv5"));
}

TEST(Texts, DateFormats)
{
    LocaleFrancaise fr;
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9, 45));
    struct Cas {
        const char* format;
        const char* attendu;
    };
    const Cas cas[] = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"d/m/yy", "5/3/24"},
        {"hh'h'mm", "14h07"},
        {"hh:mm:ss", "14:07:09"},
        {"hh:nn:ss.zzz", "14:07:09.045"},
        {"dddd dd mmmm yyyy", "mardi 05 mars 2024"},
        {"\"le\" d mmm", "le 5 mars"},
        {"yyyy-mm-dd", "2024-03-05"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(FormaterDateHeure(T(c.format), moment), T(c.attendu)) << c.format;

    // The day name is capitalised here, and the time follows after " à ".
    EXPECT_EQ(TexteDateHeure(T("dd/mm/yyyy"), moment), T("Mardi 05/03/2024 à 14:07:09"));
    EXPECT_EQ(TexteDateCreation(T("dd/mm/yyyy"), moment), T("Date de création: Mardi 05/03/2024 à 14:07:09"));
    // Only the prefix is checked, since no moment is given.
    EXPECT_TRUE(TexteDateCreation(T("dd/mm/yyyy")).startsWith(T("Date de création: ")));
}

TEST(Texts, FileDate)
{
    LocaleFrancaise fr;
    TempDir dossier;
    const QString chemin = dossier.Chemin(QStringLiteral("plan.qv5"));
    EcrireOctets(chemin, "x");
    QFile f(chemin);
    // setFileTime needs an open file, hence the ReadWrite open before setting the modification
    // time.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7)), QFileDevice::FileModificationTime));
    f.close();

    QString texte = T("old");
    EXPECT_TRUE(DateFichierLongue(chemin, texte));
    EXPECT_EQ(texte, T("mardi 05 mars 2024 - 14h07"));
    // A missing file gives false and clears texte; a directory also gives false.
    EXPECT_FALSE(DateFichierLongue(dossier.Chemin(QStringLiteral("absent.qv5")), texte));
    EXPECT_EQ(texte, QString());
    EXPECT_FALSE(DateFichierLongue(dossier.Dossier(), texte));
}

TEST(Texts, DateComparison)
{
    struct Cas {
        const char* a;
        const char* b;
        int resultat;
        bool invalide;
    };
    const Cas cas[] = {
        {"05/03/2024", "05/03/2024", 0, false}, {"31/12/2023", "01/01/2024", -1, false},
        {"01/02/2024", "31/01/2024", 1, false}, {"04/03/2024", "05/03/2024", -1, false},
        {"05/03/2024", "05/03", 0, true},       {"aa/03/2024", "05/03/2024", 0, true},
        {"1/2/3/4", "1/2/3", 0, true},
    };
    for (const Cas& c : cas) {
        // invalide starts at the opposite of the expected value, so every case proves the flag was
        // written.
        bool invalide = !c.invalide;
        EXPECT_EQ(ComparerDates(T(c.a), T(c.b), QLatin1Char('/'), invalide), c.resultat) << c.a << " " << c.b;
        EXPECT_EQ(invalide, c.invalide) << c.a << " " << c.b;
    }
}

namespace {

// The part of a combo box that the alignment helpers use.
struct ComboFactice {
    QStringList entrees;
    int courant = -1;
    void addItem(const QString& t) { entrees.append(t); }
    void setCurrentIndex(int i) { courant = i; }
    int currentIndex() const { return courant; }
};

// The part of a panel that StylePanneau uses.
struct PanneauFactice {
    QFont m_police;
    QPalette m_palette;
    bool remplissage = false;
    QFont font() const { return m_police; }
    void setFont(const QFont& f) { m_police = f; }
    QPalette palette() const { return m_palette; }
    void setPalette(const QPalette& p) { m_palette = p; }
    void setAutoFillBackground(bool b) { remplissage = b; }
};

} // namespace

TEST(Texts, AlignmentCombo)
{
    // The combo helpers are called on this struct, which has only the members they use.
    ComboFactice combo;
    RemplirComboAlignement(combo);
    EXPECT_EQ(combo.entrees, (QStringList{T("Gauche"), T("Centré"), T("Droit")}));
    struct Cas {
        int alignement;
        int index;
    };
    // Alignment values 0, 6 and 2 select entries 0, 1 and 2, and reading the combo back gives the
    // same value.
    for (const Cas& c : {Cas{0, 0}, Cas{6, 1}, Cas{2, 2}}) {
        ChoisirComboAlignement(combo, c.alignement);
        EXPECT_EQ(combo.courant, c.index);
        EXPECT_EQ(AlignementDepuisCombo(combo), c.alignement);
    }
    // Alignment 4 has no entry, so the selection stays at 2.
    ChoisirComboAlignement(combo, 4);
    EXPECT_EQ(combo.courant, 2) << "an alignment without entry leaves the selection";
    // With no selection, the alignment read back is 0.
    combo.courant = -1;
    EXPECT_EQ(AlignementDepuisCombo(combo), 0);
}

TEST(Texts, PanelStatesAndGridCursor)
{
    QFont police;
    police.setItalic(true);
    QPalette palette;
    // State 2 makes the font bold and not italic, with red text.
    ASSERT_TRUE(StylePanneauSelonEtat(2, police, palette));
    EXPECT_TRUE(police.bold());
    EXPECT_FALSE(police.italic());
    EXPECT_EQ(palette.color(QPalette::WindowText), QColor(Qt::red));
    ASSERT_TRUE(StylePanneauSelonEtat(3, police, palette));
    EXPECT_EQ(palette.color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(palette.color(QPalette::Window), QColor(0xE9, 0x59, 0x49));
    // State 1 clears bold and takes the window colour from the application palette's Button role.
    ASSERT_TRUE(StylePanneauSelonEtat(1, police, palette));
    EXPECT_FALSE(police.bold());
    EXPECT_EQ(palette.color(QPalette::Window), QGuiApplication::palette().color(QPalette::Button));
    const QPalette avant = palette;
    // An unknown state returns false and leaves the palette as it was.
    EXPECT_FALSE(StylePanneauSelonEtat(4, police, palette));
    EXPECT_EQ(palette, avant);

    PanneauFactice panneau;
    // State 5 leaves auto-fill off, while state 2 turns it on and styles the panel as above.
    StylePanneau(panneau, 5);
    EXPECT_FALSE(panneau.remplissage);
    StylePanneau(panneau, 2);
    EXPECT_TRUE(panneau.remplissage);
    EXPECT_TRUE(panneau.m_police.bold());
    EXPECT_EQ(panneau.m_palette.color(QPalette::WindowText), QColor(Qt::red));

    // The pointing hand is given for these coordinates, and the arrow for the others shown,
    // including negative ones.
    EXPECT_EQ(CurseurGrille(0, 1), Qt::PointingHandCursor);
    EXPECT_EQ(CurseurGrille(2, 5), Qt::PointingHandCursor);
    EXPECT_EQ(CurseurGrille(3, 1), Qt::ArrowCursor);
    EXPECT_EQ(CurseurGrille(1, 0), Qt::ArrowCursor);
    EXPECT_EQ(CurseurGrille(-1, 2), Qt::ArrowCursor);
}

TEST(Texts, GridCharacterCheck)
{
    // Titles in row 0 and column 0; the second bad cell must not be reached.
    const QList<QStringList> colonnes = {
        {T(""), T("R1"), T("R2"), T("R3")},
        {T("Repère"), T("ok"), T("ok"), T("ok")},
        {T("Valeur"), T("10k"), T("a¤b"), T("c·d")},
    };
    // Cells are addressed column first, then row.
    const auto cellule = [&](int c, int l) { return colonnes[c][l]; };
    RecordingSink sink;
    // The check stops at the first bad cell. "a¤b" sits in column 2, row 2, and its position takes
    // the column title "Valeur" and the row title "R2" from column 0.
    EXPECT_FALSE(VerifierGrilleCaracteres(3, 4, cellule));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.endsWith(T("\r\rTexte concerné: a¤b\rPosition: [Valeur,R2]")));

    // Through a grid's own interface.
    struct GrilleFactice {
        // The overload taking a grid reads ColCount, RowCount and Cells and must produce the same
        // message.
        const QList<QStringList>& colonnes;
        int ColCount() const { return static_cast<int>(colonnes.size()); }
        int RowCount() const { return static_cast<int>(colonnes[0].size()); }
        QString Cells(int c, int l) const { return colonnes[c][l]; }
    };
    EXPECT_FALSE(VerifierGrilleCaracteres(GrilleFactice{colonnes}));
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[1].texte, sink.messages[0].texte);
    sink.messages.clear();

    // Column 0 is titles only: a forbidden character there is not checked.
    const QList<QStringList> titres = {{T("¤"), T("R¤")}, {T("Repère"), T("ok")}};
    // Column 0 holds only titles and is skipped, so its forbidden characters pass.
    EXPECT_TRUE(VerifierGrilleCaracteres(2, 2, [&](int c, int l) { return titres[c][l]; }));
    // With a single column, every cell is a title, so nothing is checked.
    EXPECT_TRUE(VerifierGrilleCaracteres(1, 2, [&](int c, int l) { return titres[c][l]; }));
    EXPECT_TRUE(sink.messages.isEmpty());
}
