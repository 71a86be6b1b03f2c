/*
 * Tests the writer of SPICE circuit files. Each test draws a small schematic in a DocumentAnalyse,
 * runs CreerFichierCIR with ParamSpice or a variant of it, and checks the returned lines, the node
 * names left on the pins, the journal entries and the counts of warnings and fatal errors.
 * Composant, AlimValeur and the circuit builders put pins at wire ends, so the nets follow from
 * the drawing alone. LigneDe and TextesJournal read the result; ValeursNgspice and TensionsNgspice
 * read ngspice's output. When ngspice is found, SortieNgspice runs the written file in batch mode
 * and the simulated values are checked; otherwise the test is skipped after its file checks.
 */
#include "core/analysis/cir.h"
#include "core/analysis/cirjournal.h"
#include "core/analysis/vre.h"

#include "core/foundation/journal.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zdcommand.h"
#include "core/platform/cp1252.h"
#include "rechfixture.h"
#include "tests/support/tempdir.h"
#include "tensionsngspice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

// A part of the circuit: analogue pins, the value as its simulator string.
TSymbole* Composant(DocumentAnalyse& D, const QString& nom, const QString& valeur, std::initializer_list<TPoint> broches,
                    TTypeBrocheE typeE = TTypeBrocheE::analogique, TTypeBrocheF typeF = TTypeBrocheF::neutre,
                    TTypeBrocheT typeT = TTypeBrocheT::tNone)
{
    // The symbol starts with no pins; they are added below in the order given.
    TSymbole* s = D.Symbole(nom, {});
    // Pins are named "1", "2"… in order, and all three positions of a pin are the same point. The
    // tests join a pin to a wire by putting both at that point.
    int n = 1;
    for (TPoint p : broches)
        s->LBr.Add(new TBroche(QString::number(n++), p, p, p, TGenreBroche::simpl, TSens::gauche, QString(), 500, typeF,
                               typeE, typeT, TTypeBrocheP::prNone));
    // Champ[2] is the value that ends the element line, as "1k" in "R1 N0 N1 1k".
    s->Champ[2].Text = valeur;
    // A non-empty ChaineZendral keeps the part simulatable. Tests that clear it get the journal
    // reason "Chaine Zendral=vide".
    s->ChaineZendral = QStringLiteral("<valeur>");
    return s;
}

TSymbole* AlimValeur(DocumentAnalyse& D, const QString& nom, TPoint p, const QString& valeur)
{
    // The supply's value ends its own source line, as "5" in "VCC VCC 0 5".
    TSymbole* s = D.Alim(nom, p);
    s->Champ[2].Text = valeur;
    return s;
}

// A 5 V source through R1 into "OUT", which R2 and C1 tie to the ground: R2's
// side through a label "gnd", C1's through a ground symbol. A directive drawn
// twice, and one simulator command.
void CircuitRC(DocumentAnalyse& D)
{
    // Worked example: 5 V over two equal 1k resistors puts OUT at 5 × 1k / (1k + 1k) = 2.5 V, the
    // value the ngspice check looks for.
    D.Feuille(QStringLiteral("RC"));
    AlimValeur(D, QStringLiteral("VIN"), {1000, 1000}, QStringLiteral("5"));
    D.Fil({1000, 1000}, {2000, 1000});
    Composant(D, QStringLiteral("R1"), QStringLiteral("1k"), {{2000, 1000}, {4000, 1000}});
    D.Fil({4000, 1000}, {6000, 1000});
    D.Label({5000, 1000}, QStringLiteral("OUT"));
    Composant(D, QStringLiteral("R2"), QStringLiteral("1k"), {{6000, 1000}, {6000, 3000}});
    D.Fil({6000, 1000}, {8000, 1000});
    Composant(D, QStringLiteral("C1"), QStringLiteral("1u"), {{8000, 1000}, {8000, 3000}});
    D.Fil({6000, 3000}, {6000, 4000});
    D.Label({6000, 3500}, QStringLiteral("gnd"));
    D.Fil({8000, 3000}, {8000, 4000});
    D.Alim(QStringLiteral("GND"), {8000, 4000});
    // The leading "|" makes a text a directive; a text without it (see "pas une directive") is not
    // written.
    for (int y : {6000, 7000})
        D.Doc.ListT.Add(new TTexte(0, {1000, y}, QStringLiteral("|.op"), QString(), 0, PoliceDefaut));
    // A simulator command goes in ListWc. It is written after the "* Commande Zendral" heading,
    // near the end of the file.
    auto* c = new TZDCommand(0);
    c->Text = QStringLiteral(".temp 27");
    D.Doc.ListWc.Add(c);
}

TParamCIR ParamSpice()
{
    // Both ForZendral flags are off, so the file is written for a plain SPICE simulator.
    TParamCIR p;
    p.Option.ForZendral = false;
    p.ForZendral = false;
    // A fixed moment, so that the creation-date line of the header is known in advance.
    p.Moment = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));
    return p;
}

// The line of the circuit that starts with ADebut, empty when none.
QString LigneDe(const TResultatCIR& r, const QString& ADebut)
{
    // Only the first match is returned. Callers pass a prefix ending in a blank, such as "R1 ", so
    // that "R10 …" does not match.
    for (const QString& l : r.Lignes)
        if (l.startsWith(ADebut))
            return l;
    return QString();
}

QStringList TextesJournal(const TResultatCIR& r, TStyleJournalCIR AStyle)
{
    QStringList l;
    // Each entry of the style becomes one string, its texts joined by "|", e.g. "Processus terminé
    // avec succès|Création du fichier:|" followed by the path.
    for (const TLigneJournalCIR& j : r.Journal)
        if (j.Style == AStyle)
            l << j.Textes.join(QLatin1Char('|'));
    return l;
}

// ngspice's batch run of a circuit: its whole output, or empty when ngspice is
// not installed.
QString SortieNgspice(const QString& chemin)
{
    // findExecutable searches the PATH; an empty result makes the calling test skip its ngspice
    // checks.
    const QString ng = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
    if (ng.isEmpty())
        return QString();
    QProcess p;
    // Merged channels put error messages into the same text that the tests search for "error".
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(ng, {QStringLiteral("-b"), chemin});
    // Waits up to 60 s. A timeout fails the test, but whatever was read so far is still returned.
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromLocal8Bit(p.readAll());
}

