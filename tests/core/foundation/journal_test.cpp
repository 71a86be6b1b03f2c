/*
 * Tests TJournal, an HTML report kept as a list of lines in its HTML member. SetEnTete copies the
 * template header from the journal folder and adds title rows. InitErreurs and the Ajouter* calls
 * append numbered rows and count them in the global ErreurJournal, and BilanErreurs appends the
 * summary. Terminer, TerminerFin and SauverSous write the page to disk. The fixture gives each
 * journal its own TempDir and resets the globals, so a template exists only after EcrireModele.
 * Observateur, ClientTest and ChronoTest record what the journal sends to its window, to the
 * linked document window and to the clock.
 */
#include "core/foundation/journal.h"

#include "core/foundation/lineencoding.h"
#include "core/foundation/records.h"
#include "core/foundation/version.h"
#include "core/platform/textfile.h"
#include "support/environnement.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <functional>
#include <memory>

namespace {

QString T(const char* utf8)
{
    // Turns UTF-8 literals into QString, so accented expected text compares correctly with the
    // journal's output.
    return QString::fromUtf8(utf8);
}

// This is the minimal template that EcrireModele writes. Pages built from it must start with
// exactly these lines.
const QStringList ModeleEnTete = {T("<!DOCTYPE html>"), T("<html>"), T("<head>"), T("</head>"), T("<body>")};

// What the journal tells the window, in order.
struct Observateur {
    // Signal names are kept in the order they were emitted. fichiers and pages keep the payloads
    // of the file signal and the page signal.
    QStringList evenements;
    QList<QUrl> fichiers;
    QStringList pages;

    // The lambdas are connected without a context object and capture this, so the observer must
    // stay alive while the journal can still emit.
    explicit Observateur(TJournal& j)
    {
        QObject::connect(&j, &TJournal::PageEffacee, [this] { evenements << T("efface"); });
        QObject::connect(&j, &TJournal::FichierACharger, [this](const QUrl& u) {
            evenements << T("fichier");
            fichiers << u;
        });
        QObject::connect(&j, &TJournal::PageACharger, [this](const QString& html, const QUrl&) {
            evenements << T("page");
            pages << html;
        });
        QObject::connect(&j, &TJournal::AfficherDemande, [this] { evenements << T("afficher"); });
        QObject::connect(&j, &TJournal::FinDemandee, [this] { evenements << T("fin"); });
    }
};

class JournalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The version, the Unicode switch and ErreurJournal are globals shared across tests, so
        // each test resets them before it starts.
        InitVersionLogiciel(QV);
        SauverListeTexteUnicode = false;
        journal.SetDossier(dossier.Dossier());
        ErreurJournal = TErreur();
    }

    // SetEnTete reads this file from the journal folder. A test that skips this call gets the
    // simplified page instead.
    void EcrireModele() { ASSERT_TRUE(EcrireLignes(dossier.Chemin(NomEnTeteJournal), ModeleEnTete, EncodageTexte::Utf8)); }

    // The index of the line, -1 when absent.
    int Ligne(const QString& ligne) const { return static_cast<int>(journal.HTML.indexOf(ligne)); }

    TempDir dossier;
    RecordingSink sink;
    TJournal journal;
};

// Builds the exact styled <p> line the journal writes for text, so tests can compare whole lines.
QString Paragraphe(const char* style, const char* texte)
{
    return T("<p style=\"") + T(style) + T("\">") + T(texte) + T("</p>");
}

} // namespace

TEST_F(JournalTest, HeaderBlockFollowsTheTemplate)
{
    EcrireModele();
    journal.EffacerTout();
    // The accented operation name comes out HTML-escaped in both the title row and the operation
    // line.
    journal.SetEnTete(QV, T("/home/u/plans/ampli.qv5"), T("Vérification des règles électriques"));

    const QString italique = T("color:#000000;font-style:italic");
    QStringList attendu = ModeleEnTete;
    attendu << T("<hr class=\"new3\">");
    // The title table row is taken from the page itself, at the index just after the first rule,
    // and its icon and title are checked on their own below.
    const QString tableau = journal.HTML.at(attendu.size());
    attendu << tableau << T("<hr class=\"new3\">")
            << Paragraphe("color:#000000;font-style:italic", "  Qorvela ( Version 8.4 )")
            << Paragraphe("color:#000000;font-style:italic",
                          "  Op&eacute;ration: V&eacute;rification des r&egrave;gles &eacute;lectriques")
            << Paragraphe("color:#000000;font-style:italic", "  Fichier: /home/u/plans/ampli.qv5")
            << T("<p style=\"") + italique + T("\">  Fichier Journal: ") + dossier.Chemin(T("Journal_Qorvela.htm"))
                   + T("</p>");
    // Two more lines follow the expected ones: the creation date, which changes from run to run,
    // and a closing rule.
    ASSERT_EQ(journal.HTML.size(), attendu.size() + 2);
    EXPECT_EQ(journal.HTML.mid(0, attendu.size()), attendu);
    EXPECT_TRUE(journal.HTML.at(attendu.size())
                    .startsWith(T("<p style=\"") + italique + T("\">  Date de cr&eacute;ation: ")));
    EXPECT_EQ(journal.HTML.last(), T("<hr class=\"new1\">"));

    EXPECT_TRUE(tableau.contains(T("<img src=\"Journal_Jo.png\"/>")));
    EXPECT_TRUE(tableau.contains(T("class=\"tab0\">Qorvela: V&eacute;rification des r&egrave;gles "
                                   "&eacute;lectriques<br/>(  ampli.qv5 )</p>")));
}

