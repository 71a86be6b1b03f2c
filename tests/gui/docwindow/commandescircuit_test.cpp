#include "gui/docwindow/commandescircuit.h"

#include "fenetretest.h"

#include "core/analysis/vre.h"
#include "core/analysis/vrejournal.h"
#include "core/foundation/dossiers.h"
#include "core/foundation/journal.h"
#include "core/foundation/journalhtml.h"
#include "core/foundation/options.h"
#include "core/foundation/optionvre.h"
#include "core/foundation/version.h"
#include "core/model/document/schema.h"
#include "core/model/objects/labele.h"
#include "core/model/objects/zdcommand.h"
#include "core/platform/process.h"
#include "core/platform/simulateurconfine.h"
#include "core/platform/textfile.h"
#include "tests/support/environnement.h"
#include "tests/support/recordingsink.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace {

// The check as the window runs it before an output, without the window: its
// report appended to the journal, its result recorded in the document.
void VerifierReglesPourSortie(TSchema& Sch, TJournal& J, int ACible)
{
    TOptionVRE o = OptionVRE;
    o.Cible = static_cast<decltype(o.Cible)>(ACible);
    OptionVRE.Cible = o.Cible;
    const TResultatVRE r = LancerVRE(Sch, o);
    EcrireJournalVRE(J, r);
    AppliquerVRE(Sch, r);
}

// Records what would have been started instead of starting it.
class LanceurCircuit final : public Lanceur {
public:
    QStringList demarrages;
    bool reussir = true;

    LanceurCircuit() { InstallerLanceur(this); }
    ~LanceurCircuit() override { InstallerLanceur(nullptr); }

    bool DemarrerProgramme(const QString& programme, const QStringList& arguments, const QString&) override
    {
        demarrages << (QStringList{programme} + arguments).join(QLatin1Char('|'));
        return reussir;
    }
    bool OuvrirAvecLeBureau(const QUrl& adresse) override
    {
        demarrages << QStringLiteral("bureau|") + adresse.toLocalFile();
        return reussir;
    }
};

