#include "core/analysis/transfert.h"
#include "core/analysis/vre.h"

#include "core/platform/cp1252.h"
#include "core/platform/textfile.h"
#include "rechfixture.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace {

// Two sheets: R1 from a lone input label to "MID", which carries over to the
// second sheet where C1 goes down to the ground.
void DeuxFeuilles(DocumentAnalyse& D)
{
    D.Feuille(QStringLiteral("Entrée"));
    D.Feuille(QStringLiteral("Sortie"));
    D.Fil({1000, 2000}, {2000, 2000}, 0);
    D.Label({1000, 2000}, QStringLiteral("IN"), 0);
    TSymbole* r1 = D.Symbole(QStringLiteral("R1"), {{QStringLiteral("1"), {2000, 2000}}, {QStringLiteral("2"), {4000, 2000}}}, 0);
    r1->Champ[2].Text = QStringLiteral("10k");
    D.Fil({4000, 2000}, {6000, 2000}, 0);
    D.Label({6000, 2000}, QStringLiteral("MID"), 0);
    D.Fil({1000, 2000}, {2000, 2000}, 1);
    D.Label({1000, 2000}, QStringLiteral("MID"), 1);
    TSymbole* c1 = D.Symbole(QStringLiteral("C1"), {{QStringLiteral("1"), {2000, 2000}}, {QStringLiteral("2"), {2000, 4000}}}, 1);
    c1->Champ[2].Text = QStringLiteral("100n");
    c1->Champ[3].Text = QStringLiteral("C0603");
    c1->Champ[4].Text = QStringLiteral("C0402");
    D.Fil({2000, 4000}, {2000, 5000}, 1);
    D.Alim(QStringLiteral("GND"), {2000, 5000}, 1);
    D.Doc.ParamT.FUnique = false;
    AjouterFolioAuSet(1, D.Doc.ParamT.SetFolio);
}

// A written file against its golden file of tests/data/analysis, byte for
// byte (Windows-1252, CR LF): the golden file holds "<SORTIE>" for the
// output's own path and "- <DATE>" for a Calay file's date line, which names
// the weekday in the locale's language.
void ComparerGolden(const QString& ecrit, const QString& golden)
{
    QByteArray attendu = LireOctets(CheminDonnees(QStringLiteral("analysis/") + golden));
    attendu.replace("<SORTIE>", EncodeWindows1252(ecrit));
    QList<QByteArray> lignes = LireOctets(ecrit).split('\n');
    if (golden.endsWith(QStringLiteral(".cmp")) || golden.endsWith(QStringLiteral(".net"))) {
        ASSERT_GE(lignes.size(), 3);
        EXPECT_TRUE(lignes[2].startsWith(EncodeWindows1252(QStringLiteral("- Date de création: ")))) << lignes[2].toStdString();
        lignes[2] = "- <DATE>\r";
    }
    EXPECT_EQ(lignes.join('\n'), attendu);
}

TEST(Netlist, TwoSheetFixtureChecksAndReadsBack)
{
    DocumentAnalyse D;
    DeuxFeuilles(D);
    const TResultatVRE v = LancerVRE(D.Doc, {});
    ASSERT_TRUE(v.VerifOK);
    ASSERT_EQ(v.Constats.size(), 1u);
    EXPECT_EQ(v.Constats[0].TexteJournal(), QStringLiteral("F1:  Label unique : IN"));
    // The fixture file is this document.
    TSchema lu;
    lu.FileName = CheminDonnees(QStringLiteral("analysis/deuxfeuilles.qv5"));
    lu.LireFichier();
    const TNetlist attendu = PreparerNetlist(D.Doc, TGenreNetlist::Transfert, 0);
    const TNetlist obtenu = PreparerNetlist(lu, TGenreNetlist::Transfert, 0);
    EXPECT_EQ(LignesTRA(lu, obtenu, QStringLiteral("x")), LignesTRA(D.Doc, attendu, QStringLiteral("x")));
}

