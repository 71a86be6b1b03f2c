/*
 * Tests of multi-line text zones, their list, note zones and the recent-text store. TZoneTexte is
 * checked for its current and older lines, size, web links, line joining and splitting, copies and
 * transforms. TListZoneTexte is checked for sort orders, missing-font reports and attribute
 * selection, and TZoneNote for its own line with status and title. The global TextesRecents array
 * is checked for most-recent-first order, its limit, ini storage and filling a combo box; that
 * test clears the array at start and end.
 */
#include "core/model/objects/zonenote.h"

#include "core/model/editing/textesrecents.h"
#include "core/model/objects/policeabsente.h"
#include "core/model/objects/texte.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace {

QString L(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Builds a zone on folio 1 with the given lines and anchor, returned by value.
TZoneTexte Zone(QStringList lignes, TPoint pos = {})
{
    TZoneTexte z(1);
    z.Pos = pos;
    z.Line = std::move(lignes);
    return z;
}

} // namespace

TEST(TZoneTexte, FileLinesInBothForms)
{
    TZoneTexte z = Zone({QStringLiteral("A"), QString(), QStringLiteral("B")}, {10, 20});
    z.Attribut = {atInvisible_E, QStringLiteral("n1")};
    z.AlignH = TA_RIGHT;
    // After the font, the current form writes 1, then the attribute and the id n1, then the lines;
    // the older form below writes 0 and goes straight to the lines.
    const QString courant = L("10·20·1·2·Arial·400·0·0·0·1·1·n1·A··B·");
    EXPECT_EQ(z.EcrireFichier(), courant);
    EXPECT_EQ(z.EcrireFichier(fzAncien), L("10·20·1·2·Arial·400·0·0·0·0·A··B·"));
    EXPECT_EQ(z.EcrireFichier(), courant) << "an older-form write leaves later writes alone";

    // Reading the current line gives back the empty middle line and the attribute, and writes the
    // same line again.
    TZoneTexte lu(courant);
    EXPECT_EQ(lu.Line, (QStringList{QStringLiteral("A"), QString(), QStringLiteral("B")}));
    EXPECT_EQ(lu.Attribut, z.Attribut);
    EXPECT_EQ(lu.EcrireFichier(), courant);

    // An older line with no lines reads as an empty zone with the default attribute, and is
    // written back in the current form, ending 1·0··.
    TZoneTexte ancien(L("10·20·1·0·Arial·400·0·0·0·0·"));
    EXPECT_TRUE(ancien.IsVide());
    EXPECT_EQ(ancien.Attribut, TRecordAttributTexte());
    EXPECT_EQ(ancien.EcrireFichier(), L("10·20·1·0·Arial·400·0·0·0·1·0··"));

    TZoneTexte ancienAvecLignes(L("0·0·0·0·Arial·400·0·0·0·0·x·y·"));
    EXPECT_EQ(ancienAvecLignes.Line, (QStringList{QStringLiteral("x"), QStringLiteral("y")}));

    // A marker of 5, neither 0 nor 1, gives an empty zone instead of an error, and x and y are
    // dropped.
    TZoneTexte inconnu(L("0·0·0·0·Arial·400·0·0·0·5·x·y·"));
    EXPECT_TRUE(inconnu.IsVide());

    // These throw: a line ending after the font, a current-form line ending before the id, and a
    // non-number height.
    for (const char* faux : {"0·0·0·0·Arial·400·0·0·0·", "0·0·0·0·Arial·400·0·0·0·1·0·", "0·0·0·0·Arial·x·0·0·0·0·"})
        EXPECT_THROW(TZoneTexte(L(faux)), EConvertError) << faux;
}

TEST(TZoneTexte, ExtentAndWidth)
{
    // The widest line sets the zone width, the same as a TTexte with that line and font; an empty
    // zone measures 0.
    TZoneTexte z = Zone({QStringLiteral("ab"), QStringLiteral("abcdef"), QString()});
    TTexte large(0, {}, QStringLiteral("abcdef"), QString(), TA_LEFT, z.Police);
    const int w = large.TailleX();
    EXPECT_EQ(z.TailleX(), w);
    EXPECT_EQ(TZoneTexte(0).TailleX(), 0);
    // Each case spans w from the alignment's left edge and 1200 down, three lines at height 400.
    // Centring uses -(w/2), so w = 801 gives X -400 to 401.
    const struct { int align; int xmin; } cas[] = {{TA_LEFT, 0}, {TA_RIGHT, -w}, {TA_CENTER, -(w / 2)}};
    for (const auto& c : cas) {
        z.AlignH = c.align;
        TTaille t;
        z.CalculerTaille(t);
        EXPECT_EQ(t, (TTaille{c.xmin, 0, c.xmin + w, 1200})) << c.align;
    }
}