TEST_F(JournalTest, HeaderFileLines)
{
    EcrireModele();
    const QString dossierAbsent =
        Paragraphe("color:#000000;font-style:italic", "  Dossier: Pas de dossier ( Fichier non encore sauv&eacute; )");
    struct Cas {
        QString fichier;
        const char* nom;
        const char* ligneFichier;
        bool sansDossier;
    };
    // An empty name means no file at all. A bare name such as "Feuille 1" is shown as it is. A
    // path written with either separator shows only its last part in the title. Only the two paths
    // have a folder, so the "Pas de dossier" line appears for the first two cases only.
    const Cas cas[] = {
        {QString(), "(  Op&eacute;ration non li&eacute;e &agrave; un fichier )",
         "  Fichier: Op&eacute;ration non li&eacute;e &agrave; un fichier", true},
        {T("Feuille 1"), "(  Feuille 1 )", "  Fichier: Feuille 1", true},
        {T("/home/u/ampli.qv5"), "(  ampli.qv5 )", "  Fichier: /home/u/ampli.qv5", false},
        {T("C:\\plans\\ampli.qv5"), "(  ampli.qv5 )", "  Fichier: C:\\plans\\ampli.qv5", false},
    };
    for (const Cas& c : cas) {
        journal.EffacerTout();
        journal.SetEnTete(QV, c.fichier, T("Netliste"));
        const QString html = journal.HTML.join(QLatin1Char('\n'));
        EXPECT_TRUE(html.contains(T("Qorvela: Netliste<br/>") + T(c.nom))) << c.fichier.toStdString();
        EXPECT_NE(Ligne(Paragraphe("color:#000000;font-style:italic", c.ligneFichier)), -1) << c.fichier.toStdString();
        EXPECT_EQ(Ligne(dossierAbsent) != -1, c.sansDossier) << c.fichier.toStdString();
    }
}

TEST_F(JournalTest, MissingTemplateGivesSimplifiedPageAndStaysCounted)
{
    journal.EffacerTout();
    journal.SetEnTete(QV, QString(), T("Test"));
    // When the template is missing, the page starts with a bare doctype and body, followed by an
    // important error row that names the missing header file.
    ASSERT_GE(journal.HTML.size(), 4);
    EXPECT_EQ(journal.HTML.at(0), T("<!DOCTYPE html>"));
    EXPECT_EQ(journal.HTML.at(1), T("<body>"));
    EXPECT_EQ(journal.HTML.at(2), T("<p>&nbsp;</p>"));
    const QString ligne = journal.HTML.at(3);
    EXPECT_TRUE(ligne.contains(T("Journal_Er.png")));
    EXPECT_TRUE(ligne.contains(T("class=\"tab1\">1 - Erreur importante n&deg; 1<br/>")
                               + journal.FichierEnTeteJournal()
                               + T(": <br/>Ce fichier est introuvable<br/>Ce Journal n'est donc pas format&eacute; "
                                   "normalement,<br/>et son affichage est simplifi&eacute;.</p>")));

    // The operation that starts after the header still owns the error.
    journal.InitErreurs(T("Test"));
    // That header error stays counted after InitErreurs (count 1), so the next important error is
    // numbered 2 and the summary reports important errors.
    EXPECT_EQ(ErreurJournal.Nombre.Importante, 1);
    journal.AjouterErreurImportante4(false, T("a"), T("b"), T("c"), T("d"));
    EXPECT_TRUE(journal.HTML.last().contains(T(">Erreur importante n&deg; 2<br/>a<br/>")));
    journal.BilanErreurs();
    EXPECT_NE(Ligne(Paragraphe("color:#FF0000;font-weight:bold", "PRESENCE D'ERREURS IMPORTANTES:")), -1);

    // A page started from the template no longer carries it.
    EcrireModele();
    journal.EffacerTout();
    journal.SetEnTete(QV, QString(), T("Test"));
    journal.InitErreurs(T("Test"));
    // With the template in place, no error is added, so the count starts again at 0.
    EXPECT_EQ(ErreurJournal.Nombre.Importante, 0);
    EXPECT_EQ(journal.HTML.mid(0, ModeleEnTete.size()), ModeleEnTete);
}

