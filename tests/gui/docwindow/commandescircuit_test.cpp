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
#include "core/model/objects/zdcommand.h"
#include "core/platform/process.h"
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
    MenuTransfertZendral(contexte);
    const QString cir = dossier.Chemin(QStringLiteral("rc.cir"));
    const QString czd = dossier.Chemin(QStringLiteral("rc.czd"));
    const QString exe = DossierCAO.QV_Zendral + QStringLiteral("Zendral.exe");
    ASSERT_EQ(lanceur.demarrages.size(), 1);
    EXPECT_EQ(lanceur.demarrages[0], QFileInfo(exe).absoluteFilePath() + QLatin1Char('|') + czd + QStringLiteral("|-auto"));
    // Written for the family's simulator, whatever the option says.
    EXPECT_TRUE(LireOctets(cir).startsWith("* Qorvela - rc\r\n"));
    EXPECT_TRUE(Page().contains(QStringLiteral("Activation de Zendral")));
    EXPECT_TRUE(Page().contains(TexteHTML(exe + QStringLiteral(" \"") + czd + QStringLiteral("\" -auto"))));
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
    EXPECT_EQ(ArgumentsRecus(recu), (QStringList{QStringLiteral("-e"), ngspice, cir, commandes}));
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
    EXPECT_EQ(ArgumentsRecus(recu), (QStringList{QStringLiteral("-e"), ngspice, cir, QStringLiteral("--autorun")}));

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
