#include "gui/docwindow/commandescircuit.h"

#include "core/analysis/cir.h"
#include "core/analysis/cirjournal.h"
#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/journal.h"
#include "core/foundation/options.h"
#include "core/foundation/optionvre.h"
#include "core/foundation/textsfilenames.h"
#include "core/model/document/schema.h"
#include "core/platform/messages.h"
#include "core/platform/process.h"
#include "gui/controls/attente.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

QString CheminAvecExtensionCircuit(const QString& ADocument, const QString& AExtension)
{
    return SansExtension(ADocument) + AExtension;
}

// The simulator's command line as the journal shows it: the file quoted,
// then the further arguments.
QString LigneCommandeZendral(const QString& AProgramme, const QString& AFichier, const QStringList& ASuite)
{
    QString l = AProgramme + QStringLiteral(" \"") + AFichier + QLatin1Char('"');
    for (const QString& p : ASuite)
        l += QLatin1Char(' ') + p;
    return l;
}

// Starts the simulator on AFichier and writes what happened.
bool DemarrerZendral(TJournal& J, const QString& AFichier, const QStringList& ASuite, bool AAfficherRaisons)
{
    const QString exe = ProgrammeZendral();
    const QStringList parametres = QStringList{AFichier} + ASuite;
    const QFileInfo infoExe(CheminFichierSysteme(exe));
    const bool lance = infoExe.isFile() && DemarrerProgramme(infoExe.absoluteFilePath(), parametres);
    J.Titre(QStringLiteral("Lancement de Zendral"), exe);
    J.Texte(QStringLiteral("Activation de Zendral"));
    J.Texte(QStringLiteral("Ligne de commande:"));
    J.Texte(LigneCommandeZendral(exe, AFichier, ASuite));
    if (lance)
        return true;
    J.Texte(QStringLiteral("Zendral.exe: Exécution impossible"), clRed, TFontStyles{fsBold});
    if (!AAfficherRaisons)
        return false;
    J.LigneVide();
    if (!infoExe.isFile()) {
        J.Texte(exe + QStringLiteral(": Fichier non trouvé"));
        J.Texte(QStringLiteral("(Revoir les options, onglet Dossier)"));
    }
    if (!QFileInfo::exists(CheminFichierSysteme(AFichier)))
        J.Texte(AFichier + QStringLiteral(": Fichier non trouvé"));
    return false;
}

} // namespace

QString ProgrammeZendral()
{
    // The family's name for the program; on this system the file may also
    // come without the Windows extension.
    const QString avec = DossierCAO.QV_Zendral + QStringLiteral("Zendral.exe");
    const QString sans = DossierCAO.QV_Zendral + QStringLiteral("Zendral");
    return !QFileInfo(CheminFichierSysteme(avec)).isFile() && QFileInfo(CheminFichierSysteme(sans)).isFile() ? sans
                                                                                                             : avec;
}

bool CreerCIR(const TContexteCircuit& C, const QString& AFileName, bool AForZendral)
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

void MenuTransfertZendral(const TContexteCircuit& C)
{
    if (!C.Sauver())
        return;
    TJournal& J = *C.Journal;
    const QString cir = CheminAvecExtensionCircuit(C.Sch->FileName, QStringLiteral(".cir"));
    const QString donne =
        OptionCAO.Cir.UseCZD ? CheminAvecExtensionCircuit(C.Sch->FileName, QStringLiteral(".czd")) : cir;
    J.EffacerTout();
    J.SetEnTete(QV, C.Sch->FileName, QStringLiteral("Transfert vers Zendral"));
    // A failed circuit still shows its report, so that the user sees why.
    if (CreerCIR(C, cir, true)) {
        const QStringList suite = OptionCAO.Cir.CmdAuto ? QStringList{QStringLiteral("-auto")} : QStringList();
        if (!DemarrerZendral(J, donne, suite, true))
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
    if (CreerCIR(C, cir, true))
        DemarrerZendral(J, cir, AApresCommutateur, false);
    J.TerminerFin(true);
}
