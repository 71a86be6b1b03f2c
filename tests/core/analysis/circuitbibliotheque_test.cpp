// A first circuit as a new user draws it: the parts the quick-symbol buttons
// of the default options place, read from the symbol library shipped, plus
// its voltage source, wired on one sheet. It must pass the rule check of every
// target, give a transfer file, a Calay netlist and a circuit, and ngspice must
// find the operating point the parts' models promise.

#include "core/analysis/cir.h"
#include "core/analysis/transfert.h"
#include "core/analysis/vre.h"

#include "core/foundation/options.h"
#include "core/model/libraries/bibliothequesymboles.h"
#include "core/model/objects/jonction.h"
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

namespace {

const QString Racine = QStringLiteral(QV_BIBLIOTHEQUE_DIR "/");

// The symbol behind the quick button captioned AAbr, read as the button reads it.
std::unique_ptr<TSymbole> SymboleBouton(const QString& AAbr)
{
    TOption o;
    InitOption(o);
    for (int i = 1; i <= 11; ++i) {
        if (o.Btn[i].Abr != AAbr)
            continue;
        const QString chemin = CheminSymboleRapide(Racine, o.Btn[i].Fichier);
        EXPECT_FALSE(chemin.isEmpty()) << qPrintable(o.Btn[i].Fichier);
        auto s = std::make_unique<TSymbole>();
        if (!chemin.isEmpty())
            s->LireFichier(chemin);
        return s;
    }
    ADD_FAILURE() << "no quick button " << qPrintable(AAbr);
    return std::make_unique<TSymbole>();
}

std::unique_ptr<TSymbole> SourceTension()
{
    auto s = std::make_unique<TSymbole>();
    s->LireFichier(
        CheminSymboleDansBibliotheque(Racine, QStringLiteral("Zendral - Générique"), QStringLiteral("V (Source de tension)")));
    return s;
}

// Puts a symbol with its origin at AOrigine and names it as placing it does.
class Montage {
public:
    DocumentAnalyse D;

    Montage() { D.Feuille(QStringLiteral("Premier circuit")); }