TEST_F(JournalTest, ErrorRows)
{
    struct Cas {
        const char* nom;
        std::function<void(TJournal&, bool)> ajouter;
        const char* icone;
        const char* classe;
        const char* genre;
        // A pointer to the TNombre member this case should raise, read through .* below.
        int TErreur::TNombre::*compteur;
        QStringList lignes;
    };
    const Cas cas[] = {
        {"fatale3", [](TJournal& j, bool f) { j.AjouterErreurFatale3(f, T("u"), T("v"), T("w")); }, "Journal_Fa.png",
         "tab1", "Erreur fatale n&deg; ", &TErreur::TNombre::Fatale, {T("u"), T("v"), T("w")}},
        {"fatale1", [](TJournal& j, bool f) { j.AjouterErreurFatale1(f, T("u")); }, "Journal_Fa.png", "tab1",
         "Erreur fatale n&deg; ", &TErreur::TNombre::Fatale, {T("u")}},
        {"importante4", [](TJournal& j, bool f) { j.AjouterErreurImportante4(f, T("u"), T("v"), T("w"), T("x")); },
         "Journal_Er.png", "tab1", "Erreur importante n&deg; ", &TErreur::TNombre::Importante,
         {T("u"), T("v"), T("w"), T("x")}},
        {"avertissement3", [](TJournal& j, bool f) { j.AjouterAvertissement3(f, T("u"), T("v"), T("w")); },
         "Journal_Av.png", "tab2", "Avertissement n&deg; ", &TErreur::TNombre::Avertissement, {T("u"), T("v"), T("w")}},
        {"avertissement2", [](TJournal& j, bool f) { j.AjouterAvertissement2(f, T("u"), T("<v>")); },
         "Journal_Av.png", "tab2", "Avertissement n&deg; ", &TErreur::TNombre::Avertissement, {T("u"), T("&lt;v&gt;")}},
        {"avertissement1", [](TJournal& j, bool f) { j.AjouterAvertissement1(f, T("u")); }, "Journal_Av.png", "tab2",
         "Avertissement n&deg; ", &TErreur::TNombre::Avertissement, {T("u")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        journal.EffacerTout();
        journal.InitErreurs(T("Op"));
        // One of each kind first, so that every number line shows its own counter.
        journal.AjouterErreurFatale1(false, T("f"));
        journal.AjouterErreurImportante4(false, T("i"), T("i"), T("i"), T("i"));
        journal.AjouterAvertissement1(false, T("a"));
        // With flag true the row number is prefixed by the running total from
        // NombrePointsAVerifier. For example, in the fatale1 case the seeded entries give a total
        // of 3. The first add reads "Erreur fatale n° 2" (total 4), and the flagged add reads "5 -
        // Erreur fatale n° 3".
        for (bool flag : {false, true}) {
            const int avant = ErreurJournal.Nombre.*c.compteur;
            const qsizetype lignes = journal.HTML.size();
            c.ajouter(journal, flag);
            EXPECT_EQ(ErreurJournal.Nombre.*c.compteur, avant + 1);
            // Each add appends a spacer paragraph, then the table row. The avertissement2 case
            // also shows that "<v>" is escaped.
            ASSERT_EQ(journal.HTML.size(), lignes + 2);
            EXPECT_EQ(journal.HTML.at(lignes), T("<p>&nbsp;</p>"));
            const QString rangee = journal.HTML.last();
            const QString numero = (flag ? QString::number(NombrePointsAVerifier()) + T(" - ") : QString())
                                   + T(c.genre) + QString::number(avant + 1);
            EXPECT_TRUE(rangee.contains(T("<img src=\"") + T(c.icone) + T("\"/>")));
            EXPECT_TRUE(rangee.contains(T("<p class=\"") + T(c.classe) + T("\">") + numero + T("<br/>")
                                        + c.lignes.join(T("<br/>")) + T("</p>")))
                << rangee.toStdString();
        }
    }
}

TEST_F(JournalTest, NumberLineCountsTheNewEntry)
{
    journal.InitErreurs(T("Op"));
    journal.AjouterErreurFatale1(false, T("a"));
    journal.AjouterErreurFatale1(false, T("b"));
    journal.AjouterAvertissement1(false, T("c"));
    journal.AjouterErreurFatale3(true, T("x"), T("y"), T("z"));
    // Two fatal entries and one warning come before, so the flagged fourth entry shows total 4 and
    // fatal number 3. The number line counts the entry being added.
    EXPECT_TRUE(journal.HTML.last().contains(T(">4 - Erreur fatale n&deg; 3<br/>x<br/>y<br/>z</p>")));
    EXPECT_EQ(NombrePointsAVerifier(), 4);
}

TEST_F(JournalTest, VerdictTable)
{
    const char* rougeGras = "color:#FF0000;font-weight:bold";
    const char* avertGras = "color:#C74200;font-weight:bold";
    const QString succes = T("Op&eacute;ration achev&eacute;e avec SUCCES");
    struct Cas {
        int F, I, A;
        bool abandon;
        const char* styleTotal;
        QStringList verdict;
        QStringList comptes;
    };
    // The worst kind decides the verdict and the style of the total. No entries give the green
    // success line, warnings alone give the orange verdict, and any important or fatal entry gives
    // the red one. With fatal entries, the cases list only the fatal count line. An abandon adds
    // its own line, yet with no entries the verdict is still success.
    const Cas cas[] = {
        {0, 0, 0, false, "color:#000000;font-weight:bold", {},
         {Paragraphe("color:#008000", " -  Nombre d'erreurs fatales: 0"),
          Paragraphe("color:#008000", " -  Nombre d'erreurs importantes: 0"),
          Paragraphe("color:#008000", " -  Nombre d'avertissements: 0")}},
        {0, 0, 1, false, avertGras,
         {Paragraphe(avertGras, "PRESENCE D'AVERTISSEMENTS:"),
          Paragraphe(avertGras, "L'op&eacute;ration en cours est achev&eacute;e."),
          Paragraphe(avertGras, "(A vous d'ignorer ou non les avertissements)")},
         {Paragraphe("color:#008000", " -  Nombre d'erreurs fatales: 0"),
          Paragraphe("color:#008000", " -  Nombre d'erreurs importantes: 0"),
          Paragraphe(avertGras, " -  Nombre d'avertissements: 1")}},
        {0, 1, 2, false, rougeGras,
         {Paragraphe(rougeGras, "PRESENCE D'ERREURS IMPORTANTES:"),
          Paragraphe(rougeGras, "L'op&eacute;ration en cours est achev&eacute;e,"),
          Paragraphe(rougeGras, "mais une intervention de votre part est requise,"),
          Paragraphe(rougeGras, "et/ou son r&eacute;sultat n'est pas garanti.")},
         {Paragraphe("color:#008000", " -  Nombre d'erreurs fatales: 0"),
          Paragraphe(rougeGras, " -  Nombre d'erreurs importantes: 1"),
          Paragraphe(avertGras, " -  Nombre d'avertissements: 2")}},
        {2, 1, 1, false, rougeGras,
         {Paragraphe(rougeGras, "PRESENCE D'ERREURS FATALES:"),
          Paragraphe(rougeGras, "L'op&eacute;ration en cours est inachev&eacute;e, ou non r&eacute;alis&eacute;e.")},
         {Paragraphe(rougeGras, " -  Nombre d'erreurs fatales: 2")}},
        {1, 0, 0, true, rougeGras, {Paragraphe(rougeGras, "PRESENCE D'ERREURS FATALES:")}, {}},
        {0, 0, 0, true, "color:#000000;font-weight:bold", {}, {}},
    };
    const QStringList touts = {T("PRESENCE D'ERREURS FATALES:"), T("PRESENCE D'ERREURS IMPORTANTES:"),
                               T("PRESENCE D'AVERTISSEMENTS:")};
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.F << " " << c.I << " " << c.A << " " << c.abandon);
        journal.EffacerTout();
        // The angle brackets in the operation name must appear escaped in the summary title.
        journal.InitErreurs(T("Transfert <PCB>"));
        for (int n = 0; n < c.F; ++n)
            journal.AjouterErreurFatale1(true, T("f"));
        for (int n = 0; n < c.I; ++n)
            journal.AjouterErreurImportante4(true, T("i"), T("i"), T("i"), T("i"));
        for (int n = 0; n < c.A; ++n)
            journal.AjouterAvertissement1(true, T("a"));
        // The global is set directly, just before the summary, which then adds the abandon line.
        ErreurJournal.AbandonUser = c.abandon;
        const qsizetype debut = journal.HTML.size();
        journal.BilanErreurs();
        const QStringList bilan = journal.HTML.mid(debut);

        EXPECT_EQ(bilan.at(0), T("<p>&nbsp;</p>"));
        EXPECT_EQ(bilan.at(1), T("<hr class=\"new3\">"));
        EXPECT_TRUE(bilan.at(2).contains(T("<img src=\"Journal_Bilan.png\"/>")));
        EXPECT_TRUE(bilan.at(2).contains(
            T("class=\"tab0\">Bilan des erreurs &amp; avertissements<br/>[ Transfert &lt;PCB&gt; ]</p>")));
        const QString abandon = Paragraphe(rougeGras, " - Abandon par l'utilisateur - ");
        EXPECT_EQ(bilan.contains(abandon), c.abandon);
        const QString total = T("<p style=\"") + T(c.styleTotal) + T("\">Nombre de points &agrave; v&eacute;rifier: ")
                              + QString::number(c.F + c.I + c.A) + T("</p>");
        EXPECT_TRUE(bilan.contains(total)) << total.toStdString();
        for (const QString& compte : c.comptes)
            EXPECT_TRUE(bilan.contains(compte)) << compte.toStdString();
        // The verdict closes the summary, in its order.
        if (c.verdict.isEmpty()) {
            ASSERT_GE(bilan.size(), 2);
            EXPECT_TRUE(bilan.at(bilan.size() - 2).contains(T("<img src=\"Coche_verte.png\"/>")));
            EXPECT_TRUE(bilan.at(bilan.size() - 2).contains(T("class=\"tab3\">") + succes + T("</p>")));
            EXPECT_EQ(bilan.last(), T("<p>&nbsp;</p>"));
        } else {
            const int i = static_cast<int>(bilan.indexOf(c.verdict.first()));
            ASSERT_NE(i, -1);
            EXPECT_EQ(bilan.mid(i, c.verdict.size()), c.verdict);
            EXPECT_FALSE(bilan.join(QString()).contains(succes));
        }
        // Only the heading of the worst kind may appear in the summary, and the other headings
        // must be absent.
        for (const QString& t : touts) {
            if (c.verdict.isEmpty() || !c.verdict.first().contains(t)) {
                EXPECT_FALSE(bilan.join(QString()).contains(t + T("</p>"))) << t.toStdString();
            }
        }
    }
}