TEST(Netlist, TransferFileGolden)
{
    DocumentAnalyse D;
    DeuxFeuilles(D);
    TempDir t;
    const QString chemin = t.Chemin(QStringLiteral("deuxfeuilles.tra"));
    const TResultatNetlist r = CreerFichierTRA(D.Doc, chemin, 0);
    ASSERT_TRUE(r.Ecrit) << r.Erreur.toStdString();
    EXPECT_EQ(r.Fichiers, QStringList{chemin});
    ComparerGolden(chemin, QStringLiteral("deuxfeuilles.tra"));
    EXPECT_EQ(r.Journal.mid(0, 4), (QStringList{QStringLiteral("Création d' un fichier TRA ( Transfert vers Plakoran )"),
                                                 chemin, QStringLiteral("Feuille(s) concernée(s): 1, 2."),
                                                 QStringLiteral("1 - Recherche des liaisons")}));
    EXPECT_TRUE(r.Journal.contains(QStringLiteral(" Réseau n° 2")));
    EXPECT_TRUE(r.Journal.contains(QStringLiteral("Br. 1 de C1")));
    EXPECT_TRUE(r.Journal.contains(QStringLiteral("C1, 100n, C0603")));
    EXPECT_EQ(r.Journal.mid(r.Journal.size() - 3),
              (QStringList{QStringLiteral("Processus terminé avec succès"), QStringLiteral("Création du fichier:"), chemin}));
}

TEST(Netlist, CalayGolden)
{
    DocumentAnalyse D;
    DeuxFeuilles(D);
    D.Doc.ParamT.EmpCMS = true;
    TempDir t;
    const QString base = t.Chemin(QStringLiteral("deuxfeuilles"));
    const QDateTime moment(QDate(2026, 3, 14), QTime(9, 26, 53));
    const TResultatNetlist r = CreerFichierCallay(D.Doc, base, 0, moment);
    ASSERT_TRUE(r.Ecrit) << r.Erreur.toStdString();
    EXPECT_EQ(r.Fichiers, (QStringList{base + QStringLiteral(".cmp"), base + QStringLiteral(".net")}));
    ComparerGolden(base + QStringLiteral(".cmp"), QStringLiteral("deuxfeuilles_cms.cmp"));
    ComparerGolden(base + QStringLiteral(".net"), QStringLiteral("deuxfeuilles.net"));
    EXPECT_TRUE(LireOctets(base + QStringLiteral(".net")).contains("14/03/2026"));
}

// A second resistor spelt "r1" beside R1: the check warns of the two
// spellings and lets the files be written; the component list and the
// transfer file hold one R1, the journal says which symbol was left out.
TEST(Netlist, NamesThatDifferOnlyInCaseAreOneComponent)
{
    DocumentAnalyse D;
    DeuxFeuilles(D);
    D.Fil({6000, 2000}, {8000, 2000}, 0);
    TSymbole* autre = D.Symbole(QStringLiteral("r1"), {{QStringLiteral("1"), {8000, 2000}}, {QStringLiteral("2"), {10000, 2000}}}, 0);
    autre->Champ[2].Text = QStringLiteral("22k");
    autre->Champ[3].Text = QStringLiteral("R1206");
    D.Fil({10000, 2000}, {12000, 2000}, 0);
    D.Label({12000, 2000}, QStringLiteral("IN"), 0);
    const TResultatVRE v = LancerVRE(D.Doc, {});
    EXPECT_TRUE(v.VerifOK);
    QStringList constats;
    for (const TVRE& c : v.Constats)
        constats << c.TexteJournal();
    EXPECT_TRUE(constats.contains(QStringLiteral("F1:  Nom de symbole double à la casse près: R1 et r1 : r1")))
        << constats.join(QLatin1Char('\n')).toStdString();

    TempDir t;
    const QString tra = t.Chemin(QStringLiteral("casse.tra"));
    const TResultatNetlist rt = CreerFichierTRA(D.Doc, tra, 0);
    ASSERT_TRUE(rt.Ecrit) << rt.Erreur.toStdString();
    const QString base = t.Chemin(QStringLiteral("casse"));
    const TResultatNetlist rc = CreerFichierCallay(D.Doc, base, 0, QDateTime::currentDateTime());
    ASSERT_TRUE(rc.Ecrit) << rc.Erreur.toStdString();
    for (const TResultatNetlist* r : {&rt, &rc}) {
        EXPECT_TRUE(r->Journal.contains(QStringLiteral("( Doublon: R1 )"))) << r->Journal.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(r->Journal.contains(QStringLiteral("r1, 22k, R1206")));
        EXPECT_FALSE(r->Journal.contains(QStringLiteral("R1, 10k, R0805")));
    }
    const QByteArray cmp = LireOctets(base + QStringLiteral(".cmp"));
    EXPECT_TRUE(cmp.contains("22k\tr1\tR1206")) << cmp.toStdString();
    EXPECT_FALSE(cmp.contains("\tR1\t")) << cmp.toStdString();
    EXPECT_FALSE(LireOctets(tra).contains("10k")) << LireOctets(tra).toStdString();
}

