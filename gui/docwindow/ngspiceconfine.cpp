#include "gui/docwindow/ngspiceconfine.h"

#include "core/foundation/journal.h"
#include "core/platform/confinement.h"
#include "core/platform/messages.h"
#include "core/platform/simulateurconfine.h"

#include <QPointer>

bool TAccordSansIsolement::Accorder(int AAbi)
{
    if (AAbi > 0 || m_accorde)
        return true;
    m_accorde = AfficherMessage(QuestionSansIsolement(), mtWarning, mbYesNo) == mrYes;
    return m_accorde;
}

TAccordSansIsolement& AccordSansIsolementSession()
{
    static TAccordSansIsolement accord;
    return accord;
}

QString QuestionSansIsolement()
{
    return QStringLiteral("Ce système ne permet pas d'isoler le simulateur: son noyau n'offre pas Landlock. "
                          "Lancé sans isolement, ngspice aurait tous vos droits, et un circuit reçu pourrait "
                          "par lui lancer des programmes, lire vos fichiers et les modifier.\r\r"
                          "Lancer le simulateur sans isolement pour cette session ?");
}

QString PreparerNgspiceConfine(const QString& ASimulateur, const QStringList& ALectures,
                               const QStringList& AArguments, TAccordSansIsolement& AAccord, TNgspiceConfine& ARun)
{
    if (FichierLanceurSimulateur().isEmpty())
        return QStringLiteral("le lanceur du simulateur (qvsimulateur) est introuvable: le programme est mal "
                              "installé");
    ARun.Abi = AbiIsolementNoyau();
    if (!AAccord.Accorder(ARun.Abi))
        return QStringLiteral("ce système ne permet pas d'isoler le simulateur, et son lancement sans isolement "
                              "a été refusé");
    QString erreur;
    ARun.Dossier = NouveauDossierSimulation(&erreur);
    if (ARun.Dossier.isEmpty())
        return QStringLiteral("pas de dossier d'exécution pour le simulateur: ") + erreur;
    ARun.Commande = CommandeSimulateurConfine(ARun.Dossier, ALectures, ARun.Abi == 0, ASimulateur, AArguments);
    return {};
}

void SuivreNgspiceConfine(TJournal& J, const QString& ANom, const TNgspiceConfine& ARun)
{
    const QString travail = ARun.Dossier + QLatin1Char('/') + QLatin1String(NomDossierTravail);
    if (ARun.Abi > 0) {
        J.Texte(ANom + QStringLiteral(" s'exécute isolé par le noyau (Landlock, ABI %1): il n'écrit que dans ")
                    .arg(ARun.Abi)
                + travail + QStringLiteral(", effacé à sa fin"));
    } else {
        J.Texte(ANom + QStringLiteral(" s'exécute sans isolement: ce système ne permet pas d'isoler le simulateur "
                                      "(noyau sans Landlock)."),
                clRed, TFontStyles{fsBold});
    }
    J.Texte(QStringLiteral("Son issue s'écrira ici à sa fin."));
    QPointer<TJournal> journal(&J);
    SuivreFinSimulation(ARun.Dossier, [journal, ANom](const TFinSimulation& AFin) {
        if (!journal)
            return;
        if (AFin.Reussie())
            journal->Texte(TexteFinSimulation(ANom, AFin));
        else
            journal->Texte(TexteFinSimulation(ANom, AFin), clRed, TFontStyles{fsBold});
        for (const QString& erreur : AFin.Erreurs)
            journal->Texte(erreur, clRed, TFontStyles{});
        if (!AFin.SansAffichage.isEmpty())
            journal->Texte(QStringLiteral("La fenêtre des courbes a été laissée de côté: %1. Les valeurs demandées "
                                          "restent affichées dans le terminal.")
                               .arg(AFin.SansAffichage));
        if (!AFin.AffichagePartage.isEmpty())
            journal->Texte(QStringLiteral("La fenêtre des courbes s'est ouverte sur votre affichage en client restreint "
                                          "(%1): le simulateur ne pouvait ni y taper ni lire vos fenêtres, mais "
                                          "pouvait demander le contenu du presse-papiers.")
                               .arg(AFin.AffichagePartage));
        journal->TerminerFin(!AFin.Reussie());
    });
}