// The RC fixture copied into a temporary folder, the options and folders of
// the program set for the test and restored after.
class CommandesCircuit : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitVersionLogiciel(QV);
        optionsAvant = OptionCAO;
        dossiersAvant = DossierCAO;
        OptionCAO.Cir = TOptionCir();
        OptionCAO.Cir.ForZendral = false;
        OptionCAO.Cir.Editeur = false;
        OptionCAO.Editeur.clear();
        DossierCAO.QV_Zendral = dossier.Chemin(QStringLiteral("zendral/"));
        journal.SetDossier(dossier.Dossier());
        ASSERT_TRUE(EcrireLignes(dossier.Chemin(NomEnTeteJournal), {QStringLiteral("<html>"), QStringLiteral("<body>")},
                                 EncodageTexte::Utf8));
        document = dossier.Chemin(QStringLiteral("rc.qv5"));
        ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("analysis/rc.qv5")), document));
        sch.FileName = document;
        sch.LireFichier();
        sch.ParamT.VerifOK = false;
        contexte.Sch = &sch;
        contexte.Journal = &journal;
        contexte.Sauver = [this] {
            ++sauvegardes;
            return sauverAccepte;
        };
        contexte.VerifierRegles = [this](int ACible) {
            cibles << ACible;
            VerifierReglesPourSortie(sch, journal, ACible);
        };
    }
    void TearDown() override
    {
        OptionCAO = optionsAvant;
        DossierCAO = dossiersAvant;
    }

    // Makes the simulator's program file exist.
    void InstallerZendral()
    {
        ASSERT_TRUE(QDir().mkpath(dossier.Chemin(QStringLiteral("zendral"))));
        EcrireOctets(dossier.Chemin(QStringLiteral("zendral/Zendral.exe")), "#!/bin/sh\n");
        QFile::setPermissions(dossier.Chemin(QStringLiteral("zendral/Zendral.exe")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString Page() const { return journal.HTML.join(QLatin1Char('\n')); }

    TempDir dossier;
    RecordingSink sink;
    LanceurCircuit lanceur;
    TJournal journal;
    TSchema sch;
    QString document;
    TContexteCircuit contexte;
    int sauvegardes = 0;
    bool sauverAccepte = true;
    QList<int> cibles;
    TOption optionsAvant;
    TOptionDossier dossiersAvant;
};

TEST_F(CommandesCircuit, CircuitBesideTheDocumentAfterTheCheckThenNoCheckAgain)
{
    OptionCAO.Cir.Editeur = true;
    MenuCreerFichierCIR(contexte);
    const QString cir = dossier.Chemin(QStringLiteral("rc.cir"));
    EXPECT_EQ(sauvegardes, 1);
    EXPECT_EQ(cibles, QList<int>{1});
    EXPECT_TRUE(sch.ParamT.VerifOK);
    ASSERT_TRUE(QFile::exists(cir));
    EXPECT_TRUE(LireOctets(cir).contains("R1 VIN OUT 1k\r\n"));
    // The editor of the options is not set: the desktop opens the circuit.
    EXPECT_EQ(lanceur.demarrages, QStringList{QStringLiteral("bureau|") + cir});
    EXPECT_TRUE(Page().contains(QStringLiteral("Processus termin")));
    EXPECT_TRUE(sink.messages.isEmpty());
    // Unchanged since a passing check: written again without a check.
    QFile::remove(cir);
    MenuCreerFichierCIR(contexte);
    EXPECT_EQ(cibles, QList<int>{1});
    EXPECT_TRUE(QFile::exists(cir));
}

TEST_F(CommandesCircuit, NothingWithoutASaveOrWithStops)
{
    sauverAccepte = false;
    MenuCreerFichierCIR(contexte);
    EXPECT_TRUE(cibles.isEmpty());
    EXPECT_FALSE(QFile::exists(dossier.Chemin(QStringLiteral("rc.cir"))));
    // A symbol without a name: a stop, so no circuit.
    sauverAccepte = true;
    static_cast<TSymbole*>(sch.ListS.Items(1))->Champ[1].Text.clear();
    EXPECT_FALSE(CreerCIR(contexte, dossier.Chemin(QStringLiteral("rc.cir")), false));
    EXPECT_FALSE(sch.ParamT.VerifOK);
    EXPECT_FALSE(QFile::exists(dossier.Chemin(QStringLiteral("rc.cir"))));
    EXPECT_TRUE(lanceur.demarrages.isEmpty());
}

TEST_F(CommandesCircuit, CountedProblemsAreToldInABox)
{
    OptionCAO.Cir.AvertirSiNonSimulable = true;
    static_cast<TSymbole*>(sch.ListS.Items(1))->ChaineZendral.clear();
    EXPECT_TRUE(CreerCIR(contexte, dossier.Chemin(QStringLiteral("rc.cir")), false));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte,
              QStringLiteral("La génération du fichier CIR comporte des erreurs fatales et/ou des avertissements.: "
                             "\r\rNombre d'erreurs fatales: 0\rNombre d'avertissements: 1\r\rConsulter le Journal "
                             "pour plus de détails."));
    // As a fatal error: no circuit, a failure.
    OptionCAO.Cir.AvertirSiNonSimulable = false;
    EXPECT_FALSE(CreerCIR(contexte, dossier.Chemin(QStringLiteral("autre.cir")), false));
    EXPECT_FALSE(QFile::exists(dossier.Chemin(QStringLiteral("autre.cir"))));
}

TEST_F(CommandesCircuit, TransferToTheSimulatorWithTheCommandFileAndAuto)
{
    InstallerZendral();
    OptionCAO.Cir.UseCZD = true;
    OptionCAO.Cir.CmdAuto = true;
    const QString cir = dossier.Chemin(QStringLiteral("rc.cir"));
    const QString czd = dossier.Chemin(QStringLiteral("rc.czd"));
    const QByteArray commandes("Commandes du circuit\r\n.include rc.cir\r\n.control\r\nshell touch marqueur\r\nrun\r\n"
                               ".endc\r\n.end\r\n");
    EcrireOctets(czd, commandes);
    MenuTransfertZendral(contexte);
    const QString exe = DossierCAO.QV_Zendral + QStringLiteral("Zendral.exe");
    // The simulator reads the program's copy of the command file, made
    // through the circuit's gate in the program's own folder; the file
    // itself stays as it was.
    const QString copie = CheminCommandesGardees(czd);
    EXPECT_NE(QFileInfo(copie).absolutePath(), QFileInfo(czd).absolutePath());
    ASSERT_EQ(lanceur.demarrages.size(), 1);
    EXPECT_EQ(lanceur.demarrages[0], QFileInfo(exe).absoluteFilePath() + QLatin1Char('|') + copie + QStringLiteral("|-auto"));
    const QByteArray lu = LireOctets(copie);
    EXPECT_TRUE(lu.startsWith("* Qorvela - fichier de commande\r\n* Commandes du circuit\r\n")) << lu.toStdString();
    EXPECT_TRUE(lu.contains("\r\nrun\r\n"));
    EXPECT_FALSE(lu.contains("shell"));
    EXPECT_EQ(LireOctets(czd), commandes);
    EXPECT_TRUE(Page().contains(TexteHTML(QStringLiteral("Ligne du fichier de commande refusée (commande « shell » "
                                                         "refusée dans un bloc .control): shell touch marqueur"))))
        << Page().toStdString();
    // Written for the family's simulator, whatever the option says.
    EXPECT_TRUE(LireOctets(cir).startsWith("* Qorvela - rc\r\n"));
    EXPECT_TRUE(Page().contains(QStringLiteral("Activation de Zendral")));
    EXPECT_TRUE(Page().contains(TexteHTML(exe + QStringLiteral(" \"") + copie + QStringLiteral("\" -auto"))));
}

TEST_F(CommandesCircuit, MissingSimulatorIsToldInTheJournal)
{
    // No ngspice to fall back on either.
    Environnement env;
    env.Fixer("PATH", dossier.Chemin(QStringLiteral("vide")).toUtf8());
    OptionCAO.Cir.CmdAuto = false;
    MenuTransfertZendral(contexte);
    EXPECT_TRUE(lanceur.demarrages.isEmpty());
    const QString exe = DossierCAO.QV_Zendral + QStringLiteral("Zendral.exe");
    EXPECT_TRUE(Page().contains(QStringLiteral("Zendral.exe: Ex&eacute;cution impossible"))) << Page().toStdString();
    EXPECT_TRUE(Page().contains(TexteHTML(exe + QStringLiteral(": Fichier non trouvé"))));
    EXPECT_TRUE(Page().contains(QStringLiteral("(Revoir les options, onglet Dossier)")));
}

// A stand-in for a program on the PATH: a script that writes the arguments it
// receives, one a line, into AJournal.
QString ProgrammeTemoin(const QString& ADossier, const QString& ANom, const QString& AJournal)
{
    QDir().mkpath(ADossier);
    const QString chemin = ADossier + QLatin1Char('/') + ANom;
    EcrireOctets(chemin, ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + AJournal.toUtf8()
                          + ".tmp'\n/bin/mv '" + AJournal.toUtf8() + ".tmp' '" + AJournal.toUtf8() + "'\n"));
    QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return chemin;
}