TEST_F(JournalTest, StackedReportsStayInsideOneBody)
{
    EcrireModele();
    Observateur vue(journal);
    // The rule check's report...
    journal.EffacerTout();
    journal.SetEnTete(QV, T("/p/a.qv5"), T("Vérification"));
    journal.InitErreurs(T("Vérification"));
    journal.AjouterAvertissement1(true, T("F1: broche en l'air"));
    journal.Lien_VRE(1);
    journal.BilanErreurs();
    // TerminerFin writes the page to FichierJournal and asks the window to load that file and show
    // it. The HTML kept in memory gets no closing tags, so later text can still be appended.
    ASSERT_TRUE(journal.TerminerFin(true));
    EXPECT_EQ(vue.evenements, (QStringList{T("efface"), T("fichier"), T("afficher"), T("fin")}));
    EXPECT_EQ(vue.fichiers, QList<QUrl>{QUrl::fromLocalFile(journal.FichierJournal())});
    EXPECT_FALSE(journal.HTML.contains(T("</html>")));

    // ...then the netlist's own lines, after it, and a second header without
    // reloading the template.
    journal.Texte(T("Netliste écrite"));
    // A second header on a page that is not empty is appended without reloading the template, so
    // only one <body> remains.
    journal.SetEnTete(QV, T("/p/a.qv5"), T("Netliste"));
    ASSERT_TRUE(journal.TerminerFin(true));
    EXPECT_EQ(journal.HTML.count(T("<body>")), 1);

    QStringList fichier;
    EncodageTexte encodage{};
    // The file on disk is the HTML list plus one </body></html> pair at the end, written in UTF-8
    // because SauverListeTexteUnicode is false.
    ASSERT_TRUE(ChargerLignes(journal.FichierJournal(), fichier, nullptr, &encodage));
    EXPECT_EQ(encodage, EncodageTexte::Utf8);
    ASSERT_GE(fichier.size(), 2);
    EXPECT_EQ(fichier.mid(fichier.size() - 2), (QStringList{T("</body>"), T("</html>")}));
    EXPECT_EQ(fichier.count(T("</body>")), 1);
    EXPECT_EQ(fichier.count(T("</html>")), 1);
    EXPECT_EQ(fichier.mid(0, fichier.size() - 2), journal.HTML);
    EXPECT_NE(fichier.indexOf(Paragraphe("color:#000000", "Netliste &eacute;crite")), -1);
}

