/*
 * Tests of the text list, run on a local subclass that builds texts with a chosen first line,
 * folio and position and frees them when it is destroyed. Each test fills a fresh list and checks
 * how one group of list operations behaves on it: sorting by code, selecting and counting by
 * attribute, lookups by number or field, deleting invisible texts, and checking and replacing
 * fonts. The font test also uses the shared ListePoliceAbsente list, and empties it before and
 * after its checks.
 */
#include "core/model/objects/listtexte.h"

#include "core/model/objects/policeabsente.h"

#include "setfixture.h"

#include <gtest/gtest.h>

namespace {

class Textes : public TListTexte {
public:
    // FreeObjetPointe in the destructor frees the texts that Nouveau allocated, so a test never
    // deletes them itself.
    ~Textes() override { FreeObjetPointe(); }
    // Makes a left-aligned text in the default font, appends it, and returns the pointer so the
    // test can change its other fields afterwards.
    TTexte* Nouveau(const QString& t0, int folio = 0, TPoint pos = {})
    {
        auto* t = new TTexte(folio, pos, t0, QString(), TA_LEFT, PoliceDefaut);
        Add(t);
        return t;
    }
    // Returns the first line of each text in list order, so a sort's result can be compared as a
    // single string list.
    QStringList Premiers() const
    {
        QStringList r;
        for (int i = 0; i < Count(); ++i)
            r.append(Texte(i)->Text[0]);
        return r;
    }
};

} // namespace

TEST(TListTexte, SortCodes)
{
    Textes l;
    TTexte* a = l.Nouveau(QStringLiteral("R10"), 2, {30, 5});
    TTexte* b = l.Nouveau(QStringLiteral("R2"), 0, {10, 9});
    TTexte* c = l.Nouveau(QStringLiteral("C5"), 1, {20, 1});
    // The second lines, font names and attributes are set to differ from text to text, so that
    // codes sorting on those keys give orders other than the sort on first lines.
    a->Text[1] = QStringLiteral("b");
    b->Text[1] = QStringLiteral("C");
    c->Text[1] = QStringLiteral("a");
    a->Police.Nom = QStringLiteral("times");
    b->Police.Nom = QStringLiteral("Courier");
    c->Police.Nom = QStringLiteral("arial");
    a->Attribut = {atInvisible_C, QStringLiteral("z")};
    b->Attribut = {atVisible, QStringLiteral("Y")};
    c->Attribut = {atInvisible_E, QStringLiteral("x")};

    // Plain string order puts "R10" before "R2", because '1' sorts before '2'. Every expected
    // order is one of three permutations of the same three texts.
    const struct { int code; QStringList ordre; } cas[] = {
        {1, {"C5", "R10", "R2"}},  {2, {"C5", "R10", "R2"}},  {3, {"C5", "R10", "R2"}},
        {4, {"C5", "R2", "R10"}},  {5, {"R2", "C5", "R10"}},  {6, {"C5", "R2", "R10"}},
        {7, {"R2", "C5", "R10"}},  {8, {"C5", "R2", "R10"}},  {9, {"R2", "C5", "R10"}},
        {10, {"C5", "R10", "R2"}},
    };
    for (const auto& k : cas) {
        l.TrierSelonOrdre(k.code, taIgnore);
        EXPECT_EQ(l.Premiers(), k.ordre) << k.code;
        // After each code, a sort with code 11 must leave the order just produced unchanged.
        l.TrierSelonOrdre(11, taAlphaB);
        EXPECT_EQ(l.Premiers(), k.ordre) << "code 11 changes nothing";
    }
}

TEST(TListTexte, AttributesSelectionAndCounts)
{
    Textes l;
    TTexte* a = l.Nouveau(QStringLiteral("a"), 0);
    TTexte* b = l.Nouveau(QStringLiteral("b"), 1);
    TTexte* c = l.Nouveau(QStringLiteral("c"), 1);
    b->Attribut = {atInvisible_E, QStringLiteral("id")};
    c->Attribut.ID = QStringLiteral("ID");

    // choix only gathers pointers to texts that l made. It is cleared at the end of the selection
    // checks.
    TListTexte choix;
    l.SelectionnerAttribut(2, atVisible, QString(), choix);
    EXPECT_EQ(choix.Count(), 1);
    EXPECT_EQ(choix.Texte(0), a);
    // The count rises to 2 with b second, so each selection appends to choix without emptying it
    // first.
    l.SelectionnerAttribut(1, atInvisible_E, QString(), choix);
    EXPECT_EQ(choix.Count(), 2);
    EXPECT_EQ(choix.Texte(1), b);
    l.SelectionnerAttribut(3, atVisible, QString(), choix);
    EXPECT_EQ(choix.Count(), 2);
    choix.Clear();

    // c's identifier "ID" is not counted under "id", so the match depends on case.
    EXPECT_EQ(l.NbID(Set({0, 1}), QStringLiteral("id")), 1);
    EXPECT_EQ(l.NbID(Set({0}), QString()), 1);
    // After this call all three texts count under "g", yet b keeps atInvisible_E.
    l.ModifierAttribut(2, atInvisible_C, QStringLiteral("g"));
    EXPECT_EQ(l.NbID(Set({0, 1}), QStringLiteral("g")), 3);
    EXPECT_EQ(b->Attribut.Valeur, atInvisible_E);
    // a becomes atInvisible_C but still has the identifier "g", so this call leaves identifiers
    // alone.
    l.ModifierAttribut(1, atInvisible_C, QStringLiteral("ignored"));
    EXPECT_TRUE(a->IsAttributInvisible_C());
    EXPECT_FALSE(a->IsVisibleEcran());
    EXPECT_TRUE(a->HasID(QStringLiteral("g")));
}