TEST(Netlist, NothingWithoutAWire)
{
    DocumentAnalyse D;
    D.Feuille(QStringLiteral("Vide"));
    D.Symbole(QStringLiteral("R1"), {{QStringLiteral("1"), {2000, 2000}}});
    D.Fil({0, 0}, {0, 4000}, 0, TTipeBusFil::bus);
    TempDir t;
    const QString chemin = t.Chemin(QStringLiteral("vide.tra"));
    const TResultatNetlist r = CreerFichierTRA(D.Doc, chemin, 0);
    EXPECT_FALSE(r.Ecrit);
    EXPECT_TRUE(r.Journal.contains(QStringLiteral("Aucune liaison dans ce schéma")));
    EXPECT_FALSE(QFile::exists(chemin));
}

TEST(Netlist, ComponentsAndPinsOfTheTarget)
{
    DocumentAnalyse D;
    D.Feuille(QStringLiteral("Un"));
    D.Fil({0, 0}, {1000, 0});
    D.Symbole(QStringLiteral("IC1"), {{QStringLiteral("1"), {1000, 0}}}, 0, sInitC);
    // Two gates of U1: the last one stays. u2 is U2 whatever its case.
    TSymbole* a = D.Symbole(QStringLiteral("U1"), {{QStringLiteral("1"), {0, 0}}});
    a->Champ[3].Text = QStringLiteral("DIP8");
    TSymbole* b = D.Symbole(QStringLiteral("U1"), {{QStringLiteral("7"), {5000, 5000}}});
    b->Champ[3].Text = QStringLiteral("SO8");
    D.Symbole(QStringLiteral("U2"), {{QStringLiteral("1"), {6000, 6000}}});
    TSymbole* u2 = D.Symbole(QStringLiteral("u2"), {{QStringLiteral("1"), {7000, 7000}}});
    const TNetlist tra = PreparerNetlist(D.Doc, TGenreNetlist::Transfert, 0);
    const TNetlist calay = PreparerNetlist(D.Doc, TGenreNetlist::Calay, 0);
    ASSERT_EQ(tra.Composants.size(), 2u);
    EXPECT_EQ(tra.Composants[0], b);
    EXPECT_EQ(tra.Composants[1], u2);
    EXPECT_TRUE(tra.Journal.contains(QStringLiteral("( Doublon: U1 )")));
    EXPECT_TRUE(tra.Journal.contains(QStringLiteral("( Doublon: U2 )")));
    ASSERT_EQ(calay.Composants.size(), 3u);
    EXPECT_EQ(calay.Composants[0]->Nom(), QStringLiteral("IC1"));
    // The initial condition's pin is in the Calay net, not in the transfer one.
    EXPECT_EQ(tra.Reseaux.front().Broches.size(), 1u);
    EXPECT_EQ(calay.Reseaux.front().Broches.size(), 2u);
    // The nets are numbered, those without pins too.
    EXPECT_EQ(tra.Reseaux.size(), 1u);
}