    TSymbole* Poser(std::unique_ptr<TSymbole> S, TPoint AOrigine)
    {
        S->Deplacer({AOrigine.X - S->Origine.X, AOrigine.Y - S->Origine.Y});
        S->SetFolio(0);
        if (!S->IsAlim())
            S->Champ[1].Text = ProchainNomSymbole(D.Doc.ListS, *S, true).Nom;
        TSymbole* s = S.release();
        D.Doc.ListS.Add(s);
        return s;
    }
    TSymbole* Bouton(const QString& AAbr, TPoint AOrigine) { return Poser(SymboleBouton(AAbr), AOrigine); }
    // A ground below a wire dropping from P.
    void Masse(TPoint P)
    {
        D.Fil(P, {P.X, P.Y + 400});
        Bouton(QStringLiteral("GND"), {P.X, P.Y + 400});
    }
};

TPoint Broche(const TSymbole* S, const char* ANum)
{
    const TBroche* b = S->BrocheExiste(QString::fromLatin1(ANum));
    EXPECT_NE(b, nullptr) << ANum;
    return b ? b->Pos : TPoint{};
}

// A supply through a 10 kOhm resistor into the net ANoeud at (5600, Y); the
// row's part then takes the net to the ground.
void Branche(Montage& M, int Y, const QString& ANoeud)
{
    M.Bouton(QStringLiteral("Vcc"), {2000, Y});
    M.D.Fil({2000, Y}, {3200, Y});
    M.Bouton(QStringLiteral("R"), {4000, Y});
    M.D.Fil({4800, Y}, {5600, Y});
    M.D.Label({5000, Y}, ANoeud);
}

struct Rangee {
    const char* Noeud;
    std::function<void(Montage&, int)> Piece;
    double Min;
    double Max;
};

// The divider, then each semiconductor forward-biased from 5 V through 10 kOhm.
const Rangee Rangees[] = {
    // The source's 5 V over two equal resistors, a capacitor across the lower one.
    {"MID",
     [](Montage& M, int Y) {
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
         M.D.Fil({5200, Y}, {5200, Y + 1200});
         M.D.Jonction({5200, Y});
         M.D.Fil({5200, Y + 1200}, {5600, Y + 1200});
         M.Bouton(QStringLiteral("C"), {6400, Y + 1200});
         M.D.Fil({7200, Y + 1200}, {8000, Y + 1200});
         M.Bouton(QStringLiteral("GND"), {8000, Y + 1200});
     },
     2.49, 2.51},
    {"DA",
     [](Montage& M, int Y) {
         Branche(M, Y, QStringLiteral("DA"));
         const TSymbole* d = M.Bouton(QStringLiteral("D"), {6400, Y});
         M.Masse(Broche(d, "2"));
     },
     0.5, 0.8},
    {"LA",
     [](Montage& M, int Y) {
         Branche(M, Y, QStringLiteral("LA"));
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
        y += 4000;
    }
    auto* op = new TZDCommand(0);
    op->Text = QStringLiteral(".op");
    M.D.Doc.ListWc.Add(op);
}

QString Constats(const TResultatVRE& v)
{
    QStringList l;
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
        const TResultatVRE v = LancerVRE(M.D.Doc, o);
        EXPECT_TRUE(v.VerifOK) << "target " << cible << ":\n" << qPrintable(Constats(v));
    }
    TempDir t;
    const TResultatNetlist tra = CreerFichierTRA(M.D.Doc, t.Chemin(QStringLiteral("premier.tra")), 0);
    EXPECT_TRUE(tra.Ecrit) << qPrintable(tra.Erreur);
    const QString base = t.Chemin(QStringLiteral("premier"));
    const TResultatNetlist calay = CreerFichierCallay(M.D.Doc, base, 0, QDateTime::currentDateTime());
    ASSERT_TRUE(calay.Ecrit) << qPrintable(calay.Erreur);
    // Each part with the footprint its symbol names: value, name, footprint.
    const QString cmp = DecodeWindows1252(LireOctets(base + QStringLiteral(".cmp")));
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
        p.Option.ForZendral = zendral;
        p.ForZendral = zendral;
        p.Moment = QDateTime::currentDateTime();
        const QString chemin = t.Chemin(zendral ? QStringLiteral("zendral.cir") : QStringLiteral("spice.cir"));
        const TResultatCIR r = CreerFichierCIR(M.D.Doc, chemin, p);
        ASSERT_TRUE(r.Ecrit) << qPrintable(r.Lignes.join(QLatin1Char('\n')));
        EXPECT_EQ(r.Total(), 0);
        const QString texte = r.Lignes.join(QLatin1Char('\n'));
        // Supplies, the source and the parts, and each model once for the
        // symbols that name it.
        for (const char* l : {"VCC VCC 0 5", "V1 IN 0 dc 5", "R1 ", "C1 MID 0 100n", "D1 DA 0 1N4148",
                              "D2 LA 0 rouge", "Q1 QN QN 0 BC547", "Q2 0 0 QP BC557"})
            EXPECT_TRUE(texte.contains(QString::fromLatin1(l))) << l << "\n" << qPrintable(texte);
        EXPECT_EQ(r.Lignes.filter(QStringLiteral(".model ")).size(), 4) << qPrintable(texte);

        const QString ng = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
        if (ng.isEmpty())
            GTEST_SKIP() << "ngspice is not installed";
        QProcess proc;
        proc.setProcessChannelMode(QProcess::MergedChannels);
        proc.start(ng, {QStringLiteral("-b"), chemin});
        ASSERT_TRUE(proc.waitForFinished(60000));
        const QString sortie = QString::fromLocal8Bit(proc.readAll());
        EXPECT_FALSE(sortie.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << qPrintable(sortie);
        for (const Rangee& rg : Rangees) {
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

} // namespace