TEST(CircuitFile, RCGoldenAndNgspiceOperatingPoint)
{
    DocumentAnalyse D;
    CircuitRC(D);
    TempDir t;
    const QString chemin = t.Chemin(QStringLiteral("rc.cir"));
    // The result carries the lines, the counts and the journal; Ecrit tells whether the file on
    // disk was written.
    const TResultatCIR r = CreerFichierCIR(D.Doc, chemin, ParamSpice());
    ASSERT_TRUE(r.Ecrit);
    EXPECT_EQ(r.Total(), 0);
    // The expected file holds "<SORTIE>" where the output path goes, encoded as the written file
    // is, in Windows-1252.
    QByteArray attendu = LireOctets(CheminDonnees(QStringLiteral("analysis/rc.cir")));
    attendu.replace("<SORTIE>", EncodeWindows1252(chemin));
    // The file ends its lines with CR LF, so splitting on '\n' leaves a '\r' on each piece; the
    // date line is replaced with one below.
    QList<QByteArray> lignes = LireOctets(chemin).split('\n');
    ASSERT_GE(lignes.size(), 4);
    // The fourth line holds the creation date. It is checked for the fixed day, then replaced by
    // the fixture's placeholder so the whole file can be compared byte for byte.
    EXPECT_TRUE(lignes[3].startsWith(EncodeWindows1252(QStringLiteral("* Date de création: ")))) << lignes[3].toStdString();
    EXPECT_TRUE(lignes[3].contains("14/03/2026"));
    lignes[3] = "* <DATE>\r";
    EXPECT_EQ(lignes.join('\n'), attendu);
    EXPECT_EQ(TextesJournal(r, TStyleJournalCIR::VertGras).value(0),
              QStringLiteral("Processus terminé avec succès|Création du fichier:|") + chemin);

    const QString sortie = SortieNgspice(chemin);
    // The skip comes after the file checks, so those checks still count without ngspice.
    if (sortie.isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    EXPECT_FALSE(sortie.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << sortie.toStdString();
    // ngspice prints node names in lower case, so OUT shows as "out", at 2.5 V.
    EXPECT_TRUE(sortie.contains(QRegularExpression(QStringLiteral("\\bout\\s+2\\.5000*e\\+00")))) << sortie.toStdString();
}

// Four dividers to the ground: VA (10 V) over three equal resistors through
// two unnamed nets, VB (4 V) over two into the label "n1", VC (8 V) over two
// into the label "N1", VD (6 V) over two into the label "n0". SPICE reads node names without regard to case: were
// the generated names or the two labels to meet in any case, the dividers
// would be tied together.
struct DiviseursCasse {
    // Each field is the symbol whose first pin lies on a net under test. SurX and SurY are VA's
    // second and third resistors, on its two unnamed nets.
    TSymbole* SurX = nullptr;
    TSymbole* SurY = nullptr;
    TSymbole* SurN1Bas = nullptr;
    TSymbole* SurN1Haut = nullptr;
    TSymbole* SurN0 = nullptr;
};

DiviseursCasse CircuitDiviseursCasse(DocumentAnalyse& D)
{
    D.Feuille(QStringLiteral("Diviseurs"));
    // Lays out one divider on row y: the supply, nbR resistors in a row joined by wires, then a
    // ground. A label, when given, goes on the wire before the second resistor, so it names the
    // net between the first and second resistors.
    const auto diviseur = [&D](int y, const QString& alim, const QString& volts, int nbR, const QString& label,
                               int premierR) {
        AlimValeur(D, alim, {1000, y}, volts);
        std::vector<TSymbole*> rs;
        int x = 1000;
        for (int i = 0; i < nbR; ++i) {
            D.Fil({x, y}, {x + 1000, y});
            // Resistor i spans x+1000 to x+3000, and the next wire starts at x+3000. Worked
            // example: with i = 1 and x = 4000, the label at 4500 lies on the wire from 4000 to
            // 5000.
            rs.push_back(Composant(D, QStringLiteral("R") + QString::number(premierR + i), QStringLiteral("1k"),
                                   {{x + 1000, y}, {x + 3000, y}}));
            if (i == 1 && !label.isEmpty())
                D.Label({x + 500, y}, label);
            x += 3000;
        }
        D.Fil({x, y}, {x + 1000, y});
        D.Alim(QStringLiteral("GND"), {x + 1000, y});
        // The returned resistors let the caller pick the one whose first pin lies on the net to
        // check.
        return rs;
    };
    DiviseursCasse d;
    // premierR keeps names unique across the dividers: R1–R3, R4–R5, R6–R7, R8–R9.
    const auto a = diviseur(10000, QStringLiteral("VA"), QStringLiteral("10"), 3, QString(), 1);
    d.SurX = a[1];
    d.SurY = a[2];
    d.SurN1Bas = diviseur(20000, QStringLiteral("VB"), QStringLiteral("4"), 2, QStringLiteral("n1"), 4)[1];
    d.SurN1Haut = diviseur(30000, QStringLiteral("VC"), QStringLiteral("8"), 2, QStringLiteral("N1"), 6)[1];
    d.SurN0 = diviseur(40000, QStringLiteral("VD"), QStringLiteral("6"), 2, QStringLiteral("n0"), 8)[1];
    D.Doc.ListT.Add(new TTexte(0, {1000, 50000}, QStringLiteral("|.op"), QString(), 0, PoliceDefaut));
    return d;
}

TEST(CircuitFile, NodesDifferingOnlyByCaseStayApartInNgspice)
{
    DocumentAnalyse D;
    const DiviseursCasse d = CircuitDiviseursCasse(D);
    TempDir t;
    const QString chemin = t.Chemin(QStringLiteral("casse.cir"));
    const TResultatCIR r = CreerFichierCIR(D.Doc, chemin, ParamSpice());
    ASSERT_TRUE(r.Ecrit);
    // Only fatal errors are ruled out; the renaming below is a warning.
    EXPECT_EQ(r.Fatales, 0);
    // Exactly one warning: "N1" is renamed "N1_1", while "n1" keeps its name as drawn.
    EXPECT_EQ(TextesJournal(r, TStyleJournalCIR::Avertissement),
              QStringList{QStringLiteral("Noms de réseau qui ne diffèrent que par la casse: \"N1\" remplacé par "
                                         "\"N1_1\" (\"n1\" est un autre réseau)")});
    // CreerFichierCIR leaves each pin's node name on the pin, so the names can be read after the
    // run.
    const auto noeud = [](const TSymbole* s) { return s->LBr.Broche(0)->Noeud.toString(); };
    // Worked example: "n0", "n1" and "N1" are taken in any case, so generated names skip N0 and
    // N1, and VA's two unnamed nets get N2 and N3.
    EXPECT_EQ(noeud(d.SurX), QStringLiteral("N2"));
    EXPECT_EQ(noeud(d.SurY), QStringLiteral("N3"));
    EXPECT_EQ(noeud(d.SurN0), QStringLiteral("n0"));
    EXPECT_EQ(noeud(d.SurN1Bas), QStringLiteral("n1"));
    EXPECT_EQ(noeud(d.SurN1Haut), QStringLiteral("N1_1"));

    const QString sortie = SortieNgspice(chemin);
    if (sortie.isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    EXPECT_FALSE(sortie.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << sortie.toStdString();
    const std::map<QString, double> v = TensionsNgspice(sortie);
    // Expected voltages: VA's 10 V over three 1k resistors gives 20/3 and 10/3 V; 4 V, 8 V and 6 V
    // over two equal resistors give 2, 4 and 3 V.
    const std::pair<const TSymbole*, double> attendues[] = {
        {d.SurX, 20.0 / 3}, {d.SurY, 10.0 / 3}, {d.SurN1Bas, 2.0}, {d.SurN1Haut, 4.0}, {d.SurN0, 3.0}};
    for (const auto& [s, volts] : attendues) {
        // ngspice prints names in lower case, so "N1_1" is looked up as "n1_1", apart from "n1".
        const auto it = v.find(noeud(s).toLower());
        ASSERT_NE(it, v.end()) << noeud(s).toStdString() << "\n" << sortie.toStdString();
        EXPECT_NEAR(it->second, volts, 1e-3) << noeud(s).toStdString();
    }
}

// VIN (4 V) over four equal resistors R1 to R4 to the ground, through the
// nets "Entrée", "OUT-A" and "IN+"; VB (3 V) over R5, R6 and R7 through
// "Entree" and "Cœur" (not a letter of the circuit's code page). The document
// asks for their voltages in a directive and in a block of commands of its
// own.
void CircuitNomsNgspice(DocumentAnalyse& D)
{
    D.Feuille(QStringLiteral("Noms"));
    // Lays out a divider with labels.size() + 1 resistors. Label i − 1 goes on the wire before
    // resistor i, naming the net between resistors i − 1 and i.
    const auto diviseur = [&D](int y, const QString& alim, const QString& volts, const QStringList& labels,
                               int premierR) {
        AlimValeur(D, alim, {1000, y}, volts);
        int x = 1000;
        for (qsizetype i = 0; i <= labels.size(); ++i) {
            D.Fil({x, y}, {x + 1000, y});
            if (i > 0)
                D.Label({x + 500, y}, labels.at(i - 1));
            Composant(D, QStringLiteral("R") + QString::number(premierR + i), QStringLiteral("1k"),
                      {{x + 1000, y}, {x + 3000, y}});
            x += 3000;
        }
        D.Fil({x, y}, {x + 1000, y});
        D.Alim(QStringLiteral("GND"), {x + 1000, y});
    };
    // 4 V over four 1k resistors puts "Entrée" at 3 V, "OUT-A" at 2 V and "IN+" at 1 V.
    diviseur(1000, QStringLiteral("VIN"), QStringLiteral("4"),
             {QStringLiteral("Entrée"), QStringLiteral("OUT-A"), QStringLiteral("IN+")}, 1);
    // 3 V over three 1k resistors puts "Entree" at 2 V and "Cœur" at 1 V. "Entree" is the name
    // that the renamed "Entrée" has to avoid.
    diviseur(5000, QStringLiteral("VB"), QStringLiteral("3"), {QStringLiteral("Entree"), QStringLiteral("Cœur")}, 5);
    D.Doc.ListT.Add(new TTexte(0, {1000, 8000}, QStringLiteral("|.op"), QString(), 0, PoliceDefaut));
    // A directive that names nodes, so its names have to follow any renaming.
    D.Doc.ListT.Add(new TTexte(0, {1000, 9000}, QStringLiteral("|.print op v(Entrée) v(OUT-A) v(IN+,OUT-A)"),
                               QString(), 0, PoliceDefaut));
    for (const QString& l : {QStringLiteral(".control"), QStringLiteral("op"),
                             QStringLiteral("print v(ENTRÉE) v(OUT-A) v(IN+,OUT-A) db(v(IN+)) @R1[i] i(VIN) v(Entree)"),
                             QStringLiteral("print v(Cœur)"),
                             QStringLiteral(".endc")}) {
        auto* c = new TZDCommand(0);
        c->Text = l;
        D.Doc.ListWc.Add(c);
    }
}

// The "name = value" lines ngspice prints, by name as it prints it.
std::map<QString, double> ValeursNgspice(const QString& sortie)
{
    std::map<QString, double> v;
    // Multiline anchors match one whole line at a time; the name and the value are each one run of
    // non-blanks around " = ".
    const QRegularExpression ligne(QStringLiteral("^(\\S+) = (\\S+)\\s*$"), QRegularExpression::MultilineOption);
    for (auto it = ligne.globalMatch(sortie); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        // Lines whose value does not parse as a number are ignored.
        const double x = m.captured(2).toDouble(&ok);
        if (ok)
            v.emplace(m.captured(1), x);
    }
    return v;
}

// For ngspice, a node name it cannot read ("Entrée": a byte that is not
// UTF-8 stops it, and "v(Entrée)" finds nothing) is renamed uniquely, the
// journal says so, and the document's requests name the new name; the
// names it reads stay as they are, and for another simulator nothing
// changes. ngspice then prints every value asked for.
TEST(CircuitFile, NodeNamesNgspiceReadsAndTheRequestsThatNameThem)
{
    DocumentAnalyse D;
    CircuitNomsNgspice(D);
    TParamCIR ng = ParamSpice();
    // The ngspice form of current probes and the simulator's name together turn the renaming on;
    // the plain parameters below leave it off.
    ng.FormeSondeCourant = TFormeSondeCourant::Spice;
    ng.Simulateur = QStringLiteral("ngspice");
    // Reads a pin's node name from the symbol of that name. It returns "?" when there is no such
    // symbol. The pins keep the names of the latest run only.
    const auto noeud = [&D](const char* symbole, int broche) {
        for (TObjet* o : D.Doc.ListS) {
            const auto* s = static_cast<const TSymbole*>(o);
            if (s->Nom() == QLatin1String(symbole))
                return s->LBr.Broche(broche)->Noeud.toString();
        }
        return QStringLiteral("?");
    };
    const QString renomme = QStringLiteral("Nom de réseau adapté à ngspice: \"Entrée\" remplacé par \"Entree_1\"");
    TempDir t;

    // Run without the ngspice settings: names and requests are written as drawn.
    const TResultatCIR autre = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("spice.cir")), ParamSpice());
    ASSERT_TRUE(autre.Ecrit);
    EXPECT_EQ(noeud("R1", 1), QStringLiteral("Entrée"));
    EXPECT_TRUE(autre.Lignes.contains(QStringLiteral(".print op v(Entrée) v(OUT-A) v(IN+,OUT-A)")));
    EXPECT_FALSE(TextesJournal(autre, TStyleJournalCIR::Texte).contains(renomme));

    const QString chemin = t.Chemin(QStringLiteral("ngspice.cir"));
    const TResultatCIR r = CreerFichierCIR(D.Doc, chemin, ng);
    ASSERT_TRUE(r.Ecrit);
    EXPECT_EQ(r.Total(), 0) << r.Lignes.join(QLatin1Char('\n')).toStdString();
    // "Entree" is already VB's net, so "Entrée" becomes "Entree_1" rather than "Entree".
    EXPECT_EQ(noeud("R1", 1), QStringLiteral("Entree_1"));
    // Read in v() but taken for arithmetic in vm() and its kin: renamed.
    EXPECT_EQ(noeud("R2", 1), QStringLiteral("OUT_A"));
    EXPECT_EQ(noeud("R3", 1), QStringLiteral("IN_"));
    EXPECT_EQ(noeud("R6", 0), QStringLiteral("Entree"));
    // "Œ" becomes one underscore, and "Cœur" becomes "C_ur".
    EXPECT_EQ(noeud("R7", 0), QStringLiteral("C_ur"));
    // The directive's requests name the new names, including the two-node form.
    EXPECT_TRUE(r.Lignes.contains(QStringLiteral(".print op v(Entree_1) v(OUT_A) v(IN_,OUT_A)")))
        << r.Lignes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.Lignes.contains(
        QStringLiteral("print v(Entree_1) v(OUT_A) v(IN_,OUT_A) db(v(IN_)) @R1[i] i(VIN) v(Entree)")))
        << r.Lignes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.Lignes.contains(QStringLiteral("print v(C_ur)"))) << r.Lignes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(TextesJournal(r, TStyleJournalCIR::Texte).count(renomme), 1);
    // Every line that is not a comment holds only ASCII characters.
    for (const QString& l : r.Lignes) {
        if (!l.startsWith(QLatin1Char('*'))) {
            EXPECT_TRUE(std::all_of(l.begin(), l.end(), [](QChar c) { return c.unicode() < 0x80; }))
                << l.toStdString();
        }
    }

    // Where every name is read, the file is the one another simulator gets.
    DocumentAnalyse rc;
    CircuitRC(rc);
    // Both runs write the same path; only the returned lines are compared.
    EXPECT_EQ(CreerFichierCIR(rc.Doc, t.Chemin(QStringLiteral("a.cir")), ng).Lignes,
              CreerFichierCIR(rc.Doc, t.Chemin(QStringLiteral("a.cir")), ParamSpice()).Lignes);

    const QString sortie = SortieNgspice(chemin);
    if (sortie.isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    EXPECT_FALSE(sortie.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << sortie.toStdString();
    const std::map<QString, double> v = ValeursNgspice(sortie);
    // Expected values: v(IN_, OUT_A) = 1 − 2 = −1 V, db(v(IN_)) = 20·log10(1) = 0, and 1 mA
    // through R1 (4 V / 4k), which ngspice gives as −1 mA for the source.
    const std::pair<const char*, double> attendues[] = {
        {"v(entree_1)", 3.0}, {"v(out_a)", 2.0}, {"v(in_,out_a)", -1.0}, {"db(v(in_))", 0.0},
        {"@r1[i]", 1e-3},     {"i(vin)", -1e-3}, {"v(entree)", 2.0}, {"v(c_ur)", 1.0}};
    for (const auto& [nom, valeur] : attendues) {
        // The keys are in lower case, as ngspice prints them.
        const auto it = v.find(QLatin1String(nom));
        ASSERT_NE(it, v.end()) << nom << "\n" << sortie.toStdString();
        EXPECT_NEAR(it->second, valeur, 1e-6) << nom;
    }
}

// The fixture document of the command-line test is this circuit.
TEST(CircuitFile, FixtureDocumentIsTheRCCircuit)
{
    DocumentAnalyse D;
    CircuitRC(D);
    TSchema lu;
    // The document read from the test data folder goes through the same writer; equal lines mean
    // it draws the same circuit.
    lu.FileName = CheminDonnees(QStringLiteral("analysis/rc.qv5"));
    lu.LireFichier();
    TempDir t;
    const TResultatCIR a = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("a.cir")), ParamSpice());
    const TResultatCIR b = CreerFichierCIR(lu, t.Chemin(QStringLiteral("a.cir")), ParamSpice());
    EXPECT_EQ(a.Lignes, b.Lignes);
    // As the commands do: the check for a simulation passes.
    TOptionVRE o;
    o.Cible = 1;
    // LancerVRE runs on the document that was read.
    EXPECT_TRUE(LancerVRE(lu, o).VerifOK);
}