// A file that cannot be written is told, and what was there stays.
TEST(Netlist, FailedWritesAreReported)
{
    DocumentAnalyse D;
    DeuxFeuilles(D);
    TempDir t;
    const QString base = t.Chemin(QStringLiteral("bloque"));
    // The ".net" name is taken by a folder: the ".cmp" is written first, then
    // the ".net" fails.
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral(".net")));
    const TResultatNetlist calay = CreerFichierCallay(D.Doc, base, 0, QDateTime::currentDateTime());
    EXPECT_FALSE(calay.Ecrit);
    EXPECT_FALSE(calay.Erreur.isEmpty());
    EXPECT_EQ(calay.Fichiers, QStringList{base + QStringLiteral(".cmp")});
    EXPECT_FALSE(calay.Journal.contains(QStringLiteral("Processus terminé avec succès")));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral(".net")).isDir());
    // A transfer file over an existing one, in a folder that is a file.
    const QString ancien = t.Chemin(QStringLiteral("ancien.tra"));
    EcrireOctets(ancien, "ancien");
    const TResultatNetlist tra = CreerFichierTRA(D.Doc, ancien + QStringLiteral("/x.tra"), 0);
    EXPECT_FALSE(tra.Ecrit);
    EXPECT_FALSE(tra.Erreur.isEmpty());
    EXPECT_EQ(LireOctets(ancien), QByteArray("ancien"));
}

// A folder holds no temporary file of a writer once it returned.
QStringList FichiersDuDossier(const QString& dossier)
{
    return QDir(dossier).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The ".net" follows the ".cmp": when the ".cmp" cannot be written, the
// ".net" there stays as it was, and neither leaves a temporary file.
TEST(Netlist, NoNetFileWithoutTheComponentFile)
{
    DocumentAnalyse D;
    DeuxFeuilles(D);
    TempDir t;
    const QString base = t.Chemin(QStringLiteral("bloque"));
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral(".cmp")));
    EcrireOctets(base + QStringLiteral(".net"), "ancien");
    std::shared_ptr<const TReseauxVRE> reseaux = LancerVRE(D.Doc, TOptionVRE{}).Reseaux;
    for (const TReseauxVRE* r : {static_cast<const TReseauxVRE*>(nullptr), reseaux.get()}) {
        const TResultatNetlist calay = CreerFichierCallay(D.Doc, base, 0, QDateTime::currentDateTime(), r);
        EXPECT_FALSE(calay.Ecrit);
        EXPECT_FALSE(calay.Erreur.isEmpty());
        EXPECT_TRUE(calay.Fichiers.isEmpty());
        EXPECT_TRUE(calay.Journal.contains(QStringLiteral("2b - Nomenclature")));
        EXPECT_EQ(LireOctets(base + QStringLiteral(".net")), QByteArray("ancien"));
        EXPECT_EQ(FichiersDuDossier(t.Dossier()), (QStringList{QStringLiteral("bloque.cmp"), QStringLiteral("bloque.net")}));
    }
    // The ".net" blocked in turn: the ".cmp" is written, the old ".net" stays.
    ASSERT_TRUE(QDir(base + QStringLiteral(".cmp")).removeRecursively());
    ASSERT_TRUE(QFile::remove(base + QStringLiteral(".net")));
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral(".net")));
    const TResultatNetlist calay = CreerFichierCallay(D.Doc, base, 0, QDateTime::currentDateTime(), reseaux.get());
    EXPECT_FALSE(calay.Ecrit);
    EXPECT_EQ(calay.Fichiers, QStringList{base + QStringLiteral(".cmp")});
    EXPECT_TRUE(QFileInfo(base + QStringLiteral(".net")).isDir());
    EXPECT_EQ(FichiersDuDossier(t.Dossier()), (QStringList{QStringLiteral("bloque.cmp"), QStringLiteral("bloque.net")}));
}

