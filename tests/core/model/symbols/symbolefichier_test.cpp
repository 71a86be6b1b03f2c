/*
 * Tests a symbol's body, the sectioned text lines `TSymbole` writes through `Corps` and reads
 * through `Lire`, and its files written and read through `EcrireFichier` and `LireFichier`. The
 * helpers before the tests list a body's markers, pull out one section, and swap one line of a
 * section, so a test can build a body with a single old, odd or bad line. The tests check several
 * things: round trips; that a symbol built by `PourLecture` reads a block as a new symbol does;
 * that reference, link, cross-reference, cabinet and rare records exist only when a value differs
 * from a new symbol's; that copies own their objects; that errors name their section and line; and
 * that whole documents survive copies changed after copying. Tests that change the default locale
 * or the Unicode flag declare an `Environnement` first, so the global state is restored when the
 * test ends.
 */
#include "core/model/symbols/symbolefichier.h"

#include "core/foundation/lineencoding.h"
#include "core/foundation/texts.h"
#include "core/foundation/version.h"
#include "core/model/objects/zonedessin.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/cp1252.h"
#include "core/platform/textfile.h"
#include "schemafixture.h"
#include "symbolefixture.h"
#include "tests/support/recordingsink.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// Expected lines hold the non-ASCII field separator, so literals are converted from UTF-8 rather
// than taken as Latin-1.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// Keeps the name of each marker line in file order, so a comparison checks both which sections a
// body has and the order they are written in.
QStringList Marqueurs(const QStringList& lignes)
{
    QStringList r;
    for (const QString& l : lignes)
        if (IsLigneMarqueur(l))
            r.append(NomMarqueur(l));
    return r;
}

// Gathers the lines `ExtraireSectionOuverte` files under the named section, that is, the lines
// after its marker.
QStringList Section(const QStringList& lignes, const QString& nom)
{
    QStringList r;
    ExtraireSectionOuverte(nom, lignes, r);
    return r;
}

// Replaces the line of the section (counted from 0 after its marker).
QStringList AvecLigne(QStringList corps, const QString& section, int index, const QString& ligne)
{
    // The body is taken by value, so the caller's list is untouched. `m + 1` is the first line
    // after the marker: with the marker at 5, index 1 replaces entry 7.
    const qsizetype m = corps.indexOf(LigneMarqueur(section));
    corps[m + 1 + index] = ligne;
    return corps;
}

// Restores the process-wide locale and Unicode choice a test changes.
struct Environnement {
    // The destructor runs even when an `ASSERT` returns early from the test, so a failing test
    // cannot leave the French locale or Unicode saving on for the tests after it.
    ~Environnement()
    {
        QLocale::setDefault(QLocale::c());
        SauverListeTexteUnicode = false;
    }
};

} // namespace

TEST(SymboleCorps, NewSymbolWritesOnlyTheAlwaysPresentSections)
{
    TSymbole s;
    const QStringList corps = Corps(s);
    // `Marqueurs` keeps line order, so this also fixes the write order of the sections, with
    // `#FIN` last.
    EXPECT_EQ(Marqueurs(corps), (QStringList{"#Autre", "#RefCroise", "#RefConstructeur", "#LienInternet", "#VueArmoire",
                                             "#VersionSymbole", "#FIN"}));
    const QStringList autre = Section(corps, "#Autre");
    ASSERT_EQ(autre.size(), 10);
    EXPECT_EQ(autre[0], U("800·400·"));
    EXPECT_EQ(autre[1], U("100····Abr.·1·1·1·0·0·4·0·0·0·"));
    EXPECT_EQ(autre[2], U("Nom·400·1100·1·0·Arial·300·0·0·0·0·"));
    EXPECT_EQ(autre[9], U("·400·3200·0·0·Arial·300·0·0·0·0·"));
    // The table headings are written normally closed first.
    EXPECT_EQ(Section(corps, "#RefCroise"),
              QStringList{U("-1·0·-1·0·0·1200·400·NC·NO·13·5·Arial·200·0·0·0·0·10·0·0·0·0·0·0·0·0·0·0·")});
    EXPECT_EQ(Section(corps, "#VueArmoire").size(), 2);
    EXPECT_EQ(Section(corps, "#VueArmoire")[0], U("A1·400·800·0·0·Arial·200·0·0·0·0·"));
    EXPECT_EQ(Section(corps, "#RefConstructeur"), QStringList{U("····0·")});
}

TEST(SymboleCorps, ASymbolMadeForReadingReadsAsANewSymbolDoes)
{
    // A symbol made for reading a block skips the defaults of a new symbol
    // when the block has the sections that set them: it must end as a new
    // symbol reading the same block does, with each of those sections
    // missing in turn, a short cross-reference line, and a section cut short.
    TSymbole plein;
    RemplirSymbole(plein);
    const auto sans = [](QStringList corps, const char* nom) {
        const qsizetype m = corps.indexOf(LigneMarqueur(U(nom)));
        EXPECT_GE(m, 0) << nom;
        qsizetype fin = m + 1;
        while (fin < corps.size() && !IsLigneMarqueur(corps.at(fin)))
            ++fin;
        corps.remove(m, fin - m);
        return corps;
    };
    QList<QStringList> corps;
    // Both a filled and a new symbol's body are varied, so the defaults that `PourLecture` skips
    // are tested against set values and against default ones.
    for (const QStringList& base : {Corps(plein), Corps(TSymbole())}) {
        corps << base;
        for (const char* nom : {"#Autre", "#RefCroise", "#VueArmoire", "#VersionSymbole"})
            corps << sans(base, nom);
        // All four default-setting sections are removed at once, the case where the read symbol
        // must supply every default itself.
        corps << sans(sans(sans(sans(base, "#Autre"), "#RefCroise"), "#VueArmoire"), "#VersionSymbole");
        // A cross-reference line without the contact flags (they keep their defaults).
        QStringList court = base;
        const qsizetype rc = court.indexOf(LigneMarqueur(U("#RefCroise")));
        // Keeps the first 25 fields and ends with a separator as written lines do, so only the
        // trailing contact flags are missing.
        court[rc + 1] = SeparerChamps(court.at(rc + 1)).mid(0, 25).join(SeparateurChamp) + SeparateurChamp;
        corps << court;
        // A body cut just after the `#VersionSymbole` marker: that section is empty and `#FIN` is
        // absent.
        corps << base.mid(0, base.indexOf(LigneMarqueur(U("#VersionSymbole"))) + 1);
    }
    // For each variant, a new symbol reading the plain lines gives the expected body or error
    // message. The `PourLecture` symbol then reads the same lines through a `SectionsBloc`.
    for (const QStringList& lignes : corps) {
        TSymbole attendu;
        QString erreurAttendue;
        try {
            attendu.Lire(lignes);
        } catch (const Exception& e) {
            erreurAttendue = e.Message();
        }
        const SectionsBloc bloc(lignes);
        const std::unique_ptr<TSymbole> lu = TSymbole::PourLecture(bloc);
        QString erreur;
        try {
            lu->Lire(bloc);
        } catch (const Exception& e) {
            erreur = e.Message();
        }
        // Errors must match as messages too. When the new symbol threw, the bodies are not
        // compared, since neither finished reading.
        EXPECT_EQ(erreur, erreurAttendue) << lignes.join(u'\n').toStdString();
        if (!erreurAttendue.isEmpty())
            continue;
        EXPECT_EQ(Corps(*lu), Corps(attendu)) << lignes.join(u'\n').toStdString();
        // Cross-reference settings, cabinet view mode and the reference/link record are compared
        // apart from the written body.
        EXPECT_EQ(lu->RefCroise(), attendu.RefCroise());
        EXPECT_EQ(lu->Divers.ModeVisuVueArmoire, attendu.Divers.ModeVisuVueArmoire);
        EXPECT_EQ(lu->HasRefConstrOuLien(), attendu.HasRefConstrOuLien());
    }
}

