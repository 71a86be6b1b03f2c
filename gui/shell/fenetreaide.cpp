#include "gui/shell/fenetreaide.h"

#include "core/foundation/files.h"
#include "core/platform/process.h"
#include "gui/platform/bornesecran.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

TTexteAide::TTexteAide(QWidget* AParent) : TVisionneusePage(AParent)
{
    // Every link goes through the window's SuivreLien: the help's pages here,
    // the rest to the desktop, nothing run.
}

void TTexteAide::Aller(const QUrl& APage)
{
    m_historique.Aller(APage, horizontalScrollBar()->value(), verticalScrollBar()->value());
    setSource(APage);
    emit HistoriqueChange();
}

void TTexteAide::Retourner(const THistoriqueAide::TPlace* APlace)
{
    if (!APlace)
        return;
    const THistoriqueAide::TPlace place = *APlace;
    setSource(place.Adresse);
    horizontalScrollBar()->setValue(place.Horizontal);
    verticalScrollBar()->setValue(place.Vertical);
    emit HistoriqueChange();
}

// Not the view's own history: it puts back, with a place, the link last taken
// in that page as the selection, and the view then scrolls to that link
// instead of the place.
void TTexteAide::backward()
{
    Retourner(m_historique.Reculer(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

void TTexteAide::forward()
{
    Retourner(m_historique.Avancer(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

void TTexteAide::home()
{
    emit SommaireDemande();
}

TFenetreAide::TFenetreAide(QWidget* AParent) : QWidget(AParent, Qt::Tool)
{
    setObjectName(QStringLiteral("FenetreAide"));
    setWindowTitle(QStringLiteral("Aide de Qorvela"));
    // A tool window, yet one the user reads at length: it can be enlarged.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    auto* barre = new QHBoxLayout;
    const auto bouton = [this, barre](const QString& ATexte) {
        auto* b = new QToolButton(this);
        b->setText(ATexte);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        barre->addWidget(b);
        return b;
    };
    m_precedent = bouton(QStringLiteral("Précédent"));
    m_suivant = bouton(QStringLiteral("Suivant"));
    m_sommaire = bouton(QStringLiteral("Sommaire"));
    barre->addStretch(1);
    m_texte = new TTexteAide(this);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(barre);
    colonne->addWidget(m_texte, 1);
    m_precedent->setEnabled(false);
    m_suivant->setEnabled(false);
    connect(m_texte, &TTexteAide::HistoriqueChange, this, [this] {
        m_precedent->setEnabled(m_texte->Historique().PeutReculer());
        m_suivant->setEnabled(m_texte->Historique().PeutAvancer());
    });
    connect(m_precedent, &QToolButton::clicked, m_texte, &TTexteAide::backward);
    connect(m_suivant, &QToolButton::clicked, m_texte, &TTexteAide::forward);
    const auto sommaire = [this] {
        if (m_accueil.isValid())
            m_texte->Aller(m_accueil);
    };
    connect(m_sommaire, &QToolButton::clicked, this, sommaire);
    connect(m_texte, &TTexteAide::SommaireDemande, this, sommaire);
    connect(m_texte, &QTextBrowser::anchorClicked, this, &TFenetreAide::SuivreLien);
    resize(900, 700);
}

void TFenetreAide::Afficher(const QUrl& APage)
{
    if (!m_accueil.isValid()) {
        const QString page = APage.toLocalFile();
        m_texte->FixerDossier(DossierPagesAide(page));
        // The contents: the help's index beside the page, else the page.
        const QString index = QFileInfo(page).absolutePath() + QStringLiteral("/index.html");
        m_accueil = QFileInfo(index).isFile() ? QUrl::fromLocalFile(index) : APage.adjusted(QUrl::RemoveFragment);
    }
    m_texte->Aller(APage);
    show();
    raise();
    activateWindow();
}

void TFenetreAide::PlacerACoteDe(const QWidget* ADemandeur)
{
    if (!ADemandeur || !ADemandeur->isVisible())
        return;
    const QRect demandeur = ADemandeur->frameGeometry();
    if (!frameGeometry().intersects(demandeur))
        return;
    const QScreen* ecran = ADemandeur->screen();
    if (!ecran)
        return;
    // The frame is placed; the window's own rectangle lies inside it. A
    // window not framed yet (the help's first showing) has the frame the
    // program's framed windows have: taken for none, its borders would
    // stand past the screen's edge.
    const QMargins bords = MargesCadre(this);
    const QRect place =
        PlaceACote(size().grownBy(bords), demandeur, ecran->availableGeometry(), LargeurAideACoteMin);
    PlacerCadre(this, place.topLeft(), place.size().shrunkBy(bords));
}

void TFenetreAide::SuivreLien(const QUrl& ALien)
{
    const QUrl cible = m_texte->source().resolved(ALien);
    if (cible.isLocalFile()) {
        const QString fichier = FichierDansAide(m_texte->Dossier(), cible);
        if (!fichier.isEmpty() && EstPageAide(fichier)) {
            m_texte->Aller(cible);
            return;
        }
        // Named to the user by where it really is, whatever link leads there.
        const QString reel = QFileInfo(cible.toLocalFile()).canonicalFilePath();
        if (!reel.isEmpty()) {
            OuvrirLienDocument(AdressePourProgramme(QUrl::fromLocalFile(reel)));
            return;
        }
    }
    // Anything else is no page of the help: a site or a mail for the desktop,
    // the rest refused by the opener with its reason.
    OuvrirLienDocument(AdressePourProgramme(cible));
}