// Netlists of some megabytes go to their files in pieces while they are
// made: the files are still the netlist's bytes, texts across the pieces'
// edges included (long names with accents, a euro sign and a character
// outside the basic plane), and a second writing replaces the first whole.
TEST(Netlist, LargeNetlistsWrittenInPieces)
{
    DocumentAnalyse D;
    D.Feuille(QStringLiteral("Longue"));
    const QString motif = QStringLiteral("é€x") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("_");
    constexpr int nombre = 600;
    for (int i = 0; i < nombre; ++i) {
        const int x = 3000 * i;
        TSymbole* s = D.Symbole(QStringLiteral("R") + QString::number(i) + motif.repeated(130 + i % 37),
                                {{QStringLiteral("1"), {x, 0}}, {QStringLiteral("2"), {x + 1000, 0}}});
        s->Champ[2].Text = QStringLiteral("valeur ") + QString::number(i);
        if (i + 1 < nombre)
            D.Fil({x + 1000, 0}, {x + 3000, 0});
    }
    std::shared_ptr<const TReseauxVRE> reseaux = LancerVRE(D.Doc, TOptionVRE{}).Reseaux;
    TempDir t;
    const QDateTime moment(QDate(2026, 3, 14), QTime(9, 26, 53));
    const QString tra = t.Chemin(QStringLiteral("longue.tra"));
    const QString base = t.Chemin(QStringLiteral("longue"));
    for (const TReseauxVRE* r : {static_cast<const TReseauxVRE*>(nullptr), reseaux.get()}) {
        ASSERT_TRUE(CreerFichierTRA(D.Doc, tra, 0, r).Ecrit);
        ASSERT_TRUE(CreerFichierCallay(D.Doc, base, 0, moment, r).Ecrit);
        const TNetlist nt = PreparerNetlist(D.Doc, TGenreNetlist::Transfert, 0);
        ASSERT_EQ(nt.Reseaux.size(), static_cast<std::size_t>(nombre - 1));
        const QByteArray octets = LireOctets(tra);
        EXPECT_GT(octets.size(), 1 << 20);
        EXPECT_EQ(octets, EncoderLignes(LignesTRA(D.Doc, nt, tra), EncodageTexte::Ansi));
        const TNetlist nc = PreparerNetlist(D.Doc, TGenreNetlist::Calay, 0);
        EXPECT_EQ(LireOctets(base + QStringLiteral(".net")),
                  EncoderLignes(LignesCalayNet(nc, base, moment), EncodageTexte::Ansi));
        EXPECT_EQ(LireOctets(base + QStringLiteral(".cmp")),
                  EncoderLignes(LignesCalayCmp(D.Doc, nc, base, moment), EncodageTexte::Ansi));
    }
    EXPECT_EQ(FichiersDuDossier(t.Dossier()),
              (QStringList{QStringLiteral("longue.cmp"), QStringLiteral("longue.net"), QStringLiteral("longue.tra")}));
}

