#include "core/foundation/files.h"
#include "core/foundation/version.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/imprimante.h"
#include "gui/platform/guiapplication.h"
#include "gui/platform/messageboxes.h"
#include "gui/shell/instanceunique.h"
#include "gui/shell/mdi.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    InitialiserApplication(app);
    InstallerBoitesMessage();

    QString document;
    const bool avecDocument = FichierEnParametre(QStringLiteral(".qv5"), document, app.arguments().mid(1));
    TInstanceUnique instance;
    const bool premiere = instance.Premiere();
    if (!premiere) {
        const TInstanceUnique::TReponse r =
            instance.Transmettre(avecDocument ? QFileInfo(document).absoluteFilePath() : QString());
        if (r == TInstanceUnique::rAccepte)
            return 0;
        if (r == TInstanceUnique::rRefuse) {
            std::fprintf(stderr, "qorvela: %s: document refusé\n", qUtf8Printable(document));
            return 1;
        }
        // The running instance never answered: this start works on its own.
        std::fprintf(stderr, "qorvela: l'instance déjà lancée ne répond pas; ouverture locale\n");
    }

    InitVersionLogiciel(QV);
    // New sheets take the printer's unprintable margins.
    InstallerMargesImprimanteFolio();
    TMDI fenetre;
    if (premiere)
        instance.Ecouter([&fenetre](const QString& chemin) { fenetre.OuvrirDocument(chemin); },
                         [&fenetre] {
                             if (fenetre.isMinimized())
                                 fenetre.showNormal();
                             fenetre.raise();
                             fenetre.activateWindow();
                         });
    fenetre.resize(1200, 760);
    fenetre.showMaximized();
    if (avecDocument) {
        fenetre.OuvrirDocument(QFileInfo(document).absoluteFilePath());
        // "-zendral" writes the circuit and starts the simulator for the
        // document named here only: one opened later runs nothing unasked.
        // The switch is a whole argument, so that no path can hold it.
        const QStringList arguments = app.arguments().mid(1);
        qsizetype commutateur = -1;
        for (qsizetype i = 0; i < arguments.size() && commutateur < 0; ++i)
            if (arguments[i].compare(QLatin1String("-zendral"), Qt::CaseInsensitive) == 0)
                commutateur = i;
        if (TChild* child = fenetre.FenetreActive(); child && commutateur >= 0)
            child->LancerZendralDemarrage(arguments.mid(commutateur + 1));
    }
    return app.exec();
}
