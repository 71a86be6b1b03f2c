/*
 * Tests of the sheet text object TTexte and the functions around it. They cover the middle-dot
 * separated line it writes and reads back, including shorter older lines and rejected ones, and
 * its construction and copying. They also cover rotation and scaling, the measured width and the
 * box for each alignment and angle, field-code and attribute descriptions, and edits of text and
 * font. Expected strings are compared whole, so any change to field order or wording in the
 * writers shows up here. Only the font Arial300Gras and the helper L are shared between tests.
 */
#include "core/model/objects/texte.h"

#include "core/platform/canvas.h"

#include <gtest/gtest.h>

namespace {

// Arial at height 300, angle 0, black and bold; the info test shows the height as 3 mm and the
// style as gras.
const TPolice Arial300Gras{QStringLiteral("Arial"), 300, 0, clBlack, TFontStyles{fsBold}};

// Reads the literal as UTF-8, so the expected lines can hold the middle-dot separator and accented
// characters as they appear in the source.
QString L(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(TTexte, FileLineCurrentAndOlder)
{
    TTexte t(2, {100, -200}, QStringLiteral("R1"), QStringLiteral("x"), TA_CENTER, Arial300Gras);
    t.IndexChamp = 6;
    t.NatureObjet = noGV_TexteInvisible;
    t.Attribut = {atInvisible_G, QStringLiteral("grp")};
    // Current-form line: position 100,-200, the texts R1 and x, folio 2 and field index 6, then
    // the font, with the attribute id grp near the end; every field, the last included, ends with
    // a middle dot.
    const QString ligne = L("100·-200·R1·x·2·6·Arial·300·0·0·1·6·6·0··2·grp·0·");
    EXPECT_EQ(t.EcrireFichier(), ligne);
    // Reading the written line and writing it again must give the same text, and the folio and
    // attribute value come back from it.
    TTexte lu(ligne);
    EXPECT_EQ(lu.EcrireFichier(), ligne);
    EXPECT_EQ(lu.Folio(), 2);
    EXPECT_EQ(lu.Attribut.Valeur, atInvisible_G);

    // A shorter, older line still reads: the position and the angle 90 come from it, and the
    // attribute keeps its default value.
    TTexte ancien(L("5·6·A··0·0·Arial·400·90·255·0·-1·0·0·"));
    EXPECT_EQ(ancien.Pos, TPoint(5, 6));
    EXPECT_EQ(ancien.Police.Angle, 90);
    EXPECT_EQ(ancien.Attribut, TRecordAttributTexte());

    // Worked case: the input's 2 and fil come back as 0 and an empty field, while 3 and id are
    // written as read.
    TTexte borne(L("0·0·A··0·0·Arial·400·0·0·0·-1·0·2·fil·3·id·0·"));
    EXPECT_EQ(borne.EcrireFichier(), L("0·0·A··0·0·Arial·400·0·0·0·-1·0·0··3·id·0·"))
        << "the terminal fields are not kept";

    // Each must throw EConvertError: a line with too few fields, a non-number where the folio is
    // read, and a non-number where the font height is read.
    for (const char* faux : {"0·0·A··0·0·Arial·400·0·0·0·-1·", "0·0·A··z·0·Arial·400·0·0·0·-1·0·",
                             "0·0·A··0·0·Arial·haut·0·0·0·-1·0·"})
        EXPECT_THROW(TTexte(L(faux)), EConvertError) << faux;

    // The 77 and the 9 are values the reader does not know; instead of throwing, the nature falls
    // back to noNone and the attribute to atVisible.
    TTexte inconnu(L("0·0·A··0·0·Arial·400·0·0·0·-1·77·0··9··0·"));
    EXPECT_EQ(inconnu.NatureObjet, noNone);
    EXPECT_EQ(inconnu.Attribut.Valeur, atVisible);
}

TEST(TTexte, CreatedWithThePublisherNameInTheDefaultFont)
{
    // A text made from a folio alone starts with the publisher name as its first line and an empty
    // second line. It uses the default font name at height 400 and field index -1, which IsChamp
    // treats as no field.
    TTexte t(3);
    EXPECT_EQ(t.Folio(), 3);
    EXPECT_EQ(t.Text[0], NomEditeur());
    EXPECT_TRUE(t.Text[1].isEmpty());
    EXPECT_EQ(t.Police.Nom, PoliceDefaut.Nom);
    EXPECT_EQ(t.Police.Haut, 400);
    EXPECT_EQ(t.IndexChamp, -1);
    EXPECT_FALSE(t.IsChamp());
    EXPECT_TRUE(t.IsAttributVisible());

    // CreerAvecFolio returns the base type TAvecFolio, so the object is cast to TTexte before
    // Dupliquer; the test owns both objects and deletes them itself.
    TAvecFolio* o = CreerAvecFolio<TTexte>(4);
    EXPECT_EQ(o->Folio(), 4);
    TTexte* copie = static_cast<TTexte*>(o)->Dupliquer();
    EXPECT_EQ(copie->EcrireFichier(), static_cast<TTexte*>(o)->EcrireFichier());
    delete copie;
    delete o;
}

TEST(TTexte, TurningAndScaling)
{
    // Each case gives a start angle, a turn and the angle after it; the angle moves against the
    // turn and stays in 0..359. So 0 turned by 90 gives 270, 90 by 90 gives 0, and 45 by 90 gives
    // 315.
    const struct { int angle, tour, apres; } cas[] = {
        {0, 90, 270}, {0, -90, 90}, {90, 90, 0}, {270, 180, 90}, {0, 0, 0}, {45, 90, 315},
    };
    for (const auto& c : cas) {
        TTexte t(0, {10, 0}, QStringLiteral("a"), QString(), TA_LEFT, Arial300Gras);
        t.Police.Angle = c.angle;
        t.Tourner({0, 0}, c.tour);
        EXPECT_EQ(t.Police.Angle, c.apres) << c.angle << " by " << c.tour;
    }
    TTexte t(0, {10, 0}, QStringLiteral("a"), QString(), TA_LEFT, Arial300Gras);
    // Turning by 90 about the origin moves the anchor from (10,0) to (0,10).
    t.Tourner({0, 0}, 90);
    EXPECT_EQ(t.Pos, TPoint(0, 10));
    t.Police.Angle = 0;
    // From angle 0, Tourner45 gives 315, the same as a turn of 45 through Tourner.
    t.Tourner45();
    EXPECT_EQ(t.Police.Angle, 315);
    // The flag true multiplies the height, 300 to 600. The later call with false divides: along V,
    // Y 10/1.5 rounds to 7 and the height 600/1.5 is 400.
    t.Agrandir(2, true, dirH);
    EXPECT_EQ(t.Pos, TPoint(0, 10));
    EXPECT_EQ(t.Police.Haut, 600);
    t.Agrandir(1.5, false, dirV);
    EXPECT_EQ(t.Pos, TPoint(0, 7));
    EXPECT_EQ(t.Police.Haut, 400);
}

TEST(TTexte, WidthAndExtent)
{
    TTexte t(0, {1000, 500}, QStringLiteral("R12"), QString(), TA_LEFT, Arial300Gras);
    t.Police.Haut = 400;
    // The width depends on font metrics, so only a range is checked; at double height it must be
    // about double, within 40.
    const int w = t.TailleX();
    EXPECT_GT(w, 400);
    EXPECT_LT(w, 1400);
    TTexte double_(t);
    double_.Police.Haut = 800;
    EXPECT_NEAR(double_.TailleX(), 2 * w, 40);
    TTexte vide(t);
    vide.Text[0].clear();
    EXPECT_EQ(vide.TailleX(), 0);

    // Measuring through a Canvas gives the same width and leaves the canvas at the text's height
    // of 400.
    Canvas c;
    EXPECT_EQ(t.TailleX(c), w);
    EXPECT_EQ(c.FontHeight(), 400);

    // Each case gives angle, alignment and the box from anchor (1000,500), with width w and height
    // 400. At 0 the box runs along X; at 90 it runs along Y, toward smaller Y for left alignment
    // and larger Y for right; 45 gives the same box as 0. Centred boxes end at min + w, so w = 801
    // gives X 600 to 1401.
    const struct { int angle, align; TTaille boite; } cas[] = {
        {0, TA_LEFT, {1000, 500, 1000 + w, 900}},
        {0, TA_RIGHT, {1000 - w, 500, 1000, 900}},
        {0, TA_CENTER, {1000 - w / 2, 500, 1000 - w / 2 + w, 900}},
        {90, TA_LEFT, {1000, 500 - w, 1400, 500}},
        {90, TA_RIGHT, {1000, 500, 1400, 500 + w}},
        {90, TA_CENTER, {1000, 500 - w / 2, 1400, 500 - w / 2 + w}},
        {45, TA_RIGHT, {1000 - w, 500, 1000, 900}},
    };
    for (const auto& k : cas) {
        TTexte u(t);
        u.Police.Angle = k.angle;
        u.AlignH = k.align;
        TTaille b;
        u.CalculerTaille(b);
        EXPECT_EQ(b, k.boite) << k.angle << " " << k.align;
    }

    // A thousand M at height 10000 must still give a width above five million.
    TTexte long_(0, {}, QString(1000, QLatin1Char('M')), QString(), TA_LEFT, Arial300Gras);
    long_.Police.Haut = 10000;
    EXPECT_GT(long_.TailleX(), 5000000) << "measured in 64 bits";
}

TEST(TTexte, FieldDescriptions)
{
    // Each case gives a field code, a program kind and the expected text. For QV, code 20 has a
    // text and 21 has none. For MV, code 1001 appends the sheet name passed in, F7. GV gives
    // nothing, and codes outside a table give an empty string.
    const struct { int code; TSoft soft; QString texte; } cas[] = {
        {0, QV, L("{Feuille: Numéro de feuille}")},
        {6, QV, L("{Feuille: Nom de la feuille}")},
        {17, QV, L("{Compteur: Temps passé sur le schéma}")},
        {20, QV, L("{Date de révision ( aaaa )}")},
        {21, QV, QString()},
        {-1, QV, QString()},
        {1000, QV, QString()},
        {0, MV, L("{Folio: Numéro de folio}")},
        {6, MV, L("{Folio: Nom du folio}")},
        {12, MV, L("{Fichier: Nom avec extension}")},
        {1001, MV, L("{Folio: Nom du folio F7}")},
        {42, MV, QString()},
        {0, GV, QString()},
    };
    for (const auto& c : cas) {
        TTexte t(0);
        t.IndexChamp = c.code;
        EXPECT_EQ(t.TexteChamp(QStringLiteral("F7"), c.soft), c.texte) << c.code;
    }
    // TexteDuree splits seconds into hours, minutes and seconds and never rolls hours into days:
    // 3725 is 1h 2mn 5s and 90000 is 25h.
    EXPECT_EQ(TexteDuree(3725), QStringLiteral("1h 2mn 5s"));
    EXPECT_EQ(TexteDuree(59), QStringLiteral("0h 0mn 59s"));
    EXPECT_EQ(TexteDuree(90000), QStringLiteral("25h 0mn 0s"));
}

TEST(TTexte, AttributeAndDescriptionTexts)
{
    const struct { TAttributTexte a; QString texte; } cas[] = {
        {atVisible, L("Visible")}, {atInvisible_E, L("Invisible [Encadré]")},
        {atInvisible_G, L("Invisible [Grisé]")}, {atInvisible_C, L("Invisible [Caché]")},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TexteAttribut(c.a), c.texte);
    // The attribute text and the id are joined after the labels Attribut and ID.
    EXPECT_EQ(TexteInfoAttribut({atInvisible_E, QStringLiteral("A1")}), L("Attribut: Invisible [Encadré], ID: A1"));

    TTexte t(2, {100, 200}, QStringLiteral("R1"), QString(), TA_CENTER, Arial300Gras);
    // The info lists sheet name, font, height in mm (300 gives 3 mm), angle, colour, style,
    // alignment, field index, quoted texts, attribute, id and anchor. An empty sheet name leaves
    // the line starting with a comma, and an empty second text is left out.
    EXPECT_EQ(t.TexteInfo(QStringLiteral("Feuille 3")),
              L("Feuille 3, Arial, 3 mm, 0°, Noir, gras, centré, Ch=-1, \"R1\", Attribut: Visible, ID: , [100,200]"));
    t.Text[1] = QStringLiteral("R2");
    t.IndexChamp = 4;
    EXPECT_EQ(t.TexteInfo(QString()),
              L(", Arial, 3 mm, 0°, Noir, gras, centré, Ch=4, \"R1\" \"R2\", Attribut: Visible, ID: , [100,200]"));
}

TEST(TTexte, TextAndFontEditing)
{
    TTexte a(0, {}, QStringLiteral("a0"), QStringLiteral("a1"), TA_LEFT, Arial300Gras);
    TTexte b(0, {}, QStringLiteral("b0"), QString(), TA_LEFT, Arial300Gras);
    // PermuterTexte swaps the whole pair of lines between the two objects, an empty second line
    // included.
    a.PermuterTexte(b);
    EXPECT_EQ(a.Text, (std::array<QString, 2>{QStringLiteral("b0"), QString()}));
    EXPECT_EQ(b.Text, (std::array<QString, 2>{QStringLiteral("a0"), QStringLiteral("a1")}));
    // After ViderT1 then ConvertirEnCartouche, the second line holds a0, the first line's text.
    b.ViderT1();
    b.ConvertirEnCartouche();
    EXPECT_EQ(b.Text[1], QStringLiteral("a0"));

    // IsVide ignores blanks: three spaces count as empty, but a space-padded x does not.
    a.Text[0] = QStringLiteral("   ");
    EXPECT_TRUE(a.IsVide());
    a.Text[0] = QStringLiteral(" x ");
    EXPECT_FALSE(a.IsVide());

    const TPolice autre{QStringLiteral("Courier New"), 500, 90, clRed, TFontStyles{fsItalic}};
    // ModifierPolice_Autre takes everything but the name, so Arial stays while height, angle,
    // colour and style come from the Courier New font.
    a.ModifierPolice_Autre(autre);
    EXPECT_EQ(a.Police, (TPolice{QStringLiteral("Arial"), 500, 90, clRed, TFontStyles{fsItalic}}));
    a.ModifierPolice_Nom_Align(Arial300Gras, TA_RIGHT);
    a.Police.Nom = QStringLiteral("Courier New");
    // ModifierPolice_Nom_Align takes only the name and the alignment: the height stays 500 even
    // though the given font has height 1.
    a.ModifierPolice_Nom_Align(TPolice{QStringLiteral("Arial"), 1, 2, 3, {}}, TA_RIGHT);
    EXPECT_EQ(a.Police.Nom, QStringLiteral("Arial"));
    EXPECT_EQ(a.Police.Haut, 500);
    EXPECT_EQ(a.AlignH, TA_RIGHT);
    // ModifierPolice replaces the whole font and the alignment.
    a.ModifierPolice(autre, TA_CENTER);
    EXPECT_EQ(a.Police, autre);
    EXPECT_EQ(a.AlignH, TA_CENTER);

    // A font name not found on the system is swapped for the given one; the lower-case arial is
    // still found, so it is kept.
    a.Police.Nom = QStringLiteral("Police Qui N Existe Pas");
    a.RemplacerPoliceAbs(QStringLiteral("Arial"));
    EXPECT_EQ(a.Police.Nom, QStringLiteral("Arial"));
    a.Police.Nom = QStringLiteral("arial");
    a.RemplacerPoliceAbs(QStringLiteral("Courier New"));
    EXPECT_EQ(a.Police.Nom, QStringLiteral("arial"));

    // ARIAL already counts as this text's font, so AddPolice adds nothing and the list keeps one
    // entry.
    QStringList polices{QStringLiteral("ARIAL")};
    a.AddPolice(polices);
    EXPECT_EQ(polices.size(), 1);

    // Making the text invisible also sets its nature to noGV_TexteInvisible; false makes it
    // visible again.
    a.ModifierInvisible(true);
    EXPECT_TRUE(a.IsInvisible());
    EXPECT_EQ(a.NatureObjet, noGV_TexteInvisible);
    a.ModifierInvisible(false);
    EXPECT_TRUE(a.IsVisible());
}