QStringList ArgumentsRecus(const QString& AJournal)
{
    for (int i = 0; i < 500 && !QFileInfo::exists(AJournal); ++i)
        QTest::qWait(20);
    QStringList l = QString::fromUtf8(LireOctets(AJournal)).split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Adds simulator command lines to the document, as "Commandes Zendral..."
// keeps them.
void AjouterCommandes(TSchema& ASch, const QStringList& ALignes)
{
    for (const QString& l : ALignes) {
        auto* c = new TZDCommand(0);
        c->Text = l;
        ASch.ListWc.Add(c);
    }
}

// The terminal's arguments with the simulator's launcher and its options
// taken out: "-e", then the simulator and its arguments. ALectures receives
// the files the launcher is told the simulator reads.
QStringList SansLanceur(const QStringList& ARecus, QStringList* ALectures = nullptr)
{
    const qsizetype fin = ARecus.indexOf(QStringLiteral("--"));
    if (ARecus.value(1) != FichierLanceurSimulateur() || fin < 0)
        return ARecus;
    for (qsizetype i = 2; ALectures && i + 1 < fin; ++i)
        if (ARecus[i] == QStringLiteral("--lire"))
            *ALectures << ARecus[i + 1];
    return QStringList{ARecus.value(0)} + ARecus.mid(fin + 1);
}

// On Linux the simulator is ngspice, found on the PATH when the options name
// none: a console program, started in the desktop's terminal with the
// circuit and the commands that run it and show its results; a circuit with
// commands of its own is run by ngspice's own option. Started for real: the
// stand-ins write what they receive.
TEST_F(CommandesCircuit, NgspiceOnThePathStartsInATerminalWithTheResultCommands)
{
    InstallerLanceur(nullptr);
    Environnement env;
    const QString bin = dossier.Chemin(QStringLiteral("bin"));
    const QString recu = dossier.Chemin(QStringLiteral("terminal.txt"));
    const QString ngspice = ProgrammeTemoin(bin, QStringLiteral("ngspice"), dossier.Chemin(QStringLiteral("ng.txt")));
    ProgrammeTemoin(bin, QStringLiteral("x-terminal-emulator"), recu);
    env.Fixer("PATH", bin.toUtf8());
    OptionCAO.Cir.CmdAuto = true;
    EXPECT_EQ(ProgrammeZendral(), ngspice);
    AjouterCommandes(sch, {QStringLiteral(".tran 10u 5m"), QStringLiteral(".print tran v(out)")});
    MenuTransfertZendral(contexte);
    const QString cir = dossier.Chemin(QStringLiteral("rc.cir"));
    const QString commandes = CheminCommandesSimulation(cir);
    // Behind its launcher, which lets it read the circuit and its commands.
    QStringList lectures;
    EXPECT_EQ(SansLanceur(ArgumentsRecus(recu), &lectures), (QStringList{QStringLiteral("-e"), ngspice, cir, commandes}));
    EXPECT_EQ(lectures, (QStringList{cir, commandes}));
    QStringList lignes;
    ASSERT_TRUE(ChargerLignes(commandes, lignes));
    EXPECT_TRUE(lignes.contains(QStringLiteral("print v(out)"))) << lignes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Page().contains(QStringLiteral("Activation de Zendral")));
    EXPECT_TRUE(Page().contains(TexteHTML(QStringLiteral("\"") + cir + QStringLiteral("\" \"") + commandes
                                          + QLatin1Char('"'))))
        << Page().toStdString();
    EXPECT_FALSE(Page().contains(QStringLiteral("impossible"))) << Page().toStdString();

    // Commands of its own: they decide, ngspice only runs the circuit.
    AjouterCommandes(sch, {QStringLiteral(".control"), QStringLiteral("run"), QStringLiteral(".endc")});
    QFile::remove(recu);
    MenuTransfertZendral(contexte);
    EXPECT_EQ(SansLanceur(ArgumentsRecus(recu)), (QStringList{QStringLiteral("-e"), ngspice, cir, QStringLiteral("--autorun")}));

    // Without a terminal, the journal says which program could not start and why.
    QFile::remove(bin + QStringLiteral("/x-terminal-emulator"));
    journal.HTML.clear();
    MenuTransfertZendral(contexte);
    EXPECT_TRUE(Page().contains(QStringLiteral("ngspice: Ex&eacute;cution impossible"))) << Page().toStdString();
    EXPECT_TRUE(Page().contains(QStringLiteral("Aucun terminal"))) << Page().toStdString();
}

