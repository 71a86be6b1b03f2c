#include "core/foundation/lignecommande.h"
#include "core/foundation/version.h"
#include "core/model/objects/analysesvg.h"
#include "core/platform/messages.h"
#include "core/platform/pairlocal.h"
#include "core/platform/simulateurconfine.h"
#include "gui/docwindow/fenetredocument.h"
#include "gui/docwindow/imprimante.h"
#include "gui/platform/affichage.h"
#include "gui/platform/bornesecran.h"
#include "gui/platform/fenetresmodales.h"
#include "gui/platform/guiapplication.h"
#include "gui/platform/messageboxes.h"
#include "gui/platform/titresmontres.h"
#include "gui/platform/tracedemarrage.h"
#include "gui/shell/instanceunique.h"
#include "gui/shell/mdi.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QScopeGuard>

#include <cstdio>
#include <optional>

namespace {

// The files set aside from the command line, told on the terminal.
void EcrireRefus(const QStringList& ARefus)
{
    for (const QString& r : ARefus)
        std::fprintf(stderr, "qorvela: %s\n", qUtf8Printable(r));
}

// And in a box, by the instance that shows the windows, above them.
void SignalerRefus(const QStringList& ARefus)
{
    if (!ARefus.isEmpty())
        AfficherMessage(MessageRefus(ARefus), mtWarning, mbOK);
}

// The command line read before the GUI application exists: "--help",
// "--version" and a wrong option print and end without a display (over SSH,
// in a script). A core application gives the parser the program's name and
// Qt's French texts. Nothing when the program is to start.
std::optional<int> LigneCommandeSansAffichage(int& argc, char* argv[])
{
    QCoreApplication core(argc, argv);
    InstallerLangueFrancaise(core);
    InitVersionLogiciel(QV);
    const TLigneCommande ligne = LireLigneCommande(core.arguments(), TexteVersionLogiciel(VersionLogiciel));
    switch (ligne.Action) {
    case TLigneCommande::lcAide:
    case TLigneCommande::lcVersion:
        std::fputs(qUtf8Printable(ligne.Texte), stdout);
        return 0;
    case TLigneCommande::lcErreur:
        std::fputs(qUtf8Printable(ligne.Texte), stderr);
        return 2;
    case TLigneCommande::lcDemarrer:
        break;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    MarquerDemarrage("main");
    if (const std::optional<int> fin = LigneCommandeSansAffichage(argc, argv))
        return *fin;
    const QString sansAffichage = RaisonSansAffichage(QProcessEnvironment::systemEnvironment());
    if (!sansAffichage.isEmpty()) {
        std::fprintf(stderr, "qorvela: %s\n", qUtf8Printable(sansAffichage));
        return 1;
    }
    TGardeAffichage garde;
    TApplication app(argc, argv);
    garde.Fin();
    InitialiserApplication(app);
    InstallerBoitesMessage();
    InstallerGardeEcran(app);
    InstallerGardeModales(app);
    InstallerTitresMontres(app);
    InitVersionLogiciel(QV);
    MarquerDemarrage("application");

    // Read again for the documents and options to start with: the help, the
    // version and a wrong option have ended above.
    const TLigneCommande ligne = LireLigneCommande(app.arguments(), TexteVersionLogiciel(VersionLogiciel),
                                                   ArgumentsIllisibles(argc, argv));
    EcrireRefus(ligne.Refus);

    TInstanceUnique instance;
    const bool premiere = instance.Premiere();
    QStringList documents = ligne.Documents;
    // Told by the running instance when one takes this start's documents.
    QStringList refus = ligne.Refus;
    // Why the running instance cannot be reached, when it is known.
    QString injoignable;
    if (!premiere && instance.ErreurVerrou().isEmpty()) {
        // Each document goes over on its own, the files set aside with the
        // first; none at all only brings the running instance to the front.
        bool absente = false;
        if (documents.isEmpty()) {
            absente = instance.Transmettre(QString(), refus) == TInstanceUnique::rAbsent;
            if (!absente)
                refus.clear();
        }
        while (!documents.isEmpty() && !absente) {
            const TInstanceUnique::TReponse r = instance.Transmettre(documents.first(), refus);
            if (r == TInstanceUnique::rAbsent) {
                absente = true;
                break;
            }
            refus.clear();
            if (r == TInstanceUnique::rRefuse)
                std::fprintf(stderr, "qorvela: %s: document refusé\n", qUtf8Printable(documents.first()));
            documents.removeFirst();
        }
        if (!absente)
            return 0;
        // The running instance never answered: this start works on its own
        // with what is left.
        std::fprintf(stderr, "qorvela: l'instance déjà lancée ne répond pas; ouverture locale\n");
        // None could ever answer there: the user is told why.
        const QString tropLong = RaisonCheminSocketLocale(instance.CheminSocket());
        if (!tropLong.isEmpty())
            injoignable = QStringLiteral("« %1 »: %2").arg(instance.CheminSocket(), tropLong);
    }

    // The first listens before its window is made: making it may ask a
    // question at length (the file association), and a start that comes
    // meanwhile must find it rather than give up and open on its own. What is
    // handed over opens once the window is up and the documents of this start
    // are open, their boxes answered.
    TMDI* principale = nullptr;
    QString sansEcoute;
    // Said by the start that shows the windows, once.
    QString avertissementDossier;
    TInstanceUnique::DossierInstance(&avertissementDossier);
    if (premiere
        && !instance.Ecouter([&principale](const QString& chemin) { principale->OuvrirDocument(chemin); },
                             [&principale] { principale->RevenirDevant(); },
                             [&principale] { return !principale || principale->OuvertureEnCours(); },
                             [](const QStringList& r) { SignalerRefus(r); }))
        sansEcoute = QStringLiteral("Qorvela ne peut pas recevoir les documents ouverts par la suite:\r")
                     + instance.ErreurEcoute()
                     + QStringLiteral("\r\rChaque nouveau lancement ouvrira ses documents dans un Qorvela à part.");
    else if (!premiere && !instance.ErreurVerrou().isEmpty())
        sansEcoute = QStringLiteral("Qorvela ne peut pas recevoir les documents ouverts par la suite:\r")
                     + instance.ErreurVerrou() + QStringLiteral("\r\rCe Qorvela s'ouvre à part.");
    else if (!premiere && !injoignable.isEmpty())
        sansEcoute = QStringLiteral("Qorvela ne peut pas recevoir les documents ouverts par la suite:\r") + injoignable
                     + QStringLiteral("\r\rCe Qorvela s'ouvre à part.");

    // The folders of simulations an earlier session left: only the first
    // instance, which no other runs beside.
    if (premiere)
        NettoyerDossiersSimulation();
    // New sheets take the printer's unprintable margins.
    InstallerMargesImprimanteFolio();
    TMDI fenetre;
    MarquerDemarrage("fenêtre");
    MarquerPremierAffichage(&fenetre);
    const auto sansFenetre = qScopeGuard([&principale] { principale = nullptr; });
    fenetre.resize(1200, 760);
    fenetre.showMaximized();
    for (const QString& document : documents) {
        // Outside the event loop: an error here would end the program.
        SansErreurLogicielle([&] {
            const TFenetreDocument* avant = fenetre.FenetreActive();
            fenetre.OuvrirDocument(document);
            // "-zendral" writes the circuit and starts the simulator for the
            // documents named here only: one opened later runs nothing unasked.
            // A document that did not open leaves no new window to run it on.
            TFenetreDocument* child = fenetre.FenetreActive();
            if (ligne.Zendral && child && child != avant)
                child->LancerZendralDemarrage(ligne.ApresZendral);
        });
    }
    SignalerRefus(refus);
    if (!avertissementDossier.isEmpty())
        AfficherMessage(avertissementDossier, mtWarning, mbOK);
    if (!sansEcoute.isEmpty()) {
        std::fprintf(stderr, "qorvela: %s\n",
                     qUtf8Printable(QString(sansEcoute).replace(QLatin1Char('\r'), QLatin1Char(' '))));
        AfficherMessage(sansEcoute, mtWarning, mbOK);
    }
    // The documents of this start are open: those handed over may come.
    principale = &fenetre;
    int code = 1;
    SansErreurLogicielle([&] { code = app.exec(); });
    // A picture still parsed or drawn on a worker uses the windows' fonts and
    // posts to the application: the workers stop before either goes.
    TAnalyseSvg::ArreterTravaux();
    return code;
}
