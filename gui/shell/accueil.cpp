#include "gui/shell/accueil.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/options.h"
#include "core/foundation/textsdates.h"
#include "core/foundation/textsfilenames.h"
#include "core/platform/textemontre.h"
#include "core/platform/textfile.h"
#include "gui/controls/labelabrege.h"
#include "gui/platform/textesimple.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include <algorithm>

namespace {

void PreparerLigneAccueil(QLabel* l, const QString& nom, bool gras, const QColor& couleur)
{
    l->setObjectName(nom);
    QFont f = l->font();
    f.setBold(gras);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, couleur);
    l->setPalette(p);
}

QLabel* LigneAccueil(QWidget* parent, const QString& nom, bool gras, const QColor& couleur)
{
    auto* l = new TLibelle(parent);
    PreparerLigneAccueil(l, nom, gras, couleur);
    return l;
}

// A line of a recent path: it runs across the whole frame and shortens the
// path in its middle only when the frame lacks the room for it.
QLabel* CheminAccueil(QWidget* parent, const QString& nom)
{
    auto* l = new TLabelAbrege(parent);
    PreparerLigneAccueil(l, nom, false, QColor(255, 255, 160));
    return l;
}

constexpr int LargeurPreviewAccueil = 200;
constexpr int EspaceColonnesAccueil = 24;

// A recent path, whole in its tip. The click opens the entry, not the text.
void MontrerCheminAccueil(QLabel* l, const QString& chemin)
{
    l->setText(TexteMontre(chemin));
    l->setToolTip(TexteInfoBulle(chemin));
    l->setVisible(!chemin.isEmpty());
}

} // namespace

TPageAccueil::TPageAccueil(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("PageAccueil"));
    auto* g = new QGridLayout(this);
    // Below the publisher's contact lines that the frame draws from 180 down.
    g->setContentsMargins(20, 330, 20, 20);
    g->setHorizontalSpacing(EspaceColonnesAccueil);
    auto* titreF = LigneAccueil(this, QStringLiteral("Label1"), true, Qt::white);
    titreF->setText(QStringLiteral("Derniers fichiers:"));
    g->addWidget(titreF, 0, 0, 1, 3);
    for (int n = 0; n < 3; ++n) {
        const auto i = static_cast<size_t>(n);
        ImAF[i] = LigneAccueil(this, QStringLiteral("ImAF%1").arg(n + 1), false, Qt::white);
        ImAF[i]->setFixedSize(LargeurPreviewAccueil, 140);
        ImAF[i]->setScaledContents(false);
        ImAF[i]->setAlignment(Qt::AlignCenter);
        LabelFa[i] = LigneAccueil(this, QStringLiteral("LabelF%1a").arg(n + 1), true, Qt::white);
        LabelFb[i] = LigneAccueil(this, QStringLiteral("LabelF%1b").arg(n + 1), false, QColor(220, 220, 220));
        g->addWidget(ImAF[i], 1, n);
        g->addWidget(LabelFa[i], 2, n);
        g->addWidget(LabelFb[i], 3, n);
    }
    for (int n = 0; n < 3; ++n) {
        const auto i = static_cast<size_t>(n);
        LabelF[i] = CheminAccueil(this, QStringLiteral("LabelF%1").arg(n + 1));
        g->addWidget(LabelF[i], 4 + n, 0, 1, 4);
    }
    auto* titreD = LigneAccueil(this, QStringLiteral("Label2"), true, Qt::white);
    titreD->setText(QStringLiteral("Derniers dossiers:"));
    g->addWidget(titreD, 7, 0, 1, 3);
    for (int n = 0; n < 3; ++n) {
        const auto i = static_cast<size_t>(n);
        LabelD[i] = CheminAccueil(this, QStringLiteral("LabelD%1").arg(n + 1));
        g->addWidget(LabelD[i], 8 + n, 0, 1, 4);
    }
    g->setRowStretch(11, 1);
    g->setColumnStretch(3, 1);
    for (auto* liste : {&ImAF, &LabelFa, &LabelF, &LabelD})
        for (QLabel* l : *liste) {
            l->setCursor(Qt::PointingHandCursor);
            l->setMouseTracking(true);
            l->installEventFilter(this);
        }
    if (AParent)
        AParent->installEventFilter(this);
}

void TPageAccueil::Ajuster()
{
    // As wide as the frame it lies on, so that a path uses the room there is;
    // never narrower than the previews.
    const QSize voulu = sizeHint();
    const QWidget* cadre = parentWidget();
    const int largeur = cadre ? std::max(minimumSizeHint().width(), cadre->width()) : voulu.width();
    resize(largeur, voulu.height());
}

void TPageAccueil::Actualiser(bool AApercus)
{
    for (int n = 1; n <= 3; ++n) {
        const auto i = static_cast<size_t>(n - 1);
        const QString f = OptionCAO.ListeDernierFichier[n];
        MontrerCheminAccueil(LabelF[i], f);
        MontrerCheminAccueil(LabelD[i], OptionCAO.ListeDernierDossier[n]);
        const QString apercu = f.isEmpty() ? QString() : CheminImageApercu(f);
        QPixmap image;
        // The program's own cache: whatever lies at the picture's name (a
        // FIFO, a link) is not waited on nor followed.
        QByteArray octets;
        const bool montre = AApercus && !apercu.isEmpty() && QFileInfo::exists(apercu)
                            && LireOctetsFichierSansLien(apercu, octets) && image.loadFromData(octets);
        ImAF[i]->setVisible(montre);
        LabelFa[i]->setVisible(montre);
        LabelFb[i]->setVisible(false);
        if (!montre)
            continue;
        ImAF[i]->setPixmap(image.scaled(ImAF[i]->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        LabelFa[i]->setText(TexteMontre(NomFichierSansExtension(f)));
        QString date;
        if (DateFichierLongue(CheminFichierSysteme(f), date)) {
            // The day's name starts the line, with a capital as in the
            // dates the program writes in its files.
            date[0] = date[0].toUpper();
            LabelFb[i]->setText(date);
            LabelFb[i]->setVisible(true);
        }
    }
    Ajuster();
}

bool TPageAccueil::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    if (AObjet == parentWidget() && AEvent->type() == QEvent::Resize) {
        Ajuster();
        return false;
    }
    if (AEvent->type() != QEvent::MouseButtonPress && AEvent->type() != QEvent::MouseMove)
        return false;
    auto* ligne = qobject_cast<QLabel*>(AObjet);
    if (!ligne)
        return false;
    const auto* e = static_cast<QMouseEvent*>(AEvent);
    // A line runs across the whole frame: only its text (or picture) is the
    // entry, the rest of it is the empty frame, with the frame's clicks.
    const bool surEntree = ZoneContenu(ligne).contains(e->position().toPoint());
    if (AEvent->type() == QEvent::MouseMove) {
        ligne->setCursor(surEntree ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return false;
    }
    if (!surEntree)
        return false;
    for (int n = 0; n < 3; ++n) {
        const auto i = static_cast<size_t>(n);
        if (AObjet == ImAF[i] || AObjet == LabelFa[i] || AObjet == LabelF[i]) {
            // Opened by the left button alone, as a link is.
            if (e->button() == Qt::LeftButton && OuvrirFichier)
                OuvrirFichier(n + 1);
            return true;
        }
        if (AObjet == LabelD[i]) {
            if (CliquerDossier)
                CliquerDossier(n + 1, e->button() == Qt::LeftButton && e->modifiers() == Qt::NoModifier);
            return true;
        }
    }
    return false;
}
