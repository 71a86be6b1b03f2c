#include "gui/docwindow/hotemdi.h"

#include <QApplication>
#include <QStatusBar>
#include <QTimer>

bool ForcerListeFolio = false;

THoteMDIDefaut::THoteMDIDefaut(QStatusBar* ABarre) : m_barre(ABarre), m_effacement(new QTimer)
{
    m_effacement->setSingleShot(true);
    m_effacement->setInterval(3000);
    QObject::connect(m_effacement, &QTimer::timeout, [this] { AfficherMessageEtat(QString()); });
}

THoteMDIDefaut::~THoteMDIDefaut()
{
    delete m_effacement;
}

void THoteMDIDefaut::Montrer()
{
    if (!m_barre)
        return;
    QStringList parties;
    for (const QString& p : {m_folio, m_position, m_message})
        if (!p.isEmpty())
            parties << p;
    m_barre->showMessage(parties.join(QStringLiteral("    ")));
}

void THoteMDIDefaut::AfficherMessageEtat(const QString& ATexte)
{
    m_effacement->stop();
    m_message = ATexte;
    Montrer();
}

void THoteMDIDefaut::AfficherErreurEtat(const QString& ATexte)
{
    QApplication::beep();
    AfficherMessageEtat(ATexte);
    m_effacement->start();
}

void THoteMDIDefaut::AfficherAideSouris(const QString& AGauche, const QString& ADroite, const QString& AEchap,
                                        const QString& AAutre)
{
    AfficherMessageEtat(TexteAideSouris(AGauche, ADroite, AEchap, AAutre));
}

void THoteMDIDefaut::AfficherPositionSouris(const QString& AX, int, const QString& AY, int)
{
    m_position = AX + QStringLiteral("  ") + AY;
    Montrer();
}

void THoteMDIDefaut::AfficherFolio(const QString& ATexte)
{
    m_folio = ATexte;
    Montrer();
}

QCursor THoteMDI::Curseur(int AIndex)
{
    // Without cursor artwork of its own a frame shows the nearest standard
    // shapes: the hand for the hand tool, a cross for the tools that frame a
    // zone.
    switch (AIndex) {
    case 19:
        return QCursor(Qt::ClosedHandCursor);
    case 7:
    case 8:
        return QCursor(Qt::CrossCursor);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

QString TexteAideSouris(const QString& AGauche, const QString& ADroite, const QString& AEchap,
                        const QString& AAutre)
{
    // Every part after the left button's brings its separator, whether a left
    // part came before it or not: a line without one begins with the separator.
    QString t;
    if (!AGauche.isEmpty())
        t = QStringLiteral("BG: ") + AGauche;
    const auto ajouter = [&t](const QString& prefixe, const QString& texte) {
        if (!texte.isEmpty())
            t += QStringLiteral(" \\ ") + prefixe + texte;
    };
    ajouter(QStringLiteral("BD: "), ADroite);
    ajouter(QStringLiteral("ESC: "), AEchap);
    ajouter(QString(), AAutre);
    return t;
}
