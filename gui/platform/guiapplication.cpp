#include "gui/platform/guiapplication.h"

#include "core/foundation/records.h"

#include <QApplication>
#include "core/platform/iconesprogramme.h"
#include "core/platform/messages.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

void InitialiserApplication(QApplication& app)
{
    app.setApplicationName(QStringLiteral("QORVELA"));
    app.setApplicationDisplayName(QStringLiteral("QORVELA"));
    // Every window shows the program's icon; the desktop finds its entry (and so
    // the same icon) by the name the file association gives it.
    app.setWindowIcon(IconeProgramme());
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

void RapporterErreurLogicielle(const std::exception& erreur)
{
    std::fprintf(stderr, "qorvela: erreur: %s\n", erreur.what());
    int etat = 0;
    char* nom = abi::__cxa_demangle(typeid(erreur).name(), nullptr, nullptr, &etat);
    const QString classe = QString::fromUtf8(etat == 0 && nom ? nom : typeid(erreur).name());
    std::free(nom);
    AfficherMessage(classe + QStringLiteral(": ") + QString::fromUtf8(erreur.what()),
                    mtError, mbOK);
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        RapporterErreurLogicielle(e);
    }
    return false;
}
