#include "core/platform/svgexterne.h"

#include "core/platform/formatimage.h"

#include <QBuffer>
#include <QImageReader>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

// The pixels a picture written inside the picture announces, when it is one
// of the raster formats read from outside; -1 for anything else. The
// renderer hands the bytes after "base64," to Qt's readers, which would read
// an SVG in there with every file it names.
qint64 PixelsImageInterne(QStringView valeur)
{
    constexpr QStringView base64 = u"base64,";
    const qsizetype debut = valeur.indexOf(base64, 0, Qt::CaseInsensitive);
    if (debut < 0 || valeur.lastIndexOf(base64, -1, Qt::CaseInsensitive) != debut)
        return -1;
    const QByteArray octets = QByteArray::fromBase64(valeur.mid(debut + base64.size()).toLatin1());
    const QByteArray format = FormatImageMatricielle(octets);
    if (format.isEmpty())
        return -1;
    QBuffer tampon;
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon, format);
    const QSize taille = lecteur.size();
    return taille.isValid() ? qint64(taille.width()) * taille.height() : -1;
}

// A link kept: a fragment of the same picture, or a raster picture written
// in it, whose pixels go to `pixels`.
bool ReferenceInterne(QStringView valeur, qint64& pixels)
{
    const QStringView v = valeur.trimmed();
    if (v.isEmpty() || v.startsWith(u'#'))
        return true;
    if (!v.startsWith(u"data:", Qt::CaseInsensitive))
        return false;
    const qint64 n = PixelsImageInterne(v);
    if (n < 0)
        return false;
    pixels += n;
    return true;
}

// href and xlink:href, whatever the prefix bound to the XLink namespace.
bool AttributLien(const QXmlStreamAttribute& a)
{
    return a.name() == QLatin1String("href");
}

bool ElementDeTexteSvg(QStringView nom)
{
    return nom == QLatin1String("text") || nom == QLatin1String("textArea");
}

QByteArray NettoyerSvgBorne(const QByteArray& svg, const TLimitesSvg* limites, TDepassementSvg& depassement, bool* retire,
                            qint64* pixelsImages)
{
    qint64 pixels = 0;
    depassement = TDepassementSvg::Aucun;
    qint64 elements = 0;
    int profondeur = 0;
    int dansTexte = 0;
    qint64 caracteres = 0;
    bool enleve = false;
    QByteArray sortie;
    // Written back about as long as it came: grown by doubling, a picture of
    // tens of megabytes would be copied over and over.
    sortie.reserve(svg.size() + svg.size() / 8);
    QXmlStreamReader lecteur;
    qsizetype position = 0;
    QXmlStreamWriter ecrivain(&sortie);
    while (!lecteur.atEnd()) {
        switch (JetonXmlSuivant(lecteur, svg, position)) {
        case QXmlStreamReader::StartDocument:
            ecrivain.writeStartDocument();
            break;
        case QXmlStreamReader::EndDocument:
            ecrivain.writeEndDocument();
            break;
        case QXmlStreamReader::StartElement: {
            ++elements;
            ++profondeur;
            if (ElementDeTexteSvg(lecteur.name()))
                ++dansTexte;
            if (limites) {
                if (elements > limites->Elements)
                    depassement = TDepassementSvg::Elements;
                else if (profondeur > limites->Profondeur)
                    depassement = TDepassementSvg::Profondeur;
            }
            // Names as written, prefixes included: the picture keeps its shape.
            ecrivain.writeStartElement(lecteur.qualifiedName().toString());
            for (const QXmlStreamNamespaceDeclaration& ns : lecteur.namespaceDeclarations()) {
                const QString prefixe = ns.prefix().toString();
                ecrivain.writeAttribute(prefixe.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefixe,
                                        ns.namespaceUri().toString());
            }
            for (const QXmlStreamAttribute& a : lecteur.attributes()) {
                if (AttributLien(a) && !ReferenceInterne(a.value(), pixels)) {
                    enleve = true;
                    continue;
                }
                ecrivain.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            --profondeur;
            if (dansTexte > 0 && ElementDeTexteSvg(lecteur.name()))
                --dansTexte;
            ecrivain.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (dansTexte > 0) {
                caracteres += lecteur.text().size();
                if (limites && caracteres > limites->CaracteresTexte)
                    depassement = TDepassementSvg::CaracteresTexte;
            }
            if (lecteur.isCDATA())
                ecrivain.writeCDATA(lecteur.text().toString());
            else
                ecrivain.writeCharacters(lecteur.text().toString());
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
            enleve = true;
            break;
        default:
            break;
        }
        // Read no further: the rest could be as large again.
        if (depassement != TDepassementSvg::Aucun)
            break;
    }
    if (lecteur.hasError() || depassement != TDepassementSvg::Aucun)
        sortie.clear();
    if (retire)
        *retire = enleve;
    if (pixelsImages)
        *pixelsImages = pixels;
    return sortie;
}

} // namespace

QXmlStreamReader::TokenType JetonXmlSuivant(QXmlStreamReader& lecteur, const QByteArray& octets, qsizetype& position)
{
    constexpr qsizetype Morceau = 64 * 1024;
    for (;;) {
        const QXmlStreamReader::TokenType jeton = lecteur.readNext();
        if (jeton != QXmlStreamReader::Invalid || lecteur.error() != QXmlStreamReader::PrematureEndOfDocumentError ||
            position >= octets.size())
            return jeton;
        const qsizetype n = std::min(Morceau, octets.size() - position);
        lecteur.addData(octets.mid(position, n));
        position += n;
    }
}

QByteArray SvgSansRessourceExterne(const QByteArray& svg, bool* retire)
{
    TDepassementSvg depassement;
    return NettoyerSvgBorne(svg, nullptr, depassement, retire, nullptr);
}

QByteArray SvgSansRessourceExterne(const QByteArray& svg, const TLimitesSvg& limites, TDepassementSvg& depassement,
                                   bool* retire, qint64* pixelsImages)
{
    return NettoyerSvgBorne(svg, &limites, depassement, retire, pixelsImages);
}
