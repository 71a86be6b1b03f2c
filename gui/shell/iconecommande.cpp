#include "gui/shell/iconecommande.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <map>
#include <utility>

namespace {

// The sizes the artwork is drawn at; every other size is taken from them.
constexpr int TailleBouton = 24;
constexpr int TailleBoutonDouble = 48;

// An icon of a command's artwork that reads its picture only when a size is
// first shown: making the main window's dozens of commands then costs
// nothing for the pictures of the bars that are hidden, of the menus not yet
// opened, nor of the double size a screen of normal density never asks for.
// The pictures are the artwork rendered beforehand (qvboutons): reading one
// costs a small part of drawing the vector artwork. Each size and mode comes
// out as an icon of the two pictures would give it.
class TMoteurIconeCommande final : public QIconEngine {
public:
    explicit TMoteurIconeCommande(QString ANom) : m_nom(std::move(ANom)) {}

    QIconEngine* clone() const override { return new TMoteurIconeCommande(*this); }
    QString key() const override { return QStringLiteral("TMoteurIconeCommande"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(TailleBouton, TailleBouton), QSize(TailleBoutonDouble, TailleBoutonDouble)};
    }

    QSize actualSize(const QSize& ATaille, QIcon::Mode, QIcon::State) override
    {
        const int source = Source(ATaille);
        QSize taille(source, source);
        if (source > ATaille.width() || source > ATaille.height())
            taille.scale(ATaille, Qt::KeepAspectRatio);
        return taille;
    }

    QPixmap pixmap(const QSize& ATaille, QIcon::Mode AMode, QIcon::State AEtat) override
    {
        const QSize taille = actualSize(ATaille, AMode, AEtat);
        if (taille.isEmpty())
            return QPixmap();
        const auto cle = std::make_pair(std::make_pair(taille.width(), taille.height()), static_cast<int>(AMode));
        if (const auto it = m_images.find(cle); it != m_images.end())
            return it->second;
        QPixmap image = Dessin(Source(ATaille));
        if (image.isNull())
            return image;
        if (image.size() != taille)
            image = image.scaled(taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (AMode != QIcon::Normal) {
            // Greyed or highlighted as the style makes it from the plain picture.
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            const QPixmap faite = QApplication::style()->generatedIconPixmap(AMode, image, &option);
            if (!faite.isNull())
                image = faite;
        }
        m_images.emplace(cle, image);
        return image;
    }

    void paint(QPainter* APeintre, const QRect& ARect, QIcon::Mode AMode, QIcon::State AEtat) override
    {
        const qreal densite = APeintre->device() ? APeintre->device()->devicePixelRatio() : 1.0;
        QPixmap image = pixmap(ARect.size() * densite, AMode, AEtat);
        image.setDevicePixelRatio(densite);
        APeintre->drawPixmap(ARect, image);
    }

private:
    // The drawn size a picture of ATaille comes from: the smaller one that is
    // at least as large, else the larger.
    static int Source(const QSize& ATaille)
    {
        const qint64 aire = qint64(ATaille.width()) * ATaille.height();
        return aire <= qint64(TailleBouton) * TailleBouton ? TailleBouton : TailleBoutonDouble;
    }

    // The picture drawn at ATaille, read from the resources when first asked for.
    QPixmap Dessin(int ATaille)
    {
        QPixmap& image = ATaille == TailleBouton ? m_dessin : m_dessinDouble;
        if (image.isNull())
            image = QPixmap(CheminBouton(m_nom, ATaille), "PNG");
        return image;
    }

    QString m_nom;
    QPixmap m_dessin;
    QPixmap m_dessinDouble;
    // The pictures given out, by size and mode.
    std::map<std::pair<std::pair<int, int>, int>, QPixmap> m_images;
};

} // namespace

QString CheminBouton(const QString& ANom, int ATaille)
{
    if (ATaille == 0)
        return QStringLiteral(":/boutons/") + ANom + QStringLiteral(".svg");
    return QStringLiteral(":/boutons/%1/%2.png").arg(ATaille).arg(ANom);
}

QIcon IconeCommande(const QString& ANom)
{
    if (!QFile::exists(CheminBouton(ANom, 0)))
        return QIcon();
    return QIcon(new TMoteurIconeCommande(ANom));
}
