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
