#include "core/platform/archivezip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>
#include <zip.h>

#include <memory>
#include <vector>

namespace {

QString TexteErreurZip(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString t = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return t;
}

struct FermerZip {
    void operator()(zip_t* z) const
    {
        if (z)
            zip_discard(z);
    }
};
using ZipPtr = std::unique_ptr<zip_t, FermerZip>;

ZipPtr OuvrirLectureZip(const QString& archive, QString& erreur)
{
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z)
        erreur = archive + QStringLiteral(": ") + TexteErreurZip(code);
    return ZipPtr(z);
}

bool EntreeEstLien(zip_t* z, zip_uint64_t i)
{
    zip_uint8_t systeme = 0;
    zip_uint32_t attributs = 0;
    if (zip_file_get_external_attributes(z, i, 0, &systeme, &attributs) != 0)
        return false;
    if (systeme != ZIP_OPSYS_UNIX)
        return false;
    return ((attributs >> 16) & S_IFMT) == S_IFLNK;
}

} // namespace

bool EcrireArchiveZip(const QString& archive, const QList<TEntreeZip>& entrees, QString& erreur)
{
    erreur.clear();
    QFile::remove(archive);
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) {
        erreur = TexteErreurZip(code);
        return false;
    }
    for (const TEntreeZip& e : entrees) {
        const QFileInfo info(e.Fichier);
        if (!info.isFile() || !info.isReadable()) {
            erreur = e.Fichier + QStringLiteral(": fichier illisible");
            zip_discard(z);
            return false;
        }
        zip_source_t* source = zip_source_file(z, QFile::encodeName(e.Fichier).constData(), 0, -1);
        if (!source) {
            erreur = QString::fromUtf8(zip_strerror(z));
            zip_discard(z);
            return false;
        }
        const zip_int64_t index =
            zip_file_add(z, e.Nom.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            erreur = QString::fromUtf8(zip_strerror(z));
            zip_source_free(source);
            zip_discard(z);
            return false;
        }
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
    }
    // zip_close writes a temporary file beside the archive and renames it.
    if (zip_close(z) != 0) {
        erreur = QString::fromUtf8(zip_strerror(z));
        zip_discard(z);
        QFile::remove(archive);
        return false;
    }
    if (entrees.isEmpty() && !QFileInfo::exists(archive)) {
        // libzip writes nothing for an empty archive.
        erreur = QStringLiteral("Archive vide");
        return false;
    }
    return true;
}

bool LireNomsArchiveZip(const QString& archive, QStringList& noms, QString& erreur)
{
    noms.clear();
    erreur.clear();
    const ZipPtr z = OuvrirLectureZip(archive, erreur);
    if (!z)
        return false;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nom = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!nom) {
            erreur = QString::fromUtf8(zip_strerror(z.get()));
            return false;
        }
        noms << QString::fromUtf8(nom);
    }
    return true;
}

bool NomEntreeZipSur(const QString& nom)
{
    if (nom.isEmpty() || nom.startsWith(QLatin1Char('/')) || nom.contains(QLatin1Char('\\'))
        || nom.contains(QChar(0)) || (nom.size() >= 2 && nom.at(1) == QLatin1Char(':')))
        return false;
    for (const QString& partie : nom.split(QLatin1Char('/')))
        if (partie == QLatin1String(".."))
            return false;
    return true;
}

bool ExtraireArchiveZip(const QString& archive, const QString& dossier, QString& erreur,
                        const std::function<void(int, int)>& avance)
{
    erreur.clear();
    const ZipPtr z = OuvrirLectureZip(archive, erreur);
    if (!z)
        return false;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    if (n <= 0) {
        erreur = archive + QStringLiteral(": archive vide");
        return false;
    }
    struct Entree {
        QString Nom;
        bool Dossier;
        zip_uint64_t Taille;
    };
    std::vector<Entree> liste;
    for (zip_int64_t i = 0; i < n; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        if (zip_stat_index(z.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            erreur = QString::fromUtf8(zip_strerror(z.get()));
            return false;
        }
        const QString nom = QString::fromUtf8(st.name);
        if (!NomEntreeZipSur(nom)) {
            erreur = nom + QStringLiteral(": nom d'entrée refusé");
            return false;
        }
        if (EntreeEstLien(z.get(), index)) {
            erreur = nom + QStringLiteral(": lien refusé");
            return false;
        }
        liste.push_back({nom, nom.endsWith(QLatin1Char('/')), (st.valid & ZIP_STAT_SIZE) ? st.size : 0});
    }
    const QString base = QDir::cleanPath(dossier) + QLatin1Char('/');
    if (!QDir().mkpath(base)) {
        erreur = base + QStringLiteral(": dossier impossible à créer");
        return false;
    }
    const int total = static_cast<int>(liste.size());
    for (int k = 0; k < total; ++k) {
        if (avance)
            avance(k + 1, total);
        const Entree& e = liste[static_cast<size_t>(k)];
        const QString cible = QDir::cleanPath(base + e.Nom);
        if (!cible.startsWith(base)) {
            erreur = e.Nom + QStringLiteral(": nom d'entrée refusé");
            return false;
        }
        if (e.Dossier) {
            if (!QDir().mkpath(cible)) {
                erreur = cible + QStringLiteral(": dossier impossible à créer");
                return false;
            }
            continue;
        }
        QDir().mkpath(QFileInfo(cible).path());
        zip_file_t* f = zip_fopen_index(z.get(), static_cast<zip_uint64_t>(k), 0);
        if (!f) {
            erreur = e.Nom + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(z.get()));
            return false;
        }
        QSaveFile sortie(cible);
        if (!sortie.open(QIODevice::WriteOnly)) {
            zip_fclose(f);
            erreur = cible + QStringLiteral(": ") + sortie.errorString();
            return false;
        }
        char tampon[65536];
        zip_uint64_t lus = 0;
        bool ok = true;
        for (;;) {
            const zip_int64_t r = zip_fread(f, tampon, sizeof tampon);
            if (r < 0) {
                ok = false;
                break;
            }
            if (r == 0)
                break;
            lus += static_cast<zip_uint64_t>(r);
            if (sortie.write(tampon, r) != r) {
                ok = false;
                break;
            }
        }
        if (!ok)
            erreur = e.Nom + QStringLiteral(": ") + QString::fromUtf8(zip_file_strerror(f));
        zip_fclose(f);
        if (ok && lus != e.Taille) {
            ok = false;
            erreur = e.Nom + QStringLiteral(": entrée incomplète");
        }
        if (!ok) {
            sortie.cancelWriting();
            return false;
        }
        if (!sortie.commit()) {
            erreur = cible + QStringLiteral(": ") + sortie.errorString();
            return false;
        }
    }
    return true;
}
