#include "core/foundation/entetesmail.h"

#include <gtest/gtest.h>

#include <QUrl>

namespace {

// A header value on one line, as a reader unfolds it.
QByteArray Deplier(const QByteArray& entete)
{
    QByteArray v = entete;
    v.replace("\r\n ", " ");
    return v;
}

// The name of an RFC 2231 parameter put back together from its sections and
// decoded; empty when the header holds no such parameter.
QString NomRfc2231(const QByteArray& entete, const QByteArray& parametre)
{
    QByteArray code;
    for (QByteArray morceau : Deplier(entete).split(';')) {
        morceau = morceau.trimmed();
        const qsizetype egal = morceau.indexOf('=');
        const QByteArray cle = morceau.left(egal);
        if (cle == parametre + '*' || (cle.startsWith(parametre + '*') && cle.endsWith('*')))
            code += morceau.mid(egal + 1);
    }
    if (!code.startsWith("UTF-8''"))
        return {};
    return QString::fromUtf8(QByteArray::fromPercentEncoding(code.mid(7)));
}

struct CasListe {
    const char* Texte;
    QList<TAdresseMail> Attendu;
    const char* Fautive = "";
    const char* Raison = ""; // the start of the reason
};

} // namespace

TEST(EntetesMail, AddressListsReadLikeMailPrograms)
{
    const QString domaineAccentue = QString::fromLatin1(QUrl::toAce(QStringLiteral("exémple.fr")));
    ASSERT_TRUE(domaineAccentue.startsWith("xn--"));
    const CasListe cas[] = {
        // Names in quotes hold commas, semicolons and escaped quotes.
        {"\"Dupont, Jean\" <jean@example.fr>", {{"Dupont, Jean", "jean@example.fr"}}},
        {"\"Dupont, Jean\" <jean@example.fr>, \"Martin; Paul\" <paul@example.fr>",
         {{"Dupont, Jean", "jean@example.fr"}, {"Martin; Paul", "paul@example.fr"}}},
        {R"("Jean \"Jojo\" Dupont" <jojo@x.fr>)", {{"Jean \"Jojo\" Dupont", "jojo@x.fr"}}},
        {R"("C:\\dossier" <c@x.fr>)", {{"C:\\dossier", "c@x.fr"}}},
        // Plain names, angle addresses and bare addresses, ',' or ';' between.
        {"Jean  Dupont <jean@x.fr>; marie@x.fr;", {{"Jean Dupont", "jean@x.fr"}, {"", "marie@x.fr"}}},
        {"J. Dupont <j@x.fr>", {{"J. Dupont", "j@x.fr"}}},
        {"<jean@x.fr>", {{"", "jean@x.fr"}}},
        {"André Dupré <andre@x.fr>", {{"André Dupré", "andre@x.fr"}}},
        {"\"Jean\r\n Dupont\" <j@x.fr>", {{"Jean Dupont", "j@x.fr"}}},
        // Empty entries are skipped.
        {" , ;jean@x.fr,,  ;", {{"", "jean@x.fr"}}},
        {"", {}},
        // Comments are skipped, also inside the name and the address.
        {"jean@x.fr (Jean Dupont)", {{"", "jean@x.fr"}}},
        {"Jean (le (grand) chef) Dupont <jean(perso)@x.fr>", {{"Jean Dupont", "jean@x.fr"}}},
        // A group's name is dropped, its members kept.
        {"Équipe: a@x.fr, \"B, b\" <b@x.fr>;, c@x.fr", {{"", "a@x.fr"}, {"B, b", "b@x.fr"}, {"", "c@x.fr"}}},
        {"destinataires-caches:;", {}},
        // Quoted local parts, literal and accented domains, obsolete spacing.
        {R"("jean dupont"@x.fr)", {{"", "\"jean dupont\"@x.fr"}}},
        {R"("jean"@x.fr)", {{"", "jean@x.fr"}}},
        {"a@[192.168.0.1]", {{"", "a@[192.168.0.1]"}}},
        {"André <andre@exémple.fr>", {{"André", "andre@" + domaineAccentue}}},
        {"jean @ x.fr", {{"", "jean@x.fr"}}},
        // Faults: the first faulty entry and why; the good entries are still read.
        {"Dupont, Jean <jean@example.fr>", {{"Jean", "jean@example.fr"}}, "Dupont", "Il manque le @"},
        {"\"Dupont, Jean <jean@x.fr>, paul@x.fr", {}, "\"Dupont, Jean <jean@x.fr>, paul@x.fr", "Guillemet non fermé"},
        {"Jean <jean@x.fr, paul@x.fr", {{"", "paul@x.fr"}}, "Jean <jean@x.fr", "Chevron < non fermé"},
        {"jean@x.fr (commentaire", {}, "jean@x.fr (commentaire", "Parenthèse non fermée"},
        {"a@[1.2.3.4", {}, "a@[1.2.3.4", "Crochet [ non fermé"},
        {"Jean Dupont jean@x.fr", {}, "Jean Dupont jean@x.fr", "Espace dans l'adresse"},
        {"jean, paul@x.fr", {{"", "paul@x.fr"}}, "jean", "Il manque le @"},
        {"jean@", {}, "jean@", "Nom de domaine non valide"},
        {"jean@x..fr", {}, "jean@x..fr", "Nom de domaine non valide"},
        {"jean@x_y.fr", {}, "jean@x_y.fr", "Nom de domaine non valide"},
        {"jean@-x.fr", {}, "jean@-x.fr", "Nom de domaine non valide"},
        {"@x.fr", {}, "@x.fr", "Partie avant le @ non valide"},
        {"jean..d@x.fr", {}, "jean..d@x.fr", "Partie avant le @ non valide"},
        {"andré@x.fr", {}, "andré@x.fr", "Lettres accentuées"},
        {"Jean <>", {}, "Jean <>", "Aucune adresse"},
        {"<a@x.fr> <b@x.fr>", {}, "<a@x.fr> <b@x.fr>", "Texte après l'adresse"},
        {"Jean <a@x.fr> Dupont", {}, "Jean <a@x.fr> Dupont", "Texte après l'adresse"},
        {"jean@x.fr>", {}, "jean@x.fr>", "Caractère \">\" inattendu"},
        {"Jean <mailto:jean@x.fr>", {}, "Jean <mailto:jean@x.fr>", "Caractère \":\" inattendu"},
    };
    for (const CasListe& c : cas) {
        SCOPED_TRACE(c.Texte);
        const TListeAdressesMail l = LireAdressesMail(QString::fromUtf8(c.Texte));
        EXPECT_EQ(l.Adresses, c.Attendu);
        EXPECT_EQ(l.Fautive, QString::fromUtf8(c.Fautive));
        const QString raison = QString::fromUtf8(c.Raison);
        EXPECT_EQ(l.Raison.left(raison.size()), raison);
        EXPECT_EQ(l.Valide(), *c.Raison == 0);
    }
    EXPECT_EQ(LireAdressesMail(QString(65, 'a') + "@x.fr").Raison, "Adresse trop longue.");
    EXPECT_TRUE(LireAdressesMail(QString(64, 'a') + "@x.fr").Valide());
}