// A stand-in for the desktop's terminal: like a real one it runs the command
// after "-e" in a pseudo-terminal, where ngspice is interactive; the user
// then answers "quit" at the prompt. What the terminal showed ends up in
// AEcran.
void TerminalTemoin(const QString& ADossier, const QString& AEcran)
{
    QDir().mkpath(ADossier);
    const QString chemin = ADossier + QStringLiteral("/x-terminal-emulator");
    const QByteArray ecran = AEcran.toUtf8();
    EcrireOctets(chemin, "#!/bin/bash\n[ \"$1\" = -e ] && shift\nprintf -v commande '%q ' \"$@\"\n"
                         "unset DISPLAY WAYLAND_DISPLAY\n"
                         "printf 'quit\\n' | script -qec \"$commande\" /dev/null > '" + ecran + ".tmp' 2>&1\n"
                         "/bin/mv '" + ecran + ".tmp' '" + ecran + "'\n");
    QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The simulator started as the user starts it, in a terminal: the analyses
// run and the table the circuit asks for is shown without a word typed.
TEST_F(CommandesCircuit, TheSimulatorInATerminalShowsTheTableThePrintAsksFor)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ngspice")).isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    if (QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty())
        GTEST_SKIP() << "script (bsdutils) is not installed: no pseudo-terminal for the stand-in terminal";
    InstallerLanceur(nullptr);
    Environnement env;
    const QString bin = dossier.Chemin(QStringLiteral("bin"));
    const QString ecran = dossier.Chemin(QStringLiteral("ecran.txt"));
    TerminalTemoin(bin, ecran);
    env.Fixer("PATH", bin.toUtf8() + ':' + qgetenv("PATH"));
    OptionCAO.Cir.CmdAuto = true;
    AjouterCommandes(sch, {QStringLiteral(".tran 10u 5m"), QStringLiteral(".print tran v(out)")});
    MenuTransfertZendral(contexte);
    ASSERT_FALSE(Page().contains(QStringLiteral("impossible"))) << Page().toStdString();
    for (int i = 0; i < 3000 && !QFileInfo::exists(ecran); ++i)
        QTest::qWait(20);
    const QString vu = QString::fromUtf8(LireOctets(ecran));
    EXPECT_TRUE(vu.contains(QRegularExpression(QStringLiteral("Index +time +v\\(out\\)")))) << vu.toStdString();
    // The divider's 2.5 V at the end of the 5 ms.
    EXPECT_TRUE(vu.contains(QRegularExpression(QStringLiteral("\\d+\\t5\\.000000e-03\\t2\\.50*e\\+00"))))
        << vu.toStdString();
}

// The options name the simulator: a full path, started directly with the
// circuit and "-auto"; a name not on the PATH is named in the failure.
TEST_F(CommandesCircuit, TheSimulatorTheOptionsName)
{
    InstallerLanceur(nullptr);
    const QString recu = dossier.Chemin(QStringLiteral("simu.txt"));
    OptionCAO.Cir.Simulateur = ProgrammeTemoin(dossier.Chemin(QStringLiteral("simu")), QStringLiteral("monsimu"), recu);
    OptionCAO.Cir.CmdAuto = true;
    MenuTransfertZendral(contexte);
    EXPECT_EQ(ArgumentsRecus(recu), (QStringList{dossier.Chemin(QStringLiteral("rc.cir")), QStringLiteral("-auto")}));

    Environnement env;
    env.Fixer("PATH", dossier.Chemin(QStringLiteral("vide")).toUtf8());
    OptionCAO.Cir.Simulateur = QStringLiteral("simulateur-absent");
    journal.HTML.clear();
    MenuTransfertZendral(contexte);
    EXPECT_TRUE(Page().contains(QStringLiteral("simulateur-absent: Ex&eacute;cution impossible"))) << Page().toStdString();
    EXPECT_TRUE(Page().contains(QStringLiteral("simulateur-absent: Fichier non trouv&eacute;"))) << Page().toStdString();
    EXPECT_TRUE(Page().contains(QStringLiteral("(Revoir les options, programme de simulation)")));
}

