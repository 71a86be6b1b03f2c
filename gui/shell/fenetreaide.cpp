#include "gui/shell/fenetreaide.h"

#include "core/platform/process.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

TFenetreAide::TFenetreAide(QWidget* AParent) : QWidget(AParent, Qt::Window)
{
    setObjectName(QStringLiteral("FenetreAide"));
    setWindowTitle(QStringLiteral("Aide de Qorvela"));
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
    m_texte = new QTextBrowser(this);
    // Every link goes through SuivreLien: the help's pages here, the rest to
    // the desktop, nothing run.
    m_texte->setOpenLinks(false);
    m_texte->setOpenExternalLinks(false);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(barre);
    colonne->addWidget(m_texte, 1);
    m_precedent->setEnabled(false);
    m_suivant->setEnabled(false);
    connect(m_texte, &QTextBrowser::backwardAvailable, m_precedent, &QWidget::setEnabled);
    connect(m_texte, &QTextBrowser::forwardAvailable, m_suivant, &QWidget::setEnabled);
    connect(m_precedent, &QToolButton::clicked, m_texte, &QTextBrowser::backward);
    connect(m_suivant, &QToolButton::clicked, m_texte, &QTextBrowser::forward);
    connect(m_sommaire, &QToolButton::clicked, this, [this] {
        if (m_accueil.isValid())
            m_texte->setSource(m_accueil);
    });
    connect(m_texte, &QTextBrowser::anchorClicked, this, &TFenetreAide::SuivreLien);
    resize(900, 700);
}

void TFenetreAide::Afficher(const QUrl& APage)
{
    if (!m_accueil.isValid()) {
        // The contents: the help's index beside the page, else the page.
        const QString index = QFileInfo(APage.toLocalFile()).absolutePath() + QStringLiteral("/index.html");
        m_accueil = QFileInfo(index).isFile() ? QUrl::fromLocalFile(index) : APage.adjusted(QUrl::RemoveFragment);
    }
    m_texte->setSource(APage);
    show();
    raise();
    activateWindow();
}

void TFenetreAide::SuivreLien(const QUrl& ALien)
{
    const QUrl cible = m_texte->source().resolved(ALien);
    if (cible.isLocalFile()) {
        const QFileInfo f(cible.toLocalFile());
        if (f.isFile() && f.suffix().startsWith(QLatin1String("htm"), Qt::CaseInsensitive))
            m_texte->setSource(cible);
        return;
    }
    const QString schema = cible.scheme().toLower();
    if (schema == QLatin1String("http") || schema == QLatin1String("https") || schema == QLatin1String("mailto"))
        OuvrirAvecLeBureau(cible);
}