TEST(SymboleCorps, EmptyTemplateWithAParameterStillWritesItsLine)
{
    TSymbole s;
    s.Rares().LWi.Add(new TZendral("%R", "R", "1k"));
    EXPECT_EQ(Section(Corps(s), "#Zendral"), (QStringList{U("·"), U("%R·R·1k·0·")}));

    TSymbole lu;
    // A value set before reading shows whether `Lire` clears the template or keeps an old one when
    // the section's first line is empty.
    lu.ChaineZendral = "ancien";
    // The body holds an empty template line followed by one parameter line, and reading keeps the
    // parameter.
    ASSERT_TRUE(lu.Lire(Corps(s)));
    EXPECT_EQ(lu.ChaineZendral, "");
    ASSERT_EQ(lu.LWi().Count(), 1);
}

TEST(SymboleCorps, FullSymbolRoundTripsThroughTheBody)
{
    TSymbole s;
    RemplirSymbole(s);
    s.RefConstr().Futur = "réserve";
    s.LBr.Broche(0)->Noeud = "N12";
    const QStringList corps = Corps(s);

    TSymbole lu;
    ASSERT_TRUE(lu.Lire(corps));
    // What the body does not keep.
    EXPECT_EQ(lu.RefConstr().Futur, "");
    // Pin nodes, like `Futur`, are not part of the body and so read back empty.
    EXPECT_EQ(lu.LBr.Broche(0)->Noeud, "");
    // What reading must give back.
    EXPECT_EQ(lu.Folio(), 3);
    EXPECT_EQ(lu.LTe().Texte(0)->Folio(), 3);
    EXPECT_EQ(lu.Divers.PorteActive, 1);
    EXPECT_EQ(lu.Divers.Special, sVi_42);
    EXPECT_EQ(lu.Divers.Orientation, -90);
    EXPECT_EQ(lu.LPd().Produit(0)->Qte, 3) << "a written quantity is read back";
    EXPECT_EQ(lu.RefCroise(), s.RefCroise());
    EXPECT_EQ(lu.VueArmoire().Dimension, s.VueArmoire().Dimension);
    ASSERT_TRUE(lu.ImageSVG().SVG);
    EXPECT_EQ(lu.ImageSVG().SVG->Lignes, s.ImageSVG().SVG->Lignes);
    EXPECT_DOUBLE_EQ(lu.ImageSVG().Prop_Ori, 1.5);
    ASSERT_EQ(lu.LRe().Count(), 2);
    EXPECT_EQ(lu.LRe().RefCroise(0)->Contacts.LCt.Count(), 1);

    // `Futur` is put back so the final comparison turns only on what reading restored.
    lu.RefConstr().Futur = s.RefConstr().Futur;
    EXPECT_EQ(Corps(lu), corps) << "read then written again gives the same lines";
}

TEST(SymboleCorps, ReferencesAndLinksAreHeldOnlyWhenTheSymbolHasThem)
{
    TSymbole vide;
    const QStringList corpsVide = Corps(vide);
    TSymbole lu;
    ASSERT_TRUE(lu.Lire(corpsVide));
    EXPECT_FALSE(lu.HasRefConstrOuLien()) << "empty references and links make no record";
    EXPECT_TRUE(std::as_const(lu).LienExterne().Fichier1.isEmpty());
    EXPECT_TRUE(std::as_const(lu).RefConstr().Nom.isEmpty());
    // Reading through the const accessors above must not create the record the non-const ones may
    // make.
    EXPECT_FALSE(lu.HasRefConstrOuLien()) << "reading through const makes none";
    EXPECT_EQ(Corps(lu), corpsVide);
    // A replace-all over the symbol and a link rename through a list holding it must also create
    // no record when the symbol has no references or links. The empty old name matches nothing, so
    // `modifies` stays empty.
    lu.ChercherRemplacer("a", "x", rfReplaceAll);
    TListSym liste;
    liste.Add(&lu);
    TListObjet modifies;
    liste.ModifierLien(QString(), QStringLiteral("x.pdf"), modifies);
    liste.Clear();
    EXPECT_FALSE(lu.HasRefConstrOuLien()) << "a replacement or a renamed link makes none either";
    EXPECT_EQ(modifies.Count(), 0);

    // Only a link: the references read back empty, the link whole.
    TSymbole lien;
    lien.LienExterne().Fichier2 = QStringLiteral("plan.pdf");
    TSymbole luLien;
    ASSERT_TRUE(luLien.Lire(Corps(lien)));
    EXPECT_TRUE(luLien.HasRefConstrOuLien());
    EXPECT_EQ(std::as_const(luLien).LienExterne(), lien.LienExterne());
    // The references of a link-only symbol compare equal to a default `TParamRefConstr`.
    EXPECT_EQ(std::as_const(luLien).RefConstr(), TParamRefConstr());
    EXPECT_EQ(Corps(luLien), Corps(lien));

    // A symbol read over one that had references takes the empty ones read.
    TSymbole plein;
    plein.RefConstr().Nom = QStringLiteral("Fabricant");
    // Reading the empty body replaces the name set before, rather than keeping it.
    ASSERT_TRUE(plein.Lire(corpsVide));
    EXPECT_TRUE(std::as_const(plein).RefConstr().Nom.isEmpty());

    // A copy has records of its own.
    std::unique_ptr<TSymbole> copie(lien.Dupliquer());
    copie->LienExterne().Fichier2 = QStringLiteral("autre.pdf");
    EXPECT_EQ(lien.LienExterne().Fichier2, QStringLiteral("plan.pdf"));
    std::unique_ptr<TSymbole> copieVide(vide.Dupliquer());
    EXPECT_FALSE(copieVide->HasRefConstrOuLien());
    // `AssignAutre` takes the other symbol's link record with its fields, and `InitChamps` drops
    // it again.
    copieVide->AssignAutre(*copie);
    EXPECT_EQ(std::as_const(*copieVide).LienExterne().Fichier2, QStringLiteral("autre.pdf"));
    copieVide->InitChamps();
    EXPECT_FALSE(copieVide->HasRefConstrOuLien());
}

