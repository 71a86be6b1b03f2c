/*
 * Tests for how TSchema reads and writes its file. They cover round trips from the fixtures and
 * from RemplirSchema, and damaged input refused with a message that names the section and line,
 * leaving the document empty and its FileName cleared. They also cover oddities the reader
 * tolerates and notes in RemarquesLecture, and characters the writer replaces or reports as lossy.
 * The large-file tests check that a mapped file, or symbols read in several runs, gives the same
 * lines, remarks and first error as plain line-by-line reading. Helpers build marker lines, edit
 * line lists and turn a reading's exception into its message, so a byte reading can be compared
 * with a line reading.
 */
#include "core/model/document/schema.h"

#include "core/model/files/lignesfichier.h"
#include "core/platform/cp1252.h"
#include "core/platform/processeurslibres.h"
#include "core/platform/textfile.h"
#include "schemafixture.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSet>

#include <unistd.h>

#include <algorithm>
#include <iterator>

namespace {

// The character placed at both ends of every section marker line; Marqueurs and the tests'
// startsWith(M) checks rely on it being both the first and the last character.
const QChar M = QChar(0x00A4);
// The field separator: each data line is a run of fields ending in it, so a count of 1 is written
// "1" followed by S, and the tests split or insert at it.
const QChar S = QChar(0x00B7);

// Builds a marker line exactly as it stands in the file, so the tests can find it with indexOf;
// Marque("#FIN") gives the line that closes a block and the document.
QString Marque(const QString& nom)
{
    return M + nom + M;
}

// Loads a file's lines through ChargerLignes. A load failure is recorded with EXPECT rather than
// ASSERT, so the test still goes on with whatever the list holds.
QStringList LignesFichier(const QString& chemin)
{
    QStringList l;
    EXPECT_TRUE(ChargerLignes(chemin, l));
    return l;
}

// Keeps only the marker lines, stripped of their two end characters, so a test can compare the
// order of sections without the data. A line of one character is skipped by the size check, and
// data lines end in S, so they are never taken.
QStringList Marqueurs(const QStringList& lignes)
{
    QStringList r;
    for (const QString& l : lignes)
        if (l.size() >= 2 && l.front() == M && l.back() == M)
            r << l.mid(1, l.size() - 2);
    return r;
}

// Full path of a fixture under the test data's "documents/" folder.
QString Document(const QString& nom)
{
    return CheminDonnees(QStringLiteral("documents/") + nom);
}

// Reads a fixture and gives the lines the writer makes of it.
QStringList LuPuisEcrit(const QString& chemin, TSchema& d)
{
    // LireFichier reads the name from FileName, so it must be set before the call.
    d.FileName = chemin;
    d.LireFichier();
    // The writer's lines are returned rather than the objects, so any field that was read wrong
    // shows up as a differing line.
    return LignesSchema(d);
}

TEST(FichierSchema, LeDocumentCompletFaitLAllerRetourLigneALigne)
{
    RecordingSink sink;
    TempDir dir;
    TSchema d;
    d.FileName = Document(QStringLiteral("complet.qv5"));
    d.LireFichier();
    // A fixture that reads without a fault sends nothing to the sink and leaves no remark.
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_TRUE(d.RemarquesLecture.isEmpty()) << d.RemarquesLecture.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(d.ListFo.Count(), 3);
    EXPECT_EQ(d.ListS.Count(), 3);
    EXPECT_EQ(d.ListF.Count(), 9);
    // Fields that sit outside the object lists are checked one by one, because a wrong value in
    // them would still write back a plausible file.
    EXPECT_EQ(d.Compteur.Compteur, 3600);
    EXPECT_EQ(d.Dive.Origine, TPoint(1200, 800));
    EXPECT_EQ(d.Dive.FActif, 1);
    EXPECT_EQ(d.Dive.Version.Haute, 8);
    EXPECT_EQ(d.Dive.Version.Basse, 4);
    EXPECT_FALSE(d.ParamT.FUnique);
    EXPECT_TRUE(IsFolioDansSet(2, d.ParamT.SetFolio));

    // The copy goes to the temporary folder, so the fixture itself is never overwritten.
    d.FileName = dir.Chemin(QStringLiteral("copie.qv5"));
    const TRapportEcriture r = d.EcrireFichier();
    EXPECT_TRUE(r.Vide());
    // SansVersion is applied to both sides alike, so whatever it drops is kept out of the
    // comparison; every other line must come back exactly.
    EXPECT_EQ(SansVersion(LignesFichier(d.FileName)), SansVersion(LignesFichier(Document(QStringLiteral("complet.qv5")))));
    const QByteArray octets = LireOctets(d.FileName);
    EXPECT_TRUE(octets.startsWith("<< Sch\xE9ma Qorvela >>\r\n")) << "Windows-1252 without a mark, CR LF";
    // The bytes are checked as well as the lines, because line loading would hide the encoding and
    // line ends that other readers of the format depend on.
    EXPECT_TRUE(octets.endsWith("\xA4#FIN\xA4\r\n"));
}

TEST(FichierSchema, EcrireLireEcrireDonneLesMemesLignes)
{
    RecordingSink sink;
    TempDir dir;
    TSchema d;
    RemplirSchema(d);
    d.FileName = dir.Chemin(QStringLiteral("a.qv5"));
    d.EcrireFichier();
    TSchema relu;
    // The lines of the reread document must equal those of the original. This covers every section
    // RemplirSchema fills, not only the fields checked below.
    EXPECT_EQ(LuPuisEcrit(d.FileName, relu), LignesSchema(d));
    // The text zone's Line is compared directly, as a spot check on top of the line comparison.
    EXPECT_EQ(relu.ListZt.Zone(0)->Line, d.ListZt.Zone(0)->Line);
    EXPECT_EQ(relu.ListWc.Count(), 1);
    EXPECT_EQ(relu.ListLo.LogoQV(0)->Folio, 2);
    EXPECT_EQ(relu.ListS.Symbole(2)->LTe().Texte(0)->Folio(), 2) << "a symbol's texts follow its sheet";
}

TEST(FichierSchema, DocumentMinimal)
{
    RecordingSink sink;
    TSchema d;
    TOptionNouveauFolio onf;
    onf.Nom.Valeur = QStringLiteral("Feuille 1");
    onf.Numero = QStringLiteral("01");
    // One sheet is enough for the writer to emit a sheet block; with no objects, none of the
    // object sections appear.
    d.AjouterUnFolio(onf);
    d.Compteur.Compteur = 3600;
    const QStringList l = LignesSchema(d);
    EXPECT_EQ(l.first(), QStringLiteral("<< Schéma Qorvela >>"));
    // The whole marker order of a bare document: a header of counters, a single sheet block
    // "#Folio·0" holding #Autre, #VueFolio and #VerrouFolio and closed by #FIN, then #Parametre
    // and the document's final #FIN.
    const QStringList attendus = {QStringLiteral("#Version"),     QStringLiteral("#Compteur"),
                                  QStringLiteral("#NewCompteur"), QStringLiteral("#Schema"),
                                  QStringLiteral("#NombreFolio"), QStringLiteral("#Folio") + S + QLatin1Char('0'),
                                  QStringLiteral("#Autre"),       QStringLiteral("#VueFolio"),
                                  QStringLiteral("#VerrouFolio"), QStringLiteral("#FIN"),
                                  QStringLiteral("#Parametre"),   QStringLiteral("#FIN")};
    EXPECT_EQ(Marqueurs(l), attendus);
    // The version's second line after its marker carries the writer's name in its second field.
    const int v = l.indexOf(Marque(QStringLiteral("#Version")));
    EXPECT_EQ(l.at(v + 2).section(S, 1, 1), QStringLiteral("Varnelis"));
    EXPECT_EQ(l.at(l.indexOf(Marque(QStringLiteral("#Compteur"))) + 1), QStringLiteral("3600"));
    // #Compteur's value is written bare, while #NewCompteur's ends in S: "3600" against "3600·". A
    // reader that splits on S must accept both.
    EXPECT_EQ(l.at(l.indexOf(Marque(QStringLiteral("#NewCompteur"))) + 1), QStringLiteral("3600") + S);
    EXPECT_EQ(l.at(l.indexOf(Marque(QStringLiteral("#NombreFolio"))) + 1), QStringLiteral("1") + S);
    const int p = l.indexOf(Marque(QStringLiteral("#Parametre")));
    // The two parameter lines as the defaults write them: five fields, then one.
    EXPECT_EQ(l.mid(p + 1, 2), QStringList({QStringLiteral("1·0·0·0·0·"), QStringLiteral("0·")}));

    // The minimal fixture must survive a read and a write unchanged, apart from what SansVersion
    // removes.
    TSchema relu;
    EXPECT_EQ(SansVersion(LuPuisEcrit(Document(QStringLiteral("minimal.qv5")), relu)),
              SansVersion(LignesFichier(Document(QStringLiteral("minimal.qv5")))));
}

TEST(FichierSchema, LOrdreDesSectionsNeComptePas)
{
    RecordingSink sink;
    TSchema a;
    TSchema b;
    // The shuffled fixture is compared through the writer, whose section order is fixed, so only
    // the content read has to match.
    EXPECT_EQ(LuPuisEcrit(Document(QStringLiteral("melange.qv5")), b),
              LuPuisEcrit(Document(QStringLiteral("complet.qv5")), a));
}

TEST(FichierSchema, UnBlocDeFeuilleAbsentEstSignaleEtLesFeuillesRenumerotees)
{
    RecordingSink sink;
    TSchema complet;
    complet.FileName = Document(QStringLiteral("complet.qv5"));
    complet.LireFichier();
    TSchema d;
    d.FileName = Document(QStringLiteral("feuille_absente.qv5"));
    d.LireFichier();
    // The fixture announces three sheets but has two blocks, so two sheets are kept.
    ASSERT_EQ(d.ListFo.Count(), 2);
    EXPECT_EQ(d.ListFo.Folio(0)->Nom, QStringLiteral("Alimentation"));
    EXPECT_EQ(d.ListFo.Folio(1)->Nom, QStringLiteral("Sorties"));
    // Sheets are renumbered without a gap, from 0, in file order.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(d.ListFo.Folio(i)->Ordre(), i);
    // Sheet 2's objects are now on sheet 1; sheet 1's went with their sheet.
    ASSERT_EQ(d.ListS.Count(), 2);
    EXPECT_EQ(d.ListS.Symbole(1)->Nom(), QStringLiteral("K3"));
    // A symbol that was on sheet 2 is now on sheet 1, following its renumbered sheet.
    EXPECT_EQ(d.ListS.Symbole(1)->Folio(), 1);
    // Nine wires in the full fixture against six here: the wires of the missing sheet are dropped
    // with it.
    EXPECT_EQ(d.ListF.Count(), 6);
    EXPECT_EQ(d.ListF.FilBus(5)->Folio(), 1);
    EXPECT_EQ(d.ListLo.LogoQV(0)->Folio, 1);
    EXPECT_EQ(d.ListZn.Note(0)->Folio(), 1);
    // ListWc comes out empty once the missing sheet's objects are dropped.
    EXPECT_EQ(d.ListWc.Count(), 0);
    EXPECT_EQ(d.Dive.FActif, 0) << "the active sheet was the missing one";
    // The sheet set is renumbered in the same way: sheet 2 of the set is now 1, and nothing stays
    // at 2.
    EXPECT_TRUE(IsFolioDansSet(1, d.ParamT.SetFolio));
    EXPECT_FALSE(IsFolioDansSet(2, d.ParamT.SetFolio));
    const QString remarques = d.RemarquesLecture.join(QLatin1Char('\n'));
    // Each remark is checked by a fragment: the missing block's number, the announced count
    // against the blocks read, and the objects ignored.
    EXPECT_TRUE(remarques.contains(QStringLiteral("feuille absent(s): 1"))) << remarques.toStdString();
    EXPECT_TRUE(remarques.contains(QStringLiteral("annoncé: 3, lu: 2"))) << remarques.toStdString();
    EXPECT_TRUE(remarques.contains(QStringLiteral("ignoré"))) << remarques.toStdString();
    // The remarks reach the user as a single message, which names the file.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.contains(QStringLiteral("feuille_absente.qv5")));
    // What was read is consistent: it writes and reads back the same.
    TempDir dir;
    // Writing and rereading what was read, with no remark the second time, shows the renumbering
    // left no dangling sheet reference.
    d.FileName = dir.Chemin(QStringLiteral("r.qv5"));
    d.EcrireFichier();
    TSchema relu;
    EXPECT_EQ(LuPuisEcrit(d.FileName, relu), LignesSchema(d));
    EXPECT_TRUE(relu.RemarquesLecture.isEmpty());
}

TEST(FichierSchema, UnFichierCoupeEstRefuseEtNeLaisseRien)
{
    RecordingSink sink;
    TSchema d;
    d.FileName = Document(QStringLiteral("coupe.qv5"));
    try {
        d.LireFichier();
        // Reached only if LireFichier did not throw.
        FAIL() << "a cut file must be refused";
    } catch (const EConvertError& e) {
        // The message names both the file and the kind of fault, so a user can tell a cut file
        // from a bad line.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("coupe.qv5"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("tronqué"))) << e.Message().toStdString();
    }
    EXPECT_TRUE(d.FileName.isEmpty()) << "nothing to save under the good file's name";
    // A refused reading leaves no sheet, symbol or wire behind.
    EXPECT_EQ(d.ListFo.Count(), 0);
    EXPECT_EQ(d.ListS.Count(), 0);
    EXPECT_EQ(d.ListF.Count(), 0);
}

TEST(FichierSchema, UneLigneFausseEstSignaleeAvecSonNumero)
{
    RecordingSink sink;
    TempDir dir;
    QStringList l = LignesFichier(Document(QStringLiteral("complet.qv5")));
    // The marker of the wires' section in the full fixture.
    const int i = l.indexOf(Marque(QStringLiteral("#FilBus")));
    // The second line after the marker, which is the second wire, gets a non-numeric second field.
    l[i + 2] = QStringLiteral("3000·deux mille·3000·4000·0·1·0·");
    l.insert(5, QString()); // an empty line counts in the numbering, not in the reading
    const QString chemin = dir.Chemin(QStringLiteral("faux.qv5"));
    // The damaged list is written to a file so the reading goes through LireFichier and numbers
    // lines as the file has them.
    ASSERT_TRUE(EcrireLignes(chemin, l, EncodageTexte::Ansi));
    TSchema d;
    d.FileName = chemin;
    try {
        d.LireFichier();
        FAIL() << "a bad number must stop the reading";
    } catch (const EConvertError& e) {
        const QString attendu = QStringLiteral("Section #FilBus, ligne ") + QString::number(i + 4);
        EXPECT_TRUE(e.Message().contains(attendu)) << e.Message().toStdString();
        // The message quotes the bad field, so the user can find it on the line.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("deux mille")));
    }
    // The error stops the whole reading: no sheet is kept and the name is cleared.
    EXPECT_EQ(d.ListFo.Count(), 0);
    EXPECT_TRUE(d.FileName.isEmpty());
}

// One damaged-input case: its name labels the failure, its lines go straight to LireLignes, and
// erreur says whether EConvertError must be thrown.
struct CasLecture {
    const char* nom;
    QStringList lignes;
    bool erreur;
};

// A fresh copy of the minimal fixture on each call, so every case edits its own list.
QStringList Minimal()
{
    QStringList l;
    EXPECT_TRUE(ChargerLignes(Document(QStringLiteral("minimal.qv5")), l));
    return l;
}

// Replaces only the first line equal to ancienne. If there is none, a failure is recorded and the
// list comes back unchanged.
QStringList Remplacer(QStringList l, const QString& ancienne, const QString& nouvelle)
{
    const int i = l.indexOf(ancienne);
    EXPECT_GE(i, 0) << ancienne.toStdString();
    if (i >= 0)
        l[i] = nouvelle;
    return l;
}

// Inserts the lines before the first line equal to avant, in their order: line k lands at i + k,
// so they all end up before avant.
QStringList Inserer(QStringList l, const QString& avant, const QStringList& lignes)
{
    const int i = l.indexOf(avant);
    EXPECT_GE(i, 0);
    for (int k = 0; k < lignes.size(); ++k)
        l.insert(i + k, lignes.at(k));
    return l;
}

TEST(FichierSchema, EntreesAbimees)
{
    // The first #FIN of the minimal file closes its sheet block, so removing it leaves a block
    // with no end.
    const QString fin = Marque(QStringLiteral("#FIN"));
    const QString parametre = Marque(QStringLiteral("#Parametre"));
    const QString folio0 = Marque(QStringLiteral("#Folio") + S + QLatin1Char('0'));
    QStringList sansFinDeBloc = Minimal();
    sansFinDeBloc.removeAt(sansFinDeBloc.indexOf(fin));
    // The cases that must be refused come first: a non-numeric count, a wire line with too few
    // fields, an unclosed block, an empty list and a file with no final #FIN. The rest must be
    // read: a huge announced count, the block index written "00", an unknown section, and a text
    // line in an older field layout.
    const std::vector<CasLecture> cas = {
        {"compte non numérique", Remplacer(Minimal(), QStringLiteral("1·"), QStringLiteral("un·")), true},
        {"ligne de fil trop courte", Inserer(Minimal(), parametre, {Marque(QStringLiteral("#FilBus")), QStringLiteral("1·2·3·")}),
         true},
        {"bloc de feuille sans fin", sansFinDeBloc, true},
        {"fichier vide", QStringList(), true},
        {"sans marque de fin", Minimal().mid(0, Minimal().size() - 1), true},
        {"compte énorme", Remplacer(Minimal(), QStringLiteral("1·"), QStringLiteral("2000000000·")), false},
        {"indice de bloc non canonique",
         Remplacer(Minimal(), folio0, Marque(QStringLiteral("#Folio") + S + QStringLiteral("00"))), false},
        {"section inconnue ignorée", Inserer(Minimal(), parametre, {Marque(QStringLiteral("#Futur")), QStringLiteral("x·")}),
         false},
        {"texte en ligne plus ancienne",
         Inserer(Minimal(), parametre, {Marque(QStringLiteral("#Texte")), QStringLiteral("7000·9000·Ancien··0·0·Arial·250·0·0·0·-1·0·0··0·")}),
         false},
    };
    for (const CasLecture& c : cas) {
        TSchema d;
        if (c.erreur) {
            EXPECT_THROW(d.LireLignes(c.lignes), EConvertError) << c.nom;
        } else {
            EXPECT_NO_THROW(d.LireLignes(c.lignes)) << c.nom;
            // Every accepted case still gives at least one sheet, so the document can be used once
            // read.
            EXPECT_GE(d.ListFo.Count(), 1) << c.nom;
        }
    }
}

TEST(FichierSchema, CasParticuliersDeLecture)
{
    RecordingSink sink;
    {
        // An older file: the editing time from #Compteur alone.
        QStringList l = Minimal();
        // An older file has no #NewCompteur: its marker and its value line are removed together.
        const int i = l.indexOf(Marque(QStringLiteral("#NewCompteur")));
        l.remove(i, 2);
        l[l.indexOf(Marque(QStringLiteral("#Compteur"))) + 1] = QStringLiteral("125");
        TSchema d;
        d.LireLignes(l);
        // With #NewCompteur gone, the editing time comes from #Compteur.
        EXPECT_EQ(d.Compteur.Compteur, 125);
    }
    {
        // A huge count with one block present: one sheet, told, read at once.
        TSchema d;
        // The reader does not build two billion sheets: it keeps the one block present and notes
        // the mismatch.
        d.LireLignes(Remplacer(Minimal(), QStringLiteral("1·"), QStringLiteral("2000000000·")));
        EXPECT_EQ(d.ListFo.Count(), 1);
        EXPECT_FALSE(d.RemarquesLecture.isEmpty());
    }
    {
        // No sheet block at all: a blank sheet keeps the objects of sheet 0.
        QStringList l = Minimal();
        // Removes the counters and the sheet block, from #NombreFolio through its #FIN.
        const int debut = l.indexOf(Marque(QStringLiteral("#NombreFolio")));
        const int fin = l.indexOf(Marque(QStringLiteral("#FIN")));
        // The count removed is inclusive: fin - debut + 1 lines.
        l.remove(debut, fin - debut + 1);
        // Two wire lines on sheet 0 are added, and only one wire is expected to be kept.
        l = Inserer(l, Marque(QStringLiteral("#Parametre")),
                    {Marque(QStringLiteral("#FilBus")), QStringLiteral("0·0·100·0·0·1·0·"), QStringLiteral("0·0·100·0·4·1·0·")});
        TSchema d;
        d.LireLignes(l);
        ASSERT_EQ(d.ListFo.Count(), 1);
        EXPECT_EQ(d.ListF.Count(), 1);
        // The number of remarks is pinned at two for this input.
        EXPECT_EQ(d.RemarquesLecture.size(), 2);
    }
}

TEST(FichierSchema, UneLigneDeParametresIllisibleDonneLesValeursParDefaut)
{
    // Three unreadable parameter lines: a non-numeric second field, a line of only two fields, and
    // an empty line.
    for (const char* ligne : {"1·x·1·2·0·", "0·1·", ""}) {
        QStringList l = Minimal();
        const int p = l.indexOf(Marque(QStringLiteral("#Parametre")));
        l[p + 1] = QString::fromUtf8(ligne);
        TSchema d;
        // Set to the opposite of their defaults, so the test sees the reader reset them rather
        // than leave them as they were.
        d.ParamT.FUnique = false;
        d.ParamT.EmpCMS = true;
        ASSERT_NO_THROW(d.LireLignes(l)) << ligne;
        EXPECT_TRUE(d.ParamT.FUnique) << ligne;
        EXPECT_FALSE(d.ParamT.EmpCMS) << ligne;
        EXPECT_FALSE(d.ParamT.VerifOK) << ligne;
        EXPECT_EQ(d.ParamT.FActif, 0) << ligne;
        // Exactly one remark per unreadable line, whatever the fault.
        ASSERT_EQ(d.RemarquesLecture.size(), 1) << ligne;
        EXPECT_TRUE(d.RemarquesLecture[0].startsWith(QStringLiteral("Paramètres de transfert illisibles"))) << ligne;
    }
}

TEST(FichierSchema, UnEnsembleDeFeuillesVideSeRelitVide)
{
    RecordingSink sink;
    TempDir dir;
    TSchema d;
    RemplirSchema(d);
    // An empty sheet set must be written in a form that reads back as empty, not as the default
    // set.
    ViderSetFolio(d.ParamT.SetFolio);
    d.FileName = dir.Chemin(QStringLiteral("vide.qv5"));
    d.EcrireFichier();
    TSchema relu;
    relu.FileName = d.FileName;
    relu.LireFichier();
    EXPECT_TRUE(IsSetFolioVide(relu.ParamT.SetFolio));
    // Reading an empty set is not treated as damage, so no remark is made.
    EXPECT_TRUE(relu.RemarquesLecture.isEmpty());
}

TEST(FichierSchema, SansCommandeNiObjetPasDeSection)
{
    TSchema d;
    // A single bare sheet with no objects and no commands.
    d.ListFo.Add(new TFolio);
    const QStringList m = Marqueurs(LignesSchema(d));
    // Each of these sections is written only when it has content.
    for (const char* nom : {"#ZendralCommand", "#NombreSymbole", "#FilBus", "#Logo", "#Texte"})
        EXPECT_FALSE(m.contains(QString::fromLatin1(nom))) << nom;
}

TEST(FichierSchema, UneEcritureRateeGardeLAncienFichierEtLeDit)
{
    RecordingSink sink;
    TempDir dir;
    TSchema d;
    RemplirSchema(d);
    d.FileName = dir.Chemin(QStringLiteral("absent/dossier/a.qv5"));
    // A missing folder makes the write fail with EInOutError rather than create the folder.
    EXPECT_THROW(d.EcrireFichier(), EInOutError);

    // A folder stands where the file should go: the rename over it fails.
    const QString cible = dir.Chemin(QStringLiteral("occupe.qv5"));
    // Creating a subfolder makes the target a folder that is not empty, so the write cannot end by
    // replacing it.
    ASSERT_TRUE(QDir().mkpath(cible + QStringLiteral("/dedans")));
    d.FileName = cible;
    try {
        d.EcrireFichier();
        FAIL() << "writing over a folder must fail";
    } catch (const EInOutError& e) {
        // The message names the file that could not be written.
        EXPECT_TRUE(e.Message().contains(cible));
    }
    // The folder and its content are still in place after the failure.
    EXPECT_TRUE(QDir(cible + QStringLiteral("/dedans")).exists());
    EXPECT_EQ(QDir(dir.Dossier()).entryList(QDir::Files), QStringList()) << "no temporary file left behind";
}

TEST(FichierSchema, LesCaracteresInterditsSontRemplacesEtSignales)
{
    RecordingSink sink;
    TempDir dir;
    TSchema d;
    RemplirSchema(d);
    // The separator in a sheet name, the marker character in a path, CR LF in a text and the
    // separator in a folder: four forbidden texts in all.
    d.ListFo.Folio(1)->Nom = QStringLiteral("Logique·rapide");
    d.ListLo.LogoQV(0)->Fichier = QStringLiteral("/photos/a¤b.jpg");
    d.ListT.Texte(1)->Text[0] = QStringLiteral("ligne\r\nsuivante");
    d.ListS.Symbole(0)->Divers.Fichier.Dossier = QStringLiteral("/lib/n·1/");
    d.FileName = dir.Chemin(QStringLiteral("c.qv5"));
    const TRapportEcriture r = d.EcrireFichier();
    // One entry per changed text. CR LF counts once, though it has two characters.
    EXPECT_EQ(r.TextesRemplaces.size(), 4);
    // The report quotes the original text, so the user sees what was changed.
    EXPECT_TRUE(r.Texte().contains(QStringLiteral("Logique·rapide")));
    EXPECT_EQ(d.ListFo.Folio(1)->Nom, QStringLiteral("Logique·rapide")) << "the document itself is unchanged";

    TSchema relu;
    relu.FileName = d.FileName;
    relu.LireFichier();
    EXPECT_TRUE(relu.RemarquesLecture.isEmpty());
    ASSERT_EQ(relu.ListFo.Count(), 3);
    // On reading back, each forbidden character is replaced by '_'. So "Logique·rapide" becomes
    // "Logique_rapide", and CR LF becomes two underscores.
    EXPECT_EQ(relu.ListFo.Folio(1)->Nom, QStringLiteral("Logique_rapide"));
    EXPECT_EQ(relu.ListLo.LogoQV(0)->Fichier, QStringLiteral("/photos/a_b.jpg"));
    EXPECT_EQ(relu.ListT.Texte(1)->Text[0], QStringLiteral("ligne__suivante"));
    EXPECT_EQ(relu.ListS.Symbole(0)->Divers.Fichier.Dossier, QStringLiteral("/lib/n_1/"));
}

TEST(FichierSchema, LesCaracteresHorsCodePageSontSignales)
{
    RecordingSink sink;
    TempDir dir;
    TSchema d;
    RemplirSchema(d);
    // The Greek capital omega has no place in the single-byte code page.
    d.ListT.Texte(0)->Text[0] = QStringLiteral("R = 10 \u03A9");
    d.FileName = dir.Chemin(QStringLiteral("o.qv5"));
    const TRapportEcriture r = d.EcrireFichier();
    // The text is written with a loss, and the loss is reported for that one line.
    ASSERT_EQ(r.LignesAvecPerte.size(), 1);
    const QStringList l = LignesFichier(d.FileName);
    // The character that cannot be encoded is written as '?'.
    EXPECT_TRUE(l.at(r.LignesAvecPerte[0]).startsWith(QStringLiteral("7000·9000·R = 10 ?·")));
    EXPECT_TRUE(r.Texte().contains(QString::number(r.LignesAvecPerte[0] + 1)));
}

// The file written in pieces, fields straight into the bytes, holds the
// bytes of the document's line list encoded, and tells the same lines lossy:
// texts with every kind of character in the objects written field by field,
// over enough wires that the file goes out in several pieces.
TEST(FichierSchema, LeFichierEstLaListeDesLignesEncodee)
{
    RecordingSink sink;
    TempDir dir;
    TSchema d;
    RemplirSchema(d);
    // Characters inside and outside the code page, a character outside the Basic Multilingual
    // Plane, C1 controls, a lone surrogate, an empty text, and a long run of one letter followed
    // by one that is not encodable.
    const QString etranges[] = {
        QStringLiteral("10 \u20AC"), QStringLiteral("R = 10 \u03A9"), QStringLiteral("\U0001F600"),
        QStringLiteral("\u0081\u008D\u0080"), QString(QChar(0xD83D)), QString(),
        QStringLiteral("R\u00E9sistance \u0152uvre \u2122"), QString(40, QChar(0x00E9)) + QChar(0x03A3),
    };
    // Each field takes a different entry by offset: (i + c) modulo the table's size, so every
    // entry falls on every kind of field across the symbols.
    for (int i = 0; i < d.ListS.Count(); ++i) {
        TSymbole& s = *d.ListS.Symbole(i);
        for (int c = 1; c <= 8; ++c)
            s.Champ[c].Text = etranges[(i + c) % std::size(etranges)];
        s.Champ[2].Police.Modifier([&](TPolice& p) { p.Nom = etranges[i % std::size(etranges)]; });
        s.Divers.Commentaire = etranges[(i + 3) % std::size(etranges)];
        for (TObjet* o : s.LBr)
            static_cast<TBroche*>(o)->SetNom(etranges[(i + 5) % std::size(etranges)]);
    }
    for (int i = 0; i < d.ListLa.Count(); ++i)
        d.ListLa.Item<TLabele>(i)->Text = etranges[i % std::size(etranges)];
    d.ListT.Texte(0)->Text[1] = etranges[1];
    // 150000 wires make the file large enough to be written in several pieces.
    for (int i = 0; i < 150000; ++i)
        d.ListF.Add(new TFilBus({i, -i}, {2 * i, 1000}, TTipeBusFil::fil, i % 3));

    d.FileName = dir.Chemin(QStringLiteral("pieces.qv5"));
    const TRapportEcriture r = d.EcrireFichier();
    QStringList lignes;
    // The line list is built separately and encoded as a whole with EncoderLignes; that gives the
    // bytes and the lossy lines the piecewise writer must match.
    d.EcrireLignes(lignes);
    QList<int> perdues;
    const QByteArray attendu = EncoderLignes(lignes, EncodageTexte::Ansi, &perdues);
    QByteArray lu;
    ASSERT_TRUE(LireOctetsFichier(d.FileName, lu));
    // More than 4 MiB (4 << 20 bytes), so the file really goes out in several pieces.
    EXPECT_GT(lu.size(), 4 << 20);
    // The bytes are compared as a whole: one differing byte fails the test.
    EXPECT_TRUE(lu == attendu);
    EXPECT_EQ(r.LignesAvecPerte, perdues);
    // At least three lines are lossy, so losses are reported from more than one place.
    EXPECT_GE(perdues.size(), 3);
}

TEST(FichierSchema, FormatDesZonesPourLesVersionsAnciennes)
{
    TSchema d;
    RemplirSchema(d);
    // The #ZoneTexte line as the default format writes it.
    const QString courante = LignesSchema(d).at(LignesSchema(d).indexOf(Marque(QStringLiteral("#ZoneTexte"))) + 1);
    QStringList ancien;
    // fzAncien makes the writer use the older layout for text zones.
    d.EcrireLignes(ancien, TOptionsEcriture{fzAncien});
    const QString ligne = ancien.at(ancien.indexOf(Marque(QStringLiteral("#ZoneTexte"))) + 1);
    EXPECT_NE(ligne, courante);
    // The document writer must use the zone's own fzAncien line unchanged.
    EXPECT_EQ(ligne, d.ListZt.Zone(0)->EcrireFichier(fzAncien));
    TSchema relu;
    relu.LireLignes(ancien);
    // The current reader still reads the older layout to the same Line.
    EXPECT_EQ(relu.ListZt.Zone(0)->Line, d.ListZt.Zone(0)->Line);
}

// Records each action text and counts the calls to Inc, for checks on what a reading reports.
struct SuiviEnregistre : ProgressionLecture {
    QStringList actions;
    int pas = 0;
    void SetTextAction(const QString& t) override { actions << t; }
    void Inc() override { ++pas; }
};

// A long reading moves the wait form's bar over the whole file: through the
// symbol blocks, most of a large document, as well as the sections after
// them, from the start to the end and never back.
TEST(FichierSchema, LaBarreAvanceAvecLeFichierLu)
{
    // Records every Avancement call together with the action set last, so each step of the bar can
    // be tied to the section it was in.
    struct Avance : ProgressionLecture {
        QString action;
        QList<std::pair<long long, long long>> parts;
        QStringList actions;
        void SetTextAction(const QString& t) override { action = t; }
        void Inc() override {}
        void Avancement(long long fait, long long total) override
        {
            parts.append({fait, total});
            actions << action;
        }
    };
    TSchema d;
    RemplirSchema(d);
    // 8000 extra symbols make the symbol blocks most of the file, so the bar must move within
    // them.
    for (int i = 0; i < 8000; ++i) {
        auto* s = new TSymbole;
        RemplirSymbole(*s);
        s->Champ[1].Text = QStringLiteral("R%1").arg(i + 10);
        s->SetFolio(0);
        d.ListS.Add(s);
        d.ListF.Add(new TFilBus({1000, 100 * i}, {5000, 100 * i}, TTipeBusFil::fil, 0));
    }
    const QStringList lignes = LignesSchema(d);
    Avance suivi;
    TSchema relu;
    // No line numbers are given, only the progress object.
    relu.LireLignes(lignes, {}, &suivi);
    ASSERT_EQ(relu.ListS.Count(), d.ListS.Count());
    ASSERT_FALSE(suivi.parts.isEmpty());
    const long long total = suivi.parts.front().second;
    // The total is fixed and above 3000, so the bar moves in fine enough steps to be checked.
    EXPECT_GT(total, 3000);
    long long avant = 0;
    for (const auto& [fait, t] : suivi.parts) {
        // The total never changes, and the amount done never goes back.
        EXPECT_EQ(t, total);
        EXPECT_GE(fait, avant);
        avant = fait;
    }
    // The last call reports the whole total, so the bar ends full.
    EXPECT_EQ(suivi.parts.back().first, total);
    // Within the symbols, the bar moves several times.
    QSet<long long> pendantSymboles;
    for (qsizetype i = 0; i < suivi.parts.size(); ++i)
        if (suivi.actions[i] == QStringLiteral("#NombreSymbole") && suivi.parts[i].first > 0
            && suivi.parts[i].first < total)
            pendantSymboles.insert(suivi.parts[i].first);
    // At least five distinct positions strictly between 0 and the total are reported while the
    // action is #NombreSymbole.
    EXPECT_GE(pendantSymboles.size(), 5);
}

TEST(FichierSchema, LaLectureDitOuElleEn)
{
    TSchema d;
    RemplirSchema(d);
    SuiviEnregistre suivi;
    TSchema relu;
    relu.LireLignes(LignesSchema(d), {}, &suivi);
    EXPECT_TRUE(suivi.actions.contains(QStringLiteral("#Schema")));
    EXPECT_TRUE(suivi.actions.contains(QStringLiteral("#FilBus")));
    // "Courbe" is reported without a leading '#', unlike the other sections checked here.
    EXPECT_TRUE(suivi.actions.contains(QStringLiteral("Courbe")));
    // #Parametre is the last action reported.
    EXPECT_EQ(suivi.actions.last(), QStringLiteral("#Parametre"));
    // Inc is called exactly once for the whole reading.
    EXPECT_EQ(suivi.pas, 1);
}

} // namespace

