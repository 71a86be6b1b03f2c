// The program's windows framed by a real window manager, on a screen of
// 1,024 × 768 pixels of the tests' own: a display (Xvfb) and a window manager
// (openbox) started for this program and stopped with it. Without either
// tool the tests say they are skipped, and why.
#include "ecranreel.h"

#include "gui/platform/bornesecran.h"
#include "support/maisontemporaire.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <unistd.h>

// On a real display the platform plugin opens a D-Bus connection whose
// buffers libdbus keeps until the process ends (listed in tests/lsan.supp);
// given here too, so that the sanitizer build knows it however the program
// is started.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace {

QString RaisonSansEcran;

bool Outil(const char* ANom)
{
    return !QStandardPaths::findExecutable(QLatin1String(ANom)).isEmpty();
}

// Runs the tool and answers its output, empty when it fails.
QByteArray Sortie(const QString& AOutil, const QStringList& AArguments)
{
    QProcess p;
    p.start(AOutil, AArguments);
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

} // namespace

const QString& EcranReelAbsent()
{
    return RaisonSansEcran;
}

int main(int argc, char** argv)
{
    const MaisonTemporaire maison;
    QProcess xvfb;
    QProcess gestionnaire;
    QString affichage;
    // Listing the tests needs no display.
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--gtest_list_tests"))
            RaisonSansEcran = QStringLiteral("only listing the tests");
    for (const char* outil : {"Xvfb", "openbox", "xprop"})
        if (RaisonSansEcran.isEmpty() && !Outil(outil))
            RaisonSansEcran = QString::fromLatin1(outil) + QStringLiteral(" is not installed");
    // A free display number: the server says it is ready by its socket.
    for (int n = 500 + ::getpid() % 400, essais = 0; RaisonSansEcran.isEmpty() && affichage.isEmpty() && essais < 40;
         ++n, ++essais) {
        if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            continue;
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                                             QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                             QStringLiteral("tcp")});
        xvfb.waitForStarted(10000);
        for (int i = 0; i < 100 && xvfb.state() == QProcess::Running; ++i) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
                affichage = QStringLiteral(":%1").arg(n);
                break;
            }
            QThread::msleep(100);
        }
        if (affichage.isEmpty()) {
            xvfb.kill();
            xvfb.waitForFinished(5000);
        }
    }
    if (RaisonSansEcran.isEmpty() && affichage.isEmpty())
        RaisonSansEcran = QStringLiteral("no display could be started");
    if (RaisonSansEcran.isEmpty()) {
        qputenv("DISPLAY", affichage.toUtf8());
        gestionnaire.start(QStringLiteral("openbox"), {});
        gestionnaire.waitForStarted(10000);
        // The window manager is there once it names its check window on the root.
        bool pret = false;
        for (int i = 0; i < 100 && !pret && gestionnaire.state() == QProcess::Running; ++i) {
            pret = Sortie(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                       .contains("window id");
            if (!pret)
                QThread::msleep(100);
        }
        if (!pret)
            RaisonSansEcran = QStringLiteral("the window manager did not start");
    }
    qputenv("QT_QPA_PLATFORM", RaisonSansEcran.isEmpty() ? QByteArray("xcb") : QByteArray("offscreen"));
    int resultat = 0;
    {
        QApplication app(argc, argv);
        // The program keeps its dialogs on their screen from its start.
        InstallerGardeEcran(app);
        ::testing::InitGoogleTest(&argc, argv);
        resultat = RUN_ALL_TESTS();
    }
    for (QProcess* p : {&gestionnaire, &xvfb}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
    return resultat;
}