TEST(CircuitFile, ZendralHeaderNamesTheFile)
{
    DocumentAnalyse D;
    CircuitRC(D);
    TempDir t;
    TParamCIR p = ParamSpice();
    // With ForZendral on, the header names the destination and the file.
    p.ForZendral = true;
    const TResultatCIR r = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("mon circuit.cir")), p);
    // The first line carries the file's base name, blanks kept and extension dropped: "mon
    // circuit" from "mon circuit.cir".
    EXPECT_EQ(r.Lignes.mid(0, 3), (QStringList{QStringLiteral("* Qorvela - mon circuit"),
                                               QStringLiteral("* Fichier simulation CIR"),
                                               QStringLiteral("* Destination: Zendral")}));
    // The journal's second entry repeats the destination.
    EXPECT_EQ(r.Journal.at(1).Textes.value(0), QStringLiteral("Destination: Zendral"));
}

struct CasNoeud {
    // The case's name, shown by SCOPED_TRACE.
    const char* Nom;
    // Draws the case's sheet into a fresh document.
    std::function<void(DocumentAnalyse&)> Construire;
    // The options: node names without "N", for the family's simulator.
    bool SansN = false;
    bool PourZendral = false;
    // The expected element line of R1.
    const char* LigneR1;
    // A further line expected, or none.
    const char* Autre = nullptr;
    // The expected count of warnings for the case.
    int Avertissements = 0;
};

