#include "gui/docwindow/commandescircuit.h"

#include "core/analysis/cir.h"
#include "core/analysis/cirjournal.h"
#include "core/analysis/commandesczd.h"
#include "core/analysis/noeudsngspice.h"
#include "core/analysis/resultatsngspice.h"
#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/journal.h"
#include "core/foundation/options.h"
#include "core/foundation/optionvre.h"
#include "core/foundation/textsfilenames.h"
#include "core/model/document/schema.h"
#include "core/platform/messages.h"
#include "core/platform/process.h"
#include "core/platform/textfile.h"
#include "gui/controls/attente.h"
#include "gui/docwindow/ngspiceconfine.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString CheminAvecExtensionCircuit(const QString& ADocument, const QString& AExtension)
{
    return SansExtension(ADocument) + AExtension;
}

// The simulator's command line as the journal shows it: the program, the
// file quoted, then the further arguments.
QString LigneCommandeZendral(const QStringList& AAvant, const QString& AFichier, const QStringList& ASuite)
{
    QString l = AAvant.join(QLatin1Char(' ')) + QStringLiteral(" \"") + AFichier + QLatin1Char('"');
    for (const QString& p : ASuite)
        l += QLatin1Char(' ') + p;
    return l;
}

// The family's simulator, which alone reads its own form of a current probe.
bool EstZendral(const QString& AProgramme)
{
    return QFileInfo(CheminFichierSysteme(AProgramme)).completeBaseName().compare(QLatin1String("Zendral"),
                                                                                   Qt::CaseInsensitive)
           == 0;
}

// The desktop's terminal: the one the system names, else a common one that
// takes "-e program arguments...".
QString TerminalGraphique()
{
    for (const char* t : {"x-terminal-emulator", "xterm", "konsole"}) {
        const QString chemin = CheminProgramme(QString::fromLatin1(t));
        if (!chemin.isEmpty())
            return chemin;
    }
    return {};
}

// ngspice's arguments after the circuit AFichier. Asked to run the circuit
// ("-auto"), an interactive ngspice would compute and show nothing of it:
// it is given the file of commands that runs the analyses and shows their
// results, else (the circuit has its own commands, or the file cannot be
// written) its own option, which runs the circuit alone. AAffichee: the
// same arguments as the journal shows them; AErreur: why the file of
// commands could not be written; ARefus: the circuit's lines whose vectors
// were not all handed over.
QStringList SuiteNgspice(const QString& AFichier, QStringList ASuite, QStringList& AAffichee, QString& AErreur,
                         QList<TRefusNgspice>& ARefus)
{
    const QRegularExpression optionAuto(QStringLiteral("^-auto$"), QRegularExpression::CaseInsensitiveOption);
    const qsizetype i = ASuite.indexOf(optionAuto);
    if (i < 0)
        return ASuite;
    QStringList lignes;
    TCommandesNgspice commandes;
    if (ChargerLignes(CheminFichierSysteme(AFichier), lignes))
        commandes = CommandesResultatsNgspice(lignes);
    ARefus = commandes.Refus;
    const QString fichier = CheminCommandesSimulation(AFichier);
    // The cache folder is the program's own: whatever stands at the file's
    // name is replaced, and a link placed there leads nowhere.
    if (!commandes.Lignes.isEmpty()
        && EcrireLignes(fichier, commandes.Lignes, EncodageTexte::Ansi, &AErreur)) {
        ASuite.removeAt(i);
        AAffichee.removeAt(i);
        ASuite.prepend(fichier);
        AAffichee.prepend(QLatin1Char('"') + fichier + QLatin1Char('"'));
        return ASuite;
    }
    ASuite.replaceInStrings(optionAuto, QStringLiteral("--autorun"));
    AAffichee.replaceInStrings(optionAuto, QStringLiteral("--autorun"));
    return ASuite;
}

