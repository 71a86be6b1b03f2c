// A first circuit as a new user draws it: the parts the quick-symbol buttons
// of the default options place, read from the symbol library shipped, plus
// its voltage source, wired on one sheet. It must pass the rule check of every
// target, give a transfer file, a Calay netlist and a circuit, and ngspice must
// find the operating point the parts' models promise. The first circuit most
// users draw, a supply with the source "V" across it, is warned of, and runs
// once the source is gone.

#include "core/analysis/cir.h"
#include "core/analysis/transfert.h"
#include "core/analysis/vre.h"

#include "core/foundation/options.h"
#include "core/model/libraries/bibliothequesymboles.h"
#include "core/model/objects/jonction.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zdcommand.h"
#include "core/model/symbols/nomsymbole.h"
#include "core/platform/cp1252.h"
#include "core/platform/textfile.h"
#include "rechfixture.h"
#include "tests/support/tempdir.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Root of the shipped symbol library, with its trailing slash; every symbol path in this file is
// resolved against it.
const QString Racine = QStringLiteral(QV_BIBLIOTHEQUE_DIR "/");

// The symbol behind the quick button captioned AAbr, read as the button reads it.
std::unique_ptr<TSymbole> SymboleBouton(const QString& AAbr)
{
    // The default options, so each button captioned AAbr resolves to the file a new user's toolbar
    // would place.
    TOption o;
    InitOption(o);
    // Only buttons 1 to 11 are searched. The first caption equal to AAbr wins, and the comparison
    // is case-sensitive.
    for (int i = 1; i <= 11; ++i) {
        if (o.Btn[i].Abr != AAbr)
            continue;
        // An empty path is recorded as a non-fatal failure. A blank symbol is still returned, so
        // the circuit can be drawn and later checks report what else breaks.
        const QString chemin = CheminSymboleRapide(Racine, o.Btn[i].Fichier);
        EXPECT_FALSE(chemin.isEmpty()) << qPrintable(o.Btn[i].Fichier);
        auto s = std::make_unique<TSymbole>();
        if (!chemin.isEmpty())
            s->LireFichier(chemin);
        return s;
    }
    // With no such caption the test is marked failed but goes on with a blank symbol, which has no
    // pins for Broche to find.
    ADD_FAILURE() << "no quick button " << qPrintable(AAbr);
    return std::make_unique<TSymbole>();
}

// Reads symbol ANom from the "Zendral - Générique" library folder under Racine. This function does
// not check whether the read succeeded.
std::unique_ptr<TSymbole> SymboleGenerique(const QString& ANom)
{
    auto s = std::make_unique<TSymbole>();
    s->LireFichier(CheminSymboleDansBibliotheque(Racine, QStringLiteral("Zendral - Générique"), ANom));
    return s;
}

std::unique_ptr<TSymbole> SourceTension()
{
    return SymboleGenerique(QStringLiteral("V (Source de tension)"));
}

// Puts a symbol with its origin at AOrigine and names it as placing it does.
class Montage {
public:
    // The document being drawn. Every placed symbol ends up in D.Doc.ListS, which takes over its
    // pointer.
    DocumentAnalyse D;

    // Every part of this file is drawn on this single sheet, folio 0.
    Montage() { D.Feuille(QStringLiteral("Premier circuit")); }

    TSymbole* Poser(std::unique_ptr<TSymbole> S, TPoint AOrigine)
    {
        // Shifts by the difference between the wanted and the current origin. For example, an
        // origin at (100, 200) placed at (4000, 2000) moves by (3900, 1800).
        S->Deplacer({AOrigine.X - S->Origine.X, AOrigine.Y - S->Origine.Y});
        S->SetFolio(0);
        // Supplies keep the name they carry. Other parts get the next free name among the symbols
        // already placed, so the order of placement fixes the numbering: the first R becomes R1,
        // the first source V1.
        if (!S->IsAlim())
            S->Champ[1].Text = ProchainNomSymbole(D.Doc.ListS, *S, true).Nom;
        // Ownership passes to the list. The raw pointer is still returned so callers can look up
        // its pins.
        TSymbole* s = S.release();
        D.Doc.ListS.Add(s);
        return s;
    }
    TSymbole* Bouton(const QString& AAbr, TPoint AOrigine) { return Poser(SymboleBouton(AAbr), AOrigine); }
    // A ground below a wire dropping from P.
    void Masse(TPoint P)
    {
        // The ground symbol goes 400 below P, at the free end of the wire, so it joins the wire's
        // end and not its middle.
        D.Fil(P, {P.X, P.Y + 400});
        Bouton(QStringLiteral("GND"), {P.X, P.Y + 400});
    }
};

