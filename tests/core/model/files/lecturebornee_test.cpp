// Files made to hurt the program after they are read: remarks without end,
// sizes no renderer can scale, a document cut right after a block's end. They
// must read, tell what was repaired in a bounded form, and keep the original
// file from being overwritten unasked.

#include "core/foundation/lineencoding.h"
#include "core/model/document/schema.h"
#include "core/model/files/remarqueslecture.h"
#include "core/model/objects/labele.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/zonedessin.h"
#include "core/model/objects/zonenote.h"
#include "core/model/objects/zonetexte.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/exceptions.h"
#include "core/platform/fonts.h"
#include "core/platform/textfile.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QFile>

#include <limits>

#include <gtest/gtest.h>

namespace {

QStringList LignesComplet()
{
    QStringList lignes;
    EXPECT_TRUE(ChargerLignes(CheminDonnees(QStringLiteral("documents/complet.qv5")), lignes));
    return lignes;
}

// Builds a marker line by putting MarqueSection on both sides of the name, which is the exact form
// indexOf must match when a test looks for a section.
QString Marque(const QString& nom)
{
    return QString(MarqueSection) + nom + QString(MarqueSection);
}

// Reads a file's whole content so a test can compare it byte for byte before and after a save.
QByteArray Octets(const QString& chemin)
{
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

} // namespace

TEST(RemarquesLecture, KeptUpToTheCapThenCountedAndToldInAShortMessage)
{
    TRemarquesLecture r;
    // Adds Max+5 remarks, each over 10000 characters long.
    for (int i = 0; i < TRemarquesLecture::Max + 5; ++i)
        r << QStringLiteral("remarque %1 ").arg(i) + QString(10000, QLatin1Char('x'));
    // Only Max remarks are kept; the 5 beyond them are counted by Omises and still included in
    // Total.
    EXPECT_EQ(r.size(), TRemarquesLecture::Max);
    EXPECT_EQ(r.Omises(), 5);
    EXPECT_EQ(r.Total(), TRemarquesLecture::Max + 5);
    const QString m = r.TexteMessage();
    // The message holds exactly MaxMessage carriage returns, however many remarks are kept.
    EXPECT_EQ(m.count(QLatin1Char('\r')), TRemarquesLecture::MaxMessage);
    // The tail counts both the kept remarks not shown and the omitted ones: with Max+5 remarks in
    // all, Max+5-MaxMessage are named as others.
    EXPECT_TRUE(m.endsWith(QStringLiteral("… et %1 autre(s) (liste dans le journal)")
                               .arg(TRemarquesLecture::Max + 5 - TRemarquesLecture::MaxMessage)))
        << m.right(80).toStdString();
    // Each remark is over 10000 characters, so staying under 5000 means the remarks shown are
    // shortened as well.
    EXPECT_LT(m.size(), 5000);

    // A batch with one remark and three omitted ones, appended to another list, carries its
    // omitted count with it: Total is 1+3=4.
    TRemarquesLecture lot;
    lot << QStringLiteral("a");
    lot.AjouterOmises(3);
    TRemarquesLecture tout;
    tout << lot;
    EXPECT_EQ(tout.Total(), 4);
    // Equality with a plain list must also weigh omitted remarks, or a shortened list would pass
    // for the full one.
    EXPECT_FALSE(tout == QStringList{QStringLiteral("a")}) << "a list that lost remarks is not the full list";
}

// Thousands of sheets without their settings: one remark each, which once laid
// out in one message box kept the window from ever showing.
TEST(RemarquesLecture, ManySheetsWithoutSettingsGiveABoundedWarning)
{
    TempDir dir;
    // The header comes first, then the #Version, #Compteur and #Schema markers, each followed by
    // its field line with fields ended by '·'.
    QStringList l{QStringLiteral("<< Schéma Qorvela >>"), Marque(QStringLiteral("#Version")),
                  QStringLiteral("7·3·"), Marque(QStringLiteral("#Compteur")), QStringLiteral("0"),
                  Marque(QStringLiteral("#Schema")), QStringLiteral("400·400·0·")};
    const int nombre = 3000;
    // #NombreFolio announces 3000 sheets, matched by the 3000 #Folio·i blocks that follow, each
    // holding only a #VueFolio sub-section and its #FIN.
    l << Marque(QStringLiteral("#NombreFolio")) << QStringLiteral("%1·").arg(nombre);
    for (int i = 0; i < nombre; ++i)
        l << Marque(QStringLiteral("#Folio·%1").arg(i)) << Marque(QStringLiteral("#VueFolio"))
          << QStringLiteral("0·0·1·") << Marque(QStringLiteral("#FIN"));
    l << Marque(QStringLiteral("#Parametre")) << QStringLiteral("0·0·0·0·0·") << Marque(QStringLiteral("#FIN"));
    const QString chemin = dir.Chemin(QStringLiteral("feuilles.qv5"));
    ASSERT_TRUE(EcrireLignes(chemin, l, EncodageTexte::Ansi));
    // The sink is made before reading so it records what the read shows the user.
    RecordingSink sink;
    TSchema d;
    d.FileName = chemin;
    d.LireFichier();
    // All 3000 sheets are still read; only the remarks about them are capped at Max, and the rest
    // are counted as omitted.
    EXPECT_EQ(d.ListFo.Count(), nombre);
    EXPECT_EQ(d.RemarquesLecture.size(), TRemarquesLecture::Max);
    EXPECT_GT(d.RemarquesLecture.Omises(), 0);
    // One message covers the whole read, short enough to show, and points to the log for the full
    // list.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_LT(sink.messages[0].texte.size(), 5000);
    EXPECT_TRUE(sink.messages[0].texte.contains(QStringLiteral("(liste dans le journal)")));
}

// Font heights and line widths no renderer can scale are brought within
// bounds, each told with its section and line.
TEST(LectureBornee, FontHeightsAndLineWidthsAreBoundedAndNamed)
{
    // Each case gives the height text written in the file, the height expected after reading, and
    // the expected remark, or null when the height is within bounds and nothing must be told.
    struct Cas {
        const char* haut;
        int attendu;
        const char* remarque;
    };
    const Cas cas[] = {
        {"2147483647", HauteurPoliceMax, "hauteur de police 2147483647 ramenée à 200000"},
        {"-2147483648", -HauteurPoliceMax, "hauteur de police -2147483648 ramenée à -200000"},
        {"999999999", HauteurPoliceMax, "hauteur de police 999999999 ramenée à 200000"},
        {"-250", -250, nullptr},
    };
    for (const Cas& c : cas) {
        QStringList l = LignesComplet();
        // Index 0 is the header line, so a marker that is found must stand after it.
        const int label = l.indexOf(Marque(QStringLiteral("#Label")));
        ASSERT_GT(label, 0);
        // Replaces the label's data line after its marker; the height is the field after the font
        // name Arial.
        l[label + 1] = QStringLiteral("4000·2000·NET0·8·0·Arial·%1·0·0·0·0·").arg(QLatin1String(c.haut));
        TSchema d;
        RecordingSink sink;
        d.LireLignes(l);
        const auto* lab = d.ListLa.Item<TLabele>(0);
        EXPECT_EQ(lab->Police.Haut, c.attendu) << c.haut;
        const QString remarques = d.RemarquesLecture.join(QLatin1Char('\n'));
        if (c.remarque)
            EXPECT_TRUE(remarques.contains(QStringLiteral("Section #Label, ligne %1: ").arg(label + 2) +
                                           QString::fromUtf8(c.remarque)))
                << remarques.toStdString();
        else
            EXPECT_TRUE(d.RemarquesLecture.isEmpty()) << remarques.toStdString();
    }
    // Line widths are clamped to 0 below and to LargeurTraitMax above, and an in-range width such
    // as 25 is kept.
    EXPECT_EQ(BornerLargeurTrait(-5), 0);
    EXPECT_EQ(BornerLargeurTrait(2147483647), LargeurTraitMax);
    EXPECT_EQ(BornerLargeurTrait(25), 25);
    OublierCorrectionsLecture();
}

// Pictures, drawing zones, text zones and notes of sizes no drawing has: each
// size is brought within bounds, told with its section and line, and what is
// written reads back without a remark.
TEST(LectureBornee, SizesOfPicturesAndZonesAreBoundedAndNamed)
{
    RecordingSink sink;
    TSchema d;
    // The fixture has hostile sizes in a sheet's title-block logo, a symbol's drawing zone, fill
    // and SVG picture, a text zone, a note and a logo.
    d.FileName = CheminDonnees(QStringLiteral("documents/tailles_hostiles.qv5"));
    d.LireFichier();
    const QString remarques = d.RemarquesLecture.join(QLatin1Char('\n'));
    // Bounds seen here: image sizes 0 to 10000000, font heights ±200000, line widths up to 20000.
    // A fill's negative line width becomes 1, not the 0 that BornerLargeurTrait gives.
    for (const char* attendue : {
             "Section #Folio·0 #CartoucheLogo, ligne 28: largeur d'image -2147483648 ramenée à 0",
             "Section #Folio·0 #CartoucheLogo, ligne 28: hauteur d'image 2147483647 ramenée à 10000000",
             "Section #Symbole·0 #ZoneDessin, ligne 45: largeur de trait 2147483647 ramenée à 20000",
             "Section #Symbole·0 #FondUni, ligne 47: largeur de trait -2147483648 ramenée à 1",
             "Section #Symbole·0 #ImageSVG, ligne 49: largeur d'image 2147483647 ramenée à 10000000",
             "Section #Symbole·0 #ImageSVG, ligne 49: hauteur d'image -1 ramenée à 0",
             "Section #ZoneTexte, ligne 55: hauteur de police 2147483647 ramenée à 200000",
             "Section #ZoneNote, ligne 57: hauteur de police -2147483648 ramenée à -200000",
             "Section #Logo, ligne 59: largeur d'image 2147483647 ramenée à 10000000",
         })
        EXPECT_TRUE(remarques.contains(QString::fromUtf8(attendue))) << attendue << "\n" << remarques.toStdString();
    // Exactly nine remarks, so no value already in range is told.
    EXPECT_EQ(d.RemarquesLecture.size(), 9) << remarques.toStdString();

    const TLogoQV* cartouche = d.ListFo.Folio(0)->LCartoucheLog.LogoQV(0);
    EXPECT_EQ(cartouche->L, 0);
    EXPECT_EQ(cartouche->H, TailleImageMax);
    EXPECT_EQ(d.ListLo.LogoQV(0)->L, TailleImageMax);
    // The logo's height gets no remark, so the 0 read is kept as is, 0 being within the image
    // bounds.
    EXPECT_EQ(d.ListLo.LogoQV(0)->H, 0) << "a size of 0 is kept";
    const TSymbole* s = d.ListS.GetSymbole(0);
    EXPECT_EQ(s->LZo().Item<TZoneDessin>(0)->Trait.Width, LargeurTraitMax);
    EXPECT_EQ(s->LFs().Item<TZoneDessin>(0)->Trait.Width, 1);
    EXPECT_EQ(s->ImageSVG().L, TailleImageMax);
    EXPECT_EQ(s->ImageSVG().H, 0);
    const TZoneTexte* zone = d.ListZt.Zone(0);
    EXPECT_EQ(zone->Police.Haut, HauteurPoliceMax);
    EXPECT_EQ(d.ListZn.Note(0)->Police.Haut, -HauteurPoliceMax);

    QStringList ecrites;
    // Writing the bounded values and reading them back must tell nothing, so no repaired value
    // goes out of range once written.
    d.EcrireLignes(ecrites);
    TSchema relu;
    relu.LireLignes(ecrites);
    EXPECT_TRUE(relu.RemarquesLecture.isEmpty()) << relu.RemarquesLecture.join(QLatin1Char('\n')).toStdString();
}

// A zone of thousands of lines of the largest font reaches past the
// coordinates: its box stops at their end instead of failing.
TEST(LectureBornee, AZoneTallerThanTheCoordinatesHasABoundedBox)
{
    TZoneTexte zone;
    zone.Pos = {0, 1000};
    zone.Police.Haut = HauteurPoliceMax;
    // 20000 lines of height 200000 make 4,000,000,000 units from y=1000, past the int range, so
    // Ymax stops at the largest int.
    zone.Line = QStringList(20000, QStringLiteral("l"));
    TTaille t;
    zone.CalculerTaille(t);
    EXPECT_EQ(t.Ymin, 1000);
    EXPECT_EQ(t.Ymax, std::numeric_limits<int>::max());
    // A negative height grows the box the other way, down to the smallest int.
    zone.Police.Haut = -HauteurPoliceMax;
    zone.CalculerTaille(t);
    EXPECT_EQ(t.Ymax, std::numeric_limits<int>::min());
}

// A font inside a sheet block is named by the block, its sub-section and the
// file's line.
TEST(LectureBornee, ABoundInsideASheetBlockNamesItsLine)
{
    QStringList l = LignesComplet();
    const int debut = l.indexOf(Marque(QStringLiteral("#Folio·0")));
    // Searching from the #Folio·0 marker picks that sheet's title block, not one found elsewhere.
    const int cartouche = l.indexOf(Marque(QStringLiteral("#CartoucheTexte")), debut);
    ASSERT_GT(cartouche, debut);
    QStringList champs = l[cartouche + 1].split(SeparateurChamp);
    // The font height is the field after the first font name.
    const int nomPolice = champs.indexOf(QStringLiteral("Arial"));
    ASSERT_GT(nomPolice, 0);
    champs[nomPolice + 1] = QStringLiteral("2147483647");
    l[cartouche + 1] = champs.join(SeparateurChamp);
    TSchema d;
    d.LireLignes(l);
    const QString remarques = d.RemarquesLecture.join(QLatin1Char('\n'));
    // The remark names both the block and its sub-section, and gives cartouche+2 as the data
    // line's 1-based number.
    EXPECT_TRUE(remarques.contains(QStringLiteral("Section #Folio·0 #CartoucheTexte, ligne %1: hauteur de police")
                                       .arg(cartouche + 2)))
        << remarques.toStdString();
}

// Cut right after the end of a block, a document ends with an end marker like
// a whole one: the sections it lost are told, and the original is not
// replaced unasked.
TEST(LectureBornee, ADocumentCutAfterABlockIsToldAndItsOriginalKept)
{
    const QStringList complet = LignesComplet();
    QList<int> coupes;
    // Each cut keeps the lines up to and including an #FIN marker. It never keeps the whole file,
    // since the loop leaves out the last line.
    for (int i = 0; i + 1 < complet.size(); ++i)
        if (complet[i] == Marque(QStringLiteral("#FIN")))
            coupes << i + 1;
    // Requiring at least two cuts means more than one block boundary is tried.
    ASSERT_GE(coupes.size(), 2);
    for (int n : coupes) {
        // Each cut gets a new directory, so one cut's saves never reach the next.
        TempDir dir;
        const QString chemin = dir.Chemin(QStringLiteral("coupe.qv5"));
        ASSERT_TRUE(EcrireLignes(chemin, complet.mid(0, n), EncodageTexte::Ansi));
        const QByteArray original = Octets(chemin);
        RecordingSink sink;
        TSchema d;
        d.FileName = chemin;
        d.LireFichier();
        const QString remarques = d.RemarquesLecture.join(QLatin1Char('\n'));
        EXPECT_TRUE(remarques.contains(QStringLiteral("#Parametre (fichier tronqué ?)"))) << n << remarques.toStdString();
        // A non-empty OriginalIncomplet marks the read as cut short; the saves below show it is
        // cleared once the original is replaced.
        EXPECT_FALSE(d.OriginalIncomplet.isEmpty());

        // No keeps the original; Save As elsewhere is not asked.
        sink.messages.clear();
        // Sets the answer to the next question. The messages from the read were cleared, so only
        // questions raised by saving are counted.
        sink.Repondre(mrNo);
        EXPECT_THROW(d.EcrireFichier(), EAbort);
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_TRUE(sink.messages[0].texte.contains(QStringLiteral("Remplacer le fichier d'origine ?")));
        // Refusing aborts the save with EAbort and leaves the cut file's bytes unchanged.
        EXPECT_EQ(Octets(chemin), original);
        d.FileName = dir.Chemin(QStringLiteral("ailleurs.qv5"));
        d.EcrireFichier();
        // A save to another path asks nothing, so the count stays at 1.
        EXPECT_EQ(sink.messages.size(), 1);

        // Yes replaces it, and later saves ask nothing.
        d.FileName = chemin;
        sink.Repondre(mrYes);
        d.EcrireFichier();
        EXPECT_NE(Octets(chemin), original);
        EXPECT_TRUE(d.OriginalIncomplet.isEmpty());
        d.EcrireFichier();
        // There are two questions in all, the refused one and the accepted one; the save after
        // replacing asks nothing.
        EXPECT_EQ(sink.messages.size(), 2);
    }
}

// The sections every writer writes, missing alone or together, are told in
// the file's order.
TEST(LectureBornee, MissingWrittenSectionsAreToldInOrder)
{
    const auto sans = [](QStringList l, const QString& section) {
        const int i = l.indexOf(Marque(section));
        EXPECT_GE(i, 0) << section.toStdString();
        int fin = i + 1;
        // The section ends at the next line starting with MarqueSection, so its field lines go
        // with it but the next marker stays.
        while (fin < l.size() && !l[fin].startsWith(QString(MarqueSection)))
            ++fin;
        l.erase(l.begin() + i, l.begin() + fin);
        return l;
    };
    // Both #Compteur and #NewCompteur are removed; the fourth case shows that #NewCompteur alone
    // is enough for no section to be told missing.
    const QStringList sansCompteurs =
        sans(sans(LignesComplet(), QStringLiteral("#Compteur")), QStringLiteral("#NewCompteur"));
    const struct {
        QStringList lignes;
        const char* absentes;
    } cas[] = {
        {sansCompteurs, "#Compteur (fichier"},
        {sans(sansCompteurs, QStringLiteral("#Version")), "#Version, #Compteur (fichier"},
        {sans(sansCompteurs, QStringLiteral("#Schema")), "#Compteur, #Schema (fichier"},
        {sans(LignesComplet(), QStringLiteral("#Compteur")), nullptr},
    };
    for (const auto& c : cas) {
        TSchema d;
        d.LireLignes(c.lignes);
        const QString remarques = d.RemarquesLecture.join(QLatin1Char('\n'));
        // Each expected text stops at "(fichier", so no other section may follow the last one
        // expected. The order #Version, #Compteur, #Schema is the file's order.
        if (c.absentes)
            EXPECT_TRUE(remarques.contains(QStringLiteral("Section(s) absente(s): ") + QString::fromUtf8(c.absentes)))
                << remarques.toStdString();
        else
            EXPECT_FALSE(remarques.contains(QStringLiteral("absente(s)"))) << remarques.toStdString();
    }
}

// The fixtures as written read with no remark and no incomplete original, so the bounds and checks
// flag nothing in a whole file.
TEST(LectureBornee, WholeFixturesReadWithoutRemark)
{
    for (const char* nom : {"documents/complet.qv5", "documents/minimal.qv5", "documents/modele.qm5",
                            "analysis/rc.qv5", "analysis/deuxfeuilles.qv5"}) {
        RecordingSink sink;
        TSchema d;
        d.FileName = CheminDonnees(QString::fromUtf8(nom));
        d.LireFichier();
        EXPECT_TRUE(d.RemarquesLecture.isEmpty()) << nom << d.RemarquesLecture.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(d.OriginalIncomplet.isEmpty()) << nom;
    }
}

TEST(LectureBornee, OnlyTheFirstCharactersOfAHugeTextAreShown)
{
    const QString enorme(10 * 1000 * 1000, QLatin1Char('a'));
    EXPECT_EQ(DisplayedText(QStringLiteral("Arial"), enorme).size(), MaxDisplayedChars);
    EXPECT_EQ(DisplayedText(QStringLiteral("Arial orva-tek"), enorme).size(), MaxDisplayedChars);
    // MaxDisplayedChars-1 'a' characters plus an emoji of two UTF-16 units make
    // MaxDisplayedChars+1 units. Cutting at MaxDisplayedChars would split the pair, so the emoji
    // is dropped whole.
    QString paire = QString(MaxDisplayedChars - 1, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F600");
    EXPECT_EQ(DisplayedText(QStringLiteral("Arial"), paire).size(), MaxDisplayedChars - 1)
        << "a surrogate pair is never cut in two";
    // A text under the limit comes back unchanged.
    EXPECT_EQ(DisplayedText(QStringLiteral("Arial"), QStringLiteral("court")), QStringLiteral("court"));
}