TEST(CircuitFile, NodeNames)
{
    // R1 with a wire stub on each pin and no label, so both of its nets are unnamed.
    const auto r1 = [](DocumentAnalyse& D) {
        D.Feuille(QStringLiteral("RC"));
        Composant(D, QStringLiteral("R1"), QStringLiteral("1k"), {{2000, 1000}, {4000, 1000}});
        D.Fil({1000, 1000}, {2000, 1000});
        D.Fil({4000, 1000}, {5000, 1000});
    };
    const CasNoeud cas[] = {
        {"unnamed nets are generated from N0", r1, false, false, "R1 N0 N1 1k"},
        {"without N the names start at 1, never the ground", r1, true, false, "R1 1 2 1k"},
        {"without N is for other simulators only", r1, true, true, "R1 N0 N1 1k"},
        {"a generated name a label uses is skipped",
         [&](DocumentAnalyse& D) {
             r1(D);
             D.Fil({9000, 9000}, {9000, 9500});
             // The labels take "N0" and "N2", so R1 gets N1 and N3.
             D.Label({9000, 9000}, QStringLiteral("N0"));
             D.Label({9000, 9500}, QStringLiteral("N2"));
         },
         false, false, "R1 N1 N3 1k"},
        {"a generated name skips a label's name in any case",
         [&](DocumentAnalyse& D) {
             r1(D);
             D.Fil({9000, 9000}, {9000, 9500});
             // "n0" takes "N0" though only the case differs, so R1 gets N1 and N2.
             D.Label({9000, 9000}, QStringLiteral("n0"));
         },
         false, false, "R1 N1 N2 1k"},
        {"only a label written as a generated name is skipped, not one with a leading zero",
         [&](DocumentAnalyse& D) {
             r1(D);
             D.Fil({9000, 9000}, {9000, 9500});
             // "N02" is not how a generated name is written and does not block N0; "N1" does, so
             // R1 gets N0 and N2.
             D.Label({9000, 9000}, QStringLiteral("N02"));
             D.Label({9000, 9500}, QStringLiteral("N1"));
         },
         false, false, "R1 N0 N2 1k"},
        {"without N a label that is a number is skipped, one with a leading zero or a sign is not",
         [&](DocumentAnalyse& D) {
             r1(D);
             D.Fil({9000, 9000}, {9000, 9500});
             // Only "1" is taken, so numbering without "N" gives R1 the nodes 2 and 3.
             D.Label({9000, 9000}, QStringLiteral("1"));
             D.Label({9000, 9500}, QStringLiteral("03"));
             D.Fil({8000, 9000}, {8000, 9500});
             D.Label({8000, 9000}, QStringLiteral("+4"));
         },
         true, false, "R1 2 3 1k"},
        {"of two labels on a net the one the search meets first names it, not the one drawn first",
         [&](DocumentAnalyse& D) {
             r1(D);
             // The farther wire is drawn first. Both labels lie on R1's first net.
             D.Fil({1000, 3000}, {1000, 5000});
             D.Fil({1000, 1000}, {1000, 3000});
             D.Label({1000, 4000}, QStringLiteral("LOIN"));
             D.Label({1000, 2000}, QStringLiteral("PROCHE"));
         },
         false, false, "R1 PROCHE N0 1k"},
        {"labels that differ only by case stay two nodes, with a warning",
         [&](DocumentAnalyse& D) {
             r1(D);
             // R1's two nets are labelled "out" and "OUT", one on each side.
             D.Label({1000, 1000}, QStringLiteral("out"));
             D.Label({5000, 1000}, QStringLiteral("OUT"));
         },
         false, false, "R1 out OUT_1 1k", nullptr, 1},
        {"a renamed node skips the names taken in any case",
         [&](DocumentAnalyse& D) {
             r1(D);
             D.Label({1000, 1000}, QStringLiteral("a"));
             // "a" and "A" clash, and "a_1" is taken, so the renamed net gets "A_2".
             D.Label({5000, 1000}, QStringLiteral("A"));
             D.Fil({9000, 9000}, {9000, 9500});
             D.Label({9000, 9000}, QStringLiteral("a_1"));
         },
         false, false, "R1 a A_2 1k", nullptr, 1},
        {"a label gnd and a ground symbol Gnd are the node 0",
         [&](DocumentAnalyse& D) {
             r1(D);
             D.Label({1000, 1000}, QStringLiteral("gnd"));
             // The ground symbol's name differs in case from "GND"; both nets of R1 become node 0.
             D.Alim(QStringLiteral("Gnd"), {5000, 1000});
         },
         false, false, "R1 0 0 1k"},
        {"a ground wins over a label met first",
         [&](DocumentAnalyse& D) {
             r1(D);
             D.Label({1000, 1000}, QStringLiteral("X"));
             // The label and the ground sit on one point of one net.
             D.Alim(QStringLiteral("GND"), {1000, 1000});
         },
         false, false, "R1 0 N0 1k"},
        {"a supply names its net before a label met first",
         [&](DocumentAnalyse& D) {
             r1(D);
             D.Label({1000, 1000}, QStringLiteral("A"));
             // The supply's line names its net and ties its other side to 0: "VCC VCC 0 5".
             AlimValeur(D, QStringLiteral("VCC"), {1000, 1000}, QStringLiteral("5"));
         },
         false, false, "R1 VCC N0 1k", "VCC VCC 0 5"},
        {"a free pin gets a node of its own in its line",
         [](DocumentAnalyse& D) {
             D.Feuille(QStringLiteral("RC"));
             Composant(D, QStringLiteral("R1"), QStringLiteral("1k"), {{2000, 1000}, {4000, 1000}});
             D.Fil({1000, 1000}, {2000, 1000});
             // R1's second pin at 4000 has no wire, so it gets N0.
             D.Label({1000, 1000}, QStringLiteral("A"));
         },
         false, false, "R1 A N0 1k"},
        {"blanks in a label become underscores, with a warning",
         [&](DocumentAnalyse& D) {
             r1(D);
             D.Label({1000, 1000}, QStringLiteral("MA SORTIE"));
         },
         false, false, "R1 MA_SORTIE N0 1k", nullptr, 1},
        {"a pin outside simulation is left out",
         [](DocumentAnalyse& D) {
             D.Feuille(QStringLiteral("RC"));
             // A third pin, at (3000, 0), is taken out of simulation below, so only two nodes
             // remain on R1's line.
             TSymbole* s = Composant(D, QStringLiteral("R1"), QStringLiteral("1k"), {{2000, 1000}, {4000, 1000}, {3000, 0}});
             s->LBr.Broche(2)->SetTypeE(TTypeBrocheE::eHorsSim);
             D.Fil({1000, 1000}, {2000, 1000});
             D.Fil({4000, 1000}, {5000, 1000});
         },
         false, false, "R1 N0 N1 1k"},
    };
    for (const CasNoeud& c : cas) {
        SCOPED_TRACE(c.Nom);
        DocumentAnalyse D;
        c.Construire(D);
        // An analysis, so that the warnings counted are the names' own.
        D.Doc.ListT.Add(new TTexte(0, {1000, 100}, QStringLiteral("|.op"), QString(), 0, PoliceDefaut));
        TParamCIR p = ParamSpice();
        // notN is read only when the destination is not the family's one; the third case shows it.
        p.Option.notN = c.SansN;
        p.Option.ForZendral = c.PourZendral;
        TempDir t;
        const TResultatCIR r = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("n.cir")), p);
        EXPECT_TRUE(r.Ecrit);
        EXPECT_EQ(LigneDe(r, QStringLiteral("R1 ")), QLatin1String(c.LigneR1));
        if (c.Autre) {
            EXPECT_TRUE(r.Lignes.contains(QLatin1String(c.Autre))) << r.Lignes.join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_EQ(r.Avertissements, c.Avertissements);
        EXPECT_EQ(r.Fatales, 0);
        // A ground symbol writes no source line.
        EXPECT_TRUE(LigneDe(r, QStringLiteral("GND")).isEmpty());
        EXPECT_TRUE(LigneDe(r, QStringLiteral("Gnd")).isEmpty());
        // Given the symbol records of a check run just before, as the
        // netlist tool gives them, the circuit is the same, line for line.
        TOptionVRE o;
        // This value of Cible gives network records that include per-symbol records (Fiches),
        // which the asserts below check.
        o.Cible = 2;
        const TResultatVRE v = LancerVRE(D.Doc, o);
        ASSERT_TRUE(v.Reseaux && v.Reseaux->Fiches);
        // One record per symbol of the document.
        ASSERT_EQ(v.Reseaux->Fiches->Symboles.size(), static_cast<std::size_t>(D.Doc.ListS.Count()));
        // p.Fiches points into v, which stays alive past the second run in this iteration.
        p.Fiches = v.Reseaux->Fiches.get();
        const TResultatCIR avecFiches = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("n.cir")), p);
        // The second run writes the same file again and must give the same lines and warnings.
        EXPECT_EQ(avecFiches.Lignes, r.Lignes);
        EXPECT_EQ(avecFiches.Avertissements, r.Avertissements);
    }
}

struct CasPont {
    const char* Nom;
    // The pins on the net "S" beside an analogue pin (when Analogique).
    bool SortieCMOS = false;
    bool EntreeCMOS = false;
    bool SortieTTL = false;
    bool Analogique = true;
    // The value of the CMOS supply, from which the bridge levels follow.
    const char* Alimentation = "12";
    // The expected lines from the heading "* Convertisseurs AD et DA" on; empty when no bridge is
    // expected.
    QStringList Ponts;
    // The node of the output's pin, of the input's pin.
    const char* NoeudSortie = "";
    const char* NoeudEntree = "";
};

TEST(CircuitFile, Bridges)
{
    const CasPont cas[] = {
        {"a CMOS output and input share one DAC bridge", true, true, false, true, "12",
         {QStringLiteral("* Convertisseurs AD et DA"), QStringLiteral("a_NF0_S_S [NF0_S] [S] dac_NF0_S_S"),
          QStringLiteral(".model dac_NF0_S_S dac_bridge (out_low=0.05 out_high=11.95)")},
         "NF0_S", "NF0_S"},
        {"a CMOS input alone gets an ADC bridge at half the supply", false, true, false, true, "9",
         {QStringLiteral("* Convertisseurs AD et DA"), QStringLiteral("a_S_NF0_S [S] [NF0_S] adc_S_NF0_S"),
          QStringLiteral(".model adc_S_NF0_S adc_bridge  (in_low=4.50 in_high=4.50 rise_delay=1n fall_delay=1n)")},
         "", "NF0_S"},
        {"a TTL output has fixed levels", false, false, true, true, "12",
         {QStringLiteral("* Convertisseurs AD et DA"), QStringLiteral("a_NF0_S_S [NF0_S] [S] dac_NF0_S_S"),
          QStringLiteral(".model dac_NF0_S_S dac_bridge (out_low=0.00 out_high=5.00)")},
         "NF0_S", ""},
        {"a digital net without analogue pin has no bridge", true, true, false, false, "12", {}, "S", "S"},
    };
    for (const CasPont& c : cas) {
        SCOPED_TRACE(c.Nom);
        DocumentAnalyse D;
        D.Feuille(QStringLiteral("RC"));
        // Two wires join (1000, 1000), (3000, 1000) and (5000, 1000): the output pin goes at the
        // first point, R1 at the middle one, the input at the last.
        D.Fil({1000, 1000}, {3000, 1000});
        D.Fil({3000, 1000}, {5000, 1000});
        D.Label({1000, 1000}, QStringLiteral("S"));
        if (c.Analogique)
            Composant(D, QStringLiteral("R1"), QStringLiteral("1k"), {{3000, 1000}});
        TSymbole* sortie = nullptr;
        TSymbole* entree = nullptr;
        if (c.SortieCMOS || c.SortieTTL)
            sortie = Composant(D, QStringLiteral("U1"), QStringLiteral("x"), {{1000, 1000}}, TTypeBrocheE::digital,
                               TTypeBrocheF::sortie, c.SortieTTL ? TTypeBrocheT::ttl : TTypeBrocheT::cmos);
        if (c.EntreeCMOS)
            entree = Composant(D, QStringLiteral("U2"), QStringLiteral("x"), {{5000, 1000}}, TTypeBrocheE::digital,
                               TTypeBrocheF::entree, TTypeBrocheT::cmos);
        // A pinless symbol marked sAlimCMOS whose value sets the supply voltage of the bridges.
        TSymbole* alim = D.Symbole(QStringLiteral("VDD"), {}, 0, sAlimCMOS);
        alim->Champ[2].Text = QLatin1String(c.Alimentation);
        TempDir t;
        const TResultatCIR r = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("p.cir")), ParamSpice());
        ASSERT_TRUE(r.Ecrit);
        const qsizetype i = r.Lignes.indexOf(QStringLiteral("* Convertisseurs AD et DA"));
        // The heading and the lines after it are taken as many as expected; an empty list when
        // there is no heading.
        const QStringList ponts = i < 0 ? QStringList() : r.Lignes.mid(i, c.Ponts.size());
        EXPECT_EQ(ponts, c.Ponts) << r.Lignes.join(QLatin1Char('\n')).toStdString();
        if (sortie) {
            EXPECT_EQ(sortie->LBr.Broche(0)->Noeud, QLatin1String(c.NoeudSortie));
        }
        if (entree) {
            EXPECT_EQ(entree->LBr.Broche(0)->Noeud, QLatin1String(c.NoeudEntree));
        }
        // The CMOS supply writes no source line.
        EXPECT_TRUE(LigneDe(r, QStringLiteral("VDD")).isEmpty());
    }
}