TPoint Broche(const TSymbole* S, const char* ANum)
{
    // Looks the pin up by its number, not by its place in the list.
    const TBroche* b = S->BrocheExiste(QString::fromLatin1(ANum));
    // A missing pin fails the test and yields the default point, so the drawing goes on with a
    // wire ending at that point instead of a null dereference.
    EXPECT_NE(b, nullptr) << ANum;
    return b ? b->Pos : TPoint{};
}

// A supply through a 10 kOhm resistor into the net ANoeud at (5600, Y); the
// row's part then takes the net to the ground.
void Branche(Montage& M, int Y, const QString& ANoeud)
{
    // The wires assume the resistor button's pins sit 800 either side of its origin, at 3200 and
    // 4800. The node wire then ends at 5600, where each row puts its part.
    M.Bouton(QStringLiteral("Vcc"), {2000, Y});
    M.D.Fil({2000, Y}, {3200, Y});
    M.Bouton(QStringLiteral("R"), {4000, Y});
    M.D.Fil({4800, Y}, {5600, Y});
    // The label lies on the wire from 4800 to 5600 and gives the net the name that ngspice reports
    // back.
    M.D.Label({5000, Y}, ANoeud);
}

struct Rangee {
    // Net name that is looked up, lowercased, in ngspice's operating-point output.
    const char* Noeud;
    // Draws the row at height Y, from the Y that PremierCircuit hands it.
    std::function<void(Montage&, int)> Piece;
    // Bounds in volts on the node's operating point; Max pairs with Min, both inclusive.
    double Min;
    double Max;
};

// The divider, then each semiconductor forward-biased from 5 V through 10 kOhm.
const Rangee Rangees[] = {
    // The source's 5 V over two equal resistors, a capacitor across the lower one.
    {"MID",
     [](Montage& M, int Y) {
         // The source's origin sits 800 below the row, so its pin 1 is wired up to the first
         // resistor's left end at (3200, Y).
         const TSymbole* v = M.Poser(SourceTension(), {2000, Y + 800});
         M.D.Fil(Broche(v, "1"), {3200, Y});
         M.D.Label({2600, Y}, QStringLiteral("IN"));
         M.Masse(Broche(v, "2"));
         M.Bouton(QStringLiteral("R"), {4000, Y});
         M.D.Fil({4800, Y}, {5600, Y});
         M.D.Label({5000, Y}, QStringLiteral("MID"));
         M.Bouton(QStringLiteral("R"), {6400, Y});
         M.D.Fil({7200, Y}, {8000, Y});
         M.Bouton(QStringLiteral("GND"), {8000, Y});
         // The capacitor's branch leaves the MID wire from its middle, at 5200. That is why the
         // junction at (5200, Y) is needed to join the two wires.
         M.D.Fil({5200, Y}, {5200, Y + 1200});
         M.D.Jonction({5200, Y});
         M.D.Fil({5200, Y + 1200}, {5600, Y + 1200});
         M.Bouton(QStringLiteral("C"), {6400, Y + 1200});
         M.D.Fil({7200, Y + 1200}, {8000, Y + 1200});
         // At DC the capacitor is open, so MID is 5 V × 10k / (10k + 10k) = 2.5 V, inside 2.49 to
         // 2.51.
         M.Bouton(QStringLiteral("GND"), {8000, Y + 1200});
     },
     2.49, 2.51},
    {"DA",
     [](Montage& M, int Y) {
         Branche(M, Y, QStringLiteral("DA"));
         // The diode button's pin 1 is expected to land on the node wire's end at 5600, and its
         // pin 2 is grounded. With about 4.3 V across 10k, roughly 0.43 mA flows, hence 0.5 to 0.8
         // V.
         const TSymbole* d = M.Bouton(QStringLiteral("D"), {6400, Y});
         M.Masse(Broche(d, "2"));
     },
     0.5, 0.8},
    {"LA",
     [](Montage& M, int Y) {
         Branche(M, Y, QStringLiteral("LA"));
         // Same layout as the diode. The wider 1.5 to 2.1 V window is for the LED's forward
         // voltage.
         const TSymbole* d = M.Bouton(QStringLiteral("Led"), {6400, Y});
         M.Masse(Broche(d, "2"));
     },
     1.5, 2.1},
    // Base and collector tied: the base-emitter junction as a diode.
    {"QN",
     [](Montage& M, int Y) {
         Branche(M, Y, QStringLiteral("QN"));
         const TSymbole* q = M.Bouton(QStringLiteral("NPN"), {6400, Y});
         const TPoint c = Broche(q, "1");
         // The collector's wire climbs 1200, runs back to 5400 and drops onto the node wire's
         // middle. The junction at (5400, Y) makes that landing a connection.
         M.D.Fil(c, {c.X, Y - 1200});
         M.D.Fil({c.X, Y - 1200}, {5400, Y - 1200});
         M.D.Fil({5400, Y - 1200}, {5400, Y});
         M.D.Jonction({5400, Y});
         M.Masse(Broche(q, "3"));
     },
     0.5, 0.8},
    // The emitter fed, base and collector grounded.
    {"QP",
     [](Montage& M, int Y) {
         Branche(M, Y, QStringLiteral("QP"));
         // Placed 800 below the row and left of the others, so that its emitter, pin 3, lands on
         // the node wire's end. The check just below holds the symbol to that.
         const TSymbole* q = M.Bouton(QStringLiteral("PNP"), {5200, Y + 800});
         EXPECT_EQ(Broche(q, "3"), (TPoint{5600, Y}));
         M.Masse(Broche(q, "2"));
         M.Masse(Broche(q, "1"));
     },
     0.5, 0.8},
};