namespace {

// The message of a reading, empty when it reads.
template <typename Fn>
QString MessageLecture(Fn lire)
{
    try {
        lire();
    } catch (const Exception& e) {
        // Any Exception is caught, so a reading error and an input-output error both give their
        // message.
        return e.Message();
    }
    return QString();
}

// Reads the lines as a document's lines (no file), numbered as a file of
// those bytes numbers them.
QString MessageLignes(const QByteArray& octets)
{
    // The bytes are split into lines as a file reading would split them.
    QStringList brutes = DecouperLignesOctets(octets);
    QStringList lignes;
    QList<int> numeros;
    // Empty lines are dropped, but each kept line keeps its number in the bytes, so errors are
    // numbered as in the file.
    GarderLignesNonVides(brutes, lignes, numeros);
    TSchema d;
    // The message the lines give, or an empty string if they read.
    return MessageLecture([&] { d.LireLignes(lignes, numeros); });
}

} // namespace

// A document large enough to be mapped rather than read is read as the same
// document, whatever the order of its sections (a section before the blocks
// is read after them, once the pages it lies in were let go), and a bad or
// cut file gives the message the lines give.
TEST(FichierSchema, UnGrandFichierProjeteSeLitCommeSesLignes)
{
    RecordingSink sink;
    TempDir dir;
    TSchema d;
    RemplirSchema(d);
    // 100 symbols and 30000 wires make the file larger than SeuilProjection, so it is mapped
    // rather than read.
    for (int i = 0; i < 100; ++i) {
        auto* s = new TSymbole;
        RemplirSymbole(*s);
        s->Champ[1].Text = QStringLiteral("R%1").arg(i);
        s->SetFolio(i % 3);
        d.ListS.Add(s);
    }
    for (int i = 0; i < 30000; ++i)
        d.ListF.Add(new TFilBus({i, 2 * i}, {i + 500, 2 * i}, TTipeBusFil::fil, i % 3));
    const QString chemin = dir.Chemin(QStringLiteral("grand.qv5"));
    d.FileName = chemin;
    d.EcrireFichier();
    const QByteArray octets = LireOctets(chemin);
    // The size is asserted first: if the file were not mapped, the test would prove nothing about
    // mapping.
    ASSERT_GT(octets.size(), OctetsFichier::SeuilProjection);
    const QStringList attendues = LignesSchema(d);

    TSchema lu;
    EXPECT_EQ(LuPuisEcrit(chemin, lu), attendues);

    // The wires' section moved before the first sheet block.
    QStringList lignes = LignesFichier(chemin);
    const int fil = lignes.indexOf(Marque(QStringLiteral("#FilBus")));
    int finFil = fil + 1;
    // The wires' section runs up to the next marker line.
    while (!lignes.at(finFil).startsWith(M))
        ++finFil;
    const QStringList section = lignes.mid(fil, finFil - fil);
    lignes.remove(fil, finFil - fil);
    const int folio = lignes.indexOf(Marque(QStringLiteral("#Folio") + S + QStringLiteral("0")));
    ASSERT_GT(folio, 0);
    // The section is put back in front of the first sheet block, so it lies in pages the reader
    // has already passed.
    for (int k = 0; k < section.size(); ++k)
        lignes.insert(folio + k, section.at(k));
    const QString deplace = dir.Chemin(QStringLiteral("deplace.qv5"));
    ASSERT_TRUE(EcrireLignes(deplace, lignes, EncodageTexte::Ansi));
    TSchema relu;
    EXPECT_EQ(LuPuisEcrit(deplace, relu), attendues);

    // A bad pin line in the last symbol block, and the file cut in the middle of a line.
    QByteArray faux = octets;
    // The "#Broche" marker of the last symbol block.
    const qsizetype dernier = faux.lastIndexOf("\xA4#Broche\xA4\r\n");
    ASSERT_GT(dernier, 0);
    // After the pin's number: its abscissa.
    faux.insert(faux.indexOf('\xB7', dernier + 11) + 1, "x");
    // Half the file plus 3 bytes, which cuts the file short.
    const QByteArray coupe = octets.left(octets.size() / 2 + 3);
    for (const QByteArray& contenu : {faux, coupe}) {
        const QString fichier = dir.Chemin(QStringLiteral("abime.qv5"));
        EcrireOctets(fichier, contenu);
        TSchema abime;
        abime.FileName = fichier;
        const QString message = MessageLecture([&] { abime.LireFichier(); });
        ASSERT_FALSE(message.isEmpty());
        // The file reading must give the prefix, the path and then exactly the message of the same
        // bytes read as lines.
        EXPECT_EQ(message, QStringLiteral("Erreur de lecture du fichier:\r") + fichier + QLatin1Char('\r') +
                               MessageLignes(contenu));
        // A failed reading leaves no symbol.
        EXPECT_EQ(abime.ListS.Count(), 0);
    }

    // Cut short by another program while its symbols are read: told as such,
    // nothing kept.
    struct Couper : ProgressionLecture {
        QString chemin;
        void SetTextAction(const QString& AText) override
        {
            // The file is cut to 8192 bytes the moment the symbols start being read, so the mapped
            // bytes shrink while they are being read.
            if (AText == QStringLiteral("#NombreSymbole")) {
                EXPECT_EQ(::truncate(QFile::encodeName(chemin).constData(), 8192), 0);
            }
        }
        void Inc() override {}
    } couper;
    couper.chemin = dir.Chemin(QStringLiteral("raccourci.qv5"));
    EcrireOctets(couper.chemin, octets);
    TSchema raccourci;
    raccourci.FileName = couper.chemin;
    EXPECT_EQ(MessageLecture([&] { raccourci.LireFichier(&couper); }),
              QStringLiteral("Impossible de lire le fichier:\r") + couper.chemin +
                  QStringLiteral("\rLe fichier a été raccourci pendant sa lecture."));
    // Nothing read so far is kept, and FileName is cleared as in the other failures.
    EXPECT_EQ(raccourci.ListS.Count(), 0);
    EXPECT_TRUE(raccourci.FileName.isEmpty());
}

