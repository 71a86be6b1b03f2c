/*
 * Starts the window-manager tests' own X server (Xvfb) on a free display with openbox on it, then
 * acts and looks through xdotool and xprop. DemarrerAffichage must run before the application
 * object, as it sets DISPLAY and the platform. It fills the shared process pointers, the ready
 * flag and the reason that AffichagePret and RaisonSansAffichage report. ArreterAffichage stops
 * and deletes whatever was started.
 */
#include "affichagereel.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include <unistd.h>

namespace {

// Created by DemarrerAffichage, deleted and reset to null by ArreterAffichage.
QProcess* Serveur = nullptr;
QProcess* Gestionnaire = nullptr;
// True only once openbox has taken the screen; Raison stays empty then.
bool Pret = false;
QString Raison;

// Answers the tool's standard output whatever its exit code, only what it printed within 20
// seconds, empty when it cannot start.
QString Executer(const QString& AProgramme, const QStringList& AArguments)
{
    QProcess p;
    p.start(AProgramme, AArguments);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// openbox sets the root window's check property once it manages the screen.
bool GestionnaireEnPlace()
{
    return Executer(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
        .contains(QStringLiteral("window id"));
}

} // namespace

bool DemarrerAffichage()
{
    for (const char* outil : {"Xvfb", "openbox", "xdotool", "xprop"})
        if (QStandardPaths::findExecutable(QLatin1String(outil)).isEmpty()) {
            Raison = QStringLiteral("%1 is not installed").arg(QLatin1String(outil));
            return false;
        }
    Serveur = new QProcess;
    QString affichage;
    // The start is spread by the process id so parallel test programs try different numbers: pid
    // 1234 gives 300 + 234 = 534, then 535, for at most 40 tries. A locked number is skipped but
    // still counts as a try.
    for (int n = 300 + ::getpid() % 500, essais = 0; affichage.isEmpty() && essais < 40; ++n, ++essais) {
        if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            continue;
        const QString nom = QStringLiteral(":%1").arg(n);
        Serveur->start(QStringLiteral("Xvfb"), {nom, QStringLiteral("-screen"), QStringLiteral("0"),
                                                 QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                                 QStringLiteral("tcp")});
        Serveur->waitForStarted(10000);
        // The socket shows the server is ready; it is polled up to 100 times 100 ms, stopping
        // early if Xvfb exits.
        for (int i = 0; i < 100 && Serveur->state() == QProcess::Running; ++i) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
                affichage = nom;
                break;
            }
            QThread::msleep(100);
        }
        // A server that made no socket is killed before the next number is tried.
        if (affichage.isEmpty()) {
            Serveur->kill();
            Serveur->waitForFinished(5000);
        }
    }
    if (affichage.isEmpty()) {
        Raison = QStringLiteral("no X server could be started");
        return false;
    }
    qputenv("DISPLAY", affichage.toUtf8());
    qputenv("QT_QPA_PLATFORM", "xcb");
    Gestionnaire = new QProcess;
    Gestionnaire->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    Gestionnaire->waitForStarted(10000);
    // Polled for about 10 seconds; the check after the loop also catches a last try that
    // succeeded.
    for (int i = 0; i < 100 && !GestionnaireEnPlace(); ++i)
        QThread::msleep(100);
    if (!GestionnaireEnPlace()) {
        Raison = QStringLiteral("openbox did not take the screen");
        return false;
    }
    Pret = true;
    return true;
}

void ArreterAffichage()
{
    for (QProcess* p : {Gestionnaire, Serveur}) {
        if (!p)
            continue;
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished(5000);
        }
        delete p;
    }
    // Cleared so that a second call finds nothing to stop.
    Gestionnaire = Serveur = nullptr;
}

bool AffichagePret()
{
    return Pret;
}

QString RaisonSansAffichage()
{
    return Raison;
}

void Xdotool(const QStringList& AArguments)
{
    Executer(QStringLiteral("xdotool"), AArguments);
}

void CliquerAuMilieu(const QWidget* AWidget)
{
    const QPoint p = AWidget->mapToGlobal(AWidget->rect().center());
    // Global coordinates, as mousemove takes root-window positions; button 1 is the left button.
    Xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("click"),
             QStringLiteral("1")});
}

unsigned long FenetreActiveX()
{
    const QString sortie =
        Executer(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("window id # (0x[0-9a-fA-F]+)")).match(sortie);
    // The hex id after "window id #", as "0x1a00007" giving 27262983; 0 when xprop printed none.
    return m.hasMatch() ? m.captured(1).toULong(nullptr, 16) : 0;
}