void PremierCircuit(Montage& M)
{
    int y = 2000;
    for (const Rangee& r : Rangees) {
        r.Piece(M, y);
        // Rows are 4000 apart, from Y = 2000 to Y = 18000 for the five rows, so the wires reaching
        // 1200 above or below a row stay clear of its neighbours.
        y += 4000;
    }
    // The operating-point analysis whose output the ngspice test parses node by node.
    auto* op = new TZDCommand(0);
    op->Text = QStringLiteral(".op");
    M.D.Doc.ListWc.Add(op);
}

QString Constats(const TResultatVRE& v)
{
    QStringList l;
    // Each finding's log text, one per line, for the failure messages.
    for (const TVRE& c : v.Constats)
        l << c.TexteJournal();
    return l.join(QLatin1Char('\n'));
}

TEST(CircuitBibliotheque, QuickButtonPartsPassEveryCheckAndNetlist)
{
    Montage M;
    PremierCircuit(M);
    // Netlist, simulation, and netlist after a simulation.
    for (int cible : {0, 1, 2}) {
        TOptionVRE o;
        o.Cible = cible;
        // Every target must pass the check with no blocking finding; on failure the whole log of
        // findings is printed.
        const TResultatVRE v = LancerVRE(M.D.Doc, o);
        EXPECT_TRUE(v.VerifOK) << "target " << cible << ":\n" << qPrintable(Constats(v));
    }
    TempDir t;
    // The transfer file is written to the temporary folder; only its success flag is checked.
    const TResultatNetlist tra = CreerFichierTRA(M.D.Doc, t.Chemin(QStringLiteral("premier.tra")), 0);
    EXPECT_TRUE(tra.Ecrit) << qPrintable(tra.Erreur);
    const QString base = t.Chemin(QStringLiteral("premier"));
    // The Calay netlist is written next to the base name; its component file is the ".cmp" read
    // below.
    const TResultatNetlist calay = CreerFichierCallay(M.D.Doc, base, 0, QDateTime::currentDateTime());
    ASSERT_TRUE(calay.Ecrit) << qPrintable(calay.Erreur);
    // Each part with the footprint its symbol names: value, name, footprint.
    const QString cmp = DecodeWindows1252(LireOctets(base + QStringLiteral(".cmp")));
    // The source has no value, so its line begins with the tab before "V1".
    for (const char* ligne : {"10k\tR1\tAXIAL-0.4", "100n\tC1\tRADIAL-0.1", "1N4148\tD1\tDO-35", "rouge\tD2\tLED-5MM",
                              "BC547\tQ1\tTO-92", "BC557\tQ2\tTO-92", "\tV1\tBORNIER-2"})
        EXPECT_TRUE(cmp.contains(QString::fromLatin1(ligne))) << ligne << "\n" << qPrintable(cmp);
}