// A symbol block whose end marker is missing runs into the next block, or
// into the document's sections for the last one: refused, naming the block's
// marker, whether the file is read from its bytes or from its lines.
TEST(FichierSchema, UnBlocDeSymboleSansFinEstRefuse)
{
    RecordingSink sink;
    TempDir dir;
    const QStringList complet = LignesFichier(Document(QStringLiteral("complet.qv5")));
    // Symbols 0 and 2 are the first and last of the full fixture's three, so the unclosed block
    // runs either into the next block or into the sections that follow.
    for (const int symbole : {0, 2}) {
        QStringList l = complet;
        const QString marqueur = Marque(QStringLiteral("#Symbole") + S + QString::number(symbole));
        const int debut = l.indexOf(marqueur);
        ASSERT_GE(debut, 0);
        // The first #FIN after the block's marker is its own end.
        const int fin = l.indexOf(Marque(QStringLiteral("#FIN")), debut);
        l.removeAt(fin);
        const QString chemin = dir.Chemin(QStringLiteral("sansfin.qv5"));
        ASSERT_TRUE(EcrireLignes(chemin, l, EncodageTexte::Ansi));
        TSchema d;
        d.FileName = chemin;
        const QString message = MessageLecture([&] { d.LireFichier(); });
        // The message names the block's marker and its 1-based line number, debut + 1, not the
        // line where the reading ran out.
        EXPECT_EQ(message, QStringLiteral("Erreur de lecture du fichier:\r") + chemin +
                               QStringLiteral("\rSection #Symbole") + S + QString::number(symbole) +
                               QStringLiteral(", ligne ") + QString::number(debut + 1) + QStringLiteral(": ") +
                               marqueur + QStringLiteral("\rBloc incomplet: la marque de fin est absente."));
        // The same message from the bytes as from the lines.
        EXPECT_EQ(message, QStringLiteral("Erreur de lecture du fichier:\r") + chemin + QLatin1Char('\r') +
                               MessageLignes(LireOctets(chemin)));
        EXPECT_EQ(d.ListS.Count(), 0);
    }
}

