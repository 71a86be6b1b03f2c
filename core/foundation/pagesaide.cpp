/*
 * Supplies a QTextDocument-based help view with its pages, images and style sheets, and tracks
 * where the reader has been. RessourcePage picks a branch by resource type. Pages and style sheets
 * come through LireRessourceAide, which resolves each address with FichierDansAide and accepts
 * only files inside the help folder; pages from elsewhere are read only when the rules allow it.
 * Images come from data: URLs or from folder files and are decoded within bounds. THistoriqueAide
 * records each visited address with its scroll position for back and forward, and PlaceACote
 * places a window beside the one that asked for it.
 */
#include "core/foundation/pagesaide.h"

#include "core/platform/pagehtml.h"
#include "core/platform/textfile.h"

#include <QTextDocument>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

bool LirePageHorsDossier(const QUrl& AAdresse, QByteArray& AOctets, QString* ARaison)
{
    // Pages outside the folder are read by their local path with only the size limit applied, and
    // no folder check.
    return LireOctetsFichier(AAdresse.toLocalFile(), AOctets, ARaison, TailleRessourceAideMax);
}

} // namespace

TPageReconstruite ReconstruirePage(QStringView ATexte, const TReglesPage& ARegles)
{
    return ReconstruirePageHTML(ATexte, {ARegles.Bornes, !ARegles.Dossier.isEmpty(), ARegles.PagesHorsDossier});
}

QString TextePageLocale(const QByteArray& AOctets)
{
    return DecoderPageHTML(AOctets, QByteArray());
}

QString PageRefusee(const QString& ARaison, const QUrl& AAdresse)
{
    // The reason and the address are HTML-escaped, so text taken from them cannot add markup to
    // the refusal page.
    QString page = QStringLiteral("<p>Cette page ne peut pas être affichée: %1</p>").arg(ARaison.toHtmlEscaped());
    if (!AAdresse.isEmpty())
        page += QStringLiteral("<p>%1</p>").arg(AAdresse.toDisplayString().toHtmlEscaped());
    return page;
}

bool DonneesAdresse(const QUrl& AAdresse, QByteArray& AOctets)
{
    AOctets.clear();
    if (AAdresse.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) != 0)
        return false;
    const QByteArray tout = AAdresse.path(QUrl::FullyEncoded).toLatin1();
    // Base64 makes data about 4/3 as long, so this rejects an oversized URL before any decoding;
    // the 1024 is a margin on top of that.
    if (tout.size() > TailleImageDonneesMax * 4 / 3 + 1024)
        return false;
    const qsizetype virgule = tout.indexOf(',');
    if (virgule < 0)
        return false;
    // The header is the text before the first comma, such as "image/png;base64"; it is lowered so
    // ";BASE64" is recognised too.
    const QByteArray entete = QByteArray::fromPercentEncoding(tout.left(virgule)).toLower();
    const QByteArray donnees = QByteArray::fromPercentEncoding(tout.mid(virgule + 1));
    AOctets = entete.endsWith(";base64") ? QByteArray::fromBase64(donnees) : donnees;
    // Checked again after decoding, because unencoded data can pass the first limit and still be
    // larger than an image may be.
    if (AOctets.size() > TailleImageDonneesMax) {
        AOctets.clear();
        return false;
    }
    return true;
}

QString DossierPagesAide(const QString& APage)
{
    const QFileInfo page(APage);
    // canonicalFilePath is empty when the folder does not exist, and FichierDansAide then refuses
    // every address.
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
    // The appended '/' stops a sibling folder such as "/aide2" from passing as part of "/aide".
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
    // FIFO or a device since it was looked at, or a link out of the folder,
    // which is not followed (the path is resolved already).
    return LireOctetsFichierSansLien(chemin, AOctets, ARaison, TailleRessourceAideMax);
}