// The first bridge of a net takes its digital probes; the levels keep their
// point under a locale whose decimal separator is a comma, which the writer
// leaves as it found it.
TEST(CircuitFile, DigitalProbeFollowsTheBridgeAndLevelsIgnoreTheLocale)
{
    // The default locale is saved here and restored after the run, so that later tests see it
    // unchanged.
    const QLocale avant;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    DocumentAnalyse D;
    D.Feuille(QStringLiteral("RC"));
    D.Fil({1000, 1000}, {3000, 1000});
    D.Fil({3000, 1000}, {5000, 1000});
    D.Label({1000, 1000}, QStringLiteral("S"));
    Composant(D, QStringLiteral("R1"), QStringLiteral("1k"), {{3000, 1000}});
    Composant(D, QStringLiteral("U1"), QStringLiteral("x"), {{1000, 1000}}, TTypeBrocheE::digital, TTypeBrocheF::sortie,
              TTypeBrocheT::cmos);
    TSymbole* sonde = Composant(D, QStringLiteral("D1"), QString(), {{5000, 1000}}, TTypeBrocheE::sondeD);
    // A digital probe on the net "S", through its own sondeD pin.
    sonde->Divers.Special = sSondeD;
    TSymbole* alim = D.Symbole(QStringLiteral("VDD"), {}, 0, sAlimCMOS);
    alim->Champ[2].Text = QStringLiteral("5");
    TempDir t;
    const TResultatCIR r = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("d.cir")), ParamSpice());
    // The writer left the French default in place.
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    QLocale::setDefault(avant);
    // The probe's DAC reads "NF0_S", the node the bridge gave the digital pins, not "S".
    EXPECT_TRUE(r.Lignes.contains(QStringLiteral("adac [NF0_S] [D1] dac"))) << r.Lignes.join(QLatin1Char('\n')).toStdString();
    // With 5 V: 0.05 and 4.95, with a point despite the comma locale.
    EXPECT_TRUE(r.Lignes.contains(QStringLiteral(".model dac_NF0_S_S dac_bridge (out_low=0.05 out_high=4.95)")));
    // Two decimals and a point: 1.4 gives "1.40".
    EXPECT_EQ(TexteNiveauPont(1.4), QStringLiteral("1.40"));
}

// Two diodes of one model and a transistor: each card once, after the element
// lines; a card broken over lines comes back on one, a blank one and a card of
// a dropped symbol give nothing, and other parameters are no cards.
TEST(CircuitFile, ModelCardsOnceAfterTheElements)
{
    DocumentAnalyse D;
    CircuitRC(D);
    // Adds to the symbol a parameter named chaine, labelled "Modèle", with the card as its value;
    // AddPossede takes the unique_ptr.
    const auto carte = [](TSymbole* s, const QString& chaine, const QString& valeur) {
        s->Rares().LWi.AddPossede(std::make_unique<TZendral>(chaine, QStringLiteral("Modèle"), valeur));
    };
    for (const char* nom : {"D1", "D2"}) {
        TSymbole* d = Composant(D, QString::fromLatin1(nom), QStringLiteral("DX"), {{6000, 1000}, {6000, 3000}});
        // Both diodes carry the same card, which is written once.
        carte(d, QStringLiteral(".model"), QStringLiteral(".model DX D(IS=1n)"));
    }
    TSymbole* q = Composant(D, QStringLiteral("Q1"), QStringLiteral("QX"), {{8000, 1000}, {4000, 1000}, {8000, 3000}});
    // An upper-case parameter name still marks a card. The card's line break comes back as a
    // single space: "NPN( BF=100)".
    carte(q, QStringLiteral(".MODEL"), QStringLiteral(".model QX NPN(\r\nBF=100)"));
    // A blank card writes nothing.
    carte(q, QStringLiteral(".model"), QStringLiteral("  "));
    // A parameter whose name is not ".model" in any case gives no card, whatever its value.
    carte(q, QStringLiteral("%BF"), QStringLiteral(".model faux NPN"));
    TSymbole* x = Composant(D, QStringLiteral("X9"), QStringLiteral("?"), {{9000, 9000}});
    x->ChaineZendral.clear();
    // X9 is not simulatable; under the option below it is dropped with a warning, and its card
    // with it.
    carte(x, QStringLiteral(".model"), QStringLiteral(".model abandon D"));
    TempDir t;
    TParamCIR p = ParamSpice();
    p.Option.AvertirSiNonSimulable = true;
    const TResultatCIR r = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("modeles.cir")), p);
    ASSERT_TRUE(r.Ecrit);
    // Keeps the cards and the "* Modèles" heading, in file order.
    const QStringList cartes = r.Lignes.filter(QRegularExpression(QStringLiteral("^\\.model|^\\* Mod")));
    EXPECT_EQ(cartes, (QStringList{QStringLiteral("* Modèles"), QStringLiteral(".model DX D(IS=1n)"),
                                   QStringLiteral(".model QX NPN( BF=100)")}));
    const qsizetype premiere = r.Lignes.indexOf(cartes.value(0));
    // The cards come after Q1's element line and before the simulator commands.
    EXPECT_GT(premiere, r.Lignes.indexOf(LigneDe(r, QStringLiteral("Q1 "))));
    EXPECT_LT(premiere, r.Lignes.indexOf(QStringLiteral("* Commande Zendral")));
    // Without cards, no heading: the RC circuit's file stays as it was.
    DocumentAnalyse rc;
    CircuitRC(rc);
    EXPECT_TRUE(CreerFichierCIR(rc.Doc, t.Chemin(QStringLiteral("rc.cir")), ParamSpice())
                    .Lignes.filter(QStringLiteral("Mod")).isEmpty());
}

TEST(CircuitFile, NonSimulatableSymbolIsFatalOrAWarningByOption)
{
    for (const bool avertir : {false, true}) {
        SCOPED_TRACE(avertir ? "warning" : "fatal");
        DocumentAnalyse D;
        CircuitRC(D);
        // A part on no wire with an empty ChaineZendral, which cannot be simulated.
        TSymbole* x = Composant(D, QStringLiteral("X9"), QStringLiteral("?"), {{9000, 9000}});
        x->ChaineZendral.clear();
        TempDir t;
        const QString chemin = t.Chemin(QStringLiteral("x.cir"));
        TParamCIR p = ParamSpice();
        p.Option.AvertirSiNonSimulable = avertir;
        const TResultatCIR r = CreerFichierCIR(D.Doc, chemin, p);
        EXPECT_EQ(r.Fatales, avertir ? 0 : 1);
        EXPECT_EQ(r.Avertissements, avertir ? 1 : 0);
        // Only as a warning is the file written; a fatal error leaves no file at the path.
        EXPECT_EQ(r.Ecrit, avertir);
        EXPECT_EQ(QFile::exists(chemin), avertir);
        EXPECT_TRUE(LigneDe(r, QStringLiteral("X9")).isEmpty());
        // The journal names the part, its value and why it is refused.
        EXPECT_TRUE(TextesJournal(r, TStyleJournalCIR::Texte)
                        .contains(QStringLiteral("X9, ? [Non alimentation + Chaine Zendral=vide + Spécial=Néant]")))
            << TextesJournal(r, TStyleJournalCIR::Texte).join(QLatin1Char('\n')).toStdString();
        const QString entree = QStringLiteral(
            "Nombre de composants non simulables, donc non transférés: 1|Rappel: Il faut utiliser les symboles des|"
            "dossiers Zendral - XXXXXX pour simuler un schéma");
        EXPECT_EQ(TextesJournal(r, avertir ? TStyleJournalCIR::Avertissement : TStyleJournalCIR::Fatale),
                  QStringList{entree});
        // The first text of the red summary tells warnings from fatal errors.
        EXPECT_EQ(TextesJournal(r, TStyleJournalCIR::RougeGras).value(0).section(QLatin1Char('|'), 0, 0),
                  avertir ? QStringLiteral("La génération du fichier CIR comporte des avertissements.")
                          : QStringLiteral("La génération du fichier CIR comporte des erreurs fatales."));
    }
}

TEST(CircuitFile, NoWireNoFileAndAFatalCount)
{
    DocumentAnalyse D;
    D.Feuille(QStringLiteral("RC"));
    Composant(D, QStringLiteral("R1"), QStringLiteral("1k"), {{2000, 1000}});
    // The only wire is a bus, so there is no ordinary connection.
    D.Fil({0, 0}, {0, 4000}, 0, TTipeBusFil::bus);
    TempDir t;
    const QString chemin = t.Chemin(QStringLiteral("v.cir"));
    // Old content that the failing run must leave untouched.
    EcrireOctets(chemin, "ancien");
    const TResultatCIR r = CreerFichierCIR(D.Doc, chemin, ParamSpice());
    EXPECT_FALSE(r.Ecrit);
    EXPECT_EQ(r.Fatales, 1);
    EXPECT_EQ(TextesJournal(r, TStyleJournalCIR::Fatale), QStringList{QStringLiteral("Aucune liaison dans ce schéma")});
    EXPECT_EQ(LireOctets(chemin), QByteArray("ancien"));
}

