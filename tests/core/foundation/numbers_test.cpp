/*
 * Checks the text and number helpers of the numbers module against tables of cases. The helpers
 * covered are zero-padded integer texts, spreadsheet-style column letters, hexadecimal addresses,
 * short real texts, and the readers of integers, reals and dimension strings. Locale-sensitive
 * helpers run under a French and a US default locale, set by a scoped guard. This shows which
 * helpers follow the locale's decimal separator and which always use the point. Each table row
 * streams its inputs into the failure message, so a failing case names itself.
 */
#include "core/foundation/numbers.h"

#include "core/platform/exceptions.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <limits>

namespace {

// Runs a test body under a default locale, restoring the previous one.
class LocaleTemporaire {
public:
    // The previous default is captured in the initialiser list, before the body replaces it. The
    // destructor can then put it back even when an expectation fails in the test body.
    explicit LocaleTemporaire(QLocale::Language langue, QLocale::Territory pays) : m_avant(QLocale())
    {
        QLocale::setDefault(QLocale(langue, pays));
    }
    ~LocaleTemporaire() { QLocale::setDefault(m_avant); }

private:
    QLocale m_avant;
};

} // namespace

TEST(Numbers, DigitTexts)
{
    struct Cas {
        int valeur;
        int genre;
        const char* attendu;
    };
    // The second field acts as a minimum width, not a cut: 123 at width 2 stays "123", and 0 at
    // width 2 still gives "00". 42 with genre 9 comes back as plain "42".
    const Cas cas[] = {
        {7, 2, "07"},   {10, 2, "10"},  {123, 2, "123"}, {7, 3, "007"}, {42, 3, "042"},
        {100, 3, "100"}, {7, 1, "7"},   {42, 9, "42"},   {0, 2, "00"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TexteNombreChiffres(c.valeur, c.genre), QString::fromUtf8(c.attendu)) << c.valeur << " " << c.genre;
    EXPECT_EQ(TexteDeuxChiffres(7), QStringLiteral("07"));
    EXPECT_EQ(TexteTroisChiffres(42), QStringLiteral("042"));

    // Padding never shortens a text: the six-digit input at width 5 is returned unchanged.
    EXPECT_EQ(CompleterZerosGauche(QStringLiteral("42"), 5), QStringLiteral("00042"));
    EXPECT_EQ(CompleterZerosGauche(QStringLiteral("123456"), 5), QStringLiteral("123456"));
    EXPECT_EQ(TexteNumero(3, QStringLiteral("Folio")), QStringLiteral("Folio:3"));
    // A zero number yields an empty string rather than "Folio:0".
    EXPECT_EQ(TexteNumero(0, QStringLiteral("Folio")), QString());
    EXPECT_EQ(TextePointCrochets({-5, 20}), QStringLiteral("[-5,20]"));
}

TEST(Numbers, ColumnLetters)
{
    struct Cas {
        int n;
        const char* attendu;
    };
    // Letters count in bijective base 26, with no zero digit. After "Z" comes "AA", so 27 is "AA",
    // and 702 = 26*26 + 26 is "ZZ". Three letters start at 703. Zero and negative numbers give an
    // empty string.
    const Cas cas[] = {
        {1, "A"},     {26, "Z"},     {27, "AA"},   {52, "AZ"},   {53, "BA"},     {702, "ZZ"},
        {703, "AAA"}, {728, "AAZ"}, {729, "ABA"}, {18278, "ZZZ"}, {18279, "AAAA"}, {0, ""}, {-4, ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(LettreColonne(c.n), QString::fromLatin1(c.attendu)) << c.n;
    // Never a character past "Z", however large.
    for (QChar ch : LettreColonne(std::numeric_limits<int>::max()))
        EXPECT_TRUE(ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'));
}

TEST(Numbers, AddressShowsEveryDigit)
{
    // The value fills all sixteen hex digits, so the text is upper-case with no prefix. Null comes
    // back as sixteen zeros, not as an empty or shortened text.
    const auto* p = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(0x12345678ABCDEF01ULL));
    EXPECT_EQ(TexteAdresse(p), QStringLiteral("12345678ABCDEF01"));
    EXPECT_EQ(TexteAdresse(nullptr), QStringLiteral("0000000000000000"));
}

TEST(Numbers, RealTexts)
{
    struct Cas {
        int decimales;
        double x;
        const char* attendu;
    };
    // Values are rounded to the given number of decimals, then trailing zeros are dropped:
    // 12.345678 at 2 gives "12.35", 0.5 at 2 gives "0.5", and 4 gives "4". -0.001 at 2 decimals
    // gives "0" with no minus sign, and 2.5 at 0 decimals rounds up to "3".
    const Cas cas[] = {
        {1, 0.5, "0.5"},  {2, 4, "4"},        {0, 10, "10"},     {3, 1.25, "1.25"},  {2, 0.5, "0.5"},
        {2, 3, "3"},      {2, 12.345678, "12.35"}, {2, -1.5, "-1.5"}, {1, 100, "100"},   {4, 0.0001, "0.0001"},
        {2, -0.001, "0"}, {0, 2.5, "3"},      {1, 0.2, "0.2"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TexteReel(c.decimales, c.x), QString::fromLatin1(c.attendu)) << c.decimales << " " << c.x;

    // The point whatever the locale.
    LocaleTemporaire fr(QLocale::French, QLocale::France);
    EXPECT_EQ(TexteReel(2, 1.25), QStringLiteral("1.25"));
}

TEST(Numbers, ReadingIntegers)
{
    struct Cas {
        const char* texte;
        bool entier;
        bool lu;
        int valeur;
    };
    // EstEntier is stricter than LireEntier: "+7" and " 7" are read as 7 but are not called
    // integers. "2147483648" overflows int and fails. The minimum int is written as -2147483647 -
    // 1 because the literal 2147483648 does not fit in an int.
    const Cas cas[] = {
        {"12", true, true, 12},          {"-7", true, true, -7},       {"+7", false, true, 7},
        {" 7", false, true, 7},          {"7a", false, false, 0},      {"", false, false, 0},
        {"-", false, false, 0},          {"2147483648", false, false, 0}, {"-2147483648", true, true, -2147483647 - 1},
        {"1.5", false, false, 0},
    };
    for (const Cas& c : cas) {
        const QString t = QString::fromLatin1(c.texte);
        EXPECT_EQ(EstEntier(t), c.entier) << c.texte;
        int v = 0;
        EXPECT_EQ(LireEntier(t, v), c.lu) << c.texte;
        // The value is checked only on success, since the table fixes nothing about what v holds
        // after a failed read.
        if (c.lu) {
            EXPECT_EQ(v, c.valeur) << c.texte;
        }
    }
}

TEST(Numbers, ReadingRealsIsInvariant)
{
    // A French locale is set so that accepting a point and refusing a comma shows the real readers
    // ignore the locale.
    LocaleTemporaire fr(QLocale::French, QLocale::France);
    struct Cas {
        const char* texte;
        bool lu;
        double valeur;
    };
    // Infinity spelled out is rejected, while exponent form is read, so "1e3" gives 1000.
    const Cas cas[] = {
        {"1.5", true, 1.5}, {"-0.25", true, -0.25}, {"3", true, 3},   {"1,5", false, 0},
        {"abc", false, 0},  {"", false, 0},         {"inf", false, 0}, {"1e3", true, 1000},
    };
    for (const Cas& c : cas) {
        const QString t = QString::fromLatin1(c.texte);
        EXPECT_EQ(EstReel(t), c.lu) << c.texte;
        double v = -99;
        EXPECT_EQ(LireReel(t, v), c.lu) << c.texte;
        if (c.lu) {
            EXPECT_DOUBLE_EQ(v, c.valeur) << c.texte;
        }
    }
}

TEST(Numbers, LocaleSeparator)
{
    {
        LocaleTemporaire fr(QLocale::French, QLocale::France);
        // Only the first separator is turned into the locale's own: "1.5.3" becomes "1,5.3" in
        // French, and "1,5,3" becomes "1.5,3" in US English.
        EXPECT_EQ(AdapterSeparateurDecimal(QStringLiteral("1.5.3")), QStringLiteral("1,5.3"));
        EXPECT_EQ(AdapterSeparateurDecimal(QStringLiteral("1,5")), QStringLiteral("1,5"));
        EXPECT_DOUBLE_EQ(TexteEnReel(QStringLiteral("2.5")), 2.5);
        EXPECT_DOUBLE_EQ(TexteEnReel(QStringLiteral("2,5")), 2.5);
        // With its flag set, GarderChiffres keeps the digits plus only the locale's separator and
        // drops the other. So "a1,2.3b" gives "1,23" in French and "12.3" in US English. Without
        // the flag, only digits remain.
        EXPECT_EQ(GarderChiffres(QStringLiteral("a1,2.3b"), true), QStringLiteral("1,23"));
    }
    {
        LocaleTemporaire en(QLocale::English, QLocale::UnitedStates);
        EXPECT_EQ(AdapterSeparateurDecimal(QStringLiteral("1,5,3")), QStringLiteral("1.5,3"));
        EXPECT_DOUBLE_EQ(TexteEnReel(QStringLiteral("2,5")), 2.5);
        EXPECT_EQ(GarderChiffres(QStringLiteral("a1,2.3b"), true), QStringLiteral("12.3"));
        EXPECT_EQ(GarderChiffres(QStringLiteral("a1,2.3b"), false), QStringLiteral("123"));
        // A thousands separator is not a number.
        EXPECT_THROW(TexteEnReel(QStringLiteral("1,234.5")), EConvertError);
    }
    // The message is checked word for word, so both the French wording and the quoting of the
    // input are part of the expected behaviour.
    try {
        TexteEnReel(QStringLiteral("abc"));
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'abc' n'est pas une valeur réelle valide"));
    }
    // Unlike GarderChiffres, this helper keeps the minus sign and both separators, dropping only
    // letters and spaces.
    EXPECT_EQ(GarderCaracteresNumeriques(QStringLiteral("R-1,5.2 mm")), QStringLiteral("-1,5.2"));
}

TEST(Numbers, Dimensions)
{
    struct Cas {
        const char* texte;
        bool lu;
        double l, h, p;
    };
    // Values may be split by "x" or "*", with spaces and unit words around them, and two values
    // leave the depth at -1. A missing value on either side, or a number with two points such as
    // "1.2.3", fails the whole string.
    const Cas cas[] = {
        {"600x400", true, 600, 400, -1},
        {"600 x 400 x 250", true, 600, 400, 250},
        {"600*400*250", true, 600, 400, 250},
        {"12.5x7,25", true, 12.5, 7.25, -1},
        {"60 mm x 40 mm", true, 60, 40, -1},
        {"600", false, 0, 0, 0},
        {"x400", false, 0, 0, 0},
        {"600x", false, 0, 0, 0},
        {"600x400x", false, 0, 0, 0},
        {"1.2.3x4", false, 0, 0, 0},
    };
    // Either decimal separator reads the same under either locale.
    for (auto langue : {QLocale::French, QLocale::English}) {
        LocaleTemporaire l(langue, langue == QLocale::French ? QLocale::France : QLocale::UnitedStates);
        for (const Cas& c : cas) {
            // Outputs start at -5 so that a failed read can be seen to leave them untouched.
            double l1 = -5, h = -5, p = -5;
            EXPECT_EQ(LireDimensions(QString::fromLatin1(c.texte), l1, h, p), c.lu) << c.texte;
            EXPECT_EQ(DimensionsValides(QString::fromLatin1(c.texte)), c.lu) << c.texte;
            if (c.lu) {
                EXPECT_DOUBLE_EQ(l1, c.l) << c.texte;
                EXPECT_DOUBLE_EQ(h, c.h) << c.texte;
                EXPECT_DOUBLE_EQ(p, c.p) << c.texte;
            } else {
                EXPECT_EQ(l1, -5) << "values untouched on failure: " << c.texte;
            }
        }
    }
}

TEST(Numbers, NumericHelpers)
{
    EXPECT_EQ(ValeurAbsolue(-5), 5);
    EXPECT_EQ(Absolu(5), 5);
    // The absolute value of the minimum int does not fit in an int, so the call throws rather than
    // wrapping.
    EXPECT_THROW(ValeurAbsolue(std::numeric_limits<int>::min()), EIntOverflow);
    EXPECT_TRUE(MemeSigne(3, 4));
    // Zero pairs with a negative number but not with a positive one.
    EXPECT_TRUE(MemeSigne(0, -4));
    EXPECT_FALSE(MemeSigne(0, 4));
    EXPECT_EQ(MaxEntier(3, -4), 3);
    EXPECT_EQ(MinEntier(3, -4), -4);
    EXPECT_DOUBLE_EQ(MaxReel(1.5, 2.5), 2.5);
    EXPECT_DOUBLE_EQ(MinReel(1.5, 2.5), 1.5);
    // Both bounds are inclusive, as the cases at 5 and 10 show.
    EXPECT_TRUE(Entre(5, 5, 10));
    EXPECT_TRUE(Entre(10, 5, 10));
    EXPECT_FALSE(Entre(11, 5, 10));
    EXPECT_TRUE(EntreReel(0.5, 0, 1));
    EXPECT_FALSE(EntreReel(1.01, 0, 1));
    int x = 0;
    EXPECT_TRUE(ObjetExiste(&x));
    EXPECT_TRUE(ObjetAbsent(nullptr));
}