TEST(EntetesMail, TheUserIsToldWhichFieldAndEntryAndWhy)
{
    EXPECT_EQ(ErreurAdressesMail("Copie à", "\"Dupont, Jean\" <jean@x.fr>"), "");
    EXPECT_EQ(ErreurAdressesMail("Copie à", "jean@x.fr, Dupré"),
              "Adresse non valide (Copie à): Dupré\nIl manque le @ (une adresse s'écrit nom@domaine).");
    // A name cut at its comma gets the hint of the quotes.
    EXPECT_EQ(ErreurAdressesMail("Destinataire", "Dupont, Jean <jean@example.fr>"),
              "Adresse non valide (Destinataire): Dupont\nIl manque le @ (une adresse s'écrit nom@domaine).\n"
              "Un nom qui contient une virgule s'écrit entre guillemets: \"Dupont, Jean\" <jean@exemple.fr>.");
}

TEST(EntetesMail, AddressHeadersAreWrittenSoTheyReadBack)
{
    struct Cas {
        TAdresseMail Boite;
        QByteArray Ecrit;
    };
    const Cas cas[] = {
        {{"", "jean@x.fr"}, "jean@x.fr"},
        {{"Jean Dupont", "jean@x.fr"}, "Jean Dupont <jean@x.fr>"},
        {{"Dupont, Jean", "jean@x.fr"}, "\"Dupont, Jean\" <jean@x.fr>"},
        {{"J. Dupont", "j@x.fr"}, "\"J. Dupont\" <j@x.fr>"},
        {{"Jean \"Jojo\" Dupont", "jojo@x.fr"}, R"("Jean \"Jojo\" Dupont" <jojo@x.fr>)"},
        {{"C:\\dossier", "c@x.fr"}, R"("C:\\dossier" <c@x.fr>)"},
        {{"Dupré, André", "andre@x.fr"}, "=?UTF-8?B?" + QString("Dupré, André").toUtf8().toBase64() + "?= <andre@x.fr>"},
        // A name that looks like an encoded word is encoded, so it reads as typed.
        {{"=?x?", "a@x.fr"}, "=?UTF-8?B?" + QByteArray("=?x?").toBase64() + "?= <a@x.fr>"},
        // A line break in a name cannot start a header line.
        {{"Jean\r\nBcc: pirate@x.fr", "jean@x.fr"}, "\"Jean Bcc: pirate@x.fr\" <jean@x.fr>"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Ecrit.constData());
        const QByteArray ligne = LigneAdressesMail("To", {c.Boite});
        EXPECT_EQ(ligne, "To: " + c.Ecrit + "\r\n");
        if (!c.Ecrit.contains("=?") && !c.Boite.Nom.contains('\n')) {
            EXPECT_EQ(LireAdressesMail(QString::fromLatin1(ligne.mid(4).trimmed())).Adresses, QList{c.Boite});
        }
    }
    EXPECT_EQ(LigneAdressesMail("Cc", {}), QByteArray());

    // A long list folds between entries, never inside one, and reads back whole.
    QList<TAdresseMail> liste;
    for (int i = 0; i < 8; ++i)
        liste << TAdresseMail{QStringLiteral("Dupont, Jean %1").arg(i), QStringLiteral("jean.dupont%1@example.fr").arg(i)};
    liste << TAdresseMail{QStringLiteral("Équipe de conception des schémas électriques"), "equipe@example.fr"};
    const QByteArray ligne = LigneAdressesMail("To", liste);
    ASSERT_TRUE(ligne.endsWith("\r\n"));
    for (const QByteArray& l : ligne.chopped(2).split('\n'))
        EXPECT_LE(l.size(), 79) << l.constData(); // 78 and the CR
    const QByteArray deplie = Deplier(ligne.chopped(2)).mid(4);
    const TListeAdressesMail relu = LireAdressesMail(QString::fromLatin1(deplie));
    ASSERT_TRUE(relu.Valide());
    ASSERT_EQ(relu.Adresses.size(), liste.size());
    EXPECT_EQ(relu.Adresses.mid(0, 8), liste.mid(0, 8));
    EXPECT_EQ(relu.Adresses.last().Adresse, "equipe@example.fr");
}