TEST_F(JournalTest, UnicodeSettingChoosesTheFileEncoding)
{
    EcrireModele();
    // The global Unicode switch makes the next write use UTF-16LE. It is turned off again at the
    // end because other tests share it.
    SauverListeTexteUnicode = true;
    journal.EffacerTout();
    journal.SetEnTete(QV, QString(), T("Ω"));
    ASSERT_TRUE(journal.Terminer(false));
    EncodageTexte encodage{};
    QStringList fichier;
    ASSERT_TRUE(ChargerLignes(journal.FichierJournal(), fichier, nullptr, &encodage));
    EXPECT_EQ(encodage, EncodageTexte::Utf16LE);
    EXPECT_EQ(fichier.mid(0, fichier.size() - 2), journal.HTML);
    SauverListeTexteUnicode = false;
}

TEST_F(JournalTest, UnwritableJournalFileIsReportedAndTheReportGoesOn)
{
    // A regular file where the journal folder should be: nothing can be written in it.
    EcrireOctets(dossier.Chemin(T("bloque")), "x");
    // Writing fails because the journal folder is a plain file. The sink gets exactly one error
    // that names the journal file.
    journal.SetDossier(dossier.Chemin(T("bloque")));
    Observateur vue(journal);
    journal.EffacerTout();
    journal.SetEnTete(QV, QString(), T("Test"));
    journal.Texte(T("ligne"));
    EXPECT_FALSE(journal.TerminerFin(true));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].type, mtError);
    EXPECT_TRUE(sink.messages[0].texte.contains(journal.FichierJournal()));
    // The page is kept and shown from memory, with its closing tags.
    EXPECT_EQ(vue.evenements, (QStringList{T("efface"), T("page"), T("afficher"), T("fin")}));
    // Instead of a file URL, the page is sent as text from memory, with its closing tags added.
    // Text appended afterwards still goes to the end of the list.
    ASSERT_EQ(vue.pages.size(), 1);
    EXPECT_TRUE(vue.pages[0].contains(Paragraphe("color:#000000", "ligne")));
    EXPECT_TRUE(vue.pages[0].endsWith(T("</body>\n</html>")));
    EXPECT_NE(Ligne(Paragraphe("color:#000000", "ligne")), -1);
    journal.Texte(T("suite"));
    EXPECT_EQ(journal.HTML.last(), Paragraphe("color:#000000", "suite"));
    // The file that blocks the folder is left exactly as it was.
    EXPECT_EQ(LireOctets(dossier.Chemin(T("bloque"))), QByteArray("x"));
}

