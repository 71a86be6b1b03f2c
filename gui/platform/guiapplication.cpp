#include "gui/platform/guiapplication.h"

#include "core/platform/textesbibliotheques.h"
#include "core/foundation/records.h"

#include <QApplication>
#include "core/platform/exceptions.h"
#include "core/platform/iconesprogramme.h"
#include "core/platform/messages.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <new>

namespace {

// The windows' icon: the program's, in every size up to 128 px. The window
// system is handed each size as raw pixels, twice for each window made, and
// the 256 px size alone would be three quarters of that work at every start;
// a desktop that shows a larger picture takes it from the installed icon
// theme, through the desktop entry named below.
QIcon IconeFenetres()
{
    QIcon icone;
    for (int taille : TaillesIcones)
        if (taille <= 128)
            icone.addFile(CheminIcone(TGenreIcone::Application, taille), QSize(taille, taille));
    return icone;
}

} // namespace

void InitialiserApplication(QApplication& app)
{
    app.setApplicationName(QStringLiteral("QORVELA"));
    app.setApplicationDisplayName(QStringLiteral("QORVELA"));
    // Every window shows the program's icon; the desktop finds its entry (and so
    // the same icon) by the name the file association gives it.
    app.setWindowIcon(IconeFenetres());
    app.setDesktopFileName(QStringLiteral("qorvela"));
    DossierProgramme = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
    InstallerLangueFrancaise(app);
}

QTranslator* InstallerLangueFrancaise(QCoreApplication& app)
{
    // The program's own texts are French, and so are the dates and numbers
    // its files and pages show, whatever language the user's session speaks.
    const QLocale francais(QLocale::French, QLocale::France);
    QLocale::setDefault(francais);
    auto* traduction = new QTranslator(&app);
    if (traduction->load(francais, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(traduction))
        return traduction;
    // Without Qt's translations its dialogs stay in English; nothing else is lost.
    std::fprintf(stderr, "qorvela: traduction française de Qt introuvable dans %s\n",
                 qUtf8Printable(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    delete traduction;
    return nullptr;
}

QString TexteErreurLogicielle(const std::exception& erreur)
{
    // The program's own errors carry a French text; the class that carried
    // it means nothing to the user.
    // A library's own words (std::bad_alloc, vector::_M_range_check) go to
    // the terminal only.
    return QStringLiteral("L'opération a été interrompue: ") + TexteErreurException(erreur);
}

void RapporterErreurLogicielle(const std::exception& erreur)
{
    std::fprintf(stderr, "qorvela: erreur: %s\n", erreur.what());
    AfficherMessage(TexteErreurLogicielle(erreur), mtError, mbOK);
}

void RapporterErreurInconnue()
{
    std::fprintf(stderr, "qorvela: erreur inconnue\n");
    AfficherMessage(QStringLiteral("L'opération a été interrompue: erreur interne inconnue"), mtError, mbOK);
}

bool SansErreurLogicielle(const std::function<void()>& AAction)
{
    try {
        AAction();
        return true;
    } catch (const std::exception& e) {
        RapporterErreurLogicielle(e);
    } catch (...) {
        RapporterErreurInconnue();
    }
    return false;
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    bool resultat = false;
    SansErreurLogicielle([&] { resultat = QApplication::notify(receiver, event); });
    return resultat;
}