QVariant RessourcePage(const TReglesPage& ARegles, int AType, const QUrl& AAdresse, QString* ARaison,
                       TLectureImagePage* AImage, TPageReconstruite* APage)
{
    TLectureImagePage lecture;
    lecture.CoteMax = ARegles.Bornes.ImageCoteMax;
    // A caller-supplied AImage holds the state of the image reading; otherwise a local one bounded
    // by the rules' ImageCoteMax is used.
    TLectureImagePage& image = AImage ? *AImage : lecture;
    QString raison;
    QByteArray octets;
    QVariant resultat;
    switch (AType) {
    case QTextDocument::HtmlResource: {
        bool lu = false;
        if (ARegles.PagesHorsDossier && AAdresse.isLocalFile())
            lu = LirePageHorsDossier(AAdresse, octets, &raison);
        else if (ARegles.Dossier.isEmpty())
            raison = QStringLiteral("cette page ne vient pas d'un dossier du programme");
        else
            lu = LireRessourceAide(ARegles.Dossier, AAdresse, octets, &raison);
        if (lu) {
            TPageReconstruite page = ReconstruirePage(TextePageLocale(octets), ARegles);
            resultat = page.Html;
            if (APage)
                *APage = std::move(page);
        }
        // Any failure, including one without a reason, gives a refusal page instead of an invalid
        // QVariant.
        if (!resultat.isValid())
            resultat = PageRefusee(raison, AAdresse);
        break;
    }
    case QTextDocument::ImageResource: {
        // The result starts as the refusal image, so every branch that fails returns that image.
        QImage lue = ImageRefusee();
        if (DonneesAdresse(AAdresse, octets))
            lue = ImagePageBornee(octets, image, &raison);
        else if (AAdresse.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
            raison = QStringLiteral("l'image écrite dans la page est trop grande");
        else if (ARegles.Dossier.isEmpty())
            raison = QStringLiteral("cette page ne lit aucun fichier");
        else if (LireRessourceAide(ARegles.Dossier, AAdresse, octets, &raison))
            lue = ImagePageBornee(octets, image, &raison);
        resultat = lue;
        break;
    }
    case QTextDocument::StyleSheetResource:
        if (ARegles.Dossier.isEmpty())
            raison = QStringLiteral("cette page ne lit aucun fichier");
        else if (LireRessourceAide(ARegles.Dossier, AAdresse, octets, &raison))
            resultat = TextePageLocale(octets);
        // A style sheet that cannot be read becomes an empty string.
        if (!resultat.isValid())
            resultat = QString();
        break;
    default:
        raison = QStringLiteral("ce n'est pas une page, une image ou un style");
        resultat = QString();
        break;
    }
    if (ARaison)
        *ARaison = raison;
    return resultat;
}

const THistoriqueAide::TPlace* THistoriqueAide::Actuelle() const
{
    // m_actuelle is -1 while the history is empty.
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
    // Returning to the current address only stores its scroll position and adds no entry.
    if (const TPlace* p = Actuelle(); p && p->Adresse == AAdresse)
        return;
    // Going somewhere new drops every forward place: with A B C and B current, going to D leaves A
    // B D.
    m_places.resize(static_cast<size_t>(m_actuelle + 1));
    m_places.push_back(TPlace{AAdresse, 0, 0});
    // Past PlacesMax the oldest place is removed, and the current index then points to the last
    // entry.
    if (m_places.size() > static_cast<size_t>(PlacesMax))
        m_places.erase(m_places.begin());
    m_actuelle = static_cast<int>(m_places.size()) - 1;
}

const THistoriqueAide::TPlace* THistoriqueAide::Reculer(int AHorizontal, int AVertical)
{
    if (!PeutReculer())
        return nullptr;
    // The scroll position of the page being left is saved first, so coming back to it restores
    // that position.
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
    // Right is chosen when it has room for the smaller of the width and ALargeurMin, or at least
    // as much room as the left. Example: a screen from 0 to 1919 and a requester ending at 1500
    // give aDroite 419; with a width of 600 and ALargeurMin of 300, 419 ≥ 300, so the window goes
    // right.
    const bool droite = aDroite >= std::min(ATaille.width(), ALargeurMin) || aDroite >= aGauche;
    const int place = droite ? aDroite : aGauche;
    // The width is the room available, capped at the wanted width but never below min(width,
    // ALargeurMin), so the window may overlap the requester. In the example this gives max(419,
    // 300) = 419.
    const int largeur = std::max(std::min(ATaille.width(), place), std::min(ATaille.width(), ALargeurMin));
    const int hauteur = std::min(ATaille.height(), AEcran.height());
    // On the right the window starts just past the requester but is pulled back to end at the
    // screen edge: min(1501, 1920-419) = 1501.
    const int x = droite ? std::min(ADemandeur.right() + 1, AEcran.right() + 1 - largeur)
                         : std::max(ADemandeur.left() - largeur, AEcran.left());
    // The top is aligned with the requester and clamped so the bottom stays on screen; the height
    // is already capped at the screen height, so the range is never empty.
    const int y = std::clamp(ADemandeur.top(), AEcran.top(), AEcran.bottom() + 1 - hauteur);
    return QRect(x, y, largeur, hauteur);
}