TEST_F(JournalTest, FindingLinks)
{
    struct Cas {
        const char* adresse;
        bool lien;
        const char* numero;
    };
    // A number comes back only when digits lie between MV_VRED and a later MV_VREF. A marker
    // without that closing part still counts as a link, with an empty number. Plain file or web
    // addresses are not links.
    const Cas cas[] = {
        {"MV_VRED7MV_VREF", true, "7"},
        {"file:///tmp/j/MV_VRED12MV_VREF", true, "12"},
        {"MV_VREF3MV_VRED4MV_VREF", true, "4"},
        {"MV_VRED7", true, ""},
        {"MV_VREDMV_VREF", true, ""},
        {"file:///tmp/Journal_Qorvela.htm", false, ""},
        {"https://www.qorvela.example/", false, ""},
    };
    for (const Cas& c : cas) {
        // Starting from "?" shows that the number is overwritten, even when the expected value is
        // empty.
        QString numero = T("?");
        EXPECT_EQ(LienConstat(T(c.adresse), numero), c.lien) << c.adresse;
        if (c.lien) {
            EXPECT_EQ(numero, T(c.numero)) << c.adresse;
        }
    }
}

namespace {

struct ClientTest final : JournalClient {
    QStringList liens;
    // Records each number the journal passes on to the document window.
    void ClickDansJournal(const QString& lien) override { liens << lien; }
};

} // namespace

TEST_F(JournalTest, FindingLinkReachesOnlyALiveDocumentWindow)
{
    // A link address counts as handled even with no window. Any other address returns false.
    EXPECT_TRUE(journal.TraiterLien(T("MV_VRED3MV_VREF"))); // cancelled even without a window
    EXPECT_FALSE(journal.TraiterLien(T("file:///x.htm")));

    auto client = std::make_unique<ClientTest>();
    // The journal keeps the pointer but notices when the window is destroyed: after reset, Child()
    // returns nullptr and nothing is called.
    journal.SetChild(client.get());
    EXPECT_EQ(journal.Child(), client.get());
    EXPECT_TRUE(journal.TraiterLien(T("MV_VRED7MV_VREF")));
    EXPECT_FALSE(journal.TraiterLien(T("Journal_Qorvela.htm")));
    EXPECT_EQ(client->liens, QStringList{T("7")});

    // The window closes without telling the journal.
    client.reset();
    EXPECT_EQ(journal.Child(), nullptr);
    EXPECT_TRUE(journal.TraiterLien(T("MV_VRED8MV_VREF")));

    ClientTest autre;
    journal.SetChild(&autre);
    // Clearing the window with nullptr stops forwarding to the window set before, so autre
    // receives nothing.
    journal.SetChild(nullptr);
    EXPECT_TRUE(journal.TraiterLien(T("MV_VRED9MV_VREF")));
    EXPECT_TRUE(autre.liens.isEmpty());
}

