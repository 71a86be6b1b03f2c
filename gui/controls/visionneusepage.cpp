/*
 * Pages are rebuilt from their text and shown, and every resource they name is fetched through
 * RessourcePage, resolved against the page's source or base address. MontrerPage, MontrerTexte and
 * doSetSource each start a new page, which clears the refusal reason and the cost counters.
 * loadResource then reads each picture at the size the page recorded for it, within what is left
 * of the page's allowance.
 */
#include "gui/controls/visionneusepage.h"

#include <QImage>
#include <QTextDocument>

TVisionneusePage::TVisionneusePage(QWidget* AParent) : QTextBrowser(AParent)
{
    // Links are for the window that holds the view to follow or refuse.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

void TVisionneusePage::NouvellePage(const TPageReconstruite& APage, const QUrl& ABase)
{
    // The cost counters restart for each page, so the per-page limits in loadResource apply to
    // every page anew.
    m_pixels = 0;
    m_millisecondes = 0;
    m_tailles.clear();
    for (auto it = APage.TaillesImages.cbegin(); it != APage.TaillesImages.cend(); ++it) {
        const QUrl nom(it.key());
        // Keyed by the resolved address, because loadResource resolves a name before looking it
        // up. With no valid base, a relative name is kept as it is.
        m_tailles.insert(nom.isRelative() && ABase.isValid() ? ABase.resolved(nom) : nom, it.value());
    }
}

void TVisionneusePage::MontrerPage(const QString& AHtml)
{
    m_raison.clear();
    TPageReconstruite page = ReconstruirePage(AHtml, m_regles);
    m_coupee = page.Coupee;
    // Taken before setHtml: the page's names resolve against the base address the document already
    // has.
    NouvellePage(page, document()->baseUrl());
    QTextBrowser::setHtml(page.Html);
}

void TVisionneusePage::MontrerTexte(const QString& ATexte)
{
    NouvellePage({}, {});
    m_raison.clear();
    m_coupee = false;
    setPlainText(ATexte);
}

void TVisionneusePage::doSetSource(const QUrl& ANom, QTextDocument::ResourceType)
{
    NouvellePage({}, {});
    m_raison.clear();
    m_coupee = false;
    QTextBrowser::doSetSource(ANom, QTextDocument::HtmlResource);
}

// Relative names are the page's own: a picture "/dev/zero" is that device.
QUrl TVisionneusePage::Resolue(const QUrl& ANom) const
{
    if (!ANom.isRelative())
        return ANom;
    if (source().isValid())
        return source().resolved(ANom);
    if (document()->baseUrl().isValid())
        return document()->baseUrl().resolved(ANom);
    return ANom;
}

QVariant TVisionneusePage::loadResource(int AType, const QUrl& ANom)
{
    const QUrl adresse = Resolue(ANom);
    QString raison;
    QVariant resultat;
    switch (AType) {
    case QTextDocument::HtmlResource: {
        TPageReconstruite page;
        resultat = RessourcePage(m_regles, AType, adresse, &raison, nullptr, &page);
        NouvellePage(page, adresse);
        break;
    }
    case QTextDocument::ImageResource: {
        TLectureImagePage lecture;
        // A picture the page does not show (asked for by Qt itself) is read
        // at its own size.
        lecture.Montree = m_tailles.value(adresse, TTailleImagePage{0, 0, true});
        lecture.CoteMax = m_regles.Bornes.ImageCoteMax;
        // This is what remains of the allowance. For example, with a cap of 1000 and 600 pixels
        // read already, this picture may read 400.
        lecture.PixelsPermis = PixelsLusParPageMax - m_pixels;
        lecture.MillisecondesPermises = MillisecondesSvgParPageMax - m_millisecondes;
        resultat = RessourcePage(m_regles, AType, adresse, &raison, &lecture);
        m_pixels += lecture.PixelsLus;
        m_millisecondes += lecture.MillisecondesPrises;
        break;
    }
    default:
        resultat = RessourcePage(m_regles, AType, adresse, &raison);
        break;
    }
    // Only a refusal replaces the reason, so a later resource that loads does not erase an earlier
    // refusal.
    if (!raison.isEmpty())
        m_raison = raison;
    return resultat;
}