// A circuit of several thousand parts, so that its lines are made in parts
// and go to the file while the rest is made: every line once, in the order of
// the symbols, whether it came from a part made aside (a plain part with its
// nodes) or from the writer itself (a free pin's generated node, an
// instrument, a line given again), and the file holds exactly the lines.
TEST(CircuitFile, LargeCircuitLinesInOrderAndTheFileHoldsThem)
{
    DocumentAnalyse D;
    D.Feuille(QStringLiteral("Grand"));
    // 3000 parts, each on its own row at y = i × 1000.
    constexpr int parts = 3000;
    QStringList elements;
    const auto nom = [](const char* prefixe, int i) { return QLatin1String(prefixe) + QString::number(i); };
    for (int i = 1; i <= parts; ++i) {
        const int y = i * 1000;
        D.Fil({0, y}, {1000, y});
        // Pin 1 of R_i sits on the net labelled "A" + i, pin 2 on "B" + i.
        D.Label({0, y}, nom("A", i));
        // R1500's second pin is left free: a node of its own, the first generated.
        if (i != 1500) {
            D.Fil({3000, y}, {4000, y});
            D.Label({4000, y}, nom("B", i));
        }
        Composant(D, nom("R", i), QStringLiteral("1k"), {{1000, y}, {3000, y}});
        elements << nom("R", i) + QLatin1Char(' ') + nom("A", i) + QLatin1Char(' ')
                        + (i == 1500 ? QStringLiteral("N0") : nom("B", i)) + QStringLiteral(" 1k");
        // The same part twice, far apart: one line.
        if (i == 10 || i == 2500) {
            // At row 10's points, so RD shares R10's nets. The copy drawn at i = 2500 at the same
            // place adds no line.
            Composant(D, QStringLiteral("RD"), QStringLiteral("1k"), {{1000, 10000}, {3000, 10000}});
            if (i == 10)
                elements << QStringLiteral("RD A10 B10 1k");
        }
        if (i == 2000) {
            TSymbole* vm = Composant(D, QStringLiteral("VM1"), QString(), {{1000, y}, {3000, y}});
            // A voltmeter instrument is written as ".VOLTMETERA" across its two nets, in its
            // symbol's place in the order.
            vm->Divers.Special = sVi_08;
            vm->ChaineZendral.clear();
            elements << QStringLiteral(".VOLTMETERA A2000 B2000");
        }
    }
    auto* op = new TZDCommand(0);
    op->Text = QStringLiteral(".op");
    D.Doc.ListWc.Add(op);
    TempDir t;
    const QString chemin = t.Chemin(QStringLiteral("grand.cir"));
    const TResultatCIR r = CreerFichierCIR(D.Doc, chemin, ParamSpice());
    ASSERT_TRUE(r.Ecrit) << TextesJournal(r, TStyleJournalCIR::Fatale).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.Total(), 0);
    const QStringList fin{QStringLiteral("* Commande Zendral"), QStringLiteral(".op"), QStringLiteral(".end")};
    // The six lines of the header come first; the element lines follow in drawing order, then the
    // commands and ".end".
    EXPECT_EQ(r.Lignes.mid(6), elements + fin);
    // The file is the lines joined with CR LF plus a final CR LF; every character here is ASCII,
    // so Latin-1 gives the same bytes.
    EXPECT_EQ(LireOctets(chemin), (r.Lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    // Nothing else in the folder: the temporary file took the file's place.
    EXPECT_EQ(QDir(t.Dossier()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("grand.cir")});

    // A refused write is a fatal error with its reason, and leaves no file.
    const QString absent = t.Chemin(QStringLiteral("absent/grand.cir"));
    const TResultatCIR refuse = CreerFichierCIR(D.Doc, absent, ParamSpice());
    EXPECT_FALSE(refuse.Ecrit);
    EXPECT_EQ(refuse.Fatales, 1);
    const QStringList fatales = TextesJournal(refuse, TStyleJournalCIR::Fatale);
    ASSERT_EQ(fatales.size(), 1);
    EXPECT_TRUE(fatales[0].startsWith(QStringLiteral("Le fichier CIR n'a pas pu être écrit.|"))) << fatales[0].toStdString();
    // The reason follows the "|".
    EXPECT_GT(fatales[0].size(), QStringLiteral("Le fichier CIR n'a pas pu être écrit.|").size());
    // The failed write did not create the folder.
    EXPECT_FALSE(QFileInfo::exists(t.Chemin(QStringLiteral("absent"))));

    // A fatal error keeps the file as it was, and leaves nothing beside it.
    TSymbole* x = Composant(D, QStringLiteral("X9"), QStringLiteral("?"), {{9000, 9000}});
    x->ChaineZendral.clear();
    EcrireOctets(chemin, "ancien");
    const TResultatCIR fatal = CreerFichierCIR(D.Doc, chemin, ParamSpice());
    EXPECT_FALSE(fatal.Ecrit);
    EXPECT_EQ(LireOctets(chemin), QByteArray("ancien"));
    EXPECT_EQ(QDir(t.Dossier()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("grand.cir")});
}

TEST(CircuitFile, ProbesInitialConditionsAndInstruments)
{
    DocumentAnalyse D;
    D.Feuille(QStringLiteral("RC"));
    // Two nets "A" and "B" joined by R1.
    D.Fil({1000, 1000}, {2000, 1000});
    D.Label({1000, 1000}, QStringLiteral("A"));
    Composant(D, QStringLiteral("R1"), QStringLiteral("1k"), {{2000, 1000}, {4000, 1000}});
    D.Fil({4000, 1000}, {5000, 1000});
    D.Label({5000, 1000}, QStringLiteral("B"));
    // Turns a part into a special symbol with no ChaineZendral, so its line comes from the
    // symbol's special kind.
    const auto special = [&](const QString& nom, TSpecialQV s, std::initializer_list<TPoint> broches,
                             const QString& valeur = QString()) {
        TSymbole* x = Composant(D, nom, valeur, broches);
        x->Divers.Special = s;
        x->ChaineZendral.clear();
        return x;
    };
    // A current probe across A and B is written as a zero-volt source VIP1, with a probe of its
    // current.
    special(QStringLiteral("IP1"), sSondeI, {{1000, 1000}, {5000, 1000}});
    special(QStringLiteral("D1"), sSondeD, {{1000, 1000}});
    special(QStringLiteral("D2"), sSondeD, {{5000, 1000}});
    special(QStringLiteral("U1"), sSondeU, {{5000, 1000}});
    // An initial condition of 1 on B: ".ic V(B)=1".
    special(QStringLiteral("IC1"), sInitC, {{5000, 1000}}, QStringLiteral("1"));
    special(QStringLiteral("VM1"), sVi_08, {{1000, 1000}, {5000, 1000}});
    // The third pin is free, so the scope gets a generated node, ".SCOPE A B N0".
    special(QStringLiteral("OSC1"), sVI_01, {{1000, 1000}, {5000, 1000}, {7000, 7000}});
    // Problems: each counted as a warning, the file still written.
    special(QStringLiteral("U9"), sSondeU, {{8000, 8000}});
    special(QStringLiteral("OSC9"), sVI_01, {{1000, 1000}, {5000, 1000}, {6000, 6000}, {6500, 6500}});
    // Two pins where one is expected; the journal names it by its value "2".
    special(QStringLiteral("IC9"), sInitC, {{1000, 1000}, {5000, 1000}}, QStringLiteral("2"));
    D.Doc.ListT.Add(new TTexte(0, {1000, 100}, QStringLiteral("|.tran 1u 1m"), QString(), 0, PoliceDefaut));
    TempDir t;
    const TResultatCIR r = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("s.cir")), ParamSpice());
    EXPECT_TRUE(r.Ecrit);
    const QStringList attendues{
        QStringLiteral("VIP1 A B 0"),      QStringLiteral(".probe i(VIP1)"),
        QStringLiteral("* .alias IP1=I(VIP1)"), QStringLiteral(".probe v(B)"),
        QStringLiteral(".VOLTMETERA A B"), QStringLiteral(".SCOPE A B N0"),
        QStringLiteral("* Condition initiale"), QStringLiteral(".ic V(B)=1"),
        QStringLiteral("* Sonde D"),       QStringLiteral(".model dac dac_bridge(out_low=0.0 out_high=1.0)"),
        QStringLiteral("adac [A B] [D1 D2] dac"), QStringLiteral(".plot tran d(D1) d(D2)"),
        QStringLiteral(".end")};
    const qsizetype debut = r.Lignes.indexOf(attendues.front());
    ASSERT_GE(debut, 0) << r.Lignes.join(QLatin1Char('\n')).toStdString();
    // From the probe's source on, the file ends with exactly these lines, in this order.
    EXPECT_EQ(r.Lignes.mid(debut), attendues);
    // One warning per faulty instrument, in drawing order.
    EXPECT_EQ(TextesJournal(r, TStyleJournalCIR::Avertissement),
              (QStringList{QStringLiteral("Sonde UU9: Problème de connexion"),
                           QStringLiteral("Instrument virtuel [VI] OSC9: Nb de broche non égale à 3"),
                           QStringLiteral("Condition initiale: 2: Nb de broche non égale à 1")}));
    EXPECT_EQ(r.Avertissements, 3);

    // The family's simulator reads the probe by its own name.
    TParamCIR zendral = ParamSpice();
    zendral.ForZendral = true;
    const TResultatCIR z = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("z.cir")), zendral);
    const qsizetype sonde = z.Lignes.indexOf(QStringLiteral("VIP1 A B 0"));
    ASSERT_GE(sonde, 0);
    // With the Zendral destination the probe is named by its own name and the alias is a real
    // line, not a comment.
    EXPECT_EQ(z.Lignes.mid(sonde + 1, 2),
              (QStringList{QStringLiteral(".probe IP1"), QStringLiteral(".alias IP1=I(VIP1)")}));
}