// Starts the simulator on AFichier and writes what happened; a failure says
// which program and why.
bool DemarrerZendral(TJournal& J, const QString& AFichier, QStringList ASuite)
{
    const QString exe = ProgrammeZendral();
    // A relative path would name a program of the current folder: it is
    // looked for nowhere.
    const QFileInfo infoExe(CheminFichierSysteme(exe));
    const bool present = infoExe.isAbsolute() && infoExe.isFile();
    const QString nom = infoExe.fileName();
    QStringList avant{exe};
    // The arguments after the file as the journal shows them.
    QStringList affichee = ASuite;
    QString sansResultats;
    QList<TRefusNgspice> refus;
    QString raison;
    QString programme = infoExe.absoluteFilePath();
    QStringList parametres;
    // The circuit AFichier, by its full path: the simulator runs elsewhere.
    const QString circuit = QFileInfo(CheminFichierSysteme(AFichier)).absoluteFilePath();
    TNgspiceConfine confine;
    if (!present) {
        raison = exe + QStringLiteral(": Fichier non trouvé");
    } else if (!infoExe.isExecutable()) {
        raison = exe + QStringLiteral(": ce fichier n'est pas un programme exécutable");
    } else if (EstProgrammeNgspice(exe)) {
        // ngspice is a console program: it runs in a terminal window, and
        // its own option runs the loaded circuit at once.
        ASuite = SuiteNgspice(AFichier, ASuite, affichee, sansResultats, refus);
        const QString terminal = TerminalGraphique();
        if (terminal.isEmpty()) {
            raison = QStringLiteral("Aucun terminal (x-terminal-emulator, xterm, konsole) n'est installé pour y "
                                    "lancer ") + nom;
        } else {
            // Behind its launcher, which confines it: it reads the circuit
            // and the file of commands that comes first after it, if any.
            QStringList lectures{circuit};
            if (!ASuite.isEmpty() && ASuite.first() == CheminCommandesSimulation(AFichier))
                lectures << ASuite.first();
            raison = PreparerNgspiceConfine(infoExe.absoluteFilePath(), lectures, QStringList{circuit} + ASuite,
                                            AccordSansIsolementSession(), confine);
            avant = QStringList{terminal, QStringLiteral("-e"), confine.Commande.value(0), exe};
            programme = terminal;
            parametres = QStringList{QStringLiteral("-e")} + confine.Commande;
        }
    }
    // The simulator runs in a folder of the program's own: the circuit goes by
    // its full path.
    if (confine.Commande.isEmpty())
        parametres += QStringList{circuit} + ASuite;
    const bool lance = raison.isEmpty() && DemarrerProgramme(programme, parametres);
    if (raison.isEmpty() && !lance)
        raison = programme + QStringLiteral(": le programme n'a pas pu démarrer");
    J.Titre(QStringLiteral("Lancement de Zendral"), exe);
    J.Texte(QStringLiteral("Activation de Zendral"));
    J.Texte(QStringLiteral("Ligne de commande:"));
    J.Texte(LigneCommandeZendral(avant, AFichier, affichee));
    if (!sansResultats.isEmpty())
        J.Texte(QStringLiteral("Les résultats ne s'afficheront qu'à la demande: ") + sansResultats);
    for (const TRefusNgspice& r : refus) {
        J.Texte(QStringLiteral("Ligne non transmise telle quelle à ") + nom + QStringLiteral(": ") + r.Ligne, clRed, TFontStyles{});
        J.Texte(QStringLiteral("Laissé de côté: ") + r.Raison);
    }
    if (lance && !confine.Commande.isEmpty())
        SuivreNgspiceConfine(J, nom, confine);
    if (lance)
        return true;
    J.Texte(nom + QStringLiteral(": Exécution impossible"), clRed, TFontStyles{fsBold});
    J.LigneVide();
    J.Texte(raison);
    if (!present || !infoExe.isExecutable())
        J.Texte(OptionCAO.Cir.Simulateur.trimmed().isEmpty()
                    ? QStringLiteral("(Revoir les options, onglet Dossier)")
                    : QStringLiteral("(Revoir les options, programme de simulation)"));
    if (!QFileInfo::exists(CheminFichierSysteme(AFichier)))
        J.Texte(AFichier + QStringLiteral(": Fichier non trouvé"));
    return false;
}

} // namespace

QString ProgrammeZendral()
{
    return ProgrammeZendral(OptionCAO.Cir.Simulateur, DossierCAO.QV_Zendral);
}

QString ProgrammeZendral(const QString& ASimulateur, const QString& ADossier)
{
    // The program the options name: a path, or a name found on the PATH.
    const QString choisi = ASimulateur.trimmed();
    if (!choisi.isEmpty()) {
        if (choisi.contains(QLatin1Char('/')) || choisi.contains(QLatin1Char('\\')))
            return choisi;
        const QString trouve = CheminProgramme(choisi);
        return trouve.isEmpty() ? choisi : trouve;
    }
    // Else the family's simulator in its folder (its name may come without
    // the Windows extension here), else ngspice where it is installed.
    const QString avec = ADossier + QStringLiteral("Zendral.exe");
    const QString sans = ADossier + QStringLiteral("Zendral");
    if (QFileInfo(CheminFichierSysteme(avec)).isFile())
        return avec;
    if (QFileInfo(CheminFichierSysteme(sans)).isFile())
        return sans;
    const QString ngspice = CheminProgramme(QStringLiteral("ngspice"));
    return ngspice.isEmpty() ? avec : ngspice;
}

bool ProgrammeExecutable(const QString& AProgramme)
{
    const QFileInfo info(CheminFichierSysteme(AProgramme));
    return info.isFile() && info.isExecutable();
}

