#include "core/foundation/pagesaide.h"

#include "core/platform/textfile.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace {

bool LettreDeBalise(QChar AC)
{
    const char16_t c = AC.unicode();
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

} // namespace

QString RaisonPageAideTropLourde(const QByteArray& AOctets)
{
    // Read in the page's own encoding, as the view would: a page in UTF-16
    // hides its tags from a scan of its bytes.
    QStringDecoder decodeur = QStringDecoder::decoderForHtml(AOctets);
    const QString texte = decodeur.isValid() ? QString(decodeur(AOctets)) : QString::fromUtf8(AOctets);
    const qsizetype n = texte.size();
    // Beyond this depth one element alone weighs more than the whole bound.
    constexpr int ProfondeurPesee = 40;
    int tableaux = 0;
    int tableauxMax = 0;
    qint64 elements = 0;
    qint64 poids = 0;
    qsizetype i = texte.indexOf(QLatin1Char('<'));
    while (i >= 0) {
        if (QStringView(texte).mid(i, 4) == QLatin1String("<!--")) {
            i = texte.indexOf(QLatin1String("-->"), i + 4);
            if (i < 0)
                break;
            i = texte.indexOf(QLatin1Char('<'), i + 3);
            continue;
        }
        qsizetype j = i + 1;
        const bool fermante = j < n && texte[j] == QLatin1Char('/');
        if (fermante)
            ++j;
        const qsizetype debut = j;
        while (j < n && LettreDeBalise(texte[j]))
            ++j;
        // "a < b" in a text opens no element.
        if (j > debut) {
            const bool tableau
                = QStringView(texte).mid(debut, j - debut).compare(QLatin1String("table"), Qt::CaseInsensitive) == 0;
            if (fermante) {
                if (tableau)
                    tableaux = std::max(0, tableaux - 1);
            } else {
                ++elements;
                poids += qint64(1) << std::min(tableaux, ProfondeurPesee);
                if (tableau)
                    tableauxMax = std::max(tableauxMax, ++tableaux);
                if (poids > PoidsPageAideMax) {
                    if (tableauxMax > 4)
                        return QStringLiteral("elle imbrique trop de tableaux les uns dans les autres "
                                              "(%1 niveaux) pour être mise en page")
                            .arg(tableauxMax);
                    return QStringLiteral("elle compte trop d'éléments (plus de %1) pour être mise en page")
                        .arg(elements - 1);
                }
            }
        }
        i = texte.indexOf(QLatin1Char('<'), j);
    }
    return QString();
}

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
