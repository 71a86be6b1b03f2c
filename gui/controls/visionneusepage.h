#pragma once
// The one view of the pages this program did not write itself: the help's
// pages, the maker's news, the journal's page as read back from its file.
// Every page is rebuilt before Qt reads it (ReconstruirePage): what Qt parses
// and lays out is this program's own text, bounded by construction, so that
// no page holds the program; and everything a page names is
// taken only where its rules allow (RessourcePage): the page's own folder,
// regular files only, read without waiting; nothing local for a page that
// came from elsewhere. Its pictures are read at the size the page shows them,
// within what reading them all may cost (ImagePageBornee).

#include "core/foundation/pagesaide.h"

#include <QHash>
#include <QTextBrowser>
#include <QUrl>

class TVisionneusePage : public QTextBrowser {
    Q_OBJECT
public:
    explicit TVisionneusePage(QWidget* AParent = nullptr);

    void FixerRegles(const TReglesPage& ARegles) { m_regles = ARegles; }
    const TReglesPage& Regles() const { return m_regles; }

    // Shows a page given as text, rebuilt first.
    void MontrerPage(const QString& AHtml);
    // Shows a text as it is, never read as a page.
    void MontrerTexte(const QString& ATexte);
    // Why the last page or resource was refused; empty when it was shown.
    const QString& DerniereRaison() const { return m_raison; }
    // Whether the page last given to MontrerPage lost something at a bound.
    bool PageCoupee() const { return m_coupee; }

    QVariant loadResource(int AType, const QUrl& ANom) override;

protected:
    // Always read as a page (never as Markdown, which is not rebuilt),
    // through loadResource.
    void doSetSource(const QUrl& ANom, QTextDocument::ResourceType AType) override;

private:
    // A new page shown, whose relative names are read against ABase.
    void NouvellePage(const TPageReconstruite& APage, const QUrl& ABase);
    QUrl Resolue(const QUrl& ANom) const;

    TReglesPage m_regles;
    QString m_raison;
    // The sizes the page shows its pictures at, by their resolved address.
    QHash<QUrl, TTailleImagePage> m_tailles;
    // What reading the page's pictures has cost so far.
    qint64 m_pixels = 0;
    int m_millisecondes = 0;
    bool m_coupee = false;
};
