/*
 * TCtrString counts texts without regard to case, accented letters included: "a" with "A" and "é"
 * with "É" each merge under the first spelling. An index out of range gives an empty string and
 * -1.
 */
#include "core/model/objects/ctrstring.h"

#include <gtest/gtest.h>

TEST(TCtrString, CountsTextsWithoutCase)
{
    TCtrString c;
    for (const char* t : {"a", "A", "b", "é", "É"})
        c.AddNewString(QString::fromUtf8(t));
    EXPECT_EQ(c.NbDeString(), 3);
    EXPECT_EQ(c.GetChaine(0), QStringLiteral("a"));
    EXPECT_EQ(c.GetNombre(0), 2);
    EXPECT_EQ(c.GetNombre(1), 1);
    EXPECT_EQ(c.GetNombre(2), 2);
    EXPECT_TRUE(c.IsDansListe(QStringLiteral("B")));
    EXPECT_FALSE(c.IsDansListe(QStringLiteral("c")));
    EXPECT_EQ(c.GetChaine(3), QString());
    EXPECT_EQ(c.GetNombre(3), -1);
    EXPECT_EQ(c.GetNombre(-1), -1);
}