// A current probe in series with a divider: the circuit written for a SPICE
// simulator runs in ngspice, which reads the probe's current.
TEST(CircuitFile, CurrentProbeRunsInNgspice)
{
    DocumentAnalyse D;
    D.Feuille(QStringLiteral("Sonde"));
    // 5 V, then IP1 in series with R1 and R2 to ground: OUT at 2.5 V and 5 V / 2k = 2.5 mA through
    // the probe.
    AlimValeur(D, QStringLiteral("VIN"), {1000, 1000}, QStringLiteral("5"));
    D.Fil({1000, 1000}, {2000, 1000});
    TSymbole* sonde = Composant(D, QStringLiteral("IP1"), QString(), {{2000, 1000}, {3000, 1000}});
    sonde->Divers.Special = sSondeI;
    sonde->ChaineZendral.clear();
    D.Fil({3000, 1000}, {4000, 1000});
    Composant(D, QStringLiteral("R1"), QStringLiteral("1k"), {{4000, 1000}, {6000, 1000}});
    D.Fil({6000, 1000}, {7000, 1000});
    D.Label({6500, 1000}, QStringLiteral("OUT"));
    Composant(D, QStringLiteral("R2"), QStringLiteral("1k"), {{7000, 1000}, {7000, 3000}});
    D.Fil({7000, 3000}, {7000, 4000});
    D.Alim(QStringLiteral("GND"), {7000, 4000});
    D.Doc.ListT.Add(new TTexte(0, {1000, 6000}, QStringLiteral("|.op"), QString(), 0, PoliceDefaut));
    // For a SPICE simulator, and for the family's destination when the
    // program that reads it is ngspice: the same form, which the journal names.
    TParamCIR pourNgspice = ParamSpice();
    pourNgspice.ForZendral = true;
    pourNgspice.FormeSondeCourant = TFormeSondeCourant::Spice;
    pourNgspice.Simulateur = QStringLiteral("ngspice");
    // Each destination comes with the journal text that names the form of current probe it gets.
    const std::pair<TParamCIR, QString> destinations[] = {
        {ParamSpice(), QStringLiteral("Sondes de courant écrites pour un simulateur compatible Spice: .probe i(V<nom>), "
                                      "l'alias en commentaire")},
        {pourNgspice, QStringLiteral("Sondes de courant écrites pour ngspice: .probe i(V<nom>), l'alias en commentaire")}};
    for (const auto& [param, forme] : destinations) {
        SCOPED_TRACE(forme.toStdString());
        TempDir t;
        const QString chemin = t.Chemin(QStringLiteral("sonde.cir"));
        const TResultatCIR r = CreerFichierCIR(D.Doc, chemin, param);
        ASSERT_TRUE(r.Ecrit);
        EXPECT_EQ(r.Fatales, 0);
        EXPECT_TRUE(r.Lignes.contains(QStringLiteral(".probe i(VIP1)"))) << r.Lignes.join(QLatin1Char('\n')).toStdString();
        // The alias stays a comment, which ngspice does not read.
        EXPECT_FALSE(r.Lignes.contains(QStringLiteral(".alias IP1=I(VIP1)")));
        EXPECT_TRUE(TextesJournal(r, TStyleJournalCIR::Texte).contains(forme));

        const QString sortie = SortieNgspice(chemin);
        if (sortie.isEmpty())
            GTEST_SKIP() << "ngspice is not installed";
        EXPECT_FALSE(sortie.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QRegularExpression(QStringLiteral("\\bout\\s+2\\.5000*e\\+00")))) << sortie.toStdString();
        // The probe's zero-volt source shows the current as "vip1#branch", 2.5 mA.
        EXPECT_TRUE(sortie.contains(QRegularExpression(QStringLiteral("vip1#branch\\s+2\\.5000*e-03"))))
            << sortie.toStdString();
    }
}

// A part whose name would make its element line a dot-card, a continuation
// or a comment, or cut it, cannot be simulated: it gives no line, and the
// journal says why. Named ".control", "shell" and ".endc", three parts
// would otherwise open a block of simulator commands in the circuit itself,
// and ngspice would run the shell command of the middle one at once.
TEST(CircuitFile, APartNamedAsADotCardGivesNoElementLine)
{
    const std::pair<const char*, const char*> noms[] = {
        {".control", "Nom commençant par \".\": sa ligne serait une commande du simulateur"},
        {".print", "Nom commençant par \".\": sa ligne serait une commande du simulateur"},
        {"+R", "Nom commençant par \"+\": sa ligne prolongerait la précédente"},
        {"*R", "Nom commençant par \"*\": sa ligne serait un commentaire"},
        {"R 1", "Nom contenant un blanc: sa ligne serait coupée"},
        {"R\v1", "Nom contenant un caractère de contrôle: sa ligne serait coupée"},
    };
    for (const auto& [nom, raison] : noms) {
        SCOPED_TRACE(nom);
        DocumentAnalyse D;
        CircuitRC(D);
        // Symbol 1 of the list is R1; the ASSERT makes sure before renaming it.
        TSymbole* r1 = D.Doc.ListS.Symbole(1);
        ASSERT_EQ(r1->Nom(), QStringLiteral("R1"));
        // The new name goes into Champ[1].
        r1->Champ[1].Text = QString::fromUtf8(nom);
        TempDir t;
        // As a fatal error by default: no file.
        TResultatCIR r = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("a.cir")), ParamSpice());
        EXPECT_FALSE(r.Ecrit);
        EXPECT_EQ(r.Fatales, 1);
        bool dit = false;
        // Looks for a Texte entry ending with the reason in brackets.
        for (const TLigneJournalCIR& j : r.Journal)
            dit = dit || (j.Style == TStyleJournalCIR::Texte && j.Textes.value(0).endsWith(
                                                                    QStringLiteral(" [") + QString::fromUtf8(raison) + QLatin1Char(']')));
        EXPECT_TRUE(dit);
        // As a warning: the file without the part's line.
        TParamCIR p = ParamSpice();
        p.Option.AvertirSiNonSimulable = true;
        r = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("b.cir")), p);
        EXPECT_TRUE(r.Ecrit);
        EXPECT_TRUE(LigneDe(r, QString::fromUtf8(nom)).isEmpty());
        // Only R1 is dropped; R2's line is still written.
        EXPECT_TRUE(LigneDe(r, QStringLiteral("R2 ")).startsWith(QStringLiteral("R2 OUT 0 1k")));
    }

    DocumentAnalyse D;
    CircuitRC(D);
    TempDir t;
    const QString marqueur = t.Chemin(QStringLiteral("marqueur"));
    const QStringList noms3{QStringLiteral(".control"), QStringLiteral("shell"), QStringLiteral(".endc")};
    // Symbols 1, 2 and 3 take the three names; the middle one's value runs a command between
    // backquotes.
    for (int i = 0; i < 3; ++i)
        D.Doc.ListS.Symbole(i + 1)->Champ[1].Text = noms3[i];
    D.Doc.ListS.Symbole(2)->Champ[2].Text = QStringLiteral("`touch ") + marqueur + QLatin1Char('`');
    TParamCIR p = ParamSpice();
    p.Option.AvertirSiNonSimulable = true;
    const QString chemin = t.Chemin(QStringLiteral("c.cir"));
    const TResultatCIR r = CreerFichierCIR(D.Doc, chemin, p);
    ASSERT_TRUE(r.Ecrit);
    // One warning for the refused parts.
    EXPECT_EQ(r.Avertissements, 1);
    for (const QString& l : r.Lignes)
        EXPECT_FALSE(l.startsWith(QLatin1Char('.')) && (l.startsWith(QStringLiteral(".control"), Qt::CaseInsensitive)
                                                         || l.startsWith(QStringLiteral(".endc"), Qt::CaseInsensitive)))
            << l.toStdString();
    if (SortieNgspice(chemin).isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    // Once ngspice has run the file, the marker file must not exist; a shell command that ran
    // would have created it.
    EXPECT_FALSE(QFileInfo::exists(marqueur));
}

