#include "core/platform/adressemailto.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace {

bool SigneAdresseMail(QChar c, bool domaine)
{
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u'.')
        return true;
    return !domaine && (u == u'_' || u == u'+');
}

// local@domain with letters, digits and the signs addresses commonly use:
// nothing a mail program could read as the start of a header or a path.
bool DestinataireMailtoSimple(const QString& ADestinataire)
{
    const qsizetype arobase = ADestinataire.indexOf(QLatin1Char('@'));
    if (arobase <= 0 || arobase != ADestinataire.lastIndexOf(QLatin1Char('@'))
        || arobase == ADestinataire.size() - 1 || ADestinataire.size() > 254)
        return false;
    for (qsizetype i = 0; i < ADestinataire.size(); ++i)
        if (i != arobase && !SigneAdresseMail(ADestinataire.at(i), i > arobase))
            return false;
    return true;
}

// The subject is one header line of the message: a line break in it would
// start another header there.
QString SujetSurUneLigne(QString ASujet)
{
    for (QChar& c : ASujet)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    return ASujet;
}

QByteArray ValeurEnTeteMailto(const QString& AValeur)
{
    return QUrl::toPercentEncoding(AValeur);
}

} // namespace

QUrl AdresseMailtoPermise(const QUrl& adresse)
{
    if (!adresse.isValid() || adresse.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0)
        return {};
    const QString chemin = adresse.path(QUrl::FullyDecoded);
    QStringList destinataires;
    if (!chemin.isEmpty())
        for (const QString& d : chemin.split(QLatin1Char(',')))
            destinataires << d.trimmed();
    for (const QString& d : destinataires)
        if (!DestinataireMailtoSimple(d))
            return {};
    QString sujet;
    QString corps;
    bool avecSujet = false;
    bool avecCorps = false;
    // Header names are read whatever their case, as mail programs do.
    for (const auto& [nom, valeur] : QUrlQuery(adresse).queryItems(QUrl::FullyDecoded)) {
        if (!avecSujet && nom.compare(QLatin1String("subject"), Qt::CaseInsensitive) == 0) {
            sujet = SujetSurUneLigne(valeur);
            avecSujet = true;
        } else if (!avecCorps && nom.compare(QLatin1String("body"), Qt::CaseInsensitive) == 0) {
            corps = valeur;
            avecCorps = true;
        }
    }
    QByteArray texte = "mailto:" + destinataires.join(QLatin1Char(',')).toLatin1();
    QByteArray separateur = "?";
    if (avecSujet) {
        texte += separateur + "subject=" + ValeurEnTeteMailto(sujet);
        separateur = "&";
    }
    if (avecCorps)
        texte += separateur + "body=" + ValeurEnTeteMailto(corps);
    return QUrl::fromEncoded(texte, QUrl::StrictMode);
}
