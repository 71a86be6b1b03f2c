#include "core/platform/svgexterne.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

bool ReferenceInterne(QStringView valeur)
{
    const QStringView v = valeur.trimmed();
    return v.isEmpty() || v.startsWith(u'#') || v.startsWith(u"data:", Qt::CaseInsensitive);
}

// href and xlink:href, whatever the prefix bound to the XLink namespace.
bool AttributLien(const QXmlStreamAttribute& a)
{
    return a.name() == QLatin1String("href");
}

} // namespace

QByteArray SvgSansRessourceExterne(const QByteArray& svg, bool* retire)
{
    bool enleve = false;
    QByteArray sortie;
    // Written back about as long as it came: grown by doubling, a picture of
    // tens of megabytes would be copied over and over.
    sortie.reserve(svg.size() + svg.size() / 8);
    QXmlStreamReader lecteur(svg);
    QXmlStreamWriter ecrivain(&sortie);
    while (!lecteur.atEnd()) {
        switch (lecteur.readNext()) {
        case QXmlStreamReader::StartDocument:
            ecrivain.writeStartDocument();
            break;
        case QXmlStreamReader::EndDocument:
            ecrivain.writeEndDocument();
            break;
        case QXmlStreamReader::StartElement: {
            // Names as written, prefixes included: the picture keeps its shape.
            ecrivain.writeStartElement(lecteur.qualifiedName().toString());
            for (const QXmlStreamNamespaceDeclaration& ns : lecteur.namespaceDeclarations()) {
                const QString prefixe = ns.prefix().toString();
                ecrivain.writeAttribute(prefixe.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefixe,
                                        ns.namespaceUri().toString());
            }
            for (const QXmlStreamAttribute& a : lecteur.attributes()) {
                if (AttributLien(a) && !ReferenceInterne(a.value())) {
                    enleve = true;
                    continue;
                }
                ecrivain.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            ecrivain.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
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
    }
    if (lecteur.hasError())
        sortie.clear();
    if (retire)
        *retire = enleve;
    return sortie;
}
