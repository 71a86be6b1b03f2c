/*
 * Tests for TexteCompact, a string type the size of one pointer that stands in for QString in
 * records. Empty texts from any source all come out null. Characters survive from every kind of
 * QString block, whether exact, static, over-reserved, trimmed, decoded or raw. Copies share a
 * block, but edits stay in the text that makes them. QString-style queries, hashing and builder
 * joins behave as they do for QString. Char strings are read as UTF-8, and the same short text
 * given again reuses one block while long texts are copied each time. AttendreQString and Exacte
 * help with the checks and with building blocks.
 */
#include "core/foundation/records.h"
#include "core/foundation/textecompact.h"

#include <QHash>
#include <QStringBuilder>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

// This stops the build, not just a test, when TexteCompact grows past the size of one pointer, so
// a layout change shows up before any test runs.
static_assert(sizeof(TexteCompact) == sizeof(void*), "a compact text is one pointer");

namespace {

// The characters of a QString and its terminating null, as QString promises them.
void AttendreQString(const QString& q, const QString& attendu)
{
    EXPECT_EQ(q, attendu);
    EXPECT_EQ(q.size(), attendu.size());
    // Reading index size() relies on QString keeping a null after its last character. EXPECT_EQ
    // compares only the contents, so a conversion that gives out characters without that
    // terminator fails only here.
    EXPECT_EQ(q.utf16()[q.size()], u'\0');
}

// Copying from a pointer and a length gives a QString that owns an allocated block holding just
// these characters, unlike QStringLiteral, which points at static data.
QString Exacte(const char16_t* texte)
{
    // QStringView finds the length from the terminating null, so u"Arial" gives size 5.
    const QStringView v(texte);
    return QString(reinterpret_cast<const QChar*>(v.utf16()), v.size());
}

} // namespace

// Five sources of emptiness are checked: default, null QString, empty Latin-1 QString, a
// zero-length left() and QLatin1String. All must give a null text whose toString() is null as
// well, so callers cannot tell them apart.
TEST(TexteCompact, EmptyTextsOfEveryOriginAreNull)
{
    // left(0) of a non-empty literal gives an empty QString that need not be null, which is the
    // case most likely to keep a block.
    const QString nonNul(QStringLiteral("x").left(0));
    const TexteCompact textes[] = {TexteCompact(), TexteCompact(QString()), TexteCompact(QString(QLatin1String(""))),
                                   TexteCompact(nonNul), TexteCompact(QLatin1String(""))};
    for (const TexteCompact& t : textes) {
        EXPECT_TRUE(t.isEmpty());
        EXPECT_TRUE(t.isNull());
        EXPECT_EQ(t.size(), 0);
        EXPECT_TRUE(t.toString().isNull());
        EXPECT_TRUE(t.Vue().isEmpty());
        EXPECT_EQ(t.begin(), t.end());
        // Equality holds against both a null and an empty non-null QString, so nullness never
        // affects comparison.
        EXPECT_EQ(t, QString());
        EXPECT_EQ(t, QString(QLatin1String("")));
        EXPECT_EQ(t, TexteCompact());
        EXPECT_NE(t, QStringLiteral("a"));
    }
}