// A netlist of a few thousand nets and components is made in parts, on
// several threads, and put together in order: the report's lines, the
// components kept and the files are those of the nets and symbols in their
// order, duplicate gates and power symbols included, with or without the
// check's nets.
TEST(Netlist, LargeNetlistsMadeInPartsKeepTheirOrder)
{
    DocumentAnalyse D;
    D.Feuille(QStringLiteral("Chaine"));
    constexpr int nombre = 2700;
    for (int i = 0; i < nombre; ++i) {
        const int x = 3000 * i;
        // Every 97th symbol is a gate of the one 40 places before it.
        const QString nom = QStringLiteral("R") + QString::number(i % 97 == 96 ? i - 40 : i);
        TSymbole* s = D.Symbole(nom, {{QStringLiteral("1"), {x, 0}}, {QStringLiteral("2"), {x + 1000, 0}}});
        s->Champ[2].Text = QStringLiteral("v") + QString::number(i);
        if (i + 1 < nombre)
            D.Fil({x + 1000, 0}, {x + 3000, 0});
        if (i % 250 == 0)
            D.Alim(QStringLiteral("VCC"), {x + 2000, 0});
    }
    // The components expected: of a name, the last gate; no power symbol.
    QStringList composants;
    QStringList doublons;
    {
        QSet<QString> vus;
        std::vector<const TSymbole*> gardes;
        for (int i = D.Doc.ListS.Count(); i-- > 0;) {
            const TSymbole* s = D.Doc.ListS.Symbole(i);
            if (vus.contains(s->Nom())) {
                doublons << QStringLiteral("( Doublon: ") + s->Nom() + QStringLiteral(" )");
                continue;
            }
            vus.insert(s->Nom());
            gardes.push_back(s);
        }
        for (auto g = gardes.rbegin(); g != gardes.rend(); ++g)
            if (!(*g)->IsAlim())
                composants << (*g)->Nom() + QStringLiteral(", ") + (*g)->Champ[2].Text + QStringLiteral(", R0805");
    }
    ASSERT_GT(composants.size(), 2048);
    const TResultatVRE verif = LancerVRE(D.Doc, TOptionVRE{});
    TempDir t;
    const QDateTime moment(QDate(2026, 3, 14), QTime(9, 26, 53));
    const QString tra = t.Chemin(QStringLiteral("chaine.tra"));
    const QString base = t.Chemin(QStringLiteral("chaine"));
    for (const TReseauxVRE* r : {static_cast<const TReseauxVRE*>(nullptr), verif.Reseaux.get()}) {
        const TNetlist nt = PreparerNetlist(D.Doc, TGenreNetlist::Transfert, 0, r);
        ASSERT_GT(nt.Reseaux.size(), std::size_t(2048));
        QStringList attendu{QStringLiteral("1 - Recherche des liaisons")};
        for (const TReseauNetlist& n : nt.Reseaux) {
            attendu << QStringLiteral(" Réseau n° ") + QString::number(n.Numero);
            for (const TBrocheReseau& b : n.Broches)
                attendu << QStringLiteral("Br. ") + b.Broche->Num() + QStringLiteral(" de ") + b.Symbole->Nom();
        }
        attendu << QStringLiteral("2 - Nomenclature des symboles") << QStringLiteral("2a - Traitement des CI avec portes")
                << doublons << QStringLiteral("2b - Nomenclature") << composants;
        EXPECT_EQ(nt.Journal.Lignes(), attendu);
        QStringList noms;
        for (const TSymbole* s : nt.Composants)
            noms << s->Nom() + QStringLiteral(", ") + s->Champ[2].Text + QStringLiteral(", R0805");
        EXPECT_EQ(noms, composants);

        const TResultatNetlist ecrit = CreerFichierTRA(D.Doc, tra, 0, r);
        ASSERT_TRUE(ecrit.Ecrit);
        EXPECT_TRUE(ecrit.Journal.Lignes().join('\n').contains(attendu.join('\n')));
        EXPECT_EQ(LireOctets(tra), EncoderLignes(LignesTRA(D.Doc, nt, tra), EncodageTexte::Ansi));
        ASSERT_TRUE(CreerFichierCallay(D.Doc, base, 0, moment, r).Ecrit);
        const TNetlist nc = PreparerNetlist(D.Doc, TGenreNetlist::Calay, 0, r);
        EXPECT_EQ(LireOctets(base + QStringLiteral(".net")),
                  EncoderLignes(LignesCalayNet(nc, base, moment), EncodageTexte::Ansi));
        EXPECT_EQ(LireOctets(base + QStringLiteral(".cmp")),
                  EncoderLignes(LignesCalayCmp(D.Doc, nc, base, moment), EncodageTexte::Ansi));
    }
}

TEST(Netlist, OneSheetDocumentForcedIntoOneSheetMode)
{
    DocumentAnalyse D;
    D.Feuille(QStringLiteral("Seule"));
    D.Fil({0, 0}, {1000, 0});
    D.Doc.ParamT.FUnique = false;
    ViderSetFolio(D.Doc.ParamT.SetFolio);
    TempDir t;
    // The Calay writer keeps the empty set, so it finds no wire.
    const TResultatNetlist calay = CreerFichierCallay(D.Doc, t.Chemin(QStringLiteral("c")), 0, QDateTime::currentDateTime());
    EXPECT_FALSE(calay.Ecrit);
    EXPECT_TRUE(calay.Journal.contains(QStringLiteral("Aucune liaison dans ce schéma")));
    EXPECT_FALSE(D.Doc.ParamT.FUnique);
    EXPECT_TRUE(CreerFichierTRA(D.Doc, t.Chemin(QStringLiteral("c.tra")), 0).Ecrit);
    EXPECT_TRUE(D.Doc.ParamT.FUnique);
}

} // namespace