TEST(TZoneTexte, LinesLinksAndCopies)
{
    TZoneTexte z = Zone({QStringLiteral("voir www.exemple.fr, merci"), QStringLiteral("http://autre.fr")});
    QString lien;
    EXPECT_TRUE(z.HasLienWeb(lien));
    EXPECT_EQ(lien, QStringLiteral("www.exemple.fr"));
    EXPECT_FALSE(Zone({QStringLiteral("rien")}).HasLienWeb(lien));

    // LigneUnique joins lines with a space, and LigneMultiple with CR LF.
    EXPECT_EQ(z.LigneUnique(), QStringLiteral("voir www.exemple.fr, merci http://autre.fr"));
    EXPECT_EQ(z.LigneMultiple(), QStringLiteral("voir www.exemple.fr, merci\r\nhttp://autre.fr"));
    EXPECT_TRUE(z.StringOK());
    // StringOK rejects a line holding the middle dot that separates fields in the file lines.
    EXPECT_FALSE(Zone({QStringLiteral("a"), L("b·c")}).StringOK());
    EXPECT_TRUE(z.NbLigneValide(2));
    EXPECT_FALSE(z.NbLigneValide(3));

    // Splitting acts on the first line at each bar and keeps empty pieces, so a double bar gives
    // an empty line; the second line, perdu, is dropped.
    TZoneTexte coupe = Zone({QStringLiteral("un|deux||trois"), QStringLiteral("perdu")});
    coupe.TransformerEnRetourChariot(QLatin1Char('|'));
    EXPECT_EQ(coupe.Line, (QStringList{"un", "deux", "", "trois"}));
    TZoneTexte vide(0);
    vide.TransformerEnRetourChariot(QLatin1Char('|'));
    EXPECT_TRUE(vide.IsVide());

    // Dupliquer copies the lines, so editing the copy leaves the source as it was, and the copy
    // keeps folio 1.
    TZoneTexte* copie = z.Dupliquer();
    copie->Line[0] = QStringLiteral("changé");
    EXPECT_EQ(z.Line[0], QStringLiteral("voir www.exemple.fr, merci"));
    EXPECT_EQ(copie->Folio(), 1);
    delete copie;

    // With the flag false, scaling by 2 halves the height from 400 to 200.
    z.Agrandir(2, false, dirHV);
    EXPECT_EQ(z.Police.Haut, 200);
    z.Police.Angle = 90;
    z.Pos = {10, 0};
    // Turning by 90 moves the anchor (10,0) to (0,10) but, unlike TTexte, leaves the angle at 90.
    z.Tourner({0, 0}, 90);
    EXPECT_EQ(z.Pos, TPoint(0, 10));
    EXPECT_EQ(z.Police.Angle, 90) << "a zone turns its anchor only";

    TZoneTexte info = Zone({QStringLiteral("l1"), QStringLiteral("l2")});
    // Unlike TTexte, the info has an empty style field before the alignment, and the lines share
    // one pair of quotes, each followed by a comma and a space.
    EXPECT_EQ(info.TexteInfo(QStringLiteral("F1")),
              L("F1, Arial, 4 mm, 0°, Noir, , gauche, Attribut: Visible, ID: , \"l1, l2, \""));
}