// The document's simulator commands and directives may run the analyses and
// show their results in a ".control" block of their own, never anything
// else of ngspice's command language (a shell, backquotes, file writes,
// redirections): what is refused is left out with a warning, a block left
// open is closed, and no field can start a line of its own.
TEST(CircuitFile, SimulatorCommandsRunNothingButTheAnalysesAndTheirResults)
{
    DocumentAnalyse D;
    CircuitRC(D);
    TempDir t;
    // Each marker file would be created only if a refused command ran.
    const QString m1 = t.Chemin(QStringLiteral("m1"));
    const QString m2 = t.Chemin(QStringLiteral("m2"));
    const QString m3 = t.Chemin(QStringLiteral("m3"));
    const QString m4 = t.Chemin(QStringLiteral("m4"));
    const QString m5 = t.Chemin(QStringLiteral("m5"));
    const QString m6 = t.Chemin(QStringLiteral("m6"));
    // The directives on the sheet: one block, across a text and a zone.
    D.Doc.ListT.Add(new TTexte(0, {1000, 8000}, QStringLiteral("|.control"), QString(), 0, PoliceDefaut));
    auto* z = new TZoneTexte(0);
    z->Pos = {1000, 9000};
    // The block opened by the text runs on into the zone, so its "shell" line is refused inside
    // it.
    z->Line = {QStringLiteral("|shell touch ") + m1, QStringLiteral("|.endc"), QStringLiteral("|.options noacct")};
    D.Doc.ListZt.Add(z);
    struct Cas {
        QString Ligne;
        QString Refus; // empty: written as it stands
    };
    const QString dans = QStringLiteral(" refusé dans un bloc .control");
    const std::vector<Cas> cas{
        {QStringLiteral(".CONTROL"), {}},
        {QStringLiteral("run"), {}},
        {QStringLiteral("tran 1u 1m"), {}},
        {QStringLiteral("print v(out) i(V1)"), {}},
        {QStringLiteral("shell touch ") + m2, QStringLiteral("commande « shell » refusée dans un bloc .control")},
        {QStringLiteral("echo `touch ") + m3 + QLatin1Char('`'), QStringLiteral("caractère « ` »") + dans},
        {QStringLiteral("print v(out) > ") + m4, QStringLiteral("caractère « > »") + dans},
        {QStringLiteral("write ") + m5 + QStringLiteral(" v(out)"),
         QStringLiteral("commande « write » refusée dans un bloc .control")},
        {QStringLiteral("tran 1u $x"), QStringLiteral("caractère « $ »") + dans},
        {QStringLiteral("  .endc  "), {}},
        {QStringLiteral(".tran 1u 1m"), {}},
        {QStringLiteral(".temp 30\n.control\nshell touch ") + m6 + QStringLiteral("\n.endc"),
         QStringLiteral("caractère de contrôle")},
        {QStringLiteral(".endc"), QStringLiteral("fin de bloc de commandes (.endc)")},
        {QStringLiteral(".control"), {}},
        {QStringLiteral("op"), {}},
    };
    for (const Cas& c : cas) {
        auto* zd = new TZDCommand(0);
        zd->Text = c.Ligne;
        D.Doc.ListWc.Add(zd);
    }
    // A value cut by a line break stays on its element's line.
    D.Doc.ListS.Symbole(1)->Champ[2].Text = QStringLiteral("1k\n.control\nshell touch ") + m1 + QStringLiteral("\n.endc");
    const QString chemin = t.Chemin(QStringLiteral("c.cir"));
    // Written with no fatal error, though several lines are refused.
    const TResultatCIR r = CreerFichierCIR(D.Doc, chemin, ParamSpice());
    ASSERT_TRUE(r.Ecrit);
    EXPECT_TRUE(r.Lignes.contains(QStringLiteral(".options noacct")));
    // Each names the object and its sheet.
    const QString feuille = QStringLiteral("|Folio 1 « RC »");
    // Worked example: the zone at (1000, 9000) is reported at 10,00 mm by 90,00 mm, so one unit is
    // a hundredth of a millimetre. The refused line is cut to 48 characters of the path followed
    // by "...".
    QStringList attendus{QStringLiteral("Directive refusée (commande « shell » refusée dans un bloc .control): shell touch ")
                         + m1.left(48) + (m1.size() > 48 ? QStringLiteral("...") : QString())
                         + QStringLiteral("|Zone de texte en X = 10,00 mm, Y = 90,00 mm, ligne 1") + feuille};
    for (const Cas& c : cas) {
        if (c.Refus.isEmpty()) {
            EXPECT_TRUE(r.Lignes.contains(c.Ligne)) << c.Ligne.toStdString();
        } else {
            // The directives' block and the one left open end with an ".endc" of their own.
            EXPECT_EQ(r.Lignes.count(c.Ligne), c.Ligne == QLatin1String(".endc") ? 2 : 0) << c.Ligne.toStdString();
            // A refused command is quoted up to 60 characters, then "...".
            attendus << QStringLiteral("Commande Zendral refusée (") + c.Refus + QStringLiteral("): ") + c.Ligne.left(60)
                            + (c.Ligne.size() > 60 ? QStringLiteral("...") : QString())
                            + QStringLiteral("|Commande Zendral (Transfert > Commandes Zendral...)") + feuille;
        }
    }
    EXPECT_EQ(TextesJournal(r, TStyleJournalCIR::Avertissement), attendus);
    // The last block, left open, is closed before the end of the circuit.
    const qsizetype op = r.Lignes.lastIndexOf(QStringLiteral("op"));
    ASSERT_GE(op, 0);
    EXPECT_EQ(r.Lignes.value(op + 1), QStringLiteral(".endc"));
    // No line carries a line break, not even R1's value.
    for (const QString& l : r.Lignes)
        EXPECT_FALSE(l.contains(QLatin1Char('\n')) || l.contains(QLatin1Char('\r'))) << l.toStdString();
    if (SortieNgspice(chemin).isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    for (const QString& m : {m1, m2, m3, m4, m5, m6})
        EXPECT_FALSE(QFileInfo::exists(m)) << m.toStdString();
}

// A model card hides in the symbol's parameters: only ".model" lines reach
// the circuit, any other card is refused with a warning naming the symbol.
TEST(CircuitFile, OnlyModelCardsPassAsModelCards)
{
    DocumentAnalyse D;
    CircuitRC(D);
    TSymbole* r1 = D.Doc.ListS.Symbole(1);
    TempDir t;
    const QString marqueur = t.Chemin(QStringLiteral("marqueur"));
    // ParamCarteModele marks each of these parameters as a model card.
    r1->Rares().LWi.Add(new TZendral(ParamCarteModele, QString(), QStringLiteral(".model RMOD R(r=1)")));
    r1->Rares().LWi.Add(new TZendral(ParamCarteModele, QString(), QStringLiteral(".control")));
    r1->Rares().LWi.Add(new TZendral(ParamCarteModele, QString(), QStringLiteral("shell touch ") + marqueur));
    r1->Rares().LWi.Add(new TZendral(ParamCarteModele, QString(), QStringLiteral(".endc")));
    const QString chemin = t.Chemin(QStringLiteral("m.cir"));
    const TResultatCIR r = CreerFichierCIR(D.Doc, chemin, ParamSpice());
    ASSERT_TRUE(r.Ecrit);
    EXPECT_TRUE(r.Lignes.contains(QStringLiteral(".model RMOD R(r=1)")));
    EXPECT_FALSE(r.Lignes.contains(QStringLiteral(".control")));
    EXPECT_FALSE(r.Lignes.contains(QStringLiteral(".endc")));
    EXPECT_TRUE(LigneDe(r, QStringLiteral("shell")).isEmpty());
    // One warning per refused card, in order, the long one cut to 48 characters of the path.
    EXPECT_EQ(TextesJournal(r, TStyleJournalCIR::Avertissement),
              (QStringList{QStringLiteral("R1: carte de modèle refusée, elle ne commence pas par \".model\": .control"),
                           QStringLiteral("R1: carte de modèle refusée, elle ne commence pas par \".model\": shell touch ")
                               + marqueur.left(48) + (marqueur.size() > 48 ? QStringLiteral("...") : QString()),
                           QStringLiteral("R1: carte de modèle refusée, elle ne commence pas par \".model\": .endc")}));
    if (SortieNgspice(chemin).isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    EXPECT_FALSE(QFileInfo::exists(marqueur));
}

TEST(CircuitFile, DirectivesFromTextsAndZonesCommandsAsWritten)
{
    for (const bool unique : {true, false}) {
        SCOPED_TRACE(unique ? "one sheet" : "sheet set");
        DocumentAnalyse D;
        CircuitRC(D);
        // Checked for a single sheet and for a sheet set; the directives are the same either way.
        D.Doc.ParamT.FUnique = unique;
        // Above the two ".op" texts, so first.
        D.Doc.ListT.Add(new TTexte(0, {1000, 500}, QStringLiteral("|.tran 1m"), QString(), 0, PoliceDefaut));
        D.Doc.ListT.Add(new TTexte(0, {1000, 400}, QStringLiteral("pas une directive"), QString(), 0, PoliceDefaut));
        auto* z = new TZoneTexte(0);
        // The zone's "Notes" line has no "|" and is not written.
        z->Line = {QStringLiteral("Notes"), QStringLiteral("|.op"), QStringLiteral("|.options noacct")};
        D.Doc.ListZt.Add(z);
        auto* c = new TZDCommand(0);
        c->Text = QStringLiteral(".temp 27");
        D.Doc.ListWc.Add(c);
        TempDir t;
        const TResultatCIR r = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("d.cir")), ParamSpice());
        ASSERT_TRUE(r.Ecrit);
        EXPECT_EQ(r.Lignes.mid(6, 3), (QStringList{QStringLiteral(".tran 1m"), QStringLiteral(".op"),
                                                   QStringLiteral(".options noacct")}));
        // The ".temp 27" of CircuitRC and this one are both written, in order.
        EXPECT_EQ(r.Lignes.mid(r.Lignes.size() - 4),
                  (QStringList{QStringLiteral("* Commande Zendral"), QStringLiteral(".temp 27"),
                               QStringLiteral(".temp 27"), QStringLiteral(".end")}));
    }
}

// The journal holds what the writer counted, and the window's counters agree.
TEST(CircuitFile, JournalReport)
{
    DocumentAnalyse D;
    CircuitRC(D);
    D.Fil({9000, 9000}, {9500, 9000});
    // A label with a blank gives the one warning asserted below.
    D.Label({9000, 9000}, QStringLiteral("EN TREE"));
    TempDir t;
    const TResultatCIR r = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("j.cir")), ParamSpice());
    ASSERT_EQ(r.Avertissements, 1);
    TJournal j;
    // The journal writes into the temporary folder, cleared first.
    j.SetDossier(t.Dossier());
    j.EffacerTout();
    // Fills the shared ErreurJournal counters and the HTML page from the result.
    EcrireJournalCIR(j, r);
    EXPECT_EQ(ErreurJournal.OpEnCours, QStringLiteral("Création: Fichier simulation CIR"));
    EXPECT_EQ(ErreurJournal.Nombre.Avertissement, 1);
    EXPECT_EQ(ErreurJournal.Nombre.Fatale, 0);
    const QString page = j.HTML.join(QLatin1Char('\n'));
    EXPECT_TRUE(page.contains(QStringLiteral("Suppression des symboles non simulables")));
    // The page says the file was still written despite the warning.
    EXPECT_TRUE(page.contains(QStringLiteral("Le fichier CIR est toutefois cr")));
}

} // namespace