TEST_F(JournalTest, ImageNames)
{
    struct Cas {
        QStringList lignes;
        QStringList noms;
    };
    // Each distinct .png name inside an <img src="..."/> tag is collected, in the order first
    // seen, and a relative path is kept as written. .gif sources and .png text outside a tag are
    // ignored.
    const Cas cas[] = {
        {{T("<p>rien</p>")}, {}},
        {{LigneTableauHTML(1, T("Journal_Fa.png"), {T("a")}), LigneTableauHTML(1, T("Journal_Fa.png"), {T("b")}),
          LigneTableauImageHTML(3, T("Coche_verte.png"), T("c"))},
         {T("Journal_Fa.png"), T("Coche_verte.png")}},
        {{T("<img src=\"../../secret.png\"/>")}, {T("../../secret.png")}},
        {{T("<img src=\"a.gif\"/>")}, {}},
        {{T("x.png <img src=\"b.png\"/>")}, {}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ListeImagesJournal(c.lignes), c.noms) << c.lignes.join(QString()).toStdString();
}

TEST_F(JournalTest, SaveCopiesOnlyTheProgramsIconsAndOnlyOnce)
{
    EcrireModele();
    for (const QString& icone : IconesJournal)
        EcrireOctets(dossier.Chemin(icone), icone.toUtf8());
    EcrireOctets(dossier.Chemin(T("secret.png")), "secret");
    journal.EffacerTout();
    journal.SetEnTete(QV, QString(), T("Test"));
    journal.InitErreurs(T("Test"));
    journal.AjouterAvertissement1(true, T("a"));
    journal.BilanErreurs();
    // Adds tags that point at a file which is not a program icon, once directly and once through a
    // relative path.
    journal.HTML << T("<img src=\"secret.png\"/>") << T("<img src=\"../journal/secret.png\"/>");

    const QString cible = dossier.Chemin(T("copie"));
    ASSERT_TRUE(QDir().mkpath(cible));
    const QString fichier = cible + T("/rapport.htm");
    // Saving twice must give the same result: no messages, a file equal to PageComplete, and only
    // the program icons the page uses copied beside it, while secret.png stays uncopied.
    for (int fois = 0; fois < 2; ++fois) {
        SCOPED_TRACE(fois);
        ASSERT_TRUE(journal.SauverSous(fichier));
        EXPECT_TRUE(sink.messages.isEmpty());
        QStringList lignes;
        ASSERT_TRUE(ChargerLignes(fichier, lignes));
        EXPECT_EQ(lignes, journal.PageComplete());
        QStringList copies = QDir(cible).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(copies, (QStringList{T("Journal_Av.png"), T("Journal_Bilan.png"), T("Journal_Jo.png"),
                                       T("rapport.htm")}));
        EXPECT_EQ(LireOctets(cible + T("/Journal_Av.png")), QByteArray("Journal_Av.png"));
    }
}

TEST_F(JournalTest, SaveIntoAMissingFolderFails)
{
    journal.HTML = {T("<body>")};
    // SauverSous does not create a missing folder. The failure gives one error message that names
    // the target path.
    EXPECT_FALSE(journal.SauverSous(dossier.Chemin(T("absent/rapport.htm"))));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].type, mtError);
    EXPECT_TRUE(sink.messages[0].texte.contains(dossier.Chemin(T("absent/rapport.htm"))));
}

TEST_F(JournalTest, InsertionWriters)
{
    journal.HTML = {T("a"), T("b")};
    // This notes the end of the list, index 2. The inserts below go in at that position, before
    // "c", and the position then moves on, so the blank line lands after "x". Colour 255 with
    // fsBold gives the red bold style.
    journal.MemoriserPositionInsertion();
    journal.HTML << T("c");
    journal.TexteInsert(T("x"), 255, TFontStyles{fsBold});
    journal.TexteInsert_LigneVide();
    EXPECT_EQ(journal.HTML, (QStringList{T("a"), T("b"), Paragraphe("color:#FF0000;font-weight:bold", "x"),
                                         T("<p>&nbsp;</p>"), T("c")}));
    // A position noted before the page was emptied inserts at its end.
    journal.EffacerTout();
    journal.HTML << T("z");
    journal.PositionInsertion = 7;
    // Colour 0 with no styles gives the plain black paragraph, appended because position 7 lies
    // past a one-line page.
    journal.TexteInsert(T("y"), 0, TFontStyles());
    EXPECT_EQ(journal.HTML, (QStringList{T("z"), Paragraphe("color:#000000", "y")}));
}

namespace {

struct ChronoTest final : ChronoJournal {
    int redemarrages = 0;
    void RedemarrerChrono() override { ++redemarrages; }
    // Counts clock restarts and returns a fixed duration text, so the output can be compared
    // exactly.
    QString DureeDuCalcul() const override { return T("Durée du calcul: 00h 00mn 01s 000ms"); }
};

} // namespace

TEST_F(JournalTest, HeaderRestartsTheClockAndStopTimeReadsIt)
{
    EcrireModele();
    ChronoTest chrono;
    journal.SetChrono(&chrono);
    journal.SetEnTete(QV, QString(), T("Test"));
    // A header restarts the clock once. StopTime then appends the duration, escaped, between two
    // blank lines.
    EXPECT_EQ(chrono.redemarrages, 1);
    const qsizetype debut = journal.HTML.size();
    journal.StopTime();
    EXPECT_EQ(journal.HTML.mid(debut),
              (QStringList{T("<p>&nbsp;</p>"), Paragraphe("color:#000000", "Dur&eacute;e du calcul: 00h 00mn 01s 000ms"),
                           T("<p>&nbsp;</p>")}));
    journal.SetChrono(nullptr);
    journal.SetEnTete(QV, QString(), T("Test"));
    // Once the clock is set to nullptr, a new header no longer reaches the old clock.
    EXPECT_EQ(chrono.redemarrages, 1);
}