// A document of many symbols, large enough to be mapped rather than read: the
// symbols come in the file's order, with the remarks of the blocks in that
// order, and of two bad blocks the first in the file is the one reported.
TEST(FichierSchema, BeaucoupDeSymbolesSeLisentDansLOrdreDuFichier)
{
    RecordingSink sink;
    TempDir dir;
    TSchema d;
    RemplirSchema(d);
    const int avant = d.ListS.Count();
    const int nombre = avant + 1100;
    for (int i = avant; i < nombre; ++i) {
        auto* s = new TSymbole;
        RemplirSymbole(*s);
        s->Champ[1].Text = QStringLiteral("R%1").arg(i);
        // Each symbol gets its own origin and name, so any change of order would show.
        s->Origine = {i, -i};
        s->SetFolio(i % 3);
        d.ListS.Add(s);
    }
    for (int i = 0; i < 50; ++i)
        d.ListF.Add(new TFilBus({i, 0}, {i, 100}, TTipeBusFil::fil, 0));
    const QString chemin = dir.Chemin(QStringLiteral("symboles.qv5"));
    d.FileName = chemin;
    d.EcrireFichier();
    ASSERT_GT(LireOctets(chemin).size(), OctetsFichier::SeuilProjection);
    const QStringList attendues = LignesSchema(d);
    TSchema lu;
    ASSERT_EQ(LuPuisEcrit(chemin, lu), attendues);
    ASSERT_EQ(lu.ListS.Count(), nombre);
    // Symbols come back in file order, checked by name on every added symbol.
    for (int i = avant; i < nombre; ++i)
        ASSERT_EQ(lu.ListS.Symbole(i)->Champ[1].Text, QStringLiteral("R%1").arg(i)) << i;

    // Blocks without their "#Autre" section, spread over the file: one remark
    // each, in the blocks' order.
    const QStringList lignes = LignesFichier(chemin);
    // Removes the #Autre marker and its lines, up to the next marker, from each listed block.
    const auto sansAutre = [&](QStringList l, const QList<int>& blocs) {
        for (int b : blocs) {
            const int debut = l.indexOf(Marque(QStringLiteral("#Symbole") + S + QString::number(b)));
            const int autre = l.indexOf(Marque(QStringLiteral("#Autre")), debut);
            int fin = autre + 1;
            while (!l.at(fin).startsWith(M))
                ++fin;
            l.remove(autre, fin - autre);
        }
        return l;
    };
    // The blocks are listed out of file order, and the remarks must come sorted by file position
    // all the same.
    const QList<int> blocs{1000, 7, 600, 260, 1102};
    const QString partiel = dir.Chemin(QStringLiteral("partiel.qv5"));
    ASSERT_TRUE(EcrireLignes(partiel, sansAutre(lignes, blocs), EncodageTexte::Ansi));
    TSchema p;
    p.FileName = partiel;
    p.LireFichier();
    QStringList remarques;
    // The expected remarks, in file order: 7, 260, 600, 1000, 1102.
    for (int b : {7, 260, 600, 1000, 1102})
        remarques << QStringLiteral("Symbole du bloc #Symbole%1%2: section #Autre absente, le symbole est lu sans son "
                                    "origine ni ses champs")
                         .arg(S)
                         .arg(b);
    EXPECT_EQ(p.RemarquesLecture, remarques);
    EXPECT_EQ(p.ListS.Count(), nombre);
    // A block between the damaged ones still reads with its fields.
    EXPECT_EQ(p.ListS.Symbole(800)->Champ[1].Text, QStringLiteral("R800"));

    // Bad pin lines in a late block and an early one: the early one is told.
    QStringList abimees = lignes;
    for (int b : {900, 300}) {
        const int debut = abimees.indexOf(Marque(QStringLiteral("#Symbole") + S + QString::number(b)));
        const int broche = abimees.indexOf(Marque(QStringLiteral("#Broche")), debut) + 1;
        QString& l = abimees[broche];
        // An 'x' after the pin's first separator makes its second field unreadable.
        l.insert(l.indexOf(S) + 1, QLatin1Char('x'));
    }
    const QString abime = dir.Chemin(QStringLiteral("abime.qv5"));
    ASSERT_TRUE(EcrireLignes(abime, abimees, EncodageTexte::Ansi));
    TSchema a;
    a.FileName = abime;
    const QString message = MessageLecture([&] { a.LireFichier(); });
    const QString section = QStringLiteral("Section #Symbole") + S + QStringLiteral("300");
    // Block 300 comes before block 900 in the file, so its error is the one told.
    EXPECT_TRUE(message.contains(section)) << message.toStdString();
    EXPECT_EQ(message, QStringLiteral("Erreur de lecture du fichier:\r") + abime + QLatin1Char('\r') +
                           MessageLignes(LireOctets(abime)));
    EXPECT_EQ(a.ListS.Count(), 0);

    // The other sections are read while the symbols are: a bad wire is told
    // when the symbols are sound, a bad symbol before it otherwise.
    const int fil = lignes.indexOf(Marque(QStringLiteral("#FilBus"))) + 20;
    for (const bool symboleAbime : {false, true}) {
        QStringList l = symboleAbime ? abimees : lignes;
        l[fil].insert(l[fil].indexOf(S) + 1, QLatin1Char('x'));
        const QString fichier = dir.Chemin(QStringLiteral("fil.qv5"));
        ASSERT_TRUE(EcrireLignes(fichier, l, EncodageTexte::Ansi));
        TSchema f;
        f.FileName = fichier;
        const QString m = MessageLecture([&] { f.LireFichier(); });
        // With sound symbols the wire is told; with damaged symbols the symbol is told first,
        // though the wires are read while the symbols are.
        EXPECT_TRUE(m.contains(symboleAbime ? section : QStringLiteral("Section #FilBus"))) << m.toStdString();
        EXPECT_EQ(m, QStringLiteral("Erreur de lecture du fichier:\r") + fichier + QLatin1Char('\r') +
                         MessageLignes(LireOctets(fichier)));
        EXPECT_EQ(f.ListS.Count(), 0);
        // Neither symbols nor wires are kept after the error.
        EXPECT_EQ(f.ListF.Count(), 0);
    }
}