TEST(CircuitBibliotheque, QuickButtonCircuitRunsInNgspice)
{
    Montage M;
    PremierCircuit(M);
    TempDir t;
    for (bool zendral : {false, true}) {
        SCOPED_TRACE(zendral ? "Zendral" : "SPICE");
        TParamCIR p;
        // Both flags are set together, so the writer and its options agree on the flavour of the
        // file.
        p.Option.ForZendral = zendral;
        p.ForZendral = zendral;
        p.Moment = QDateTime::currentDateTime();
        const QString chemin = t.Chemin(zendral ? QStringLiteral("zendral.cir") : QStringLiteral("spice.cir"));
        const TResultatCIR r = CreerFichierCIR(M.D.Doc, chemin, p);
        ASSERT_TRUE(r.Ecrit) << qPrintable(r.Lignes.join(QLatin1Char('\n')));
        // The first circuit must be written with nothing counted against it.
        EXPECT_EQ(r.Total(), 0);
        const QString texte = r.Lignes.join(QLatin1Char('\n'));
        // Supplies, the source and the parts, and each model once for the
        // symbols that name it.
        for (const char* l : {"VCC VCC 0 5", "V1 IN 0 dc 5", "R1 ", "C1 MID 0 100n", "D1 DA 0 1N4148",
                              "D2 LA 0 rouge", "Q1 QN QN 0 BC547", "Q2 0 0 QP BC557"})
            EXPECT_TRUE(texte.contains(QString::fromLatin1(l))) << l << "\n" << qPrintable(texte);
        // Exactly four model lines: one for each of 1N4148, rouge, BC547 and BC557. The resistors
        // and the capacitor need none.
        EXPECT_EQ(r.Lignes.filter(QStringLiteral(".model ")).size(), 4) << qPrintable(texte);

        const QString ng = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
        // GTEST_SKIP returns from the whole test. Without ngspice, the file checks of the SPICE
        // pass run, but the Zendral pass is never written.
        if (ng.isEmpty())
            GTEST_SKIP() << "ngspice is not installed";
        QProcess proc;
        proc.setProcessChannelMode(QProcess::MergedChannels);
        // "-b" runs ngspice in batch mode on the written file; the two output channels are merged
        // so one read gets everything.
        proc.start(ng, {QStringLiteral("-b"), chemin});
        // The 60 s bound turns a hung simulator into a failure.
        ASSERT_TRUE(proc.waitForFinished(60000));
        const QString sortie = QString::fromLocal8Bit(proc.readAll());
        // Any "error", in any case, anywhere in the output fails the pass.
        EXPECT_FALSE(sortie.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << qPrintable(sortie);
        for (const Rangee& rg : Rangees) {
            // Matches a whole line such as "mid   2.500000e+00" and captures the number. The node
            // name is lowercased to match how ngspice prints it.
            const QRegularExpression re(QStringLiteral("^\\s*") + QString::fromLatin1(rg.Noeud).toLower() +
                                            QStringLiteral("\\s+([-+0-9.eE]+)\\s*$"),
                                        QRegularExpression::MultilineOption);
            const QRegularExpressionMatch m = re.match(sortie);
            ASSERT_TRUE(m.hasMatch()) << rg.Noeud << "\n" << qPrintable(sortie);
            const double v = m.captured(1).toDouble();
            EXPECT_GE(v, rg.Min) << rg.Noeud;
            EXPECT_LE(v, rg.Max) << rg.Noeud;
        }
    }
}

// ngspice's batch run of a circuit: its whole output, or empty when ngspice
// is not installed.
QString SortieNgspice(const QString& chemin)
{
    // An empty result means either that ngspice was not found or that it printed nothing; callers
    // treat both as "not installed".
    const QString ng = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
    if (ng.isEmpty())
        return QString();
    QProcess proc;
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(ng, {QStringLiteral("-b"), chemin});
    // EXPECT rather than ASSERT, so that after a timeout whatever output exists is still returned.
    EXPECT_TRUE(proc.waitForFinished(60000));
    return QString::fromLocal8Bit(proc.readAll());
}

// The voltage ngspice's operating point gives a node, or none.
std::optional<double> TensionNgspice(const QString& ASortie, const QString& ANoeud)
{
    // The same whole-line pattern as in the ngspice test; a node missing from the output gives
    // nullopt.
    const QRegularExpression re(QStringLiteral("^\\s*") + ANoeud.toLower() + QStringLiteral("\\s+([-+0-9.eE]+)\\s*$"),
                                QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = re.match(ASortie);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

TParamCIR ParamNgspice()
{
    // Plain SPICE, the flavour that ngspice reads.
    TParamCIR p;
    p.Option.ForZendral = false;
    p.ForZendral = false;
    p.Moment = QDateTime::currentDateTime();
    return p;
}

QStringList Avertissements(const TResultatCIR& r)
{
    QStringList l;
    // Keeps only warning-style journal lines. A warning's texts are joined with '|' so that its
    // lines compare as one string.
    for (const TLigneJournalCIR& j : r.Journal)
        if (j.Style == TStyleJournalCIR::Avertissement)
            l << j.Textes.join(QLatin1Char('|'));
    return l;
}

void Analyse(Montage& M, const char* ACommande = ".op")
{
    // Adds the simulator command ACommande, ".op" unless the caller says otherwise.
    auto* op = new TZDCommand(0);
    op->Text = QString::fromLatin1(ACommande);
    M.D.Doc.ListWc.Add(op);
}

// The divider of two 10 kOhm resistors fed by the supply Vcc: VCC, R1, MID,
// R2, ground. Gives the source "V" placed across the supply, its "+" on the
// supply's wire at (2600, Y) and its "-" grounded.
TSymbole* DiviseurAvecSource(Montage& M)
{
    const int Y = 2000;
    M.Bouton(QStringLiteral("Vcc"), {2000, Y});
    // The supply's wire is split at 2600, so the source's pin 1 meets wire ends there rather than
    // a wire's middle, and no junction is needed.
    M.D.Fil({2000, Y}, {2600, Y});
    M.D.Fil({2600, Y}, {3200, Y});
    M.Bouton(QStringLiteral("R"), {4000, Y});
    M.D.Fil({4800, Y}, {5600, Y});
    M.D.Label({5000, Y}, QStringLiteral("MID"));
    M.Bouton(QStringLiteral("R"), {6400, Y});
    M.D.Fil({7200, Y}, {8000, Y});
    M.Bouton(QStringLiteral("GND"), {8000, Y});
    TSymbole* v = M.Poser(SourceTension(), {2600, Y + 800});
    EXPECT_EQ(Broche(v, "1"), (TPoint{2600, Y}));
    M.Masse(Broche(v, "2"));
    Analyse(M);
    return v;
}

TEST(CircuitBibliotheque, SupplyWithSourceAcrossItIsWarnedAndRunsOnceTheSourceIsGone)
{
    Montage M;
    TSymbole* v = DiviseurAvecSource(M);
    TempDir t;
    const QString chemin = t.Chemin(QStringLiteral("diviseur.cir"));
    {
        TOptionVRE o;
        // Target 1 is the simulation, the one whose check reports sources in parallel.
        o.Cible = 1;
        const TResultatVRE vre = LancerVRE(M.D.Doc, o);
        EXPECT_TRUE(Constats(vre).contains(
            QStringLiteral("Sources de tension en parallèle : entre les nœuds VCC et 0: VCC (alimentation), V1")))
            << qPrintable(Constats(vre));
        // The writer warns about the parallel sources but still writes the file.
        const TResultatCIR r = CreerFichierCIR(M.D.Doc, chemin, ParamNgspice());
        // The file is kept as written: the user may mend it by hand.
        ASSERT_TRUE(r.Ecrit);
        EXPECT_EQ(Avertissements(r),
                  QStringList{QStringLiteral("Sources de tension en parallèle entre les nœuds VCC et 0: VCC "
                                             "(alimentation), V1|Le simulateur s'arrêtera sur une matrice singulière "
                                             "(\"singular matrix\")|N'en garder qu'une (une alimentation porte "
                                             "déjà sa source de tension)")});
        const QString texte = r.Lignes.join(QLatin1Char('\n'));
        EXPECT_TRUE(texte.contains(QStringLiteral("VCC VCC 0 5"))) << qPrintable(texte);
        // V1's "+" sits on the supply's net, so both sources run from VCC to 0.
        EXPECT_TRUE(texte.contains(QStringLiteral("V1 VCC 0 dc 5"))) << qPrintable(texte);
        const QString sortie = SortieNgspice(chemin);
        if (sortie.isEmpty())
            GTEST_SKIP() << "ngspice is not installed";
        // What the warning is about: no operating point.
        EXPECT_FALSE(TensionNgspice(sortie, QStringLiteral("MID")).has_value()) << qPrintable(sortie);
    }
    // Removes the source and frees it; v must not be used after this line.
    M.D.Doc.ListS.FreeDelete(v);
    TOptionVRE o;
    o.Cible = 1;
    const TResultatVRE vre = LancerVRE(M.D.Doc, o);
    EXPECT_FALSE(Constats(vre).contains(QStringLiteral("Sources de tension"))) << qPrintable(Constats(vre));
    // The same path is written again, replacing the failing circuit.
    const TResultatCIR r = CreerFichierCIR(M.D.Doc, chemin, ParamNgspice());
    ASSERT_TRUE(r.Ecrit);
    EXPECT_EQ(r.Total(), 0) << qPrintable(Avertissements(r).join(QLatin1Char('\n')));
    const QString sortie = SortieNgspice(chemin);
    EXPECT_FALSE(sortie.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << qPrintable(sortie);
    const std::optional<double> mid = TensionNgspice(sortie, QStringLiteral("MID"));
    ASSERT_TRUE(mid.has_value()) << qPrintable(sortie);
    // Equal 10k resistors from 5 V give 2.5 V at MID.
    EXPECT_NEAR(*mid, 2.5, 0.001);
}

struct CasSources {
    // Shown by SCOPED_TRACE, so a failure names its case.
    const char* Nom;
    // Draws the case on a fresh drawing; Analyse then adds ".op" to it.
    std::function<void(Montage&)> Schema;
    // The circuit writer's warning (its first line) and the rule check's
    // finding for a simulation; empty: none.
    const char* Avertissement;
    const char* Constat;
};

// A supply Vcc on the wire from (2000, 2000) to (3200, 2000), loaded by R1 to the ground.
void VccCharge(Montage& M)
{
    // As in Branche, the resistor's pins are taken at 3200 and 4800. The ground at 5600 closes the
    // load on the wire's end.
    M.Bouton(QStringLiteral("Vcc"), {2000, 2000});
    M.D.Fil({2000, 2000}, {2600, 2000});
    M.D.Fil({2600, 2000}, {3200, 2000});
    M.Bouton(QStringLiteral("R"), {4000, 2000});
    M.D.Fil({4800, 2000}, {5600, 2000});
    M.Bouton(QStringLiteral("GND"), {5600, 2000});
}

const CasSources CasConflits[] = {
    {"source across the supply, upside down",
     [](Montage& M) {
         VccCharge(M);
         // Its "-" on the supply, its "+" grounded.
         const TSymbole* v = M.Poser(SourceTension(), {2600, 2000 - 800});
         EXPECT_EQ(Broche(v, "2"), (TPoint{2600, 2000}));
         M.D.Fil(Broche(v, "1"), {2600, 0});
         M.Bouton(QStringLiteral("GND"), {2600, 0});
     },
     "Sources de tension en parallèle entre les nœuds VCC et 0: VCC (alimentation), V1",
     "Sources de tension en parallèle : entre les nœuds VCC et 0: VCC (alimentation), V1"},
    {"two supplies of other names on one wire",
     [](Montage& M) {
         VccCharge(M);
         // The branch to VDD starts where two wire ends already meet. The junction makes the three
         // wires one net.
         M.D.Fil({2600, 2000}, {2600, 1200});
         M.D.Jonction({2600, 2000});
         M.Poser(SymboleGenerique(QStringLiteral("VDD")), {2600, 1200});
     },
     "Sources de tension en parallèle entre les nœuds VCC et 0: VCC (alimentation), VDD (alimentation)",
     "Sources de tension en parallèle : entre les nœuds VCC et 0: VCC (alimentation), VDD (alimentation)"},
    {"two sources between the same labels",
     [](Montage& M) {
         // V1 and V2 follow the order of placement. Each has its "+" on a wire labelled IN, and
         // each has its own ground.
         for (int x : {2000, 4000}) {
             const TSymbole* v = M.Poser(SourceTension(), {x, 2800});
             M.D.Fil(Broche(v, "1"), {x, 1600});
             M.D.Label({x, 1800}, QStringLiteral("IN"));
             M.Masse(Broche(v, "2"));
         }
         // The load reaches IN only by its label, so the two sources share their nodes through
         // names alone.
         M.D.Fil({6000, 1600}, {6000, 2000});
         M.D.Label({6000, 1800}, QStringLiteral("IN"));
         M.Bouton(QStringLiteral("R"), {6800, 2000});
         // Grounds the resistor's right end directly at (7600, 2000).
         M.Masse({7600, 2000});
     },
     "Sources de tension en parallèle entre les nœuds IN et 0: V1, V2",
     "Sources de tension en parallèle : entre les nœuds IN et 0: V1, V2"},
    {"a source with both ends grounded",
     [](Montage& M) {
         VccCharge(M);
         const TSymbole* v = M.Poser(SourceTension(), {8000, 2800});
         // Pin 1 goes straight to a ground symbol and pin 2 is grounded by Masse, so both ends sit
         // on node 0.
         M.D.Fil(Broche(v, "1"), {8000, 1600});
         M.Bouton(QStringLiteral("GND"), {8000, 1600});
         M.Masse(Broche(v, "2"));
     },
     "Source de tension en court-circuit: V1, ses deux bornes sur le nœud 0",
     "Source de tension en court-circuit : V1, ses deux bornes sur le nœud 0"},
    {"a supply wired to the ground",
     [](Montage& M) {
         M.Bouton(QStringLiteral("Vcc"), {2000, 2000});
         // The supply's own net is wired to the ground, so it shorts on its own.
         M.D.Fil({2000, 2000}, {2000, 2400});
         M.Bouton(QStringLiteral("GND"), {2000, 2400});
     },
     "Source de tension en court-circuit: VCC (alimentation), ses deux bornes sur le nœud 0",
     "Source de tension en court-circuit : VCC (alimentation), ses deux bornes sur le nœud 0"},
    {"a supply and a source on separate nets",
     [](Montage& M) {
         VccCharge(M);
         const TSymbole* v = M.Poser(SourceTension(), {8000, 2800});
         // The source drives a load of its own that never meets VCC, so no warning or finding is
         // expected.
         M.D.Fil(Broche(v, "1"), {8800, 2000});
         M.Bouton(QStringLiteral("R"), {9600, 2000});
         M.Masse({10400, 2000});
         M.Masse(Broche(v, "2"));
     },
     "", ""},
    {"two sources in series",
     [](Montage& M) {
         const TSymbole* v1 = M.Poser(SourceTension(), {2000, 2800});
         const TSymbole* v2 = M.Poser(SourceTension(), {2000, 5200});
         // V1's "-" feeds V2's "+". Sources in series share only one node each, so no finding is
         // expected.
         M.D.Fil(Broche(v1, "2"), Broche(v2, "1"));
         M.D.Fil(Broche(v1, "2"), {3200, 3600});
         M.Bouton(QStringLiteral("R"), {4000, 3600});
         M.Masse({4800, 3600});
         M.Masse(Broche(v2, "2"));
         M.D.Fil(Broche(v1, "1"), {2000, 1600});
         M.D.Label({2000, 1800}, QStringLiteral("HAUT"));
     },
     "", ""},
};

TEST(CircuitBibliotheque, SourcesInParallelOrShortedAreNamedWithTheirNodes)
{
    for (const CasSources& c : CasConflits) {
        SCOPED_TRACE(c.Nom);
        Montage M;
        c.Schema(M);
        Analyse(M);
        TempDir t;
        const TResultatCIR r = CreerFichierCIR(M.D.Doc, t.Chemin(QStringLiteral("cas.cir")), ParamNgspice());
        EXPECT_TRUE(r.Ecrit);
        QStringList premieres;
        for (const QString& a : Avertissements(r))
            premieres << a.section(QLatin1Char('|'), 0, 0);
        // An empty expected text means no warning of any kind is allowed.
        EXPECT_EQ(premieres, *c.Avertissement ? QStringList{QString::fromUtf8(c.Avertissement)} : QStringList())
            << qPrintable(r.Lignes.join(QLatin1Char('\n')));
        for (int cible : {0, 1, 2}) {
            TOptionVRE o;
            // The check is run for each of the three targets on the same drawing.
            o.Cible = static_cast<std::uint8_t>(cible);
            const TResultatVRE vre = LancerVRE(M.D.Doc, o);
            QStringList sources;
            for (const TVRE& v : vre.Constats)
                if (v.Text1.contains(QStringLiteral("de tension"))) {
                    EXPECT_EQ(v.Tipe, TVREType::aver);
                    sources << v.Msg() + QStringLiteral(" : ") + v.InfoJournal;
                }
            // The netlist target, 0, never reports source conflicts; targets 1 and 2 report the
            // case's finding when it has one.
            const bool attendu = cible != 0 && *c.Constat;
            EXPECT_EQ(sources, attendu ? QStringList{QString::fromUtf8(c.Constat)} : QStringList()) << "target " << cible;
        }
    }
}

struct CasAnalyse {
    const char* Nom;
    // A simulator command of the document, a directive text of the sheet.
    const char* Commande;
    const char* Directive;
    // True turns on UseCZD, the option the case calls a command file.
    bool FichierCommandes;
    // Whether the no-analysis warning is expected.
    bool Averti;
};

TEST(CircuitBibliotheque, FileWithoutAnalysisIsWarnedWithTheCommandThatAddsOne)
{
    // The cases show what counts as an analysis: a directive starting with '|' counts in any case
    // and after blanks, as does any simulator command. ".options" alone does not count.
    const CasAnalyse cas[] = {
        {"nothing", "", "", false, true},
        {"a comment and an option only", "", "|.options temp=30", false, true},
        {".op command", ".op", "", false, false},
        {"transient directive in capitals", "", "|.TRAN 1u 1m", false, false},
        {"ac directive after blanks", "", "|   .ac dec 10 1 1k", false, false},
        {"the user's own simulator command", "run", "", false, false},
        {"commands in a command file", "", "", true, false},
    };
    for (const CasAnalyse& c : cas) {
        SCOPED_TRACE(c.Nom);
        Montage M;
        VccCharge(M);
        if (*c.Commande)
            Analyse(M, c.Commande);
        if (*c.Directive) {
            // The directive is a text on sheet 0, placed away from the wired part.
            M.D.Doc.ListT.Add(
                new TTexte(0, {1000, 9000}, QString::fromLatin1(c.Directive), QString(), 0, PoliceDefaut));
        }
        TParamCIR p = ParamNgspice();
        // With a command file, no analysis is looked for in the document and no warning is
        // expected.
        p.Option.UseCZD = c.FichierCommandes;
        TempDir t;
        const TResultatCIR r = CreerFichierCIR(M.D.Doc, t.Chemin(QStringLiteral("analyse.cir")), p);
        EXPECT_TRUE(r.Ecrit);
        const QStringList attendu =
            c.Averti ? QStringList{QStringLiteral("Le fichier CIR ne contient aucune analyse (.op, .dc, .ac ou .tran)|"
                                                  "Le simulateur le lira sans rien calculer|Ajouter une analyse (par "
                                                  "exemple .op) par Transfert > Commandes Zendral...")}
                     : QStringList();
        // The writer gives either exactly this one warning or none.
        EXPECT_EQ(Avertissements(r), attendu) << qPrintable(r.Lignes.join(QLatin1Char('\n')));
    }
}

} // namespace
