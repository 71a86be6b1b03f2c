#pragma once
// The help shown by the program itself, where the desktop has no browser for
// web pages: the help's pages with their links, a way back and forth and to
// the contents. Links to other sites or to mail go to the desktop.

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

class TFenetreAide final : public QWidget {
    Q_OBJECT
public:
    // A window of its own, over AParent.
    explicit TFenetreAide(QWidget* AParent = nullptr);

    // Shows the page (a local HTML file, with or without an anchor) and
    // brings the window to the front; the first page shown is the contents.
    void Afficher(const QUrl& APage);
    QTextBrowser* Texte() const { return m_texte; }

private:
    void SuivreLien(const QUrl& ALien);

    QTextBrowser* m_texte;
    QToolButton* m_precedent;
    QToolButton* m_suivant;
    QToolButton* m_sommaire;
    QUrl m_accueil;
};