TEST(TListZoneTexte, SortsAttributesAndFonts)
{
    TListZoneTexte l;
    TZoneTexte a = Zone({QStringLiteral("R10")}, {0, 3});
    TZoneTexte b = Zone({QStringLiteral("R2")}, {0, 1});
    TZoneTexte c(0);
    c.Police.Nom = QStringLiteral("Police Absente");
    c.Police.Haut = 0;
    c.Pos = {0, 2};
    l.Add(&a);
    l.Add(&b);
    l.Add(&c);
    const auto ordre = [&] {
        QList<TZoneTexte*> r;
        for (int i = 0; i < l.Count(); ++i)
            r.append(l.Zone(i));
        return r;
    };
    // Order 1 sorts by Y: b at 1, c at 2, a at 3.
    l.TrierSelonOrdre(1, taIgnore);
    EXPECT_EQ(ordre(), (QList<TZoneTexte*>{&b, &c, &a}));
    // Order 4 puts the empty text of c first, then R2 before R10, by the number in the text.
    l.TrierSelonOrdre(4, taIgnore);
    EXPECT_EQ(ordre(), (QList<TZoneTexte*>{&c, &b, &a}));
    // Order 2 compares the text as plain strings, so R10 comes before R2.
    l.TrierSelonOrdre(2, taIgnore);
    EXPECT_EQ(ordre(), (QList<TZoneTexte*>{&c, &a, &b}));
    // Orders 9 and 5 leave the previous order c, a, b as it was.
    l.TrierSelonOrdre(9, taIgnore);
    EXPECT_EQ(ordre(), (QList<TZoneTexte*>{&c, &a, &b}));
    l.TrierSelonOrdre(5, taIgnore);
    EXPECT_EQ(ordre(), (QList<TZoneTexte*>{&c, &a, &b}));

    // ListePoliceAbsente is global, so it is emptied first. The check reports one entry, the zone
    // c whose font is not found, with nature Zone de texte and no extra info.
    ListePoliceAbsente.FreeObjetPointe();
    l.VerifierPoliceAbs();
    ASSERT_EQ(ListePoliceAbsente.Count(), 1);
    EXPECT_EQ(ListePoliceAbsente.PoliceAbsente(0)->NatureObjet, QStringLiteral("Zone de texte"));
    EXPECT_EQ(ListePoliceAbsente.PoliceAbsente(0)->InfoSup, QString());
    ListePoliceAbsente.FreeObjetPointe();
    // c gets Arial, and VerifierTaillePolice raises its height of 0 to PoliceDefaut.Haut.
    l.RemplacerPoliceAbs(QStringLiteral("Arial"));
    l.VerifierTaillePolice();
    EXPECT_EQ(c.Police.Nom, QStringLiteral("Arial"));
    EXPECT_EQ(c.Police.Haut, PoliceDefaut.Haut);

    // After ModifierAttribut with id k, NbID over the set that RemplirSetFolio(2) builds counts
    // all three zones, and SelectionnerAttribut copies the same three into choix.
    l.ModifierAttribut(2, atVisible, QStringLiteral("k"));
    TSetFolio s;
    RemplirSetFolio(2, s);
    EXPECT_EQ(l.NbID(s, QStringLiteral("k")), 3);
    TListZoneTexte choix;
    l.SelectionnerAttribut(2, atVisible, QStringLiteral("k"), choix);
    EXPECT_EQ(choix.Count(), 3);
}

TEST(TZoneNote, FileLineStatusAndTitle)
{
    // A new note starts at height 300 in red.
    TZoneNote n(2);
    EXPECT_EQ(n.Police.Haut, 300);
    EXPECT_EQ(n.Police.Color, clRed);
    n.Pos = {5, 6};
    n.Note.Statut = {11, true};
    n.Note.Titre = {QStringLiteral("Voir https://notes.fr/x"), false};
    n.Line = {QStringLiteral("a"), QString(), QStringLiteral("c")};
    // An id set on a note is never written, so reading gives back the default attribute.
    n.Attribut.ID = QStringLiteral("jamais écrit");
    // After the font come status 11 with flag 1, then the title with flag 0; the lines come last.
    const QString ligne = L("5·6·2·0·Arial·300·0·255·0·11·1·Voir https://notes.fr/x·0·0·a··c·");
    EXPECT_EQ(n.EcrireFichier(), ligne);
    TZoneNote lu(ligne);
    EXPECT_EQ(lu.EcrireFichier(), ligne);
    EXPECT_EQ(lu.Attribut, TRecordAttributTexte());
    EXPECT_EQ(lu.Note.Statut.Valeur, 11);
    EXPECT_TRUE(lu.Note.Statut.Visible);
    EXPECT_FALSE(lu.Note.Titre.Visible);

    QString lien;
    // The link comes from the title, as none of the lines holds one.
    EXPECT_TRUE(lu.HasLienWeb(lien));
    EXPECT_EQ(lien, QStringLiteral("https://notes.fr/x"));
    // TexteInfo1 writes the visibility flags as O and N.
    EXPECT_EQ(lu.TexteInfo1(), L("Statut: 11, Vis.: O, Titre: Voir https://notes.fr/x, Vis.: N"));

    TZoneNote* copie = lu.Dupliquer();
    EXPECT_EQ(copie->EcrireFichier(), ligne);
    delete copie;
    // A line ending after the status throws; one that also has a title and its flag reads as an
    // empty note.
    EXPECT_THROW(TZoneNote(L("5·6·2·0·Arial·300·0·255·0·11·1·")), EConvertError);
    EXPECT_TRUE(TZoneNote(L("5·6·2·0·Arial·300·0·255·0·11·1·t·0·")).IsVide());

    // The samples cover 0 and 19, and values past either end, 20 and -1, give empty text.
    const struct { int valeur; QString texte; } statuts[] = {
        {0, "A EXAMINER"}, {7, "A VERIFIER"}, {13, "TRES IMPORTANT"}, {19, "COMMENTAIRE"}, {20, ""}, {-1, ""},
    };
    for (const auto& s : statuts)
        EXPECT_EQ(TexteTypeNote(s.valeur), s.texte) << s.valeur;
}

