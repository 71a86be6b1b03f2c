#include "core/foundation/journallignes.h"

#include "core/platform/exceptions.h"

#include <gtest/gtest.h>

// The lines read back as the list of strings they stand for, with their kinds,
// across the growth of the buffer, a copy, a move and an append.
TEST(JournalLignes, ReadsLikeTheListOfItsLines)
{
    TLignesJournal j;
    QStringList attendu;
    std::vector<std::uint8_t> genres;
    // Enough text to grow the buffer many times; empty lines and pieces too.
    for (int i = 0; i < 5000; ++i) {
        if (i % 7 == 0) {
            j.Ajouter(QStringView(), 3);
            attendu << QString();
            genres.push_back(3);
            continue;
        }
        j.Piece(u"Br. ");
        j.PieceEntier(i - 2500);
        j.Piece(QStringLiteral(" de é€\U0001F600"));
        j.Finir(static_cast<std::uint8_t>(i % 3));
        attendu << QStringLiteral("Br. ") + QString::number(i - 2500) + QStringLiteral(" de é€\U0001F600");
        genres.push_back(static_cast<std::uint8_t>(i % 3));
    }
    const auto verifier = [&](const TLignesJournal& l) {
        ASSERT_EQ(l.size(), attendu.size());
        EXPECT_EQ(l.Lignes(), attendu);
        for (qsizetype i = 0; i < l.size(); ++i)
            EXPECT_EQ(l.Genre(i), genres[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(l.join(QLatin1Char('\n')), attendu.join(QLatin1Char('\n')));
        EXPECT_EQ(l.mid(4990), attendu.mid(4990));
        EXPECT_EQ(l.mid(3, 2), attendu.mid(3, 2));
        EXPECT_EQ(l.mid(l.size() + 1000), QStringList());
        EXPECT_TRUE(l.contains(QStringLiteral("Br. -2499 de é€\U0001F600")));
        EXPECT_FALSE(l.contains(QStringLiteral("Br. -2499")));
        EXPECT_EQ(l.value(1), attendu.value(1));
        EXPECT_EQ(l.value(-1), QString());
        EXPECT_EQ(l.value(l.size()), QString());
        EXPECT_THROW(l.at(l.size()), ERangeError);
    };
    verifier(j);
    const TLignesJournal copie(j);
    verifier(copie);
    TLignesJournal deplace(std::move(j));
    verifier(deplace);
    EXPECT_TRUE(j.isEmpty());
    // A moved-from report takes lines again.
    j << QStringLiteral("a");
    EXPECT_EQ(j.Lignes(), QStringList{QStringLiteral("a")});
    // Appended to itself: its lines twice.
    deplace.Ajouter(deplace);
    attendu += attendu;
    genres.insert(genres.end(), genres.begin(), genres.end());
    verifier(deplace);
}

// A report held a byte a character until its first character past Latin-1,
// wherever that comes (first line, a later line, a piece amid a line, an
// appended report, never): every line reads back the same, before and after.
TEST(JournalLignes, LinesReadTheSameAcrossTheWideningOfTheText)
{
    const QString latin = QStringLiteral("Réseau n° \u00FF\u0080 ");
    const QString large = QStringLiteral("€\U0001F600\u0100");
    struct Cas {
        const char* nom;
        int ligneLarge;   // -1: none
        bool dansLaLigne; // the wide piece between two Latin-1 pieces
    };
    const Cas cas[] = {
        {"never", -1, false}, {"first line", 0, false}, {"later line", 2999, false}, {"amid a line", 1500, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TLignesJournal j;
        QStringList attendu;
        for (int i = 0; i < 4000; ++i) {
            j.Piece(latin);
            j.PieceEntier(i);
            QString l = latin + QString::number(i);
            if (i == c.ligneLarge) {
                j.Piece(large);
                l += large;
                if (c.dansLaLigne) {
                    j.Piece(latin);
                    l += latin;
                }
            }
            j.Finir(static_cast<std::uint8_t>(i % 5));
            attendu << l;
        }
        EXPECT_EQ(j.Lignes(), attendu);
        EXPECT_EQ(j.join(u"|"), attendu.join(QLatin1Char('|')));
        EXPECT_TRUE(j.contains(latin + QStringLiteral("3999")));
        EXPECT_FALSE(j.contains(latin + QStringLiteral("4000")));
        EXPECT_TRUE(j.contains(attendu[1500]));
        QString tampon;
        for (qsizetype i = 0; i < j.size(); i += 7) {
            EXPECT_EQ(j.Vue(i, tampon), attendu[i]);
            EXPECT_EQ(j.Genre(i), i % 5);
        }
        // Appended either way round: a Latin-1 report after this one and this one after it.
        TLignesJournal etroit;
        etroit << QStringLiteral("fin é");
        TLignesJournal apres(j);
        apres.Ajouter(etroit);
        EXPECT_EQ(apres.Lignes(), attendu + QStringList{QStringLiteral("fin é")});
        etroit.Ajouter(j);
        EXPECT_EQ(etroit.Lignes(), QStringList{QStringLiteral("fin é")} + attendu);
        EXPECT_EQ(etroit.Genre(4000), 3999 % 5);
    }
}