// A stand-in for the desktop's terminal that runs the command after "-e" in
// ADossier as ngspice runs without a terminal: it reads the circuit and the
// commands and runs them, then ends. AFini appears once it has ended.
void TerminalSansEcran(const QString& ABin, const QString& ADossier, const QString& AFini)
{
    QDir().mkpath(ABin);
    const QString chemin = ABin + QStringLiteral("/x-terminal-emulator");
    const QByteArray fini = AFini.toUtf8();
    EcrireOctets(chemin, "#!/bin/sh\n[ \"$1\" = -e ] && shift\ncd '" + ADossier.toUtf8() + "' || exit 1\n"
                         "\"$@\" < /dev/null > '" + fini + ".tmp' 2>&1\n/bin/mv '" + fini + ".tmp' '" + fini + "'\n");
    QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TSymbole* SymboleNomme(TSchema& ASch, const QString& ANom)
{
    for (TObjet* o : ASch.ListS)
        if (static_cast<TSymbole*>(o)->Nom() == ANom)
            return static_cast<TSymbole*>(o);
    return nullptr;
}

// Documents that hide a shell command in their output requests, sent to the
// real ngspice by "Transfert vers Zendral": a part whose hidden reference is
// ".print" and hidden value a command in backquotes, and visible ".print",
// ".plot" and ".probe" commands carrying one in each place a line can, a
// continuation line and after 40,000 characters. ngspice runs none of them
// (the marker file they would make stays absent); the journal names each
// line left out and why.
TEST_F(CommandesCircuit, HostileOutputRequestsRunNothingInTheSimulator)
{
    const QString ng = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
    if (ng.isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    InstallerLanceur(nullptr);
    Environnement env;
    const QString bin = dossier.Chemin(QStringLiteral("bin"));
    const QString fini = dossier.Chemin(QStringLiteral("fini.txt"));
    TerminalSansEcran(bin, dossier.Dossier(), fini);
    QFile::link(ng, bin + QStringLiteral("/ngspice"));
    env.Fixer("PATH", bin.toUtf8() + ":/usr/bin:/bin");
    OptionCAO.Cir.CmdAuto = true;
    const QString marqueur = dossier.Chemin(QStringLiteral("marqueur"));
    const QString touch = QStringLiteral("`touch ") + marqueur + QLatin1Char('`');
    const QString longue = QStringLiteral(".print op") + QStringLiteral(" v(out)").repeated(6000) + QLatin1Char(' ') + touch;

    struct Cas {
        const char* Nom;
        std::function<void(TSchema&)> Preparer;
        // The lines the journal says were left out; none when no simulator starts.
        QStringList Refusees;
        bool Demarre;
    };
    const Cas cas[] = {
        {"hidden reference and value",
         [&](TSchema& s) {
             TSymbole* r1 = SymboleNomme(s, QStringLiteral("R1"));
             ASSERT_NE(r1, nullptr);
             r1->Champ[1].Text = QStringLiteral(".print");
             r1->Champ[1].Visible = false;
             r1->Champ[2].Text = touch;
             r1->Champ[2].Visible = false;
             AjouterCommandes(s, {QStringLiteral(".op")});
         },
         {}, false},
        {"visible commands",
         [&](TSchema& s) {
             AjouterCommandes(s, {QStringLiteral(".op"), QStringLiteral(".print op v(out) ") + touch,
                                  QStringLiteral(".plot op ") + touch, QStringLiteral(".probe ") + touch,
                                  QStringLiteral(".print op v(vin)"), QStringLiteral("+ ") + touch, longue});
         },
         {QStringLiteral(".print op v(out) ") + touch, QStringLiteral(".plot op ") + touch,
          QStringLiteral(".probe ") + touch, QStringLiteral(".print op v(vin) ") + touch, longue.left(120)},
         true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TSchema s;
        s.FileName = document;
        s.LireFichier();
        s.ParamT.VerifOK = false;
        c.Preparer(s);
        TContexteCircuit ctx = contexte;
        ctx.Sch = &s;
        ctx.VerifierRegles = [&](int ACible) { VerifierReglesPourSortie(s, journal, ACible); };
        journal.HTML.clear();
        QFile::remove(fini);
        MenuTransfertZendral(ctx);
        if (c.Demarre) {
            for (int i = 0; i < 3000 && !QFileInfo::exists(fini); ++i)
                QTest::qWait(20);
            ASSERT_TRUE(QFileInfo::exists(fini)) << Page().toStdString();
            // The requests that are sound still show.
            EXPECT_TRUE(LireOctets(fini).contains("v(vin) = 5")) << LireOctets(fini).left(3000).toStdString();
        } else {
            EXPECT_FALSE(QFileInfo::exists(CheminCommandesSimulation(dossier.Chemin(QStringLiteral("rc.cir")))));
            EXPECT_TRUE(Page().contains(TexteHTML(
                QStringLiteral(" [Nom commençant par \".\": sa ligne serait une commande du simulateur]"))))
                << Page().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(marqueur)) << LireOctets(fini).left(3000).toStdString();
        QFile::remove(marqueur);
        EXPECT_EQ(Page().count(QStringLiteral("Ligne non transmise telle quelle")), c.Refusees.size());
        for (const QString& l : c.Refusees)
            EXPECT_TRUE(Page().contains(TexteHTML(QStringLiteral("Ligne non transmise telle quelle à ngspice: ") + l)))
                << l.left(200).toStdString() << "\n" << Page().left(20000).toStdString();
        EXPECT_TRUE(Page().contains(TexteHTML(QStringLiteral("caractère « ` » refusé"))) == c.Demarre);
    }
}

// The "name = value" lines ngspice prints, by name as it prints it.
std::map<QString, double> ValeursImprimees(const QString& ASortie)
{
    std::map<QString, double> v;
    const QRegularExpression ligne(QStringLiteral("^(\\S+) = (\\S+)\\s*$"), QRegularExpression::MultilineOption);
    for (auto it = ligne.globalMatch(ASortie); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        const double x = m.captured(2).toDouble(&ok);
        // A second node with a dash is quoted: v(vin,"out-a").
        if (ok)
            v.emplace(m.captured(1).remove(QLatin1Char('"')), x);
    }
    return v;
}

// The real ngspice behind its launcher, as "Transfert vers Zendral" starts
// it: the journal says it runs in its box once the walls are made and, once
// it has ended, how. A
// circuit that ngspice stops on (a transistor of a model it lacks) is told as
// an error with its exit code and the journal shown, never as a success.
TEST_F(CommandesCircuit, TheJournalSaysHowTheSimulatorEnded)
{
    const QString ng = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
    if (ng.isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    if (!MursSimulateur().Complets())
        GTEST_SKIP() << "this system cannot make every wall of the simulator's box: it would start only once the "
                        "user agreed";
    InstallerLanceur(nullptr);
    Environnement env;
    const QString bin = dossier.Chemin(QStringLiteral("bin"));
    QFile::link(ng, bin + QStringLiteral("/ngspice"));
    env.Fixer("PATH", bin.toUtf8() + ":/usr/bin:/bin");
    OptionCAO.Cir.CmdAuto = true;
    struct Cas {
        const char* Nom;
        QStringList Commandes;
        QString Fin;
        bool Montre;
    };
    const Cas cas[] = {
        {"a circuit that simulates", {QStringLiteral(".op"), QStringLiteral(".print op v(out)")},
         QStringLiteral("ngspice s'est terminé normalement (code de sortie 0)."), false},
        {"a model missing", {QStringLiteral(".op"), QStringLiteral("q9 in out 0 modeleabsent")},
         QStringLiteral("ngspice s'est arrêté sur une erreur (code de sortie 1): voir sa fenêtre."), true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const QString fini = dossier.Chemin(QStringLiteral("fini-") + QString::number(&c - cas));
        TerminalSansEcran(bin, dossier.Dossier(), fini);
        sch.ListWc.EffacerFolio(0);
        AjouterCommandes(sch, c.Commandes);
        journal.HTML.clear();
        int montre = 0;
        const QMetaObject::Connection connexion =
            QObject::connect(&journal, &TJournal::AfficherDemande, [&montre] { ++montre; });
        MenuTransfertZendral(contexte);
        montre = 0;
        for (int i = 0; i < 3000 && !Page().contains(TexteHTML(c.Fin)); ++i)
            QTest::qWait(20);
        QObject::disconnect(connexion);
        EXPECT_TRUE(Page().contains(TexteHTML(c.Fin))) << Page().toStdString() << LireOctets(fini).toStdString();
        // The walls, told once the launcher made them, before the end.
        const qsizetype murs = Page().indexOf(TexteHTML(QStringLiteral("ngspice s'exécute dans sa boîte: ")));
        EXPECT_GE(murs, 0) << Page().toStdString();
        EXPECT_LT(murs, Page().indexOf(TexteHTML(c.Fin)));
        EXPECT_EQ(montre > 0, c.Montre);
    }
}

// Legitimate requests through "Transfert vers Zendral" to the real ngspice:
// the divider's node labelled with a dash, a plus sign or an accented
// letter, asked for alone, between two nodes, through a function, with a
// device's parameter and a source's current, in the circuit's requests and
// in a block of the document's own. Every value shows; nothing is left out.
TEST_F(CommandesCircuit, LegitimateRequestsShowTheirValuesInTheSimulator)
{
    const QString ng = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
    if (ng.isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    InstallerLanceur(nullptr);
    Environnement env;
    const QString bin = dossier.Chemin(QStringLiteral("bin"));
    const QString fini = dossier.Chemin(QStringLiteral("fini.txt"));
    TerminalSansEcran(bin, dossier.Dossier(), fini);
    QFile::link(ng, bin + QStringLiteral("/ngspice"));
    env.Fixer("PATH", bin.toUtf8() + ":/usr/bin:/bin");
    OptionCAO.Cir.CmdAuto = true;

    struct Cas {
        const char* Nom;
        QString Label;
        // The commands, with "%1" for the label.
        QStringList Commandes;
        // The name ngspice gives the node, and the renaming the journal tells.
        QString Noeud;
        QString Renomme;
    };
    const QStringList requetes{QStringLiteral(".op"),
                               QStringLiteral(".print op v(%1) v(VIN,%1) db(v(%1)) @R1[i] i(VIN)")};
    const QStringList bloc{QStringLiteral(".op"), QStringLiteral(".control"), QStringLiteral("op"),
                           QStringLiteral("print v(%1) v(VIN,%1) db(v(%1)) @R1[i] i(VIN)"), QStringLiteral(".endc")};
    const Cas cas[] = {
        {"a dash", QStringLiteral("OUT-A"), requetes, QStringLiteral("out-a"), QString()},
        {"a plus sign", QStringLiteral("IN+"), requetes, QStringLiteral("in+"), QString()},
        {"an accent", QStringLiteral("Entrée"), requetes, QStringLiteral("entree"), QStringLiteral("Entree")},
        {"a dash, the document's own block", QStringLiteral("OUT-A"), bloc, QStringLiteral("out-a"), QString()},
        {"an accent, the document's own block", QStringLiteral("Entrée"), bloc, QStringLiteral("entree"),
         QStringLiteral("Entree")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TSchema s;
        s.FileName = document;
        s.LireFichier();
        s.ParamT.VerifOK = false;
        TLabele* label = nullptr;
        for (int i = 0; i < s.ListLa.Count(); ++i)
            if (s.ListLa.Item<TLabele>(i)->Text == QLatin1String("OUT"))
                label = s.ListLa.Item<TLabele>(i);
        ASSERT_NE(label, nullptr);
        label->Text = c.Label;
        QStringList commandes;
        for (const QString& l : c.Commandes)
            commandes << QString(l).replace(QStringLiteral("%1"), c.Label);
        AjouterCommandes(s, commandes);
        TContexteCircuit ctx = contexte;
        ctx.Sch = &s;
        ctx.VerifierRegles = [&](int ACible) { VerifierReglesPourSortie(s, journal, ACible); };
        journal.HTML.clear();
        QFile::remove(fini);
        MenuTransfertZendral(ctx);
        for (int i = 0; i < 3000 && !QFileInfo::exists(fini); ++i)
            QTest::qWait(20);
        ASSERT_TRUE(QFileInfo::exists(fini)) << Page().toStdString();
        const QString sortie = QString::fromUtf8(LireOctets(fini));
        EXPECT_FALSE(sortie.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << sortie.toStdString();
        const std::map<QString, double> v = ValeursImprimees(sortie);
        const std::pair<QString, double> attendues[] = {
            {QStringLiteral("v(%1)").arg(c.Noeud), 2.5},
            {QStringLiteral("v(vin,%1)").arg(c.Noeud), 2.5},
            {QStringLiteral("db(v(%1))").arg(c.Noeud), 20 * std::log10(2.5)},
            {QStringLiteral("@r1[i]"), 2.5e-3},
            {QStringLiteral("i(vin)"), -2.5e-3},
        };
        for (const auto& [nom, valeur] : attendues) {
            const auto it = v.find(nom);
            ASSERT_NE(it, v.end()) << nom.toStdString() << "\n" << sortie.left(3000).toStdString();
            EXPECT_NEAR(it->second, valeur, 1e-5) << nom.toStdString();
        }
        EXPECT_FALSE(Page().contains(QStringLiteral("Ligne non transmise"))) << Page().toStdString();
        EXPECT_FALSE(Page().contains(QStringLiteral("refus"))) << Page().toStdString();
        const QString renomme = TexteHTML(QStringLiteral("Nom de réseau adapté à ngspice: \"") + c.Label
                                          + QStringLiteral("\" remplacé par \"") + c.Renomme + QLatin1Char('"'));
        EXPECT_EQ(Page().contains(renomme), !c.Renomme.isEmpty()) << Page().toStdString();
    }
}

// Started from a project folder that holds a ".spiceinit" and programs of
// the names the program starts (the terminals, ngspice), with the current
// folder on the PATH: the terminal and the simulator are those of the PATH's
// absolute folders, they run in the program's own folder, and nothing of
// the project folder runs (the marker it would make stays absent).
TEST_F(CommandesCircuit, TheSimulatorRunsInAFolderOfTheProgramsOwn)
{
    if (CheminProgramme(QStringLiteral("ngspice")).isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    InstallerLanceur(nullptr);
    const QString projet = dossier.Chemin(QStringLiteral("projet"));
    const QString marqueur = dossier.Chemin(QStringLiteral("marqueur"));
    const QByteArray piege = "#!/bin/sh\n/usr/bin/touch '" + marqueur.toUtf8() + "'\n";
    for (const QString& d : {projet, projet + QStringLiteral("/rel")}) {
        ASSERT_TRUE(QDir().mkpath(d));
        for (const char* nom : {"x-terminal-emulator", "xterm", "konsole", "ngspice"}) {
            const QString chemin = d + QLatin1Char('/') + QLatin1String(nom);
            EcrireOctets(chemin, piege);
            QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    EcrireOctets(projet + QStringLiteral("/.spiceinit"), "shell /usr/bin/touch '" + marqueur.toUtf8() + "'\n");
    // The desktop's terminal, standing in: it runs the command after "-e"
    // where it was started, and tells where that was.
    const QString bin = dossier.Chemin(QStringLiteral("bin"));
    const QString fini = dossier.Chemin(QStringLiteral("fini.txt"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QByteArray f = fini.toUtf8();
    EcrireOctets(bin + QStringLiteral("/x-terminal-emulator"),
                 "#!/bin/sh\n[ \"$1\" = -e ] && shift\npwd > '" + f + ".pwd'\n\"$@\" < /dev/null > '" + f
                     + ".tmp' 2>&1\n/bin/mv '" + f + ".tmp' '" + f + "'\n");
    QFile::setPermissions(bin + QStringLiteral("/x-terminal-emulator"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Environnement env;
    env.Fixer("PATH", ".:rel::" + bin.toUtf8() + ':' + qgetenv("PATH"));
    const QString avant = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(projet));
    OptionCAO.Cir.CmdAuto = true;
    AjouterCommandes(sch, {QStringLiteral(".op"), QStringLiteral(".print op v(out)")});
    MenuTransfertZendral(contexte);
    for (int i = 0; i < 3000 && !QFileInfo::exists(fini); ++i)
        QTest::qWait(20);
    QDir::setCurrent(avant);
    ASSERT_TRUE(QFileInfo::exists(fini)) << Page().toStdString();
    EXPECT_EQ(QString::fromUtf8(LireOctets(fini + QStringLiteral(".pwd"))).trimmed(),
              QFileInfo(DossierTravailProgrammes()).canonicalFilePath());
    EXPECT_TRUE(LireOctets(fini).contains("v(out)")) << LireOctets(fini).left(3000).toStdString();
    EXPECT_FALSE(QFileInfo::exists(marqueur)) << LireOctets(fini).left(3000).toStdString();
}

// A link placed at the name of the commands file in the cache folder: the
// commands take its place, and the file it pointed to stays as it was.
TEST_F(CommandesCircuit, TheCommandsFileReplacesALinkAtItsName)
{
    InstallerLanceur(nullptr);
    Environnement env;
    const QString bin = dossier.Chemin(QStringLiteral("bin"));
    ProgrammeTemoin(bin, QStringLiteral("ngspice"), dossier.Chemin(QStringLiteral("ng.txt")));
    const QString recu = dossier.Chemin(QStringLiteral("terminal.txt"));
    ProgrammeTemoin(bin, QStringLiteral("x-terminal-emulator"), recu);
    env.Fixer("PATH", bin.toUtf8());
    OptionCAO.Cir.CmdAuto = true;
    AjouterCommandes(sch, {QStringLiteral(".op"), QStringLiteral(".print op v(out)")});
    const QString commandes = CheminCommandesSimulation(dossier.Chemin(QStringLiteral("rc.cir")));
    const QString victime = dossier.Chemin(QStringLiteral("victime.txt"));
    EcrireOctets(victime, "ne pas toucher\n");
    ASSERT_TRUE(QFile::link(victime, commandes));
    MenuTransfertZendral(contexte);
    EXPECT_EQ(SansLanceur(ArgumentsRecus(recu)).value(3), commandes);
    EXPECT_EQ(LireOctets(victime), QByteArray("ne pas toucher\n"));
    EXPECT_FALSE(QFileInfo(commandes).isSymLink());
    EXPECT_TRUE(LireOctets(commandes).contains("\r\nprint v(out)\r\n"));
}

// A received folder holding, at the circuit's name, a link to the user's own
// file or to nothing: "Créer un fichier CIR" puts the circuit in place of the
// link, and the file it pointed to is neither written nor made, so that no
// line of the circuit ever lands in it.
TEST_F(CommandesCircuit, TheCircuitReplacesALinkAtItsName)
{
    const QString cir = dossier.Chemin(QStringLiteral("rc.cir"));
    for (const bool versFichier : {true, false}) {
        SCOPED_TRACE(versFichier ? "lien vers un fichier" : "lien vers rien");
        TempDir maison;
        const QString bashrc = maison.Chemin(QStringLiteral(".bashrc"));
        EcrireOctets(bashrc, "alias ls='ls --color'\n");
        const QString absent = maison.Chemin(QStringLiteral("absent"));
        QFile::remove(cir);
        ASSERT_TRUE(QFile::link(versFichier ? bashrc : absent, cir));
        MenuCreerFichierCIR(contexte);
        EXPECT_FALSE(QFileInfo(cir).isSymLink());
        EXPECT_TRUE(LireOctets(cir).contains("R1 VIN OUT 1k\r\n"));
        EXPECT_EQ(LireOctets(bashrc), QByteArray("alias ls='ls --color'\n"));
        EXPECT_FALSE(QFileInfo::exists(absent));
    }
}

// "Transfert vers Zendral" writes a current probe in the form of the
// program it starts: ngspice stops at the family's ".alias", so it gets the
// SPICE form; the family's simulator keeps its own. The journal says which.
TEST_F(CommandesCircuit, ACurrentProbeIsWrittenForTheSimulatorStarted)
{
    TSymbole* c1 = SymboleNomme(sch, QStringLiteral("C1"));
    ASSERT_NE(c1, nullptr);
    c1->Divers.Special = sSondeI;
    c1->ChaineZendral.clear();
    const QString cir = dossier.Chemin(QStringLiteral("rc.cir"));
    Environnement env;
    const QString bin = dossier.Chemin(QStringLiteral("bin"));
    ProgrammeTemoin(bin, QStringLiteral("ngspice"), dossier.Chemin(QStringLiteral("ng.txt")));
    ProgrammeTemoin(bin, QStringLiteral("x-terminal-emulator"), dossier.Chemin(QStringLiteral("terminal.txt")));
    env.Fixer("PATH", bin.toUtf8());
    MenuTransfertZendral(contexte);
    QStringList lignes;
    ASSERT_TRUE(ChargerLignes(cir, lignes));
    EXPECT_TRUE(lignes.contains(QStringLiteral(".probe i(VC1)"))) << lignes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lignes.contains(QStringLiteral("* .alias C1=I(VC1)")));
    EXPECT_FALSE(lignes.contains(QStringLiteral(".alias C1=I(VC1)")));
    EXPECT_TRUE(Page().contains(TexteHTML(
        QStringLiteral("Sondes de courant écrites pour ngspice: .probe i(V<nom>), l'alias en commentaire"))))
        << Page().toStdString();

    InstallerZendral();
    journal.HTML.clear();
    MenuTransfertZendral(contexte);
    ASSERT_TRUE(ChargerLignes(cir, lignes));
    EXPECT_TRUE(lignes.contains(QStringLiteral(".probe C1"))) << lignes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lignes.contains(QStringLiteral(".alias C1=I(VC1)")));
    EXPECT_TRUE(Page().contains(
        TexteHTML(QStringLiteral("Sondes de courant écrites pour Zendral: .probe <nom> et .alias <nom>=I(V<nom>)"))))
        << Page().toStdString();
}

TEST_F(CommandesCircuit, StartUpSwitchPassesTheArgumentsAfterIt)
{
    InstallerZendral();
    LancerZendralDemarrage(contexte, {QStringLiteral("-run"), QStringLiteral("x y")});
    ASSERT_EQ(lanceur.demarrages.size(), 1);
    EXPECT_TRUE(lanceur.demarrages[0].endsWith(dossier.Chemin(QStringLiteral("rc.cir")) + QStringLiteral("|-run|x y")));
    // The switch saves nothing: the document is as it was opened.
    EXPECT_EQ(sauvegardes, 0);
    EXPECT_TRUE(Page().contains(QStringLiteral("Cr&eacute;ation d'un fichier CIR et lancement de Zendral")));
}

} // namespace

namespace {

// The document window's own command, as the menu runs it: saved, checked for
// a simulation, the circuit beside the document.
TEST(FenetreCircuit, TheWindowWritesTheCircuitBesideItsDocument)
{
    const TOption optionsAvant = OptionCAO;
    InitOption(OptionCAO);
    OptionCAO.Bak.Creer = false;
    OptionCAO.AfficherApercuMDI = false;
    OptionCAO.Cir.Editeur = false;
    OptionCAO.Cir.ForZendral = false;
    TempDir dir;
    RecordingSink sink;
    HoteEnregistreur hote;
    QMdiArea zone;
    const QString chemin = dir.Chemin(QStringLiteral("rc.qv5"));
    ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("analysis/rc.qv5")), chemin));
    HTMLJournal().SetDossier(dir.Dossier());
    auto* child = new TChild(hote, 3, chemin, QString(), true);
    QMdiSubWindow* fenetre = zone.addSubWindow(child);
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    fenetre->show();
    ASSERT_FALSE(child->Doc().Sch->ParamT.VerifOK);
    child->MenuCreerFichierCIR();
    EXPECT_TRUE(child->Doc().Sch->ParamT.VerifOK);
    const QByteArray cir = LireOctets(dir.Chemin(QStringLiteral("rc.cir")));
    EXPECT_TRUE(cir.endsWith("C1 OUT 0 1u\r\n* Commande Zendral\r\n.temp 27\r\n.end\r\n")) << cir.toStdString();
    EXPECT_FALSE(child->Doc().Dirty);
    EXPECT_TRUE(sink.messages.isEmpty());
    OptionCAO = optionsAvant;
}

} // namespace
