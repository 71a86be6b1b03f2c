#include "gui/controls/visionneusepage.h"

#include <QImage>
#include <QTextDocument>

TVisionneusePage::TVisionneusePage(QWidget* AParent) : QTextBrowser(AParent)
{
    // Links are for the window that holds the view to follow or refuse.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

void TVisionneusePage::MontrerPage(const QString& AHtml)
{
    m_pixels = 0;
    m_raison.clear();
    TPageReconstruite page = ReconstruirePage(AHtml, m_regles);
    m_coupee = page.Coupee;
    QTextBrowser::setHtml(page.Html);
}

void TVisionneusePage::MontrerTexte(const QString& ATexte)
{
    m_pixels = 0;
    m_raison.clear();
    m_coupee = false;
    setPlainText(ATexte);
}

void TVisionneusePage::doSetSource(const QUrl& ANom, QTextDocument::ResourceType)
{
    m_pixels = 0;
    m_raison.clear();
    m_coupee = false;
    QTextBrowser::doSetSource(ANom, QTextDocument::HtmlResource);
}

QVariant TVisionneusePage::loadResource(int AType, const QUrl& ANom)
{
    // Relative names are the page's own: a picture "/dev/zero" is that device.
    QUrl adresse = ANom;
    if (adresse.isRelative()) {
        if (source().isValid())
            adresse = source().resolved(ANom);
        else if (document()->baseUrl().isValid())
            adresse = document()->baseUrl().resolved(ANom);
    }
    QString raison;
    QVariant resultat = RessourcePage(m_regles, AType, adresse, &raison);
    if (AType == QTextDocument::ImageResource) {
        const QImage image = resultat.value<QImage>();
        const qint64 pixels = qint64(image.width()) * image.height();
        if (m_pixels + pixels > PixelsParPageMax) {
            raison = QStringLiteral("les images de la page sont trop grandes ensemble");
            resultat = ImageRefusee();
        } else
            m_pixels += pixels;
    }
    if (!raison.isEmpty())
        m_raison = raison;
    return resultat;
}