// The writers encode their lines straight into the files' bytes: the same
// bytes as the lines encoded by the text file writer, whatever the texts
// hold (characters the code page has, lacks, or splits in two halves).
TEST(Netlist, BytesOfTheWritersAreTheirLinesEncoded)
{
    const QString bizarres[] = {QStringLiteral("R€2"), QStringLiteral("Ω1"), QString::fromUtf8("U\xF0\x9F\x98\x80"),
                                QStringLiteral("é"), QString(), QString(QChar(0xD83D)), QString(QChar(0xDE00)) + "x",
                                QStringLiteral("a\u0080b\u009Fc\u00A0")};
    for (int variante = 0; variante < 4; ++variante) {
        DocumentAnalyse D;
        DeuxFeuilles(D);
        D.Doc.ParamT.EmpCMS = variante % 2 == 1;
        int k = variante;
        for (int i = 0; i < D.Doc.ListS.Count(); ++i) {
            TSymbole* s = D.Doc.ListS.Symbole(i);
            if (s->IsAlim())
                continue;
            for (int c = 1; c <= 4; ++c)
                s->Champ[c].Text += bizarres[k++ % std::size(bizarres)];
            s->Champ[2].Visible = (k % 2) == 0;
            for (int b = 0; b < s->LBr.Count(); ++b) {
                s->LBr.Broche(b)->SetNum(s->LBr.Broche(b)->Num().toString() + bizarres[k++ % std::size(bizarres)]);
                s->LBr.Broche(b)->SetNom(bizarres[k++ % std::size(bizarres)]);
            }
        }
        const QString chemin = QStringLiteral("/tmp/é") + bizarres[variante + 2] + QStringLiteral(".tra");
        const QDateTime moment(QDate(2026, 3, 14), QTime(9, 26, 53));
        const TNetlist tra = PreparerNetlist(D.Doc, TGenreNetlist::Transfert, 0);
        EXPECT_EQ(OctetsTRA(D.Doc, tra, chemin), EncoderLignes(LignesTRA(D.Doc, tra, chemin), EncodageTexte::Ansi));
        const TNetlist calay = PreparerNetlist(D.Doc, TGenreNetlist::Calay, 0);
        EXPECT_EQ(OctetsCalayNet(calay, chemin, moment),
                  EncoderLignes(LignesCalayNet(calay, chemin, moment), EncodageTexte::Ansi));
        EXPECT_EQ(OctetsCalayCmp(D.Doc, calay, chemin, moment),
                  EncoderLignes(LignesCalayCmp(D.Doc, calay, chemin, moment), EncodageTexte::Ansi));
    }
}

namespace {

// Both writers with and without the nets of a check run just before, for the
// target ACible: the same bytes and the same journal.
void ComparerAvecReseauxDuControle(TSchema& d, int ACible, const QString& ADossier)
{
    TOptionVRE option;
    option.Cible = static_cast<std::uint8_t>(ACible);
    const TResultatVRE verif = LancerVRE(d, option);
    ASSERT_TRUE(verif.Reseaux);
    const QDateTime moment(QDate(2026, 3, 14), QTime(9, 26, 53));
    const QString seul = ADossier + QStringLiteral("/seul");
    const QString partage = ADossier + QStringLiteral("/partage");
    const TResultatNetlist traSeul = CreerFichierTRA(d, seul + QStringLiteral(".tra"), ACible);
    const TResultatNetlist traPartage = CreerFichierTRA(d, partage + QStringLiteral(".tra"), ACible, verif.Reseaux.get());
    ASSERT_EQ(traSeul.Ecrit, traPartage.Ecrit);
    if (traSeul.Ecrit) {
        EXPECT_EQ(LireOctets(seul + QStringLiteral(".tra")).replace("seul", "partage"),
                  LireOctets(partage + QStringLiteral(".tra")));
    }
    EXPECT_EQ(traSeul.Journal.join('\n').replace(QStringLiteral("seul"), QStringLiteral("partage")),
              traPartage.Journal.join('\n'));
    const TResultatNetlist calaySeul = CreerFichierCallay(d, seul, ACible, moment);
    const TResultatNetlist calayPartage = CreerFichierCallay(d, partage, ACible, moment, verif.Reseaux.get());
    ASSERT_EQ(calaySeul.Ecrit, calayPartage.Ecrit);
    for (const char* ext : {".net", ".cmp"})
        if (calaySeul.Ecrit) {
            EXPECT_EQ(LireOctets(seul + QLatin1String(ext)).replace("seul", "partage"),
                      LireOctets(partage + QLatin1String(ext)));
        }
    EXPECT_EQ(calaySeul.Journal.join('\n').replace(QStringLiteral("seul"), QStringLiteral("partage")),
              calayPartage.Journal.join('\n'));
}

} // namespace

