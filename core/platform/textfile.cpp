#include "core/platform/textfile.h"

#include "core/platform/cp1252.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QStringList DecouperLignes(const QString& texte)
{
    QStringList lignes;
    const qsizetype n = texte.size();
    qsizetype debut = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = texte.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lignes.append(texte.mid(debut, i - debut));
            if (c == QLatin1Char('\r') && i + 1 < n && texte.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++i;
            debut = i;
        } else {
            ++i;
        }
    }
    if (debut < n)
        lignes.append(texte.mid(debut));
    return lignes;
}

namespace {

// The UTF-16 text after the two bytes of its byte order mark; an odd last byte is dropped.
QString DecoderUtf16(const QByteArray& octets, bool grosBoutiste)
{
    const auto u = [&](qsizetype i) { return static_cast<char16_t>(static_cast<unsigned char>(octets.at(i))); };
    const qsizetype n = (octets.size() - 2) / 2;
    QString texte(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t premier = u(2 + 2 * i);
        const char16_t second = u(3 + 2 * i);
        texte[i] = QChar(static_cast<char16_t>(grosBoutiste ? (premier << 8) | second : premier | (second << 8)));
    }
    return texte;
}

} // namespace

QString DecoderTexte(const QByteArray& octets, EncodageTexte* encodage)
{
    const auto u = [&](qsizetype i) { return static_cast<unsigned char>(octets.at(i)); };
    EncodageTexte e = EncodageTexte::Ansi;
    QString texte;
    if (octets.size() >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF) {
        e = EncodageTexte::Utf8;
        texte = QString::fromUtf8(octets.constData() + 3, octets.size() - 3);
    } else if (octets.size() >= 2 && u(0) == 0xFF && u(1) == 0xFE) {
        e = EncodageTexte::Utf16LE;
        texte = DecoderUtf16(octets, false);
    } else if (octets.size() >= 2 && u(0) == 0xFE && u(1) == 0xFF) {
        e = EncodageTexte::Utf16BE;
        texte = DecoderUtf16(octets, true);
    } else {
        texte = DecodeWindows1252(octets);
    }
    if (encodage)
        *encodage = e;
    return texte;
}

bool ChargerLignes(const QString& chemin, QStringList& lignes, QString* erreur, EncodageTexte* encodage)
{
    lignes.clear();
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erreur)
            *erreur = QStringLiteral("Impossible de lire le fichier \"%1\" : %2").arg(chemin, f.errorString());
        return false;
    }
    const QByteArray octets = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (erreur)
            *erreur = QStringLiteral("Impossible de lire le fichier \"%1\" : %2").arg(chemin, f.errorString());
        return false;
    }
    lignes = DecouperLignes(DecoderTexte(octets, encodage));
    return true;
}

QByteArray EncoderLignes(const QStringList& lignes, EncodageTexte encodage, QList<int>* lignesAvecPerte)
{
    if (lignesAvecPerte)
        lignesAvecPerte->clear();
    QByteArray octets;
    switch (encodage) {
    case EncodageTexte::Ansi:
        for (qsizetype i = 0; i < lignes.size(); ++i) {
            bool perte = false;
            octets += EncodeWindows1252(lignes.at(i), &perte);
            octets += "\r\n";
            if (perte && lignesAvecPerte)
                lignesAvecPerte->append(static_cast<int>(i));
        }
        break;
    case EncodageTexte::Utf8:
        octets = QByteArray("\xEF\xBB\xBF");
        for (const QString& l : lignes) {
            octets += l.toUtf8();
            octets += "\r\n";
        }
        break;
    case EncodageTexte::Utf16LE:
    case EncodageTexte::Utf16BE: {
        const bool le = encodage == EncodageTexte::Utf16LE;
        const auto ajouter = [&](char16_t c) {
            const char bas = static_cast<char>(c & 0xFF);
            const char haut = static_cast<char>(c >> 8);
            octets.append(le ? bas : haut);
            octets.append(le ? haut : bas);
        };
        ajouter(0xFEFF);
        for (const QString& l : lignes) {
            for (QChar c : l)
                ajouter(c.unicode());
            ajouter(u'\r');
            ajouter(u'\n');
        }
        break;
    }
    }
    return octets;
}

bool EcrireOctetsAtomique(const QString& chemin, const QByteArray& octets, QString* erreur)
{
    // Written by hand rather than with QSaveFile: a write that fails while the
    // buffer is flushed (a full disk) must never be renamed over the target.
    const auto echec = [&](const QString& raison) {
        if (erreur)
            *erreur = QStringLiteral("Impossible d'écrire le fichier \"%1\" : %2").arg(chemin, raison);
        return false;
    };
    const auto raisonSysteme = [](int code) { return QString::fromLocal8Bit(std::strerror(code)); };

    QFileInfo info(chemin);
    if (info.isSymLink() && info.exists())
        info = QFileInfo(info.canonicalFilePath());
    if (info.isDir())
        return echec(QStringLiteral("c'est un dossier"));
    const QString dossier = info.absolutePath();
    if (!QFileInfo(dossier).isDir())
        return echec(QStringLiteral("le dossier \"%1\" n'existe pas").arg(dossier));

    QByteArray modele = QFile::encodeName(dossier + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(modele.data());
    if (fd < 0)
        return echec(raisonSysteme(errno));
    const auto abandonner = [&](int code) {
        ::close(fd);
        ::unlink(modele.constData());
        return echec(raisonSysteme(code));
    };

    // Keep the rights of the file being replaced; a new file gets the usual ones.
    struct stat etat {};
    mode_t droits = 0666;
    if (::stat(QFile::encodeName(info.absoluteFilePath()).constData(), &etat) == 0) {
        droits = etat.st_mode & 07777;
    } else {
        const mode_t masque = ::umask(0);
        ::umask(masque);
        droits &= ~masque;
    }
    if (::fchmod(fd, droits) != 0)
        return abandonner(errno);

    const char* p = octets.constData();
    qsizetype reste = octets.size();
    while (reste > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(reste));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return abandonner(errno);
        }
        p += n;
        reste -= n;
    }
    if (::fsync(fd) != 0)
        return abandonner(errno);
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(modele.constData());
        return echec(raisonSysteme(code));
    }
    if (::rename(modele.constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
        const int code = errno;
        ::unlink(modele.constData());
        return echec(raisonSysteme(code));
    }
    return true;
}

bool EcrireLignes(const QString& chemin, const QStringList& lignes, EncodageTexte encodage, QString* erreur,
                  QList<int>* lignesAvecPerte)
{
    return EcrireOctetsAtomique(chemin, EncoderLignes(lignes, encodage, lignesAvecPerte), erreur);
}