TEST_F(JournalTest, DecimalSeparator)
{
    struct Cas {
        QLocale locale;
        const char* ligne;
    };
    const Cas cas[] = {
        {QLocale(QLocale::French, QLocale::France), ", ( Virgule )"},
        {QLocale(QLocale::English, QLocale::UnitedStates), ". ( Point )"},
        {QLocale(QLocale::Arabic, QLocale::Egypt), nullptr},
    };
    const QLocale avant;
    // The separator line follows the default QLocale's decimal point. A comma and a dot have named
    // labels, and any other character is shown with "Autre caractère". The default locale is
    // restored after the loop.
    for (const Cas& c : cas) {
        QLocale::setDefault(c.locale);
        journal.HTML.clear();
        journal.AfficherDecimalSeparator();
        // The section has four lines: index 1 is the heading and index 3 the separator line.
        ASSERT_EQ(journal.HTML.size(), 4);
        EXPECT_EQ(journal.HTML.at(1), T("<h2>Information: Configuration du s&eacute;parateur d&eacute;cimal<br/>"
                                        "Param&egrave;tres r&eacute;gionaux du syst&egrave;me (LC_NUMERIC) / "
                                        "S&eacute;parateur d&eacute;cimal</h2>"));
        // In the last case the expected text is built from the locale's own decimal point rather
        // than from a literal.
        const QString attendu = c.ligne ? Paragraphe("color:#000000", c.ligne)
                                        : Paragraphe("color:#000000", "") .replace(T("\"></p>"),
                                              T("\">") + c.locale.decimalPoint() + T(" ( Autre caract&egrave;re )</p>"));
        EXPECT_EQ(journal.HTML.at(3), attendu);
    }
    QLocale::setDefault(avant);
}

TEST_F(JournalTest, CaptionNamesTheProduct)
{
    QString caption;
    QObject::connect(&journal, &TJournal::CaptionChangee, [&caption](const QString& c) { caption = c; });
    // The caption that is emitted puts the product name in brackets after "Journal".
    journal.SetCaptionFiche(QV);
    EXPECT_EQ(caption, T("Journal ( Qorvela )"));
}

TEST_F(JournalTest, ProgramJournalAndErrorProcedures)
{
    // HTMLJournal returns the same program-wide journal on every call. The free functions act on
    // it and on ErreurJournal.
    TJournal& programme = HTMLJournal();
    EXPECT_EQ(&programme, &HTMLJournal());
    programme.SetDossier(dossier.Dossier());
    EcrireModele();
    programme.EffacerTout();
    programme.SetEnTete(QV, QString(), T("Test"));
    InitErreurs(T("Test"));
    AjouterErreurFatale3(true, T("a"), T("b"), T("c"));
    AjouterErreurFatale1(false, T("a"));
    AjouterErreurImportante4(false, T("a"), T("b"), T("c"), T("d"));
    AjouterAvertissement3(false, T("a"), T("b"), T("c"));
    AjouterAvertissement2(false, T("a"), T("b"));
    AjouterAvertissement1(false, T("a"));
    EXPECT_EQ(ErreurJournal.OpEnCours, T("Test"));
    // Two fatal, one important and three warning entries add up to the 6 points to check.
    EXPECT_EQ(ErreurJournal.Nombre.Fatale, 2);
    EXPECT_EQ(ErreurJournal.Nombre.Importante, 1);
    EXPECT_EQ(ErreurJournal.Nombre.Avertissement, 3);
    EXPECT_EQ(NombrePointsAVerifier(), 6);
    BilanErreurs();
    EXPECT_NE(programme.HTML.indexOf(Paragraphe("color:#FF0000;font-weight:bold", "PRESENCE D'ERREURS FATALES:")), -1);
    // Cleared at the end because this journal outlives the test.
    programme.EffacerTout();
}

TEST(JournalDossier, DefaultFolderIsWritable)
{
    // Every location goes under a temporary home, never the user's own.
    TempDir maison;
    Environnement env;
    // With HOME pointed at a TempDir and the XDG variables emptied, every location is resolved
    // under that temporary home.
    env.Fixer("HOME", maison.Dossier().toUtf8());
    env.Fixer("XDG_CONFIG_HOME", QByteArray());
    env.Fixer("XDG_DATA_HOME", QByteArray());
    const QString dossier = DossierJournalDefaut();
    EXPECT_EQ(dossier, maison.Dossier() + T("/Documents/Orva-TEK-demo/journal/"));
    EXPECT_TRUE(QFileInfo(dossier).isDir());

    // When the data folder cannot hold the journal, the user's own data folder does.
    QDir(dossier).removeRecursively();
    // A plain file now sits where the journal folder was, so the call falls back to
    // HOME/.local/share and creates the folder there.
    EcrireOctets(maison.Dossier() + T("/Documents/Orva-TEK-demo/journal"), "x");
    const QString repli = DossierJournalDefaut();
    EXPECT_EQ(repli, maison.Dossier() + T("/.local/share/Orva-TEK-demo/journal/"));
    EXPECT_TRUE(QFileInfo(repli).isDir());
}
