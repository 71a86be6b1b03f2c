#include "gui/platform/guiapplication.h"

#include "core/foundation/records.h"

#include <QApplication>
#include <QDir>

void InitialiserApplication(QApplication& app)
{
    app.setApplicationName(QStringLiteral("QORVELA"));
    app.setApplicationDisplayName(QStringLiteral("QORVELA"));
    DossierProgramme = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
}
