#include "core/foundation/pagesaide.h"

#include "core/platform/textfile.h"

#include <QFileInfo>

#include <algorithm>

QString DossierPagesAide(const QString& APage)
{
    const QFileInfo page(APage);
    return QFileInfo(page.absolutePath()).canonicalFilePath();
}

QString FichierDansAide(const QString& ADossier, const QUrl& AAdresse, QString* ARaison)
{
    const auto refus = [ARaison](const QString& raison) {
        if (ARaison)
            *ARaison = raison;
        return QString();
    };
    if (ADossier.isEmpty())
        return refus(QStringLiteral("le dossier de l'aide est introuvable"));
    if (!AAdresse.isLocalFile())
        return refus(QStringLiteral("ce n'est pas une page de l'aide"));
    const QString local = AAdresse.toLocalFile();
    const QFileInfo info(local);
    // Resolved first: a ".." or a link inside the folder can lead out of it.
    const QString reel = info.canonicalFilePath();
    if (reel.isEmpty())
        return refus(QStringLiteral("fichier introuvable"));
    if (!reel.startsWith(ADossier + QLatin1Char('/')))
        return refus(QStringLiteral("ce fichier n'appartient pas à l'aide"));
    if (!QFileInfo(reel).isFile())
        return refus(QStringLiteral("ce n'est pas un fichier ordinaire"));
    return reel;
}

bool EstPageAide(const QString& AChemin)
{
    const QString extension = QFileInfo(AChemin).suffix();
    return extension.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0
           || extension.compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0;
}

bool LireRessourceAide(const QString& ADossier, const QUrl& AAdresse, QByteArray& AOctets, QString* ARaison)
{
    AOctets.clear();
    const QString chemin = FichierDansAide(ADossier, AAdresse, ARaison);
    if (chemin.isEmpty())
        return false;
    // Read without blocking and checked once open: the file may have become a
    // FIFO or a device since it was looked at.
    return LireOctetsFichier(chemin, AOctets, ARaison, TailleRessourceAideMax);
}

const THistoriqueAide::TPlace* THistoriqueAide::Actuelle() const
{
    return m_actuelle >= 0 ? &m_places[static_cast<size_t>(m_actuelle)] : nullptr;
}

void THistoriqueAide::Garder(int AHorizontal, int AVertical)
{
    if (m_actuelle < 0)
        return;
    TPlace& p = m_places[static_cast<size_t>(m_actuelle)];
    p.Horizontal = AHorizontal;
    p.Vertical = AVertical;
}

void THistoriqueAide::Aller(const QUrl& AAdresse, int AHorizontal, int AVertical)
{
    Garder(AHorizontal, AVertical);
    if (const TPlace* p = Actuelle(); p && p->Adresse == AAdresse)
        return;
    m_places.resize(static_cast<size_t>(m_actuelle + 1));
    m_places.push_back(TPlace{AAdresse, 0, 0});
    if (m_places.size() > static_cast<size_t>(PlacesMax))
        m_places.erase(m_places.begin());
    m_actuelle = static_cast<int>(m_places.size()) - 1;
}

const THistoriqueAide::TPlace* THistoriqueAide::Reculer(int AHorizontal, int AVertical)
{
    if (!PeutReculer())
        return nullptr;
    Garder(AHorizontal, AVertical);
    --m_actuelle;
    return Actuelle();
}

const THistoriqueAide::TPlace* THistoriqueAide::Avancer(int AHorizontal, int AVertical)
{
    if (!PeutAvancer())
        return nullptr;
    Garder(AHorizontal, AVertical);
    ++m_actuelle;
    return Actuelle();
}

QRect PlaceACote(const QSize& ATaille, const QRect& ADemandeur, const QRect& AEcran, int ALargeurMin)
{
    const int aDroite = std::max(0, AEcran.right() - ADemandeur.right());
    const int aGauche = std::max(0, ADemandeur.left() - AEcran.left());
    const bool droite = aDroite >= std::min(ATaille.width(), ALargeurMin) || aDroite >= aGauche;
    const int place = droite ? aDroite : aGauche;
    const int largeur = std::max(std::min(ATaille.width(), place), std::min(ATaille.width(), ALargeurMin));
    const int hauteur = std::min(ATaille.height(), AEcran.height());
    const int x = droite ? std::min(ADemandeur.right() + 1, AEcran.right() + 1 - largeur)
                         : std::max(ADemandeur.left() - largeur, AEcran.left());
    const int y = std::clamp(ADemandeur.top(), AEcran.top(), AEcran.bottom() + 1 - hauteur);
    return QRect(x, y, largeur, hauteur);
}