TEST(EntetesMail, AttachmentNamesInRfc2231WithAnAsciiFallback)
{
    struct Cas {
        QString Nom;
        QByteArray Ecrit;
    };
    const Cas cas[] = {
        {"plan.zip", "filename=\"plan.zip\""},
        {"plan été 2.zip", "filename=\"plan ete 2.zip\";\r\n filename*=UTF-8''plan%20%C3%A9t%C3%A9%202.zip"},
        {"a\"b\\c'd%e*.zip", "filename=\"a_b_c'd%e*.zip\";\r\n filename*=UTF-8''a%22b%5Cc%27d%25e%2A.zip"},
        {"日本.zip", "filename=\"__.zip\";\r\n filename*=UTF-8''%E6%97%A5%E6%9C%AC.zip"},
        {"a\nb.zip", "filename=\"a b.zip\""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom.toStdString());
        EXPECT_EQ(ParametreNomFichierMail("filename", c.Nom), c.Ecrit);
    }
    EXPECT_EQ(ParametreNomFichierMail("name", "é.zip"), "name=\"e.zip\";\r\n name*=UTF-8''%C3%A9.zip");

    // A long name is cut into numbered sections between characters, and put
    // back together it is the exact name.
    const QString long_ = QString("Schéma de l'alimentation à découpage ").repeated(4) + "😀.zip";
    const QByteArray p = ParametreNomFichierMail("filename", long_);
    EXPECT_TRUE(p.contains("filename*0*=UTF-8''"));
    EXPECT_TRUE(p.contains("filename*1*="));
    EXPECT_FALSE(p.contains("filename*="));
    // The sections keep to short lines; the fallback, whole for the readers
    // that know no sections, stays within the limit of a header line.
    for (const QByteArray& l : p.split('\n'))
        EXPECT_LE(l.size(), l.contains("*=") ? 79 : 998) << l.constData();
    EXPECT_EQ(NomRfc2231(p, "filename"), long_);
    for (QByteArray section : Deplier(p).split(';'))
        if (section.contains("*=")) {
            section = section.mid(section.indexOf("*=") + 2);
            EXPECT_FALSE(QString::fromUtf8(QByteArray::fromPercentEncoding(section.replace("UTF-8''", "")))
                             .contains(QChar::ReplacementCharacter));
        }
}
