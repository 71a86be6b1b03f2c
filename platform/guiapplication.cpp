/*
 * Sets the application's name and display name, and stores the executable's folder, with native
 * separators and a trailing separator, in DossierProgramme.
 */
#include "platform/guiapplication.h"

#include "foundation/records.h"

#include <QApplication>
#include <QDir>

void InitialiserApplication(QApplication& app)
{
    app.setApplicationName(QStringLiteral("QORVELA"));
    app.setApplicationDisplayName(QStringLiteral("QORVELA"));
    DossierProgramme = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
}