TEST(TListTexte, NaturesFieldsAndNumbers)
{
    Textes l;
    TTexte* sept = nullptr;
    l.Nouveau(QStringLiteral("07a"));
    l.Nouveau(QStringLiteral(" 7"));
    sept = l.Nouveau(QStringLiteral("7"));
    l.Nouveau(QStringLiteral("-3"));
    // "07a" and " 7" are not returned for 7. Only the text that is exactly "7" matches.
    EXPECT_EQ(l.NumeroPresent(7), sept);
    EXPECT_EQ(l.NumeroPresent(-3), l.Texte(3));
    EXPECT_EQ(l.NumeroPresent(8), nullptr);

    for (int code : {14, 15, 16, 18, 20, 17, -1})
        l.Nouveau(QStringLiteral("f"))->IndexChamp = code;
    // Of the seven field codes added, which include -1, three count as creation-date fields and
    // two as updatable ones.
    EXPECT_EQ(l.NbChampDateDeCreation(), 3);
    EXPECT_EQ(l.NbChampDateActualisable(), 2);

    l.Texte(0)->ModifierInvisible(true);
    l.Texte(1)->ModifierInvisible(true);
    l.Texte(1)->SetFolio(2);
    // Texts 0 and 1 are both invisible, but text 1 is now on folio 2, so only text 0 counts on
    // folio 0.
    EXPECT_EQ(l.NbObjet(0, noGV_TexteInvisible), 1);
    l.ConvertirTexteEnCartouche(0);
    EXPECT_TRUE(l.Texte(0)->Text[1].isEmpty()) << "only ordinary texts";
    EXPECT_EQ(l.Texte(2)->Text[1], QStringLiteral("7"));

    const int n = l.Count();
    // This removes text 1, the invisible one on folio 2. Text 0, on folio 0, stays.
    l.SupprimerObjet(Set({2}), noGV_TexteInvisible);
    EXPECT_EQ(l.Count(), n - 1);
    EXPECT_EQ(l.Texte(0)->Text[0], QStringLiteral("07a"));
    // Removing the last invisible text, "07a", leaves "7" at the front.
    l.FreeDelete(noGV_TexteInvisible);
    EXPECT_EQ(l.Count(), n - 2);
    EXPECT_EQ(l.Texte(0), sept);
}

TEST(TListTexte, FontsAcrossTheList)
{
    Textes l;
    l.Nouveau(QStringLiteral("a"), 0)->Police.Nom = QStringLiteral("Police Absente");
    l.Nouveau(QStringLiteral("b"), 1, {5, 6})->Police.Nom = QStringLiteral("Autre Absente");
    l.Nouveau(QStringLiteral("c"), 1)->Police.Haut = 0;

    QStringList polices;
    l.AddPolice(polices, Set({1}));
    // Folio 1 holds b and c. Their font names come out in that order, with c's default name after
    // b's.
    EXPECT_EQ(polices, (QStringList{QStringLiteral("Autre Absente"), PoliceDefaut.Nom}));

    ListePoliceAbsente.FreeObjetPointe();
    l.VerifierPoliceAbs();
    // a's and b's font names each give one entry. c keeps the default name and gives none.
    ASSERT_EQ(ListePoliceAbsente.Count(), 2);
    const TPoliceAbsente* p = ListePoliceAbsente.PoliceAbsente(1);
    EXPECT_EQ(p->Objet, l.Texte(1));
    EXPECT_EQ(p->NatureObjet, QStringLiteral("Texte"));
    EXPECT_EQ(p->InfoSup, QStringLiteral("b"));
    EXPECT_EQ(p->PoliceAbs, QStringLiteral("Autre Absente"));
    EXPECT_EQ(p->Folio, 1);
    EXPECT_EQ(p->Position, TPoint(5, 6));
    ListePoliceAbsente.FreeObjetPointe();

    l.RemplacerPoliceAbs(QStringLiteral("Arial"));
    l.VérifierTaillePolice();
    for (int i = 0; i < l.Count(); ++i) {
        EXPECT_EQ(l.Texte(i)->Police.Nom, QStringLiteral("Arial"));
        EXPECT_EQ(l.Texte(i)->Police.Haut, PoliceDefaut.Haut);
    }
    l.ModifierCouleur(clGreen);
    // The empty name leaves "Arial" in place, while size, style and color are taken from the given
    // font, so the red replaces the green set just before.
    l.ModifierPolice_Autre(TPolice{QString(), 250, 90, clRed, {}});
    EXPECT_EQ(l.Texte(2)->Police, (TPolice{QStringLiteral("Arial"), 250, 90, clRed, {}}));
}
