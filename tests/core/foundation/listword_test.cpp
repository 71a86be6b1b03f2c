// The word store of the auto-complete edits.

#include "core/foundation/listword.h"

#include "support/tempdir.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(ListWord, MatchesAnywhereWithoutCase)
{
    TListWord w;
    // CLK is added twice and both copies stay, so a match on it returns two entries and Count
    // reports six.
    w.AddStrings({QStringLiteral("CLK"), QStringLiteral("nCLR"), QStringLiteral("DATA"), QStringLiteral("CLK"),
                  QStringLiteral("A=B"), QStringLiteral("x=y=z")});
    struct Cas {
        const char* texte;
        QStringList attendus;
    };
    const Cas cas[] = {
        {"c", {QStringLiteral("CLK"), QStringLiteral("nCLR"), QStringLiteral("CLK")}},
        {"cl", {QStringLiteral("CLK"), QStringLiteral("nCLR"), QStringLiteral("CLK")}},
        {"CLR", {QStringLiteral("nCLR")}},
        {"at", {QStringLiteral("DATA")}},
        // A word holding "=" is one word, found by any part of it.
        {"=", {QStringLiteral("A=B"), QStringLiteral("x=y=z")}},
        {"b", {QStringLiteral("A=B")}},
        {"y=Z", {QStringLiteral("x=y=z")}},
        {"q", {}},
        // An empty text is in no word.
        {"", {}},
    };
    for (const Cas& c : cas) {
        // The result list starts with a stray item, so each case shows that IsRecognized clears it
        // before filling it rather than appending to it.
        QStringList trouves{QStringLiteral("reste")};
        const bool reconnu = w.IsRecognized(QString::fromUtf8(c.texte), trouves);
        EXPECT_EQ(trouves, c.attendus) << c.texte;
        EXPECT_EQ(reconnu, !c.attendus.isEmpty()) << c.texte;
        // The one-argument overload must agree with the two-argument one on whether anything
        // matched.
        EXPECT_EQ(w.IsRecognized(QString::fromUtf8(c.texte)), !c.attendus.isEmpty()) << c.texte;
    }
    EXPECT_EQ(w.Count(), 6);
    // Nom of one entry and Mot of another each hold the whole word, equal signs included, so no
    // split at "=" takes place.
    EXPECT_EQ(w.Word(4).Nom, QStringLiteral("A=B"));
    EXPECT_EQ(w.Word(5).Mot, QStringLiteral("x=y=z"));
}

TEST(ListWord, LoadsOneWordALine)
{
    TempDir dir;
    const QString f = dir.Chemin(QStringLiteral("mots.txt"));
    QFile fichier(f);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    // CRLF line ends are written, so the loader must drop the carriage return or "gnd" would not
    // compare equal.
    fichier.write("VCC\r\ngnd\r\n");
    fichier.close();
    TListWord w;
    ASSERT_TRUE(w.LoadFromFile(f));
    QStringList t;
    EXPECT_TRUE(w.IsRecognized(QStringLiteral("G"), t));
    EXPECT_EQ(t, QStringList{QStringLiteral("gnd")});
    // A missing file makes LoadFromFile return false and leaves the two words already loaded in
    // place.
    EXPECT_FALSE(w.LoadFromFile(dir.Chemin(QStringLiteral("absent.txt"))));
    EXPECT_EQ(w.Count(), 2);
}
