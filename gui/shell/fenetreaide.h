#pragma once
// The help shown by the program itself, where the desktop has no browser for
// web pages: the help's pages with their links, a way back and forth and to
// the contents. It reads nothing but the installed help's own files; links to
// other sites, to mail or to other files go to the desktop's opener, which
// asks or refuses as for a document's links.

#include "core/foundation/pagesaide.h"
#include "gui/controls/visionneusepage.h"

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QToolButton;

// The page view of the help window: the view of pages from outside, reading
// only the help folder's files; Back and Forward (the buttons, the keys)
// return to the place as it was left.
class TTexteAide final : public TVisionneusePage {
    Q_OBJECT
public:
    explicit TTexteAide(QWidget* AParent = nullptr);

    // The help folder (DossierPagesAide) whose files may be read.
    void FixerDossier(const QString& ADossier) { FixerRegles({ADossier, BornesPageExterieure}); }
    const QString& Dossier() const { return Regles().Dossier; }
    // Shows a page of the help as a new place of the history.
    void Aller(const QUrl& APage);
    const THistoriqueAide& Historique() const { return m_historique; }

public slots:
    void backward() override;
    void forward() override;
    void home() override;

signals:
    void HistoriqueChange();
    // The contents, asked for by the keys of the view.
    void SommaireDemande();

private:
    void Retourner(const THistoriqueAide::TPlace* APlace);

    THistoriqueAide m_historique;
};

class TFenetreAide final : public QWidget {
    Q_OBJECT
public:
    // A tool window of AParent: kept above it by the window manager, and gone
    // with it.
    explicit TFenetreAide(QWidget* AParent = nullptr);

    // Shows the page (a local HTML file of the help, with or without an
    // anchor) and brings the window to the front; the first page shown is the
    // contents, and its folder is the help whose files are shown.
    void Afficher(const QUrl& APage);
    // Placed beside the window that asked for the help when it would cover
    // it (a dialog the help explains is to stay readable).
    void PlacerACoteDe(const QWidget* ADemandeur);
    TTexteAide* Texte() const { return m_texte; }

private:
    void SuivreLien(const QUrl& ALien);

    TTexteAide* m_texte;
    QToolButton* m_precedent;
    QToolButton* m_suivant;
    QToolButton* m_sommaire;
    QUrl m_accueil;
};
