#include "gui/platform/affichage.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QtGlobal>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Connects to a Unix socket, by path or, with AAbstrait, by the abstract name
// the X server also listens on.
bool SocketRepond(const QByteArray& AChemin, bool AAbstrait)
{
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const std::size_t decalage = AAbstrait ? 1 : 0;
    if (static_cast<std::size_t>(AChemin.size()) + decalage >= sizeof(adresse.sun_path))
        return false;
    std::memcpy(adresse.sun_path + decalage, AChemin.constData(), static_cast<std::size_t>(AChemin.size()));
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    const auto longueur =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + decalage + static_cast<std::size_t>(AChemin.size()));
    const bool ok = ::connect(s, reinterpret_cast<const sockaddr*>(&adresse), longueur) == 0;
    ::close(s);
    return ok;
}

QString PhraseFin()
{
    return QStringLiteral(": la fenêtre du programme ne peut pas s'ouvrir.");
}

QtMessageHandler g_precedent = nullptr;

// What Qt says while its platform layer starts, held back: when it cannot
// start, its English lines would come before the program's own sentence
// (the display it tried, the plugin it could not load, the advice to
// reinstall). Once the application is made they are passed on as they came.
struct TMessageRetenu {
    QtMsgType Type;
    QByteArray Categorie;
    QByteArray Fichier;
    QByteArray Fonction;
    int Ligne;
    QString Texte;
};
QList<TMessageRetenu>* g_retenus = nullptr;

void GestionnaireFatal(QtMsgType ATipe, const QMessageLogContext& AContexte, const QString& AMessage)
{
    if (ATipe != QtFatalMsg) {
        if (g_retenus)
            g_retenus->append({ATipe, QByteArray(AContexte.category), QByteArray(AContexte.file),
                               QByteArray(AContexte.function), AContexte.line, AMessage});
        return;
    }
    const QByteArray texte =
        (QStringLiteral("qorvela: aucun affichage n'est disponible") + PhraseFin() + QLatin1Char('\n')).toUtf8();
    std::fputs(texte.constData(), stderr);
    std::fflush(stderr);
    // Qt would abort once this returns: nothing of the program has started yet.
    std::_Exit(1);
}

} // namespace

QString RaisonSansAffichage(const QProcessEnvironment& AEnv)
{
    const QString plateforme = AEnv.value(QStringLiteral("QT_QPA_PLATFORM")).trimmed();
    const bool xcb = plateforme.isEmpty() || plateforme.startsWith(QLatin1String("xcb"));
    if (!xcb)
        return {};
    // A Wayland display that answers is enough; one that does not leaves
    // the X display to try.
    const QString wayland = AEnv.value(QStringLiteral("WAYLAND_DISPLAY"));
    if (plateforme.isEmpty() && !wayland.isEmpty()) {
        const QString chemin = wayland.startsWith(QLatin1Char('/'))
                                   ? wayland
                                   : AEnv.value(QStringLiteral("XDG_RUNTIME_DIR")) + QLatin1Char('/') + wayland;
        if (SocketRepond(QFile::encodeName(chemin), false))
            return {};
    }
    const QString affichage = AEnv.value(QStringLiteral("DISPLAY"));
    if (affichage.isEmpty() && plateforme.isEmpty() && !wayland.isEmpty())
        return QStringLiteral("aucun affichage n'est disponible (l'affichage Wayland « %1 » ne répond pas et la "
                              "variable DISPLAY n'est pas définie)")
                   .arg(wayland)
               + PhraseFin();
    if (affichage.isEmpty())
        return QStringLiteral("aucun affichage n'est disponible (la variable DISPLAY n'est pas définie)")
               + PhraseFin();
    const qsizetype deuxPoints = affichage.lastIndexOf(QLatin1Char(':'));
    if (deuxPoints < 0)
        return {};
    const QString hote = affichage.left(deuxPoints);
    if (!hote.isEmpty() && hote != QLatin1String("unix"))
        return {};
    QString numero = affichage.mid(deuxPoints + 1);
    numero = numero.left(numero.indexOf(QLatin1Char('.')) < 0 ? numero.size() : numero.indexOf(QLatin1Char('.')));
    bool entier = false;
    numero.toUInt(&entier);
    if (!entier)
        return QStringLiteral("l'affichage « %1 » n'est pas valide").arg(affichage) + PhraseFin();
    const QByteArray chemin = QByteArrayLiteral("/tmp/.X11-unix/X") + numero.toLatin1();
    if (SocketRepond(chemin, false) || SocketRepond(chemin, true))
        return {};
    return QStringLiteral("aucun affichage n'est disponible (l'affichage « %1 » ne répond pas)").arg(affichage)
           + PhraseFin();
}

TGardeAffichage::TGardeAffichage()
{
    g_retenus = new QList<TMessageRetenu>;
    g_precedent = qInstallMessageHandler(GestionnaireFatal);
}

TGardeAffichage::~TGardeAffichage()
{
    Fin();
}

void TGardeAffichage::Fin()
{
    if (!m_actif)
        return;
    m_actif = false;
    qInstallMessageHandler(g_precedent);
    g_precedent = nullptr;
    const std::unique_ptr<QList<TMessageRetenu>> retenus(std::exchange(g_retenus, nullptr));
    for (const TMessageRetenu& m : *retenus) {
        const QMessageLogContext contexte(m.Fichier.isNull() ? nullptr : m.Fichier.constData(), m.Ligne,
                                          m.Fonction.isNull() ? nullptr : m.Fonction.constData(),
                                          m.Categorie.isNull() ? nullptr : m.Categorie.constData());
        qt_message_output(m.Type, contexte, m.Texte);
    }
}