// The symbol blocks of a large document are read in runs, several at once:
// what the reading notes of them comes in the file's order, line numbers and
// all, whichever run a block fell in; past the kept remarks the others are
// counted; and of unreadable blocks in several runs the first in the file is
// the one told.
TEST(FichierSchema, LesSymbolesLusEnPlusieursMorceauxSontDitsDansLOrdreDuFichier)
{
    RecordingSink sink;
    TempDir dir;
    TSchema d;
    RemplirSchema(d);
    const int avant = d.ListS.Count();
    const int nombre = 2300;
    for (int i = avant; i < nombre; ++i) {
        auto* s = new TSymbole;
        RemplirSymbole(*s);
        s->Champ[1].Text = QStringLiteral("R%1").arg(i);
        s->Origine = {i, -i};
        s->SetFolio(i % 3);
        d.ListS.Add(s);
    }
    const QString chemin = dir.Chemin(QStringLiteral("symboles.qv5"));
    d.FileName = chemin;
    d.EcrireFichier();
    const QStringList lignes = LignesFichier(chemin);

    // The line of each block's origin, which a far abscissa is given in.
    QList<int> origines;
    // The line after each #Autre marker, from block 0 on, holds that block's origin, with the
    // abscissa first.
    for (int p = lignes.indexOf(Marque(QStringLiteral("#Symbole") + S + QStringLiteral("0"))); p < lignes.size(); ++p)
        if (lignes.at(p) == Marque(QStringLiteral("#Autre")))
            origines << p + 1;
    ASSERT_EQ(origines.size(), nombre);
    const auto eloigner = [&](const QList<int>& blocs) {
        QStringList l = lignes;
        for (int b : blocs) {
            QString& origine = l[origines.at(b)];
            // The abscissa is given as 200000000 and the rest of the line is kept.
            origine = QStringLiteral("200000000") + origine.mid(origine.indexOf(S));
        }
        return l;
    };
    // The remark for block b, with its 1-based line, origines[b] + 1, and the limit 100000000 the
    // value is brought back to.
    const auto remarque = [&](int b) {
        return QStringLiteral("Section #Symbole") + S + QString::number(b) + QStringLiteral(" #Autre, ligne ") +
               QString::number(origines.at(b) + 1) + QStringLiteral(": coordonnée 200000000 ramenée à 100000000");
    };

    // Read from the file's bytes, or from its lines when each line's number
    // is known at once: a line's number in the bytes is counted from the
    // start of the file, which a thousand remarks would make slow.
    struct Cas {
        const char* nom;
        QList<int> blocs;
        QList<int> ditsDansLOrdre;
        bool deSesOctets;
    };
    const QList<int> tous = [&] {
        QList<int> t;
        for (int b = 0; b < nombre; ++b)
            t << b;
        return t;
    }();
    // The first and last blocks of the runs, in two, three or four runs.
    const QList<int> quelques{2299, 4, 1150, 574, 575, 1725, 766, 1149, 765, 1533, 0};
    const QList<int> dansLOrdre{0, 4, 574, 575, 765, 766, 1149, 1150, 1533, 1725, 2299};
    for (const Cas& c : {Cas{"de ses octets", quelques, dansLOrdre, true},
                         Cas{"de ses lignes", quelques, dansLOrdre, false},
                         Cas{"plus qu'il n'en est garde", tous, tous.first(TRemarquesLecture::Max), false}}) {
        SCOPED_TRACE(c.nom);
        TSchema lu;
        QStringList eloignees = eloigner(c.blocs);
        if (c.deSesOctets) {
            const QString fichier = dir.Chemin(QStringLiteral("eloignes.qv5"));
            ASSERT_TRUE(EcrireLignes(fichier, eloignees, EncodageTexte::Ansi));
            lu.FileName = fichier;
            lu.LireFichier();
        } else {
            QStringList nonVides;
            QList<int> numeros;
            // Each line keeps its file number, as a file reading would have it.
            GarderLignesNonVides(eloignees, nonVides, numeros);
            lu.LireLignes(nonVides, numeros);
        }
        QStringList attendues;
        for (int b : c.ditsDansLOrdre)
            attendues << remarque(b);
        EXPECT_EQ(lu.RemarquesLecture.Lignes(), attendues);
        // Total counts every correction, including the ones past the kept lines.
        EXPECT_EQ(lu.RemarquesLecture.Total(), c.blocs.size());
        ASSERT_EQ(lu.ListS.Count(), nombre);
        QList<int> eloignes = c.blocs;
        std::sort(eloignes.begin(), eloignes.end());
        for (int i = 0; i < nombre; ++i) {
            TPoint origine = d.ListS.Symbole(i)->Origine;
            if (std::binary_search(eloignes.cbegin(), eloignes.cend(), i))
                origine.X = CoordonneeMax;
            ASSERT_EQ(lu.ListS.Symbole(i)->Origine, origine) << i;
            ASSERT_EQ(lu.ListS.Symbole(i)->Champ[1].Text, d.ListS.Symbole(i)->Champ[1].Text) << i;
        }
    }

    // Unreadable pin lines in a late run and an earlier one, then in the
    // last run alone: the first in the file is told, and nothing is kept.
    for (const QList<int>& blocs : {QList<int>{2200, 1300, 1800}, QList<int>{2250}}) {
        QStringList l = lignes;
        for (int b : blocs) {
            const int debut = l.indexOf(Marque(QStringLiteral("#Symbole") + S + QString::number(b)));
            QString& broche = l[l.indexOf(Marque(QStringLiteral("#Broche")), debut) + 1];
            broche.insert(broche.indexOf(S) + 1, QLatin1Char('x'));
        }
        const QString fichier = dir.Chemin(QStringLiteral("abime.qv5"));
        ASSERT_TRUE(EcrireLignes(fichier, l, EncodageTexte::Ansi));
        TSchema a;
        a.FileName = fichier;
        const QString message = MessageLecture([&] { a.LireFichier(); });
        // The lowest block number is the first in the file.
        const int premier = *std::min_element(blocs.cbegin(), blocs.cend());
        EXPECT_TRUE(message.contains(QStringLiteral("Section #Symbole") + S + QString::number(premier) +
                                     QStringLiteral(" #Broche")))
            << message.toStdString();
        EXPECT_EQ(message, QStringLiteral("Erreur de lecture du fichier:\r") + fichier + QLatin1Char('\r') +
                               MessageLignes(LireOctets(fichier)));
        EXPECT_EQ(a.ListS.Count(), 0);
    }
}