// Nearly every symbol keeps the cross-reference settings and cabinet-view
// data a new symbol starts with: it holds none of its own until one differs,
// whichever way the change comes, and loses them when they are the initial
// ones again.
TEST(SymboleCorps, CrossReferenceAndCabinetSettingsAreHeldOnlyWhenTheyDiffer)
{
    TSymbole neuf;
    const QStringList corpsNeuf = Corps(neuf);
    EXPECT_FALSE(neuf.HasRefCroiseOuVueArmoirePropres());
    TSymbole lu;
    ASSERT_TRUE(lu.Lire(corpsNeuf));
    EXPECT_FALSE(lu.HasRefCroiseOuVueArmoirePropres()) << "initial settings read make nothing";
    EXPECT_EQ(lu.RefCroise(), TSymbole::RefCroiseParDefaut());
    EXPECT_EQ(lu.VueArmoire(), VueArmoireInitiale());
    EXPECT_EQ(Corps(lu), corpsNeuf);

    // Each change, made on a new symbol, shows in the body it writes, is
    // read back whole, and is the only difference from a new symbol's body.
    // A change of places only (the table's, the location's) makes no record.
    struct Cas {
        const char* nom;
        // Each case gives the change to apply and the section that must then differ; `nullptr`
        // means no section is checked. `propres` says whether the change must leave the symbol
        // holding records of its own.
        void (*changer)(TSymbole&);
        const char* section;
        bool propres;
    };
    const Cas cas[] = {
        {"deplacer", [](TSymbole& s) { s.Deplacer({300, -200}); }, "#RefCroise", false},
        {"miroir", [](TSymbole& s) { s.Miroir2D({5000, 5000}, true); }, "#RefCroise", false},
        {"couleur", [](TSymbole& s) { s.ModifierColor(clRed, true); }, nullptr, true},
        {"localisation", [](TSymbole& s) { s.ModifierLocalisation(); }, "#VueArmoire", false},
        {"position du tableau", [](TSymbole& s) { s.PositionnerRefC(); }, "#RefCroise", false},
        {"fond retire", [](TSymbole& s) { s.RetirerFondSymbole(nullptr); }, "#VueArmoire", true},
        {"maitre", [](TSymbole& s) { s.RefCroiseModifiable().Nature = nMaitre; }, "#RefCroise", true},
        {"marge", [](TSymbole& s) { s.VueArmoireModifiable().Dimension.Marge.B = 500; }, "#VueArmoire", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TSymbole s;
        c.changer(s);
        EXPECT_EQ(s.HasRefCroiseOuVueArmoirePropres(), c.propres);
        const QStringList corps = Corps(s);
        // Moves, mirrors, location changes and table placement change a section's text yet, per
        // `propres`, make no record.
        if (c.section) {
            const QString section = QString::fromLatin1(c.section);
            EXPECT_NE(Section(corps, section), Section(corpsNeuf, section));
        }
        TSymbole relu;
        ASSERT_TRUE(relu.Lire(corps));
        EXPECT_EQ(relu.HasRefCroiseOuVueArmoirePropres(), c.propres);
        EXPECT_EQ(relu.RefCroise(), s.RefCroise());
        EXPECT_EQ(relu.VueArmoire(), s.VueArmoire());
        EXPECT_EQ(Corps(relu), corps);
        // Back to a new symbol's settings, nothing is held any more.
        s.InitChamps();
        // `InitChamps` restores a new symbol's settings, and with them the empty record state and
        // a new symbol's body.
        EXPECT_FALSE(s.HasRefCroiseOuVueArmoirePropres());
        EXPECT_EQ(Corps(s), corpsNeuf);
    }

    // A move there and back ends with the initial settings, held by none.
    TSymbole allerRetour;
    // A move and its exact reverse must end with settings equal to the initial ones, so nothing is
    // held.
    allerRetour.Deplacer({1000, 1000});
    allerRetour.Deplacer({-1000, -1000});
    EXPECT_FALSE(allerRetour.HasRefCroiseOuVueArmoirePropres());

    // A symbol read over one that had settings of its own takes the initial ones read.
    TSymbole plein;
    plein.Deplacer({100, 100});
    ASSERT_TRUE(plein.Lire(corpsNeuf));
    EXPECT_FALSE(plein.HasRefCroiseOuVueArmoirePropres());
    EXPECT_EQ(Corps(plein), corpsNeuf);

    // Copies hold their own: a change of the copy leaves the original, and
    // the original's later change leaves the copy.
    TSymbole maitre;
    // `nMaitre` and the text `B7` both differ from a new symbol's, so `maitre` holds records that
    // copies must get their own versions of.
    maitre.RefCroiseModifiable().Nature = nMaitre;
    maitre.VueArmoireModifiable().Localisation.Text = QStringLiteral("B7");
    const QStringList corpsMaitre = Corps(maitre);
    std::unique_ptr<TSymbole> copie(maitre.Dupliquer());
    TSymbole dans;
    // Both copy paths are tested: `Dupliquer` makes a new symbol, `DupliquerDans` fills an
    // existing one.
    maitre.DupliquerDans(dans);
    for (TSymbole* x : {copie.get(), &dans}) {
        EXPECT_EQ(Corps(*x), corpsMaitre);
        x->RefCroiseModifiable().Nature = nEsclave;
        x->VueArmoireModifiable().Localisation.Text = QStringLiteral("C1");
    }
    EXPECT_EQ(Corps(maitre), corpsMaitre);
    maitre.Deplacer({10, 10});
    EXPECT_EQ(copie->RefCroise().Nature, nEsclave);
    EXPECT_EQ(copie->VueArmoire().Localisation.Text, QStringLiteral("C1"));
    // Both copies were made before `maitre` moved, so their table positions still agree with each
    // other.
    EXPECT_EQ(copie->RefCroise().Tableau.Pos, dans.RefCroise().Tableau.Pos);
    // Taking another's fields takes its lack of settings too.
    dans.AssignAutre(neuf);
    // After `dans.AssignAutre(neuf)`, the copy that held records takes `neuf`'s lack of them and
    // its default settings.
    EXPECT_FALSE(dans.HasRefCroiseOuVueArmoirePropres());
    EXPECT_EQ(dans.RefCroise(), TSymbole::RefCroiseParDefaut());
}

// Geometry moves the table's and the location's places (and scales the
// location's height) of every symbol placed or moved by hand: a symbol with
// the initial settings keeps holding none, and writes what a symbol whose
// settings were held from the start writes after the same operations.
TEST(SymboleCorps, GeometryMakesNoCrossReferenceOrCabinetRecord)
{
    TSymbole neuf;
    const QStringList corpsNeuf = Corps(neuf);
    const QString refCroise = QStringLiteral("#RefCroise");
    const QString vueArmoire = QStringLiteral("#VueArmoire");

    struct Cas {
        const char* nom;
        void (*operation)(TSymbole&);
        // Whether the operation moves the table (scaling and turning leave it).
        bool tableau;
    };
    // `tableau` is what decides whether the `#RefCroise` section must differ after the operation.
    const Cas cas[] = {
        {"deplacer", [](TSymbole& s) { s.Deplacer({300, -200}); }, true},
        {"positionner", [](TSymbole& s) { s.Positionner({-7000, 12000}); }, true},
        {"tourner", [](TSymbole& s) { s.Tourner({1000, 3000}, 90); }, false},
        {"tourner -90", [](TSymbole& s) { s.Tourner({0, 0}, -90); }, false},
        {"miroir horizontal", [](TSymbole& s) { s.Miroir2D({5000, 5000}, true); }, true},
        {"miroir vertical", [](TSymbole& s) { s.Miroir2D({5000, 5000}, false); }, true},
        {"agrandir", [](TSymbole& s) { s.Agrandir(2, true, dirHV); }, false},
        {"reduire en X", [](TSymbole& s) { s.Agrandir(2, false, dirH); }, false},
        // As the placement tool does it: a copy of the library symbol, made
        // small, put on the grid, dragged, turned, mirrored and copied into
        // the document.
        {"pose",
         [](TSymbole& s) {
             TSymbole outil;
             // The tool works on a copy; `s` is only refilled at the end, from a further copy of
             // the tool.
             s.DupliquerDans(outil);
             // With `false`, `Agrandir` reduces: the location height is halved, as the later test
             // checks.
             outil.Agrandir(2, false, dirHV);
             outil.SetFolio(1);
             // Snaps the origin to the 100-unit grid toward zero: X 5030 moves by -30 to 5000.
             // With C++ truncating `%`, X -5030 gives -30, moves by +30 and ends at -5000.
             outil.Deplacer({-outil.Origine.X % 100, -outil.Origine.Y % 100});
             outil.Positionner({2500, 4100});
             outil.Tourner({2500, 4100}, 90);
             outil.PlacerChampSousChamp1(false);
             outil.Miroir2D(outil.Origine, true);
             std::unique_ptr<TSymbole> pose(outil.Dupliquer());
             // `s` is emptied before the placed copy is written into it, so only the copy's
             // objects remain.
             s.ClearFreeObjet(true);
             pose->DupliquerDans(s);
         },
         true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TSymbole s;
        // The same symbol holding its records from the start.
        TSymbole tenu;
        // Calling the modifiable accessors makes `tenu` hold both records with the initial values,
        // as the next line asserts.
        tenu.RefCroiseModifiable();
        tenu.VueArmoireModifiable();
        ASSERT_TRUE(tenu.HasRefCroiseOuVueArmoirePropres());
        // The same operation on the symbol without records and on the one with them must give
        // identical bodies and settings.
        c.operation(s);
        c.operation(tenu);
        EXPECT_FALSE(s.HasRefCroiseOuVueArmoirePropres());
        const QStringList corps = Corps(s);
        EXPECT_EQ(corps, Corps(tenu));
        EXPECT_EQ(s.RefCroise(), tenu.RefCroise());
        EXPECT_EQ(s.VueArmoire(), tenu.VueArmoire());
        // Every operation here changes the location's place or height, so `#VueArmoire` always
        // differs from a new symbol's.
        EXPECT_NE(Section(corps, vueArmoire), Section(corpsNeuf, vueArmoire));
        // The table moves only with translation, placement and mirroring; turning and scaling
        // leave `#RefCroise` as a new symbol writes it.
        EXPECT_EQ(Section(corps, refCroise) != Section(corpsNeuf, refCroise), c.tableau);
        // Read back and copied, it still holds none.
        TSymbole relu;
        ASSERT_TRUE(relu.Lire(corps));
        EXPECT_FALSE(relu.HasRefCroiseOuVueArmoirePropres());
        EXPECT_EQ(Corps(relu), corps);
        std::unique_ptr<TSymbole> copie(s.Dupliquer());
        EXPECT_FALSE(copie->HasRefCroiseOuVueArmoirePropres());
        EXPECT_EQ(Corps(*copie), corps);
    }

    // The places themselves, against the initial ones.
    TSymbole s;
    // Initial places are kept to check the exact shift: a move of (300, -200) adds 300 to X and
    // -200 to Y of both places.
    const TPoint tableau = s.RefCroise().Tableau.Pos;
    const TChamp localisation = s.VueArmoire().Localisation;
    s.Deplacer({300, -200});
    EXPECT_EQ(s.RefCroise().Tableau.Pos, (TPoint{tableau.X + 300, tableau.Y - 200}));
    EXPECT_EQ(s.VueArmoire().Localisation.Pos, (TPoint{localisation.Pos.X + 300, localisation.Pos.Y - 200}));
    // Enlarging by 2 doubles the location's font height and leaves its text; still no record is
    // made.
    s.Agrandir(2, true, dirHV);
    EXPECT_EQ(s.VueArmoire().Localisation.Police->Haut, 2 * localisation.Police->Haut);
    EXPECT_EQ(s.VueArmoire().Localisation.Text, localisation.Text);
    EXPECT_FALSE(s.HasRefCroiseOuVueArmoirePropres());
}

// A symbol of an outline, two pins and fields, as nearly every symbol of a
// large document: reading it, its sheet, every geometric operation, its
// extent and hit tests, copies and writing make no record of the rarely used
// data, which would take a symbol past the pool's 512-byte class.
TEST(SymboleCorps, ACommonSymbolMakesNoRareRecord)
{
    // Checks the size bound the rare-data record exists to keep before testing that common use
    // never creates that record.
    EXPECT_LE(sizeof(TSymbole), 512u);
    TSymbole modele;
    modele.Origine = {5000, 3000};
    modele.ModifierContours([](TListContour& l) {
        l.Add(new TContour({4500, 2800}, {5500, 2800}, 0));
        l.Add(new TContour({5500, 2800}, {5500, 3200}, 0));
    });
    modele.LBr.Add(new TBroche(QStringLiteral("1"), {4000, 3000}, {4000, 3000}, {4000, 3000}, TGenreBroche::simpl,
                               TSens::gauche, QString(), 500, TTypeBrocheF::neutre, TTypeBrocheE::eNone,
                               TTypeBrocheT::tNone, TTypeBrocheP::prNone));
    modele.LBr.Add(new TBroche(QStringLiteral("2"), {6000, 3000}, {6000, 3000}, {6000, 3000}, TGenreBroche::simpl,
                               TSens::droite, QString(), 500, TTypeBrocheF::neutre, TTypeBrocheE::eNone,
                               TTypeBrocheT::tNone, TTypeBrocheP::prNone));
    modele.Champ[1].Text = QStringLiteral("R7");
    modele.Champ[3].Text = QStringLiteral("R0805");
    modele.SetFolio(2);
    // The model itself must start without rare data, or every case below would pass trivially.
    ASSERT_FALSE(modele.HasRares());
    const QStringList corps = Corps(modele);

    struct Cas {
        const char* nom;
        void (*operation)(TSymbole&);
    };
    const Cas cas[] = {
        {"lu", [](TSymbole&) {}},
        {"feuille", [](TSymbole& s) { s.SetFolio(4); }},
        {"deplacer", [](TSymbole& s) { s.Deplacer({300, -200}); }},
        {"tourner", [](TSymbole& s) { s.Tourner({1000, 3000}, 90); }},
        {"miroir", [](TSymbole& s) { s.Miroir2D({5000, 5000}, true); }},
        {"agrandir", [](TSymbole& s) { s.Agrandir(2, true, dirHV); }},
        {"groupes", [](TSymbole& s) { s.InitialiserGroupe(); s.DeplacerGroupe(0, {10, 10}); }},
        {"questions",
         [](TSymbole& s) {
             TTaille t;
             s.CalculerTaille(t, true);
             s.CalculerTaille_AvecTabRefC(t);
             EXPECT_TRUE(s.DansRectangle({0, 0}, {20000, 20000}));
             EXPECT_FALSE(s.IsVide());
             EXPECT_FALSE(s.HasImageSVGVisible());
             s.ChercherRemplacer(QStringLiteral("R"), QStringLiteral("R"), rfReplaceAll);
         }},
        {"copie dans",
         [](TSymbole& s) {
             TSymbole autre;
             s.DupliquerDans(autre);
             EXPECT_EQ(autre.HasRares(), s.HasRares());
             s.ClearFreeObjet(true);
             autre.DupliquerDans(s);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // As the document's reader makes its symbols, and as a palette does.
        std::unique_ptr<TSymbole> s = TSymbole::PourLecture(SectionsBloc(SourceLignes(corps)));
        ASSERT_TRUE(s->Lire(corps));
        TSymbole tenu;
        // `Rares()` forces the record on `tenu` before reading, so the pair shows that holding the
        // record changes nothing written.
        tenu.Rares();
        ASSERT_TRUE(tenu.Lire(corps));
        c.operation(*s);
        c.operation(tenu);
        // After any of the operations, including queries, replacements and copies, the symbol must
        // still hold no rare record.
        EXPECT_FALSE(s->HasRares());
        EXPECT_EQ(Corps(*s), Corps(tenu)) << "the record, held or not, changes nothing written";
        std::unique_ptr<TSymbole> copie(s->Dupliquer());
        EXPECT_FALSE(copie->HasRares());
        EXPECT_EQ(Corps(*copie), Corps(*s));
    }
    // The first change that needs it makes it; the new symbol is written as
    // before, with its text.
    TSymbole s;
    ASSERT_TRUE(s.Lire(corps));
    // A free text is rare data: adding it through `Rares()` creates the record. `SetFolio`
    // afterwards must reach that text too.
    s.Rares().LTe.Add(new TTexte(0, {10, 20}, QStringLiteral("libre"), QString(), TA_LEFT, PoliceParDefaut));
    s.SetFolio(6);
    EXPECT_EQ(s.LTe().Texte(0)->Folio(), 6);
    EXPECT_EQ(Section(Corps(s), QStringLiteral("#TexteSym")).size(), 1);
}

// Settings of its own move with the symbol; once the rest is the initial one
// again, the symbol holds none but keeps its places; copies move alone.
TEST(SymboleCorps, OwnSettingsMoveWithTheSymbolAndKeepTheirPlacesWhenDropped)
{
    TSymbole s;
    TParamRefCroise rc = s.RefCroise();
    rc.Nature = nMaitre;
    // (5000, 6000) is a table place a new symbol does not have, so `s` holds its own
    // cross-reference settings.
    rc.Tableau.Pos = {5000, 6000};
    s.SetRefCroise(rc);
    TVueArmoire va = s.VueArmoire();
    va.Localisation.Text = QStringLiteral("B7");
    va.Localisation.Pos = {-100, 900};
    s.SetVueArmoire(va);
    ASSERT_TRUE(s.HasRefCroiseOuVueArmoirePropres());

    std::unique_ptr<TSymbole> copie(s.Dupliquer());
    // The move shifts the table by (100, -50) to (5100, 5950), and the halving leaves it there.
    // The location moves from (-100, 900) to (0, 850), then halves to (0, 425), and its font
    // height halves.
    s.Deplacer({100, -50});
    s.Agrandir(2, false, dirHV);
    EXPECT_EQ(s.RefCroise().Nature, nMaitre);
    EXPECT_EQ(s.RefCroise().Tableau.Pos, (TPoint{5100, 5950}));
    EXPECT_EQ(s.VueArmoire().Localisation.Text, QStringLiteral("B7"));
    EXPECT_EQ(s.VueArmoire().Localisation.Pos, (TPoint{0, 425}));
    EXPECT_EQ(s.VueArmoire().Localisation.Police->Haut, va.Localisation.Police->Haut / 2);
    // The copy was made before the move, so its places are the ones set.
    EXPECT_EQ(copie->RefCroise().Tableau.Pos, (TPoint{5000, 6000}));
    EXPECT_EQ(copie->VueArmoire().Localisation.Pos, (TPoint{-100, 900}));

    // Back to the initial settings but for the places: nothing held, places kept.
    s.ModifierRefCroise([](TParamRefCroise& r) { r.Nature = nNone; });
    // Only the nature and the text are reset; the moved places stay. That is enough for the record
    // to be dropped while the places remain as they are.
    s.ModifierVueArmoire([](TVueArmoire& v) { v.Localisation.Text = TSymbole::VueArmoireParDefaut().Localisation.Text; });
    EXPECT_FALSE(s.HasRefCroiseOuVueArmoirePropres());
    EXPECT_EQ(s.RefCroise().Tableau.Pos, (TPoint{5100, 5950}));
    EXPECT_EQ(s.VueArmoire().Localisation.Pos, (TPoint{0, 425}));
    EXPECT_EQ(s.VueArmoire().Localisation.Police->Haut, va.Localisation.Police->Haut / 2);
    const QStringList corps = Corps(s);
    TSymbole relu;
    ASSERT_TRUE(relu.Lire(corps));
    EXPECT_EQ(relu.RefCroise(), s.RefCroise());
    EXPECT_EQ(relu.VueArmoire(), s.VueArmoire());
    EXPECT_EQ(Corps(relu), corps);

    // A copy without records takes the places, and moves alone.
    std::unique_ptr<TSymbole> seconde(s.Dupliquer());
    // `seconde` is copied from and `assigne` assigned from `s` after its records were dropped:
    // both must keep `s`'s places.
    TSymbole assigne;
    assigne.AssignAutre(s);
    // Moving `s` after copying must not shift either copy.
    s.Deplacer({1, 1});
    for (const TSymbole* x : {seconde.get(), &assigne}) {
        EXPECT_FALSE(x->HasRefCroiseOuVueArmoirePropres());
        EXPECT_EQ(x->RefCroise().Tableau.Pos, (TPoint{5100, 5950}));
        EXPECT_EQ(x->VueArmoire().Localisation.Pos, (TPoint{0, 425}));
    }
    // A new symbol's settings bring the initial places back.
    s.InitChamps();
    // After `s.InitChamps()`, the places themselves return to a new symbol's, not just the other
    // settings.
    const QStringList corpsNeuf = Corps(TSymbole());
    for (const QString& section : {QStringLiteral("#RefCroise"), QStringLiteral("#VueArmoire")})
        EXPECT_EQ(Section(Corps(s), section), Section(corpsNeuf, section)) << section.toStdString();
}

TEST(SymboleCorps, DuplicateIsEqualAndOwnsItsObjects)
{
    TSymbole s;
    RemplirSymbole(s);
    TSymbole copie;
    s.DupliquerDans(copie);
    EXPECT_EQ(Corps(copie), Corps(s));
    // The copy holds distinct pin, text, contact and SVG objects, not pointers into the original.
    EXPECT_NE(copie.LBr.Broche(0), s.LBr.Broche(0));
    EXPECT_NE(copie.LTe().Texte(0), s.LTe().Texte(0));
    EXPECT_NE(copie.LRe().RefCroise(0)->GetContact(0), s.LRe().RefCroise(0)->GetContact(0));
    ASSERT_TRUE(copie.ImageSVG().SVG);
    EXPECT_NE(copie.ImageSVG().SVG.get(), s.ImageSVG().SVG.get());

    // The copy lives on after the original is emptied.
    s.ClearFreeObjet(true);
    // `s.ClearFreeObjet(true)` empties the original; the copy's first pin keeps its name
    // afterwards, so it never shared the cleared objects.
    EXPECT_TRUE(s.IsVide());
    EXPECT_EQ(copie.LBr.Broche(0)->Nom(), "CLK");
}

// The texts a document repeats in every symbol (font names, library names,
// footprints, pin numbers) are held once however many symbols read them, and
// an edit of one symbol's text leaves the others as read.
TEST(SymboleCorps, TextsReadIntoSymbolsShareTheirCharacters)
{
    TSymbole s;
    RemplirSymbole(s);
    s.Champ[3].Text = QStringLiteral("R0805");
    s.Divers.Fichier = {QStringLiteral("Passifs"), QStringLiteral("Résistance")};
    const QStringList corps = Corps(s);
    TSymbole a;
    TSymbole b;
    ASSERT_TRUE(a.Lire(corps));
    ASSERT_TRUE(b.Lire(corps));

    // Returns one of eight texts each symbol reads (font name, footprint, library folder and file,
    // table wording, pin number, pin font, location); case 7 falls to the default.
    const auto texte = [](const TSymbole& x, int i) -> const TexteCompact& {
        switch (i) {
        case 0: return x.Champ[1].Police->Nom;
        case 1: return x.Champ[3].Text;
        case 2: return x.Divers.Fichier.Dossier;
        case 3: return x.Divers.Fichier.Fichier;
        case 4: return x.RefCroiseHorsPlace().Tableau.NO;
        case 5: return x.LBr.Broche(0)->Num();
        case 6: return x.LBr.Broche(1)->PoliceNum().Nom;
        default: return x.VueArmoireHorsPlaces().Localisation.Text;
        }
    };
    // `i` runs 0 to 7 so the default case, the location text, is covered too.
    for (int i = 0; i <= 7; ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(texte(a, i).isEmpty());
        EXPECT_EQ(texte(a, i), texte(b, i));
        // Equal data pointers mean the two symbols read the text into the same shared storage, not
        // into two equal copies.
        EXPECT_EQ(texte(a, i).constData(), texte(b, i).constData()) << "read twice, held once";
    }

    // Editing `a`'s shared texts must give `a` its own storage and leave `b`'s values and body as
    // read.
    a.Champ[3].Text += QLatin1String("-2");
    a.Divers.Fichier.Dossier = QStringLiteral("Autres");
    EXPECT_EQ(b.Champ[3].Text, QStringLiteral("R0805"));
    EXPECT_EQ(b.Divers.Fichier.Dossier, QStringLiteral("Passifs"));
    EXPECT_EQ(Corps(b), corps);
}

// A symbol's field lines read from a file's bytes one after the other, the
// same lines coming again among others that differ from them in one byte:
// each reads as its string does, a line with a coordinate out of bounds is
// noted at each reading and a bad line is refused at each reading.
TEST(SymboleCorps, FieldLinesReadAgainFromBytesAsFromStrings)
{
    // Field lines given as raw file bytes: some valid, some differing from another in one byte,
    // some with out-of-range numbers, non-numeric text, too few fields or no final separator.
    const QList<QByteArray> lignes = {
        "\xB7" "400\xB7" "2000\xB7" "0\xB7" "0\xB7" "Arial\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7",
        "\xB7" "400\xB7" "2300\xB7" "0\xB7" "0\xB7" "Arial\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7",
        "R0805\xB7" "400\xB7" "1700\xB7" "0\xB7" "0\xB7" "Arial\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7",
        "R0806\xB7" "400\xB7" "1700\xB7" "0\xB7" "0\xB7" "Arial\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7",
        "R0805\xB7" "400\xB7" "1700\xB7" "1\xB7" "2\xB7" "Arial\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7",
        "R0805\xB7" "400\xB7" "1700\xB7" "0\xB7" "7\xB7" "Arial\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7",
        "Caf\xE9\xB7" "400\xB7" "1700\xB7" "0\xB7" "0\xB7" "Arial\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7",
        "Caf\x80\xB7" "400\xB7" "1700\xB7" "0\xB7" "0\xB7" "Arial\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7",
        "\xB7" "400\xB7" "999999999\xB7" "0\xB7" "0\xB7" "Arial\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7",
        "\xB7" "400\xB7" "2000\xB7" "0\xB7" "0\xB7" "Arial\xB7" "900000\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7",
        "\xB7" "400\xB7" "2O00\xB7" "0\xB7" "0\xB7" "Arial\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7",
        "\xB7" "400\xB7" "2000\xB7" "0\xB7" "0\xB7" "Arial\xB7" "300\xB7" "0\xB7" "0\xB7",
        "\xB7" "400\xB7" "2000\xB7" "0\xB7" "0\xB7" "Arial\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7" "0",
        QByteArray(70, 'L') + "\xB7" "400\xB7" "2000\xB7" "0\xB7" "0\xB7" "Arial\xB7" "300\xB7" "0\xB7" "0\xB7" "0\xB7" "0\xB7",
    };
    // Turns a read into one string, `= ` with the line written back or `! ` with the error
    // message, so successes and failures compare alike.
    const auto lu = [](auto&& lire) {
        try {
            return QStringLiteral("= ") + LigneChampSymbole(lire());
        } catch (const Exception& e) {
            return QStringLiteral("! ") + e.Message();
        }
    };
    OublierCorrectionsLecture();
    for (int tour = 0; tour < 3; ++tour)
        for (qsizetype i = 0; i < lignes.size(); ++i) {
            // With 14 lines and step 5, which shares no factor with 14, each round visits every
            // line once in a mixed order: round 0 gives 0, 5, 10, 1, ... and round 1 starts at 1.
            // Lines thus come again among others.
            const QByteArray& octets = lignes.at((i * 5 + tour) % lignes.size());
            SCOPED_TRACE(octets.toHex().toStdString());
            // The reference result reads the string decoded as Windows-1252.
            const QString texte = DecodeWindows1252(octets);
            const qsizetype avant = CorrectionsNoteesFil();
            const QString attendu = lu([&] { return LireChampSymbole(texte); });
            // The number of corrections noted by the string read is the count each byte read must
            // also note.
            const qsizetype corrections = CorrectionsNoteesFil() - avant;
            // Each byte read is done twice in a row, so a repeated line must read again, with the
            // same result and corrections, and not be answered from the previous read.
            for (int fois = 0; fois < 2; ++fois) {
                const qsizetype avantOctets = CorrectionsNoteesFil();
                EXPECT_EQ(lu([&] { return LireChampSymbole(LigneLue(octets.constData(), octets.size())); }),
                          attendu);
                EXPECT_EQ(CorrectionsNoteesFil() - avantOctets, corrections);
            }
        }
    OublierCorrectionsLecture();
}

TEST(SymboleCorps, DupliquerGivesWhatDupliquerDansGives)
{
    TSymbole s;
    RemplirSymbole(s);
    // A folio, a text and a reference name are set to check that `Dupliquer` carries the sheet to
    // free texts and the reference record with its value.
    s.SetFolio(3);
    s.RefConstr().Nom = QStringLiteral("Fabricant");
    TSymbole dans;
    s.DupliquerDans(dans);
    std::unique_ptr<TSymbole> copie(s.Dupliquer());
    EXPECT_EQ(Corps(*copie), Corps(dans));
    EXPECT_EQ(Corps(*copie), Corps(s));
    EXPECT_EQ(copie->Folio(), 3);
    EXPECT_EQ(copie->LTe().Texte(0)->Folio(), 3);
    EXPECT_EQ(std::as_const(*copie).RefConstr().Nom, QStringLiteral("Fabricant"));
    EXPECT_NE(copie->LBr.Broche(0), s.LBr.Broche(0));
    ASSERT_TRUE(copie->ImageSVG().SVG);
    EXPECT_NE(copie->ImageSVG().SVG.get(), s.ImageSVG().SVG.get());

    // Edits of the copy stay in it.
    copie->Champ[1].Text = QStringLiteral("autre");
    // After the copy's field and reference name change, `s` must still write what the earlier
    // `DupliquerDans` copy writes.
    copie->RefConstr().Nom = QStringLiteral("autre");
    EXPECT_EQ(Corps(s), Corps(dans));
}

TEST(SymboleCorps, OlderLineFormsRead)
{
    QStringList lignes;
    ASSERT_TRUE(ChargerLignes(CheminDonnees("symbols/ancien.xsy"), lignes));
    TSymbole s;
    // Values different from what the old lines give are set first, so the asserts show reading
    // overwrites the orientation but keeps contact flags absent from the line.
    s.Divers.Orientation = 90;
    s.RefCroiseModifiable().Contact = {true, true};
    ASSERT_TRUE(s.Lire(lignes));

    EXPECT_EQ(s.Divers.Prix, 250);
    EXPECT_EQ(s.Divers.Orientation, 0) << "a misc line without orientation reads 0";
    // A size class of 0 read from the old file is changed to 4.
    EXPECT_EQ(s.Divers.Taille, 4) << "a size class of 0 becomes 4";
    EXPECT_FALSE(s.Divers.AfficherNomBroche);
    EXPECT_EQ(s.Nom(), "R1");
    EXPECT_EQ(s.RefCroise().Nature, nMaitre);
    EXPECT_EQ(s.RefCroise().Affichage, aListe);
    EXPECT_EQ(s.RefCroise().TypCta, 3);
    EXPECT_TRUE(s.RefCroise().Contact.Afficher && s.RefCroise().Contact.Plusieur)
        << "a settings line without the contact flags keeps them";

    ASSERT_EQ(s.LRe().Count(), 3);
    EXPECT_EQ(s.LRe().RefCroise(0)->Contacts.LCt.Count(), 0);
    EXPECT_EQ(s.LRe().RefCroise(0)->Esclave.ID, 9);
    ASSERT_EQ(s.LRe().RefCroise(1)->Contacts.LCt.Count(), 2);
    EXPECT_EQ(s.LRe().RefCroise(1)->GetContact(1)->Borne, "21-22");
    ASSERT_EQ(s.LRe().RefCroise(2)->Contacts.LCt.Count(), 1) << "an incomplete contact group is not read";
    EXPECT_EQ(s.LRe().RefCroise(2)->GetContact(0)->TypCta, 5);

    // "#RefBaseData" keeps only complete products; every older product counts one.
    ASSERT_EQ(s.LPd().Count(), 2);
    EXPECT_EQ(s.LPd().Produit(0)->Classe, "Relais");
    EXPECT_EQ(s.LPd().Produit(0)->Qte, 1);
    EXPECT_EQ(s.LPd().Produit(1)->Code, "B2");
    EXPECT_EQ(s.LPd().Produit(1)->Qte, 1);

    ASSERT_EQ(s.LBr.Count(), 1);
    EXPECT_EQ(s.LBr.Broche(0)->Sens(), TSens::droite);
    EXPECT_EQ(s.LBr.Broche(0)->TypeE(), TTypeBrocheE::analogique);
    EXPECT_EQ(s.Contours().Count(), 1);
}

TEST(SymboleCorps, BadLinesNameTheirSectionAndLine)
{
    TSymbole modele;
    RemplirSymbole(modele);
    const QStringList corps = Corps(modele);
    struct Cas {
        const char* section;
        int ligne;
        const char* texte;
    };
    // Each case puts one malformed line in one section: too few fields, a non-number, an odd field
    // count, or text where a number belongs.
    const Cas cas[] = {
        {"#Autre", 0, "800·"},
        {"#Autre", 1, "100·a·b·c·d·1·1·1·0·0·4·"},
        {"#Autre", 1, "cent·a·b·c·d·1·1·1·0·0·4·0·0·0·"},
        {"#Autre", 5, "texte·1·2·1·"},
        {"#Broche", 1, "2·800·0·700·-100·650·50·Arial·300·0·0·0·Arial·300·0·0·0·1·3·Q·300·1·3·2·"},
        {"#Porte", 0, "1·2·3·"},
        {"#RefCroise", 0, "7·1·-1·2·5·1500·2600·Repos·Travail·"},
        {"#RefCroise", 1, "a·b·0·x·2·pos·1·3·1·0·"},
        {"#VueArmoire", 1, "Armoire·Relais·0·0·4·1·2·f·c·c·virgule·t·1·2·3·4·0·"},
        {"#VersionSymbole", 0, "8·3·Relais·"},
        {"#ImageSVG", 0, "1·-500·-600·1200·"},
    };
    for (const Cas& c : cas) {
        TSymbole s;
        try {
            // Reading must throw; reaching the next line means the bad line was accepted.
            s.Lire(AvecLigne(corps, c.section, c.ligne, U(c.texte)));
            ADD_FAILURE() << "no error for " << c.section << " " << c.texte;
        } catch (const EConvertError& e) {
            EXPECT_TRUE(e.Message().contains(c.section)) << e.what();
            const qsizetype ligne = corps.indexOf(LigneMarqueur(c.section)) + 2 + c.ligne;
            EXPECT_TRUE(e.Message().contains(QStringLiteral("ligne %1").arg(ligne))) << e.what();
        }
    }
}

TEST(SymboleCorps, OrdinalsAndIndexesOutOfRangeFallBack)
{
    TSymbole modele;
    RemplirSymbole(modele);
    QStringList corps = Corps(modele);
    // Values out of range for their enums and indexes are substituted into the misc line, a pin, a
    // mini-drawing and a contact; reading must accept them and fall back as checked below.
    corps = AvecLigne(corps, "#Autre", 1, U("1250·d·f·c·K·0·1·0·3·5·8·200·-90·0·"));
    corps = AvecLigne(corps, "#Broche", 0,
                      U("1·-300·0·-250·-100·-200·50·Arial·300·0·0·0·Arial·300·0·0·0·9·17·CLK·300·5·6·3·2·0·"));
    corps = AvecLigne(corps, "#MDessin", 0, U("44·600·10·80·80··0·0·0·"));
    corps = AvecLigne(corps, "#Contacts", 0, U("3·13-14·12·A1·0·"));
    TSymbole s;
    ASSERT_TRUE(s.Lire(corps));
    EXPECT_EQ(s.Divers.Special, sNone);
    // Gate 5 does not exist on a two-gate symbol, so the active gate reads as 0.
    EXPECT_EQ(s.Divers.PorteActive, 0) << "gate 5 of a two-gate symbol";
    const TBroche* b = s.LBr.Broche(0);
    EXPECT_EQ(b->Genre(), TGenreBroche::simpl);
    EXPECT_EQ(b->Sens(), TSens::sensNonValide);
    EXPECT_EQ(b->TypeF(), TTypeBrocheF::neutre);
    EXPECT_EQ(b->TypeE(), TTypeBrocheE::eNone);
    EXPECT_EQ(b->TypeT(), TTypeBrocheT::tNone);
    EXPECT_EQ(b->TypeP(), TTypeBrocheP::prNone);
    EXPECT_EQ(s.LMd().Item<TMiniDessin>(0)->Dessin, mdTexte);
    const auto* c = s.LCt().Item<TContact>(0);
    EXPECT_EQ(c->TypNoNc, pNone);
    EXPECT_EQ(c->TypCta, 0);
    // Text lookups indexed by the fallen-back values must not throw, which shows the values were
    // brought into range.
    EXPECT_NO_THROW(c->TexteInfo(1));
    EXPECT_NO_THROW(s.TextePorteActive());
}

TEST(SymboleCorps, ScaleReadsWhateverTheDecimalSeparatorOfTheWriter)
{
    Environnement env;
    TSymbole s;
    s.VueArmoireModifiable().Dimension.Echelle = 0.25;
    // Written under French settings, the scale takes a comma as decimal separator.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QStringList corps = Corps(s);
    EXPECT_TRUE(Section(corps, "#VueArmoire")[1].contains(U("·0,25·")));
    // Reading happens in the C locale, so the reader must accept the comma whatever the current
    // locale is; writing again uses the point.
    QLocale::setDefault(QLocale::c());
    TSymbole lu;
    ASSERT_TRUE(lu.Lire(corps));
    EXPECT_DOUBLE_EQ(lu.VueArmoire().Dimension.Echelle, 0.25);
    EXPECT_TRUE(Section(Corps(lu), "#VueArmoire")[1].contains(U("·0.25·")));
}

// The scale is written in the platform's shortest form with the user's
// decimal separator: whole numbers as integers up to where that form takes an
// exponent, the others (and the signs of zero) as the platform writes them.
TEST(SymboleCorps, ScaleIsWrittenInTheShortestForm)
{
    Environnement env;
    // All cases are written with a comma separator, as `2,5` and `0,1` show.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const struct {
        double echelle;
        const char* champ;
    } cas[] = {
        {1, "1"},           {0, "0"},         {-0.0, "0"},      {-3, "-3"},       {2.5, "2,5"},
        {0.1, "0,1"},       {99999, "99999"}, {-99999, "-99999"}, {100000, "1e+05"}, {123456, "123456"},
        {1e6, "1e+06"},     {2147483648.0, "2147483648"}, {1e300, "1e+300"},
    };
    for (const auto& c : cas) {
        TSymbole s;
        s.VueArmoireModifiable().Dimension.Echelle = c.echelle;
        // The scale is field 10 of the second `#VueArmoire` line. The `ASSERT` keeps `at(10)` in
        // range.
        const QStringList champs = SeparerChamps(Section(Corps(s), "#VueArmoire")[1]);
        ASSERT_GT(champs.size(), 10);
        EXPECT_EQ(champs.at(10), U(c.champ)) << c.echelle;
    }
}

TEST(SymboleCorps, PresentImageOfNoSizeStaysPresent)
{
    TSymbole s;
    // The image is marked present with no lines and no size set.
    s.Rares().ImageSVG.Present = true;
    const QStringList corps = Corps(s);
    // The line keeps the present flag even with zero coordinates and no content.
    EXPECT_EQ(Section(corps, "#ImageSVG"), QStringList{U("1·0·0·0·0·1·1·1000··0·")});
    TSymbole lu;
    ASSERT_TRUE(lu.Lire(corps));
    EXPECT_TRUE(lu.ImageSVG().Present);
    ASSERT_TRUE(lu.ImageSVG().SVG);
    // Reading creates an SVG object with no lines rather than dropping the image.
    EXPECT_TRUE(lu.ImageSVG().SVG->Lignes.isEmpty());
}

TEST(SymboleFichier, FileRoundTripsInBothEncodings)
{
    Environnement env;
    TempDir dossier;
    for (bool unicode : {false, true}) {
        // Each round writes with one encoding choice; the `Environnement` sets the flag back
        // afterwards.
        SauverListeTexteUnicode = unicode;
        TSymbole s;
        RemplirSymbole(s);
        // A size class of 0 is set to check that writing mends it in the symbol itself.
        s.Divers.Taille = 0;
        const QString chemin = dossier.Chemin(unicode ? "Relais 16.xsy" : "Relais 8.xsy");
        ASSERT_TRUE(s.EcrireFichier(chemin, VersionLogiciel));
        EXPECT_EQ(s.Divers.Taille, 4) << "a size class of 0 is mended before writing";

        const QByteArray octets = LireOctets(chemin);
        // Each encoding's file starts with its own byte-order mark.
        EXPECT_TRUE(octets.startsWith(unicode ? QByteArray("\xFF\xFE") : QByteArray("\xEF\xBB\xBF")));
        QStringList lignes;
        ASSERT_TRUE(ChargerLignes(chemin, lignes));
        EXPECT_EQ(lignes[0], "<< Symbole Qorvela & Morvilne>>");
        EXPECT_EQ(lignes[1], LigneMarqueur("#Version"));
        EXPECT_EQ(lignes[2], TexteVersionCourte(VersionLogiciel));
        EXPECT_EQ(lignes[3], TexteIdentifiant() + U("·Polvane·"));
        EXPECT_EQ(lignes[4], TexteVersionLogiciel(VersionLogiciel) + U("·"));

        TSymbole lu;
        lu.LireFichier(chemin);
        // Reading a file takes the library folder from the parent folder name and the symbol name
        // from the file name without extension.
        EXPECT_EQ(lu.Divers.Fichier.Dossier, QFileInfo(dossier.Dossier()).fileName());
        EXPECT_EQ(lu.Divers.Fichier.Fichier, unicode ? "Relais 16" : "Relais 8");
        // The file names are copied over before comparing, since they are the only fields that
        // came from the path.
        lu.Divers.Fichier = s.Divers.Fichier;
        EXPECT_EQ(Corps(lu), Corps(s));
    }
}

TEST(SymboleFichier, LibraryCopyLosesItsCrossReferenceLinks)
{
    TempDir dossier;
    TSymbole s;
    RemplirSymbole(s);
    const QStringList avant = Corps(s);
    // The library copy is written from the placed symbol without changing it.
    ASSERT_TRUE(s.EcrireFichierDepuisSymbole(dossier.Chemin("copie.xsy"), VersionLogiciel));
    EXPECT_EQ(Corps(s), avant) << "the placed symbol is not changed";
    TSymbole lu;
    lu.LireFichier(dossier.Chemin("copie.xsy"));
    // Cross-reference links and IDs are cleared in the file, while the table wording and the
    // contacts stay.
    EXPECT_TRUE(lu.LRe().IsVide());
    EXPECT_EQ(lu.RefCroise().ID, -1);
    EXPECT_EQ(lu.RefCroise().Nature, nNone);
    EXPECT_EQ(lu.RefCroise().Maitre.ID, -1);
    EXPECT_EQ(lu.RefCroise().Tableau.NO, "Travail") << "the table settings stay";
    EXPECT_EQ(lu.LCt().Count(), 1);
}

TEST(SymboleFichier, BodyWithoutEndMarkerIsReadAndReported)
{
    // The sink records reported messages for the duration of the test.
    RecordingSink sink;
    TSymbole s;
    // A body ending without `#FIN` is still read to its last line and reported once, with the
    // marker and the file name in the message.
    s.LireFichier(CheminDonnees("symbols/sansfin.xsy"));
    EXPECT_EQ(s.Version.Lib_nom, "Bibliothèque coupée") << "the last section is read to the end";
    EXPECT_EQ(s.Version.Lib_version, 3);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.contains("#FIN"));
    EXPECT_TRUE(sink.messages[0].texte.contains("sansfin.xsy"));

    QStringList lignes;
    ASSERT_TRUE(ChargerLignes(CheminDonnees("symbols/sansfin.xsy"), lignes));
    TSymbole t;
    // `Lire` on the same lines returns false without `#FIN` and true once the marker is appended.
    EXPECT_FALSE(t.Lire(lignes));
    lignes.append(LigneMarqueur("#FIN"));
    TSymbole u;
    EXPECT_TRUE(u.Lire(lignes));
}

TEST(SymboleFichier, UnreadableFilesAreErrors)
{
    TempDir dossier;
    TSymbole s;
    // A missing file raises `EInOutError`; unreadable content raises `EConvertError`.
    EXPECT_THROW(s.LireFichier(dossier.Chemin("absent.xsy")), EInOutError);

    // CRLF text with no symbol body must be refused, naming the file.
    EcrireOctets(dossier.Chemin("texte.xsy"), "une ligne\r\nune autre\r\n");
    try {
        s.LireFichier(dossier.Chemin("texte.xsy"));
        ADD_FAILURE() << "a file without symbol body was read";
    } catch (const EConvertError& e) {
        EXPECT_TRUE(e.Message().contains("texte.xsy"));
    }

    TSymbole modele;
    QStringList lignes = Corps(modele);
    lignes = AvecLigne(lignes, "#Autre", 1, U("x·"));
    // Written as a real file is: CRLF lines behind a UTF-8 byte-order mark, so only the bad misc
    // line can fail. The error must name both the file and the section.
    EcrireOctets(dossier.Chemin("faux.xsy"), lignes.join("\r\n").toUtf8().prepend("\xEF\xBB\xBF"));
    try {
        s.LireFichier(dossier.Chemin("faux.xsy"));
        ADD_FAILURE() << "a bad misc line was read";
    } catch (const EConvertError& e) {
        EXPECT_TRUE(e.Message().contains("faux.xsy"));
        EXPECT_TRUE(e.Message().contains("#Autre"));
    }
}

TEST(SymboleFichier, FailedWriteIsReported)
{
    RecordingSink sink;
    TempDir dossier;
    TSymbole s;
    // A write into a folder that does not exist returns false and reports one message naming the
    // file.
    EXPECT_FALSE(s.EcrireFichier(dossier.Chemin("absent/s.xsy"), VersionLogiciel));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.contains("s.xsy"));
}

// The symbols of a whole document, each copied as a paste copies it and the
// copy then changed: the document still writes the lines it read, and each
// copy writes what it holds.
TEST(SymboleFichier, CopiesChangedAfterCopyLeaveTheDocumentAsRead)
{
    RecordingSink sink;
    TSchema d;
    d.FileName = CheminDonnees(QStringLiteral("documents/complet.qv5"));
    // The sink takes any messages reading the document reports. The lines the whole document
    // writes are taken before any copy is made.
    d.LireFichier();
    ASSERT_GT(d.ListS.Count(), 0);
    const QStringList lignes = LignesSchema(d);
    for (int i = 0; i < d.ListS.Count(); ++i) {
        SCOPED_TRACE(i);
        // Each symbol is copied as a paste does, and then the copy is moved, recoloured, and given
        // its own settings and field text.
        const TSymbole& original = *d.ListS.Symbole(i);
        const QStringList corps = Corps(original);
        std::unique_ptr<TSymbole> copie(original.Dupliquer());
        EXPECT_EQ(Corps(*copie), corps);
        copie->Deplacer({700, -300});
        copie->ModifierColor(clRed, true);
        copie->RefCroiseModifiable().Nature = nMaitre;
        copie->VueArmoireModifiable().Localisation.Text = QStringLiteral("Z9");
        copie->Champ[1].Text = QStringLiteral("X1");
        // The original must write the same body after its copy changed, so no object or text is
        // shared for writing.
        EXPECT_EQ(Corps(original), corps);
        TSymbole relu;
        ASSERT_TRUE(relu.Lire(Corps(*copie)));
        EXPECT_EQ(Corps(relu), Corps(*copie));
        EXPECT_EQ(relu.VueArmoire().Localisation.Text, QStringLiteral("Z9"));
    }
    // After every copy has been changed, the document still writes exactly the lines it had after
    // reading.
    EXPECT_EQ(LignesSchema(d), lignes);
}