// Every way a QString's block can be made gives the same characters back.
TEST(TexteCompact, KeepsTheCharactersOfEveryKindOfQString)
{
    struct Cas {
        const char* nom;
        // Each case is built twice through faire, once for construction and once for the move
        // below, so both paths see the same kind of block.
        std::function<QString()> faire;
    };
    // The text is 16 UTF-16 units: "Résistance" is 10 with é as one unit, then a space, then
    // "R0805".
    const QString attendu = QStringLiteral("Résistance R0805");
    const Cas cas[] = {
        {"exact block", [] { return Exacte(u"Résistance R0805"); }},
        {"literal (static, no block)", [] { return QStringLiteral("Résistance R0805"); }},
        {"room to spare after",
         [] {
             QString s;
             // reserve(100) leaves spare capacity after the 16 characters, so the block is larger
             // than the text.
             s.reserve(100);
             s += QStringLiteral("Résistance R0805");
             return s;
         }},
        {"cut at its start",
         [] {
             QString s = Exacte(u"xxRésistance R0805");
             // Removing the first two characters can leave the data starting inside the block
             // instead of at its start.
             s.remove(0, 2);
             return s;
         }},
        {"cut at its end",
         [] {
             QString s = Exacte(u"Résistance R0805yy");
             // chop leaves the block's capacity running past the new end of the text.
             s.chop(2);
             return s;
         }},
        {"from UTF-8", [] { return QString::fromUtf8("Résistance R0805"); }},
        {"raw data", [] { return QString::fromRawData(reinterpret_cast<const QChar*>(u"Résistance R0805"), 16); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString source = c.faire();
        const TexteCompact t(source);
        EXPECT_EQ(t.size(), attendu.size());
        EXPECT_EQ(t.Vue(), attendu);
        EXPECT_EQ(t, attendu);
        EXPECT_EQ(attendu, t);
        AttendreQString(t, attendu);
        // The same short text given again shares the first one's block.
        const TexteCompact copie(t.toString());
        EXPECT_TRUE(copie.PartageAvec(t));
        // Moving the QString in gives the same characters.
        QString deplace = c.faire();
        TexteCompact pris;
        // Moving into an existing default text goes through assignment rather than construction.
        pris = std::move(deplace);
        EXPECT_EQ(pris, attendu);
        AttendreQString(pris, attendu);
    }
}

TEST(TexteCompact, CopiesShareAndEditsStayWhereTheyAreMade)
{
    QString source = Exacte(u"Arial");
    TexteCompact a(source);
    TexteCompact b = a;
    // A plain copy shares the block, so no characters are copied.
    EXPECT_TRUE(a.PartageAvec(b));

    // Editing the QString it came from, or one it gave, leaves the text alone.
    source[0] = QLatin1Char('B');
    source.append(QLatin1String("!"));
    EXPECT_EQ(a, QStringLiteral("Arial"));
    // A QString taken from the text must detach when edited. "Arial" becomes "AX" here after index
    // 1 is set and the string is cut to 2.
    QString donnee = a;
    donnee[1] = QLatin1Char('X');
    donnee.truncate(2);
    EXPECT_EQ(a, QStringLiteral("Arial"));
    EXPECT_EQ(b, QStringLiteral("Arial"));

    // Assignments and += change one text only.
    b += QLatin1String(" Narrow");
    EXPECT_EQ(b, QStringLiteral("Arial Narrow"));
    EXPECT_EQ(a, QStringLiteral("Arial"));
    // The appended view points into b itself, so the result must still double the text correctly
    // while b's block is replaced.
    b += b.Vue();
    EXPECT_EQ(b, QStringLiteral("Arial NarrowArial Narrow"));
    TexteCompact c;
    c += QChar(u'Z');
    EXPECT_EQ(c, QStringLiteral("Z"));
    a = QStringLiteral("Courier");
    EXPECT_EQ(a, QStringLiteral("Courier"));
    EXPECT_EQ(donnee, QStringLiteral("AX"));
    a.clear();
    EXPECT_TRUE(a.isEmpty());
    b = a;
    EXPECT_TRUE(b.isEmpty());

    // Self-assignment and moves.
    TexteCompact d(Exacte(u"NC"));
    TexteCompact& alias = d;
    // Assigning a text to itself through a reference must keep "NC".
    d = alias;
    EXPECT_EQ(d, QStringLiteral("NC"));
    TexteCompact e(std::move(d));
    EXPECT_EQ(e, QStringLiteral("NC"));
    EXPECT_TRUE(d.isEmpty()); // NOLINT(bugprone-use-after-move): a moved text is empty
    d = std::move(e);
    EXPECT_EQ(d, QStringLiteral("NC"));
}

TEST(TexteCompact, ComparesQueriesAndJoinsAsAQString)
{
    const TexteCompact t(QStringLiteral("R12"));
    EXPECT_EQ(t, TexteCompact(QStringLiteral("R12")));
    EXPECT_NE(t, TexteCompact(QStringLiteral("R13")));
    EXPECT_EQ(t, QLatin1String("R12"));
    EXPECT_EQ(t, QStringView(u"R12"));
    // Ordering is by character, not by numeric value: "R12" < "R2" because '1' precedes '2'.
    EXPECT_TRUE(t < TexteCompact(QStringLiteral("R2")));
    EXPECT_EQ(t.at(0), QLatin1Char('R'));
    EXPECT_EQ(t[2], QLatin1Char('2'));
    EXPECT_EQ(t.front(), QLatin1Char('R'));
    EXPECT_EQ(t.back(), QLatin1Char('2'));
    EXPECT_TRUE(t.startsWith(u"R1"));
    EXPECT_TRUE(t.startsWith(QLatin1Char('r'), Qt::CaseInsensitive));
    EXPECT_TRUE(t.endsWith(u"12"));
    EXPECT_TRUE(t.contains(u"1"));
    EXPECT_EQ(t.indexOf(QLatin1Char('2')), 2);
    EXPECT_EQ(t.count(QLatin1Char('1')), 1);
    EXPECT_EQ(t.compare(u"r12", Qt::CaseInsensitive), 0);
    EXPECT_EQ(t.toLower(), QStringLiteral("r12"));
    EXPECT_EQ(t.mid(1), QStringLiteral("12"));
    EXPECT_EQ(t.left(1), QStringLiteral("R"));
    EXPECT_EQ(t.right(2).toInt(), 12);
    EXPECT_EQ(TexteCompact(QStringLiteral("42")).toInt(), 42);
    bool ok = true;
    // "4x" does not convert: the result is 0 and ok is set to false, as QString::toInt does.
    EXPECT_EQ(TexteCompact(QStringLiteral("4x")).toInt(&ok), 0);
    EXPECT_FALSE(ok);

    QString lettres;
    for (QChar c : t)
        lettres += c;
    EXPECT_EQ(lettres, QStringLiteral("R12"));
    EXPECT_EQ(QStringLiteral("<") % t % QStringLiteral(">"), QStringLiteral("<R12>"));
    // A null text inside a QStringBuilder chain adds nothing.
    EXPECT_EQ(QStringLiteral("<") % TexteCompact() % QStringLiteral(">"), QStringLiteral("<>"));
    EXPECT_EQ(t + QStringLiteral("k"), QStringLiteral("R12k"));
    // The hash with seed 7 must equal QString's, so a text and its QString land in the same QHash
    // bucket.
    EXPECT_EQ(qHash(t, 7), qHash(QStringLiteral("R12"), 7));
    QHash<QString, int> h;
    h.insert(t, 1);
    EXPECT_EQ(h.value(QStringLiteral("R12")), 1);
}

// The records that hold compact texts compare, copy and assign as before.
TEST(TexteCompact, RecordsHoldingThemCompareAndCopy)
{
    // Nom is compared by its characters: toUpper makes it differ, and fromLatin1 restores equality
    // even though it is built another way.
    TPolice p{QStringLiteral("Arial"), 300, 0, clBlack, TFontStyles{fsBold}};
    TPolice q = p;
    EXPECT_EQ(p, q);
    q.Nom = QStringLiteral("Arial").toUpper();
    EXPECT_NE(p, q);
    q.Nom = QString::fromLatin1("Arial");
    EXPECT_EQ(p, q);

    TChamp c;
    c.Text = QStringLiteral("U1");
    c.Police = p;
    TChamp d = c;
    // Appending to d.Text must not reach c.Text, even though the copy started out sharing.
    d.Text += QLatin1String("A");
    EXPECT_EQ(c.Text, QStringLiteral("U1"));
    EXPECT_EQ(d.Text, QStringLiteral("U1A"));
    // After the copy, both records' Police->Nom point at the same characters.
    EXPECT_EQ(d.Police->Nom.constData(), c.Police->Nom.constData());
}

// Char strings are read as UTF-8, as QString reads them.
TEST(TexteCompact, TakesCharStringsAsUtf8)
{
    // The char* constructor decodes UTF-8, so é is one character, and comparing with a char*
    // decodes the same way.
    TexteCompact t("Résistance");
    EXPECT_EQ(t, QStringLiteral("Résistance"));
    EXPECT_EQ(t, "Résistance");
    EXPECT_NE(t, "Resistance");
    t = "NC";
    EXPECT_EQ(t.size(), 2);
}

// A text that cannot be shared as it is (a literal, a name built by
// appending) given to many objects is copied once for all of them.
TEST(TexteCompact, OneCopyServesTheSameTextGivenAgain)
{
    QString nom = QStringLiteral("N");
    // Built by appending, nom holds "N12".
    nom += QString::number(12);
    TexteCompact broches[3];
    for (TexteCompact& b : broches)
        b = nom;
    // All three texts share one block, and it is not nom's.
    EXPECT_EQ(broches[0].constData(), broches[1].constData());
    EXPECT_EQ(broches[0].constData(), broches[2].constData());
    EXPECT_NE(broches[0].constData(), nom.constData());

    const TexteCompact a(QStringLiteral("Arial"));
    const TexteCompact b(QStringLiteral("Arial"));
    EXPECT_EQ(a.constData(), b.constData());
    // Another text between them: still the right characters.
    const TexteCompact c(QStringLiteral("Courier"));
    const TexteCompact d(QStringLiteral("Arial"));
    EXPECT_EQ(c, QStringLiteral("Courier"));
    EXPECT_EQ(d, QStringLiteral("Arial"));
    // Editing nom afterwards leaves the copies reading "N12".
    nom[0] = QLatin1Char('M');
    EXPECT_EQ(broches[2], QStringLiteral("N12"));

    // Long texts are copied each time, with all their characters.
    const QString longue = QString(200, QLatin1Char('x')) + QLatin1Char('y');
    const TexteCompact e(longue);
    const TexteCompact f(longue);
    EXPECT_EQ(e, longue);
    EXPECT_EQ(f.size(), 201);
    EXPECT_EQ(f.back(), QLatin1Char('y'));
}