namespace {

// Records the added items and the edit text; since addItem changes the text, the final check shows
// RemplirComboTextesRecents restores what was typed.
struct ComboFactice {
    QStringList items;
    QString texte;
    QString currentText() const { return texte; }
    void addItem(const QString& t)
    {
        items.append(t);
        texte = t; // a combo box may select what it receives
    }
    void setEditText(const QString& t) { texte = t; }
};

} // namespace

TEST(TextesRecents, MostRecentFirstWithoutRepeats)
{
    // The array is global, so the test clears it before use and again at the end.
    TextesRecents.fill(QString());
    AjouterTexteRecent(QStringLiteral("A"));
    AjouterTexteRecent(QStringLiteral("B"));
    // Adding a, which matches A when case is ignored, makes no third entry and does not move it
    // ahead of B. IsTexteRecent also ignores case, and finds the empty string while empty slots
    // remain.
    AjouterTexteRecent(QStringLiteral("a"));
    EXPECT_EQ(TextesRecents[0], QStringLiteral("B"));
    EXPECT_EQ(TextesRecents[1], QStringLiteral("A"));
    EXPECT_TRUE(TextesRecents[2].isEmpty());
    EXPECT_TRUE(IsTexteRecent(QStringLiteral("b")));
    EXPECT_TRUE(IsTexteRecent(QString()));

    // Each new text goes first. After 16 texts, the 15 slots hold t15 down to t1, so t0 is gone
    // and no slot is left empty.
    for (int i = 0; i < 16; ++i)
        MemoriserTexteRecent(QStringLiteral("t%1").arg(i));
    EXPECT_EQ(TextesRecents[0], QStringLiteral("t15"));
    EXPECT_EQ(TextesRecents[14], QStringLiteral("t1"));
    EXPECT_FALSE(IsTexteRecent(QStringLiteral("t0")));
    EXPECT_FALSE(IsTexteRecent(QString()));

    TempDir dir;
    const QString f = dir.Chemin(QStringLiteral("dlg.ini"));
    // Writes under the given section name; reading a file that does not exist leaves the cleared
    // array empty.
    EcrireTextesRecents(f, QStringLiteral("TDlg101"));
    TextesRecents.fill(QString());
    LireTextesRecents(dir.Chemin(QStringLiteral("absent.ini")), QStringLiteral("TDlg101"));
    EXPECT_TRUE(TextesRecents[0].isEmpty());
    LireTextesRecents(f, QStringLiteral("TDlg101"));
    EXPECT_EQ(TextesRecents[0], QStringLiteral("t15"));
    EXPECT_EQ(TextesRecents[14], QStringLiteral("t1"));

    // Only slot 1 is written, so reading the section back puts an empty value over perdu in slot
    // 0.
    TextesRecents.fill(QString());
    TextesRecents[1] = QStringLiteral("x");
    EcrireTextesRecents(f, QStringLiteral("Autre"));
    TextesRecents[0] = QStringLiteral("perdu");
    LireTextesRecents(f, QStringLiteral("Autre"));
    EXPECT_TRUE(TextesRecents[0].isEmpty()) << "empty entries write nothing, absent keys read empty";
    EXPECT_EQ(TextesRecents[1], QStringLiteral("x"));

    ComboFactice combo;
    combo.texte = QStringLiteral("saisi");
    TextesRecents[3] = QStringLiteral("y");
    // Only non-empty entries are added, in slot order, and the combo keeps the text typed before
    // the call.
    RemplirComboTextesRecents(&combo);
    EXPECT_EQ(combo.items, (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_EQ(combo.texte, QStringLiteral("saisi"));
    TextesRecents.fill(QString());
}