// A large document's wires and labels are read while its symbol blocks are,
// on a thread of their own: the lists keep the file's order, what the
// reading corrects in them is told between the symbols' remarks and those of
// the sections read after (curves), line numbers and all, and of unreadable
// lines the one a single reader would meet first is told.
TEST(FichierSchema, LesFilsLusPendantLesSymbolesSontDitsALeurPlace)
{
    // Every permitted processor counts as free, so that the wires have their
    // thread whatever else the machine runs.
    CompterLaCharge(false);
    const auto retablir = qScopeGuard([] { CompterLaCharge(true); });
    RecordingSink sink;
    TempDir dir;
    TSchema d;
    RemplirSchema(d);
    for (int i = d.ListS.Count(); i < 1100; ++i) {
        auto* s = new TSymbole;
        RemplirSymbole(*s);
        s->Champ[1].Text = QStringLiteral("R%1").arg(i);
        s->Origine = {i, -i};
        s->SetFolio(i % 3);
        d.ListS.Add(s);
    }
    // 3000 wires and 1200 labels are read while the symbols are; 20 curves give a section read
    // after them.
    for (int i = 0; i < 3000; ++i)
        d.ListF.Add(new TFilBus({i, 0}, {i, 100 + i}, TTipeBusFil::fil, i % 3));
    for (int i = 0; i < 1200; ++i)
        d.ListLa.Add(new TLabele({i, 7}, QStringLiteral("N%1").arg(i), la_sim, 300));
    for (int i = 0; i < 20; ++i)
        d.ListDcb.Add(new TDessinCourbe(0, {i, 2000}, {i + 50, 3000}));
    const QString chemin = dir.Chemin(QStringLiteral("fils.qv5"));
    d.FileName = chemin;
    d.EcrireFichier();
    TSchema lu;
    const QStringList relues = LuPuisEcrit(chemin, lu);
    const QStringList ecrites = LignesSchema(d);
    ASSERT_EQ(relues.size(), ecrites.size());
    // Lines are compared one at a time, so a mismatch names its index instead of dumping the whole
    // list.
    for (qsizetype i = 0; i < ecrites.size(); ++i)
        ASSERT_EQ(relues.at(i), ecrites.at(i)) << i;
    EXPECT_TRUE(lu.RemarquesLecture.isEmpty());

    const QStringList lignes = LignesFichier(chemin);
    // Line p of a section: the first field of the line after its marker, given a far value.
    const auto place = [&](const QString& section, int rang) {
        return lignes.indexOf(Marque(section), lignes.indexOf(Marque(QStringLiteral("#NombreSymbole")))) + 1 + rang;
    };
    // The origin line of symbol 900.
    const int symbole = lignes.indexOf(Marque(QStringLiteral("#Autre")),
                                       lignes.indexOf(Marque(QStringLiteral("#Symbole") + S + QStringLiteral("900")))) +
                        1;
    const int fil = place(QStringLiteral("#FilBus"), 2500);
    const int label = place(QStringLiteral("#Label"), 40);
    const int courbe = place(QStringLiteral("#Courbe"), 3);
    // A curve's abscissa is its third field, the others' their first.
    const auto changer = [&](QStringList l, const QList<int>& places, const QString& valeur) {
        for (int p : places) {
            QStringList champs = l[p].split(S);
            // The field holding the abscissa is replaced: a curve's is its third field, the other
            // lines' their first.
            champs[p == courbe ? 2 : 0] = valeur;
            l[p] = champs.join(S);
        }
        return l;
    };
    const QString fichier = dir.Chemin(QStringLiteral("corrige.qv5"));
    // The same far value in all four places, so each is corrected and noted.
    ASSERT_TRUE(EcrireLignes(fichier, changer(lignes, {courbe, label, fil, symbole}, QStringLiteral("200000000")),
                             EncodageTexte::Ansi));
    TSchema c;
    c.FileName = fichier;
    c.LireFichier();
    const auto remarque = [&](const QString& section, int p) {
        return QStringLiteral("Section ") + section + QStringLiteral(", ligne ") + QString::number(p + 1) +
               QStringLiteral(": coordonnée 200000000 ramenée à 100000000");
    };
    // The order of the remarks is the file's order: the symbol's, then those of the wires and
    // labels read beside it, then the curve's from the section read after.
    EXPECT_EQ(c.RemarquesLecture.Lignes(),
              QStringList({remarque(QStringLiteral("#Symbole") + S + QStringLiteral("900 #Autre"), symbole),
                           remarque(QStringLiteral("#FilBus"), fil), remarque(QStringLiteral("#Label"), label),
                           remarque(QStringLiteral("#Courbe"), courbe)}));
    ASSERT_EQ(c.ListF.Count(), d.ListF.Count());
    // The 2501st wire's first end is brought back to CoordonneeMax.
    EXPECT_EQ(static_cast<TFilBus*>(c.ListF[2500])->A1.X, CoordonneeMax);
    // The next wire is unchanged.
    EXPECT_EQ(static_cast<TFilBus*>(c.ListF[2501])->A2, static_cast<TFilBus*>(d.ListF[2501])->A2);

    // Unreadable lines: a symbol's before a wire's, a wire's before a
    // label's and a curve's.
    struct Cas {
        QList<int> places;
        QString section;
    };
    // Each case sets "x" in the listed places, and the expected section is the first that a single
    // reader going through the file would meet.
    for (const Cas& cas : {Cas{{fil, symbole}, QStringLiteral("Section #Symbole") + S + QStringLiteral("900")},
                           Cas{{courbe, label, fil}, QStringLiteral("Section #FilBus")},
                           Cas{{courbe, label}, QStringLiteral("Section #Label")},
                           Cas{{fil}, QStringLiteral("Section #FilBus")}}) {
        const QString abime = dir.Chemin(QStringLiteral("abime.qv5"));
        ASSERT_TRUE(EcrireLignes(abime, changer(lignes, cas.places, QStringLiteral("x")), EncodageTexte::Ansi));
        TSchema a;
        a.FileName = abime;
        const QString message = MessageLecture([&] { a.LireFichier(); });
        // Only the start of the message is checked: the prefix, the path and the section told.
        EXPECT_TRUE(message.startsWith(QStringLiteral("Erreur de lecture du fichier:\r") + abime + QLatin1Char('\r') +
                                       cas.section))
            << message.toStdString();
        // Symbols, wires and labels are all left empty after the failure.
        EXPECT_EQ(a.ListS.Count(), 0);
        EXPECT_EQ(a.ListF.Count(), 0);
        EXPECT_EQ(a.ListLa.Count(), 0);
    }
}
