/*
 * Prepares and follows one ngspice run inside its walls. PreparerNgspiceConfine checks that the
 * launcher exists, reads which walls the system can make, asks the user's agreement when some are
 * missing, creates the run folder and builds the command line. SuivreNgspiceConfine then writes a
 * first journal line and gives SuivreFinSimulation two callbacks: one for the walls the launcher
 * actually made, one for the run's end. The agreement object is shared across runs through
 * AccordSansIsolementSession, so a yes is kept for the session. Both callbacks reach the journal
 * through a QPointer and write nothing once it is destroyed.
 */
#include "gui/docwindow/ngspiceconfine.h"

#include "core/foundation/journal.h"
#include "core/platform/confinement.h"
#include "core/platform/messages.h"
#include "core/platform/simulateurconfine.h"

#include <QPointer>

bool TAccordSansIsolement::Accorder(const TMursSimulateur& AMurs)
{
    // When every wall can be made, no question is asked. After a yes earlier in the session, it is
    // not asked again either.
    if (AMurs.Complets() || m_accorde)
        return true;
    // Only a yes is stored. A no leaves m_accorde false, so the next start asks again.
    m_accorde = AfficherMessage(QuestionSansIsolement(AMurs), mtWarning, mbYesNo) == mrYes;
    return m_accorde;
}

TAccordSansIsolement& AccordSansIsolementSession()
{
    // A single object for the whole program, built on the first call.
    static TAccordSansIsolement accord;
    return accord;
}

QString QuestionSansIsolement(const TMursSimulateur& AMurs)
{
    // The second paragraph depends on whether any wall remains. With none, it warns that ngspice
    // would have all the user's rights; otherwise it names the walls that would remain.
    const QString presents = TexteMursPresents(AMurs);
    return QStringLiteral("Ce système ne permet pas d'enfermer entièrement le simulateur. Il y manque: ")
           + TexteMursManquants(AMurs) + QStringLiteral(".\r\r")
           + (presents.isEmpty()
                  ? QStringLiteral("Lancé ainsi, ngspice aurait tous vos droits, et un circuit reçu pourrait par lui "
                                   "lancer des programmes, lire vos fichiers et les modifier.")
                  : QStringLiteral("Il resterait: ") + presents
                        + QStringLiteral(". Un circuit reçu pourrait par ngspice atteindre davantage de votre "
                                         "session (ses services, son affichage) que dans sa "
                                         "boîte."))
           + QStringLiteral("\r\rLancer le simulateur avec moins de murs pour cette session ?");
}

QString PreparerNgspiceConfine(const QString& ASimulateur, const QStringList& ALectures,
                               const QStringList& AArguments, TAccordSansIsolement& AAccord, TNgspiceConfine& ARun)
{
    // Checked before the walls are read or a folder is made, so a broken install creates nothing.
    if (FichierLanceurSimulateur().isEmpty())
        return QStringLiteral("le lanceur du simulateur (qvsimulateur) est introuvable: le programme est mal "
                              "installé");
    // Murs is stored even when the agreement is refused. A refusal returns before Dossier and
    // Commande are set.
    ARun.Murs = MursSimulateur();
    if (!AAccord.Accorder(ARun.Murs))
        return QStringLiteral("ce système ne permet pas d'enfermer entièrement le simulateur (il y manque: ")
               + TexteMursManquants(ARun.Murs) + QStringLiteral("), et son lancement avec moins de murs a été refusé");
    QString erreur;
    // An empty path means failure, and erreur then holds the reason.
    ARun.Dossier = NouveauDossierSimulation(&erreur);
    if (ARun.Dossier.isEmpty())
        return QStringLiteral("pas de dossier d'exécution pour le simulateur: ") + erreur;
    // The third argument is true exactly when not every wall can be made, which is the case the
    // user had to agree to.
    ARun.Commande =
        CommandeSimulateurConfine(ARun.Dossier, ALectures, !ARun.Murs.Complets(), ASimulateur, AArguments);
    return {};
}

void SuivreNgspiceConfine(TJournal& J, const QString& ANom, const TNgspiceConfine& ARun)
{
    // The folder ngspice may write in, inside the run folder. It is used only in the journal's
    // text.
    const QString travail = ARun.Dossier + QLatin1Char('/') + QLatin1String(NomDossierTravail);
    J.Texte(QStringLiteral("Les murs qui entourent %1 s'écriront ici une fois faits, son issue à sa fin.").arg(ANom));
    // The journal may be closed before the run ends. The QPointer then becomes null, and both
    // callbacks check it before writing.
    QPointer<TJournal> journal(&J);
    // Receives the walls the launcher made. AMurs is taken by value so the reasons known at
    // preparation (possibles) can be copied into it before the text is built.
    const auto murs = [journal, ANom, travail, possibles = ARun.Murs](TMursSimulateur AMurs) {
        if (!journal)
            return;
        // Why a wall is missing, as the system told it before the start.
        AMurs.RaisonBoite = possibles.RaisonBoite;
        AMurs.RaisonLandlock = possibles.RaisonLandlock;
        AMurs.RaisonFiltre = possibles.RaisonFiltre;
        // With every wall made, a plain line is written. Otherwise a bold red line lists the walls
        // present ("aucun" when none) and the ones missing.
        if (AMurs.Complets()) {
            journal->Texte(ANom + QStringLiteral(" s'exécute dans sa boîte: ") + TexteMursPresents(AMurs)
                           + QStringLiteral("; il n'écrit que dans ") + travail
                           + QStringLiteral(", effacé à sa fin"));
            return;
        }
        const QString presents = TexteMursPresents(AMurs);
        journal->Texte(ANom + QStringLiteral(" s'exécute avec moins de murs: ")
                           + (presents.isEmpty() ? QStringLiteral("aucun") : presents)
                           + QStringLiteral(". Il y manque: ") + TexteMursManquants(AMurs),
                       clRed, TFontStyles{fsBold});
    };
    SuivreFinSimulation(
        ARun.Dossier,
        [journal, ANom](const TFinSimulation& AFin) {
            if (!journal)
                return;
            // The end line is plain on success and bold red otherwise. Each error reported then
            // gets its own red line.
            if (AFin.Reussie())
                journal->Texte(TexteFinSimulation(ANom, AFin));
            else
                journal->Texte(TexteFinSimulation(ANom, AFin), clRed, TFontStyles{fsBold});
            for (const QString& erreur : AFin.Erreurs)
                journal->Texte(erreur, clRed, TFontStyles{});
            if (!AFin.SansAffichage.isEmpty())
                journal->Texte(QStringLiteral("La fenêtre des courbes a été laissée de côté: %1. Les valeurs "
                                              "demandées restent affichées dans le terminal.")
                                   .arg(AFin.SansAffichage));
            if (!AFin.AffichagePartage.isEmpty())
                journal->Texte(QStringLiteral("La fenêtre des courbes s'est ouverte sur votre affichage en client "
                                              "restreint (%1): le simulateur ne pouvait ni y taper ni lire vos "
                                              "fenêtres, mais pouvait demander le contenu du presse-papiers.")
                                   .arg(AFin.AffichagePartage));
            // Closes the journal's entry for the run, passing whether the run failed.
            journal->TerminerFin(!AFin.Reussie());
        },
        murs);
}
