/*
 * Checks the conversions and checked arithmetic of the platform layer: every bad input raises an
 * exception instead of giving a partial, wrapped or default value. Text that is not a whole
 * decimal integer raises EConvertError. A rounded or narrowed value outside its type raises
 * ERangeError, and so does NaN. Integer arithmetic that would wrap raises EIntOverflow.
 * StrToIntDef gives back its default in every case where StrToInt raises.
 */
#include "core/platform/checked.h"

#include <gtest/gtest.h>

TEST(StrToInt, AcceptsDecimalIntegers)
{
    // Leading spaces, a sign and leading zeros are accepted, and so are both ends of the int
    // range; "-2147483647 - 1" is written that way because the literal 2147483648 alone does not
    // fit an int.
    const struct { const char* texte; int valeur; } cas[] = {
        {"0", 0}, {"12", 12}, {"-5", -5}, {"+7", 7}, {"  42", 42}, {"007", 7},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        // Around the nine digits read without overflow checks.
        {"999999999", 999999999}, {"-999999999", -999999999}, {"1000000000", 1000000000}, {"-0", 0},
    };
    for (const auto& c : cas)
        EXPECT_EQ(StrToInt(QString::fromLatin1(c.texte)), c.valeur) << c.texte;
}

TEST(StrToInt, RejectsWhatIsNotAnInteger)
{
    // Spaces are accepted before the digits but not after ("12 "), and there is no hex or decimal
    // separator. One past each int limit fails, and so does a digit string long enough to wrap
    // many times over.
    for (const char* texte : {"", "-", "+", "--5", "-a", "12345678a", "12a", "1.5", "1,5", "12 ", "0x10", "2147483648", "-2147483649",
                              "99999999999999999999999"}) {
        EXPECT_THROW(StrToInt(QString::fromLatin1(texte)), EConvertError) << texte;
        EXPECT_EQ(StrToIntDef(QString::fromLatin1(texte), -3), -3) << texte;
    }
    try {
        StrToInt(QStringLiteral("abc"));
        FAIL();
    } catch (const EConvertError& e) {
        // The message quotes the text that was refused, between single quotes.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("'abc'")));
    }
}

TEST(StrToInt, ReadsAPartOfALineAsTheWholeText)
{
    // The view of a field inside a longer line reads as that field alone.
    const QString ligne = QStringLiteral("x12|-5|+7|  3|12a|1 2||2147483648|-2147483648|");
    // Each case is a start and a length in ligne: {1, 2} is "12", {10, 3} is "  3", {18, 3} is "1
    // 2", {22, 0} is an empty view, {23, 10} is one past INT_MAX, {34, 11} is INT_MIN and {0, 3}
    // is "x12".
    const struct { qsizetype debut; qsizetype longueur; bool valide; int valeur; } cas[] = {
        {1, 2, true, 12}, {4, 2, true, -5}, {7, 2, true, 7}, {10, 3, true, 3}, {14, 3, false, 0},
        {18, 3, false, 0}, {22, 0, false, 0}, {23, 10, false, 0}, {34, 11, true, -2147483647 - 1},
        {0, 3, false, 0},
    };
    for (const auto& c : cas) {
        const QStringView vue = QStringView(ligne).mid(c.debut, c.longueur);
        if (c.valide)
            EXPECT_EQ(StrToInt(vue), c.valeur) << vue.toString().toStdString();
        else
            EXPECT_THROW(StrToInt(vue), EConvertError) << vue.toString().toStdString();
    }
    try {
        StrToInt(QStringView(ligne).mid(14, 3));
        FAIL();
    } catch (const EConvertError& e) {
        // Only the view's own text is quoted, not the rest of the line after it.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("'12a' "))) << e.Message().toStdString();
    }
    EXPECT_EQ(StrToInt64(QStringView(ligne).mid(34, 11)), -2147483648LL);
    // mid(33, 2) is "|-": a sign with no digit after it.
    EXPECT_THROW(StrToInt64(QStringView(ligne).mid(33, 2)), EConvertError);
}

TEST(StrToInt64, ReadsTheWholeRange)
{
    // Both ends of the 64-bit range are read, and one past the top is refused.
    EXPECT_EQ(StrToInt64(QStringLiteral("-9223372036854775808")), INT64_MIN);
    EXPECT_EQ(StrToInt64(QStringLiteral("9223372036854775807")), INT64_MAX);
    EXPECT_THROW(StrToInt64(QStringLiteral("9223372036854775808")), EConvertError);
}

TEST(Round, RoundsHalfToEven)
{
    // Halves go to the even neighbour, so 2.5 gives 2 and -1.5 gives -2; values off the half, such
    // as 2.4999 and 2.5001, round normally.
    const struct { double v; int r; } cas[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {1234.5, 1234},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Round(c.v), c.r) << c.v;
}

TEST(Round, RaisesOutOfRange)
{
    // 3e9 is past the int range for Round, but Round64 takes it; Round64 refuses only what is past
    // 64 bits.
    EXPECT_THROW(Round(3e9), ERangeError);
    EXPECT_THROW(Round(-3e9), ERangeError);
    EXPECT_THROW(Round(std::numeric_limits<double>::quiet_NaN()), ERangeError);
    EXPECT_THROW(Round64(1e300), ERangeError);
    EXPECT_EQ(Round64(3e9), 3000000000LL);
}

TEST(Trunc, CutsTowardZero)
{
    EXPECT_EQ(Trunc(2.9), 2);
    EXPECT_EQ(Trunc(-2.9), -2);
    EXPECT_THROW(Trunc(1e10), ERangeError);
}

TEST(CheckedArithmetic, RaisesInsteadOfWrapping)
{
    EXPECT_EQ(AddChecked(2, 3), 5);
    EXPECT_EQ(SubChecked(-2, 3), -5);
    EXPECT_EQ(MulChecked(-4, 3), -12);
    EXPECT_THROW(AddChecked(2147483647, 1), EIntOverflow);
    EXPECT_THROW(SubChecked(-2147483647 - 1, 1), EIntOverflow);
    // 65536 * 65536 is 2^32, which is past the int range.
    EXPECT_THROW(MulChecked(65536, 65536), EIntOverflow);
    EXPECT_THROW(VersEntier(2147483648LL), ERangeError);
    // VerifierIndex(i, n) accepts only 0 through n - 1.
    EXPECT_THROW(VerifierIndex(3, 3), ERangeError);
    EXPECT_THROW(VerifierIndex(-1, 3), ERangeError);
    EXPECT_NO_THROW(VerifierIndex(2, 3));
}