TEST(Netlist, WritersGiveTheSameBytesWithTheCheckNets)
{
    for (int cible = 0; cible < 3; ++cible) {
        TempDir t;
        DocumentAnalyse D;
        DeuxFeuilles(D);
        // Probes and an initial condition: some targets leave them out of the
        // search, and the transfer file leaves the initial condition out too.
        D.Fil({8000, 2000}, {9000, 2000}, 0);
        D.Symbole(QStringLiteral("IC1"), {{QStringLiteral("1"), {9000, 2000}}}, 0, sInitC);
        D.Symbole(QStringLiteral("VP1"), {{QStringLiteral("1"), {8000, 2000}}}, 0, sSondeU);
        D.Symbole(QStringLiteral("IP1"), {{QStringLiteral("1"), {4000, 2000}}, {QStringLiteral("2"), {6000, 2000}}}, 0,
                  sSondeI);
        ComparerAvecReseauxDuControle(D.Doc, cible, t.Chemin(QString()));
    }
    TempDir t;
    DocumentAnalyse D;
    DeuxFeuilles(D);
    ComparerAvecReseauxDuControle(D.Doc, 0, t.Chemin(QString()));
}

// The check's nets are taken only when they are this netlist's: a check of
// other sheets, or for another target, leaves the writer to search.
TEST(Netlist, CheckNetsOfOtherSheetsOrTargetAreNotTaken)
{
    DocumentAnalyse D;
    DeuxFeuilles(D);
    const TResultatVRE verif = LancerVRE(D.Doc, TOptionVRE{});
    const TNetlist attendu = PreparerNetlist(D.Doc, TGenreNetlist::Calay, 0);
    ASSERT_FALSE(attendu.Reseaux.empty());
    // Nets no search would give: seen only when they are taken.
    TReseauxVRE faux = *verif.Reseaux;
    faux.Reseaux = TBrochesDesReseaux();
    EXPECT_TRUE(PreparerNetlist(D.Doc, TGenreNetlist::Calay, 0, &faux).Reseaux.empty());
    faux.Cible = 1;
    EXPECT_EQ(PreparerNetlist(D.Doc, TGenreNetlist::Calay, 0, &faux).Reseaux.size(), attendu.Reseaux.size());
    faux.Cible = 0;
    AjouterFolioAuSet(0, faux.Folios);
    AjouterFolioAuSet(7, faux.Folios);
    EXPECT_EQ(PreparerNetlist(D.Doc, TGenreNetlist::Calay, 0, &faux).Reseaux.size(), attendu.Reseaux.size());
    faux.Folios = verif.Reseaux->Folios;
    faux.AvecInitC = true;
    EXPECT_TRUE(PreparerNetlist(D.Doc, TGenreNetlist::Calay, 0, &faux).Reseaux.empty());
    EXPECT_EQ(PreparerNetlist(D.Doc, TGenreNetlist::Transfert, 0, &faux).Reseaux.size(), attendu.Reseaux.size());
}
