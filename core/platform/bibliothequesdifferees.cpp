#include "core/platform/bibliothequesdifferees.h"
#include "bibliothequessysteme.h"
#include "core/platform/textesbibliotheques.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

struct TBibliothequeDifferee::Donnees {
    QLibrary Bibliotheque;
};

TBibliothequeDifferee::TBibliothequeDifferee(QString AFichier) : d(std::make_unique<Donnees>())
{
    d->Bibliotheque.setFileName(AFichier);
}

// Never unloaded: the functions handed out stay valid to the end.
TBibliothequeDifferee::~TBibliothequeDifferee() = default;

bool TBibliothequeDifferee::Charger(QString* AErreur)
{
    if (d->Bibliotheque.isLoaded() || d->Bibliotheque.load())
        return true;
    if (AErreur)
        *AErreur = QStringLiteral("La bibliothèque « %1 » n'a pas pu être chargée (%2)")
                       .arg(d->Bibliotheque.fileName(), TexteErreurChargementBibliotheque(d->Bibliotheque.fileName()));
    return false;
}

QFunctionPointer TBibliothequeDifferee::Adresse(const char* ANom, QString* AErreur)
{
    const QFunctionPointer f = d->Bibliotheque.resolve(ANom);
    if (!f && AErreur)
        *AErreur = QStringLiteral("La bibliothèque « %1 » n'a pas la fonction %2: sa version ne convient pas")
                       .arg(d->Bibliotheque.fileName(), QString::fromLatin1(ANom));
    return f;
}

QString FichierModuleProgramme(const QString& ANom)
{
    // The running program's own file, whichever program links this layer
    // (the editor, a tool, a test), with or without a Qt application.
    const QString programme = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString dossierProgramme = QFileInfo(programme).absolutePath();
    const QString installe =
        QDir::cleanPath(dossierProgramme + QLatin1Char('/') + QStringLiteral(QV_MODULES_DEPUIS_PROGRAMME) + QLatin1Char('/') + ANom);
    if (QFileInfo::exists(installe))
        return installe;
    // A program of the build tree takes the modules built beside it; an
    // installed one never looks into a build folder.
    const QString construction = QDir::cleanPath(QStringLiteral(QV_CONSTRUCTION));
    if (programme.startsWith(construction + QLatin1Char('/'))) {
        const QString construit = QDir::cleanPath(QStringLiteral(QV_MODULES_CONSTRUITS) + QLatin1Char('/') + ANom);
        if (QFileInfo::exists(construit))
            return construit;
    }
    return {};
}