bool CreerCIR(const TContexteCircuit& C, const QString& AFileName, bool AForZendral, const QString& AProgramme)
{
    TSchema& Sch = *C.Sch;
    TJournal& J = *C.Journal;
    J.Titre(QStringLiteral("Création d'un fichier CIR"), Sch.FileName);
    Sch.ParamT.FActif = C.FolioActif;
    // A pass earned for another target (the netlists') does not vouch for a
    // simulation.
    if (!Sch.ParamT.VerifOKPour(1)) {
        C.VerifierRegles(1);
        J.LigneVide();
        if (!Sch.ParamT.VerifOKPour(1))
            return false;
    }
    OptionVRE.Cible = 2;
    TParamCIR p;
    p.Option = OptionCAO.Cir;
    p.ForZendral = AForZendral;
    if (!AProgramme.isEmpty()) {
        p.Simulateur = QFileInfo(CheminFichierSysteme(AProgramme)).fileName();
        p.FormeSondeCourant = EstZendral(AProgramme) ? TFormeSondeCourant::Zendral : TFormeSondeCourant::Spice;
    }
    p.Moment = QDateTime::currentDateTime();
    TResultatCIR r;
    {
        // The form shows once the work has lasted a moment.
        TAttente attente(QStringLiteral("Création du fichier CIR, un instant..."));
        p.Progression = &attente;
        r = CreerFichierCIR(Sch, AFileName, p);
        attente.SetTextAction(QStringLiteral("Journal"));
        EcrireJournalCIR(J, r);
    }
    if (r.Total() > 0) {
        // The box sends the user to the journal: the report so far shows
        // there while the box is up, not the page emptied at the command's
        // start. The command ends the report again when it is complete.
        J.TerminerFin(true);
        AfficherMessage(QStringLiteral("La génération du fichier CIR comporte des erreurs fatales et/ou des "
                                       "avertissements.: \r\rNombre d'erreurs fatales: ")
                            + QString::number(ErreurJournal.Nombre.Fatale) + QStringLiteral("\rNombre d'avertissements: ")
                            + QString::number(ErreurJournal.Nombre.Avertissement)
                            + QStringLiteral("\r\rConsulter le Journal pour plus de détails."),
                        mtWarning, mbOK);
    }
    return r.Fatales == 0;
}

void MenuCreerFichierCIR(const TContexteCircuit& C)
{
    if (!C.Sauver())
        return;
    TJournal& J = *C.Journal;
    const QString cir = CheminAvecExtensionCircuit(C.Sch->FileName, QStringLiteral(".cir"));
    J.EffacerTout();
    J.SetEnTete(QV, C.Sch->FileName, QStringLiteral("Création d'un fichier CIR"));
    if (CreerCIR(C, cir, OptionCAO.Cir.ForZendral) && OptionCAO.Cir.Editeur)
        ModifierFichier(cir);
    J.TerminerFin(true);
}

// The copy of the user's command file ACzd that the simulator reads in its
// place, its lines through the circuit's gate; empty when it could not be
// made (the journal says why).
QString CommandesGardees(const TContexteCircuit& C, const QString& ACzd)
{
    TParamCIR p;
    p.Simulateur = QFileInfo(CheminFichierSysteme(ProgrammeZendral())).fileName();
    const QString copie = CheminCommandesGardees(ACzd);
    const TResultatCIR r = GarderFichierCommandesCZD(*C.Sch, ACzd, copie, p);
    TJournal& J = *C.Journal;
    J.LigneVide();
    J.Titre(QStringLiteral("Fichier de commande"), ACzd);
    for (const TLigneJournalCIR& l : r.Journal) {
        if (l.Style == TStyleJournalCIR::Avertissement || l.Style == TStyleJournalCIR::Fatale)
            J.Texte(l.Textes, clRed, TFontStyles{});
        else if (l.Style == TStyleJournalCIR::Texte)
            J.Texte(l.Textes, clBlack, TFontStyles{});
    }
    if (!r.Ecrit)
        return {};
    J.Texte(QStringLiteral("Copie lue par le simulateur: ") + copie);
    return copie;
}

void MenuTransfertZendral(const TContexteCircuit& C)
{
    if (!C.Sauver())
        return;
    TJournal& J = *C.Journal;
    const QString cir = CheminAvecExtensionCircuit(C.Sch->FileName, QStringLiteral(".cir"));
    J.EffacerTout();
    J.SetEnTete(QV, C.Sch->FileName, QStringLiteral("Transfert vers Zendral"));
    // A failed circuit still shows its report, so that the user sees why.
    if (CreerCIR(C, cir, true, ProgrammeZendral())) {
        // The user's command file reaches the simulator only as the gate's copy.
        const QString donne = OptionCAO.Cir.UseCZD
                                  ? CommandesGardees(C, CheminAvecExtensionCircuit(C.Sch->FileName, QStringLiteral(".czd")))
                                  : cir;
        const QStringList suite = OptionCAO.Cir.CmdAuto ? QStringList{QStringLiteral("-auto")} : QStringList();
        if (donne.isEmpty() || !DemarrerZendral(J, donne, suite))
            J.Afficher();
    }
    J.TerminerFin(true);
}

void LancerZendralDemarrage(const TContexteCircuit& C, const QStringList& AApresCommutateur)
{
    TJournal& J = *C.Journal;
    const QString cir = CheminAvecExtensionCircuit(C.Sch->FileName, QStringLiteral(".cir"));
    J.EffacerTout();
    J.SetEnTete(QV, C.Sch->FileName, QStringLiteral("Création d'un fichier CIR et lancement de Zendral"));
    if (CreerCIR(C, cir, true, ProgrammeZendral()))
        DemarrerZendral(J, cir, AApresCommutateur);
    J.TerminerFin(true);
}
