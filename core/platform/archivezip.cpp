#include "core/platform/archivezip.h"

#include "core/platform/bibliothequesdifferees.h"
#include "bibliothequessysteme.h"
#include "core/platform/textesbibliotheques.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace {

// libzip's functions, from the library loaded when an archive is first read
// or written.
struct ApiZip {
    decltype(&::zip_close) zip_close;
    decltype(&::zip_discard) zip_discard;
    decltype(&::zip_error_code_system) zip_error_code_system;
    decltype(&::zip_error_code_zip) zip_error_code_zip;
    decltype(&::zip_error_fini) zip_error_fini;
    decltype(&::zip_error_init) zip_error_init;
    decltype(&::zip_error_system_type) zip_error_system_type;
    decltype(&::zip_fclose) zip_fclose;
    decltype(&::zip_file_add) zip_file_add;
    decltype(&::zip_file_get_external_attributes) zip_file_get_external_attributes;
    decltype(&::zip_file_get_error) zip_file_get_error;
    decltype(&::zip_fopen_index) zip_fopen_index;
    decltype(&::zip_fread) zip_fread;
    decltype(&::zip_get_error) zip_get_error;
    decltype(&::zip_get_name) zip_get_name;
    decltype(&::zip_get_num_entries) zip_get_num_entries;
    decltype(&::zip_open) zip_open;
    decltype(&::zip_open_from_source) zip_open_from_source;
    decltype(&::zip_set_file_compression) zip_set_file_compression;
    decltype(&::zip_source_file) zip_source_file;
    decltype(&::zip_source_file_create) zip_source_file_create;
    decltype(&::zip_source_free) zip_source_free;
    decltype(&::zip_stat_index) zip_stat_index;
};

bool ResoudreZip(TBibliothequeDifferee& b, ApiZip& a, QString* e)
{
    return b.Resoudre(a.zip_close, "zip_close", e)
        && b.Resoudre(a.zip_discard, "zip_discard", e)
        && b.Resoudre(a.zip_error_code_system, "zip_error_code_system", e)
        && b.Resoudre(a.zip_error_code_zip, "zip_error_code_zip", e)
        && b.Resoudre(a.zip_error_fini, "zip_error_fini", e)
        && b.Resoudre(a.zip_error_init, "zip_error_init", e)
        && b.Resoudre(a.zip_error_system_type, "zip_error_system_type", e)
        && b.Resoudre(a.zip_fclose, "zip_fclose", e)
        && b.Resoudre(a.zip_file_add, "zip_file_add", e)
        && b.Resoudre(a.zip_file_get_external_attributes, "zip_file_get_external_attributes", e)
        && b.Resoudre(a.zip_file_get_error, "zip_file_get_error", e)
        && b.Resoudre(a.zip_fopen_index, "zip_fopen_index", e)
        && b.Resoudre(a.zip_fread, "zip_fread", e)
        && b.Resoudre(a.zip_get_error, "zip_get_error", e)
        && b.Resoudre(a.zip_get_name, "zip_get_name", e)
        && b.Resoudre(a.zip_get_num_entries, "zip_get_num_entries", e)
        && b.Resoudre(a.zip_open, "zip_open", e)
        && b.Resoudre(a.zip_open_from_source, "zip_open_from_source", e)
        && b.Resoudre(a.zip_set_file_compression, "zip_set_file_compression", e)
        && b.Resoudre(a.zip_source_file, "zip_source_file", e)
        && b.Resoudre(a.zip_source_file_create, "zip_source_file_create", e)
        && b.Resoudre(a.zip_source_free, "zip_source_free", e)
        && b.Resoudre(a.zip_stat_index, "zip_stat_index", e);
}

const ApiZip* ChargerApiZip(QString* AErreur)
{
    return ChargerApiUneFois<ApiZip>(QStringLiteral(QV_SONAME_ZIP), &ResoudreZip, AErreur);
}

// Only once an entry point has loaded the library (ChargerApiZip).
const ApiZip& Zip()
{
    return *ChargerApiZip(nullptr);
}

// libzip's error in French, with the system's reason it carries.
QString ErreurZipFrancaise(const zip_error_t* e)
{
    return TexteErreurZip(Zip().zip_error_code_zip(e), Zip().zip_error_system_type(e), Zip().zip_error_code_system(e));
}

QString ErreurZipArchive(zip_t* z)
{
    return ErreurZipFrancaise(Zip().zip_get_error(z));
}

struct FermerZip {
    void operator()(zip_t* z) const
    {
        if (z)
            Zip().zip_discard(z);
    }
};
using ZipPtr = std::unique_ptr<zip_t, FermerZip>;

ZipPtr OuvrirLectureZip(const QString& archive, QString& erreur)
{
    if (!ChargerApiZip(&erreur))
        return ZipPtr();
    // Opened through a source so that a failure keeps the system's reason
    // (a folder, a file without the right to read it) beside libzip's code.
    zip_error_t e;
    Zip().zip_error_init(&e);
    zip_t* z = nullptr;
    zip_source_t* source = Zip().zip_source_file_create(QFile::encodeName(archive).constData(), 0, -1, &e);
    if (source) {
        z = Zip().zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &e);
        if (!z)
            Zip().zip_source_free(source);
    }
    if (!z)
        erreur = archive + QStringLiteral(": ") + ErreurZipFrancaise(&e);
    Zip().zip_error_fini(&e);
    return ZipPtr(z);
}

bool EntreeEstLien(zip_t* z, zip_uint64_t i)
{
    zip_uint8_t systeme = 0;
    zip_uint32_t attributs = 0;
    if (Zip().zip_file_get_external_attributes(z, i, 0, &systeme, &attributs) != 0)
        return false;
    if (systeme != ZIP_OPSYS_UNIX)
        return false;
    return ((attributs >> 16) & S_IFMT) == S_IFLNK;
}

} // namespace

bool EcrireArchiveZip(const QString& archive, const QList<TEntreeZip>& entrees, QString& erreur)
{
    erreur.clear();
    if (!ChargerApiZip(&erreur))
        return false;
    if (entrees.isEmpty()) {
        // libzip writes nothing for an empty archive.
        erreur = QStringLiteral("Archive vide");
        return false;
    }
    // libzip writes by name, and renames a file of its own over that name:
    // the new file beside the archive, renamed over it once complete.
    FichierAtomique sortie(archive);
    const QString provisoire = sortie.Ouvrir(&erreur) ? sortie.CheminTemporaire() : QString();
    if (provisoire.isEmpty()) {
        if (erreur.isEmpty())
            erreur = sortie.Raison();
        return false;
    }
    int code = 0;
    zip_t* z = Zip().zip_open(QFile::encodeName(provisoire).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) {
        erreur = TexteErreurZip(code);
        return false;
    }
    for (const TEntreeZip& e : entrees) {
        const QFileInfo info(e.Fichier);
        if (!info.isFile() || !info.isReadable()) {
            erreur = e.Fichier + QStringLiteral(": fichier illisible");
            Zip().zip_discard(z);
            return false;
        }
        zip_source_t* source = Zip().zip_source_file(z, QFile::encodeName(e.Fichier).constData(), 0, -1);
        if (!source) {
            erreur = ErreurZipArchive(z);
            Zip().zip_discard(z);
            return false;
        }
        const zip_int64_t index =
            Zip().zip_file_add(z, e.Nom.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            erreur = ErreurZipArchive(z);
            Zip().zip_source_free(source);
            Zip().zip_discard(z);
            return false;
        }
        Zip().zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
    }
    // zip_close writes a temporary file beside the archive and renames it.
    if (Zip().zip_close(z) != 0) {
        erreur = ErreurZipArchive(z);
        Zip().zip_discard(z);
        return false;
    }
    return sortie.Valider(&erreur);
}

bool LireNomsArchiveZip(const QString& archive, QStringList& noms, QString& erreur)
{
    noms.clear();
    erreur.clear();
    const ZipPtr z = OuvrirLectureZip(archive, erreur);
    if (!z)
        return false;
    const zip_int64_t n = Zip().zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nom = Zip().zip_get_name(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!nom) {
            erreur = ErreurZipArchive(z.get());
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

QString TexteArchiveTropVolumineuse(qint64 tailleMax)
{
    constexpr qint64 mo = 1024 * 1024;
    const QString taille = tailleMax >= mo ? QString::number(tailleMax / mo) + QStringLiteral(" Mo")
                                           : QString::number(tailleMax) + QStringLiteral(" octets");
    return QStringLiteral("Archive trop volumineuse une fois décompressée ( plus de ") + taille + QStringLiteral(" )");
}

namespace {

constexpr zip_uint64_t BlocDisqueZip = 4096;

struct EntreeExtraite {
    QString Nom;
    bool Dossier;
    zip_uint64_t Taille;
};

// The entries with their declared sizes, and the room they take in blocks
// (saturating: an archive cannot make the count wrap).
bool ListerEntreesZip(zip_t* z, std::vector<EntreeExtraite>& liste, zip_uint64_t& blocs, QString& erreur)
{
    liste.clear();
    blocs = 0;
    const zip_int64_t n = Zip().zip_get_num_entries(z, 0);
    if (n < 0 || n > std::numeric_limits<int>::max()) {
        erreur = QStringLiteral("Nombre d'entrées non valide");
        return false;
    }
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (Zip().zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)
            || !(st.valid & ZIP_STAT_SIZE)) {
            erreur = ErreurZipArchive(z);
            return false;
        }
        const QString nom = QString::fromUtf8(st.name);
        liste.push_back({nom, nom.endsWith(QLatin1Char('/')), st.size});
        const zip_uint64_t b = std::max<zip_uint64_t>(1, st.size / BlocDisqueZip + (st.size % BlocDisqueZip ? 1 : 0));
        blocs = b > std::numeric_limits<zip_uint64_t>::max() - blocs ? std::numeric_limits<zip_uint64_t>::max()
                                                                      : blocs + b;
    }
    return true;
}

bool DepasseTailleZip(zip_uint64_t blocs, qint64 tailleMax)
{
    return tailleMax >= 0 && blocs > static_cast<zip_uint64_t>(tailleMax) / BlocDisqueZip;
}

// The scratch folder of an extraction: removed unless it was given its name.
class DossierProvisoireZip {
public:
    explicit DossierProvisoireZip(const QString& parent)
    {
        for (int essai = 0; essai < 100 && m_chemin.isEmpty(); ++essai) {
            const QString c = parent + QStringLiteral("/.qorvela-zip-")
                              + QUuid::createUuid().toString(QUuid::Id128).left(12);
            // mkdir refuses a folder already there and follows the umask, so
            // the extracted folder gets the rights of any other the user makes.
            if (QDir().mkdir(c))
                m_chemin = c;
        }
    }
    ~DossierProvisoireZip()
    {
        if (!m_chemin.isEmpty())
            QDir(m_chemin).removeRecursively();
    }
    DossierProvisoireZip(const DossierProvisoireZip&) = delete;
    DossierProvisoireZip& operator=(const DossierProvisoireZip&) = delete;
    const QString& Chemin() const { return m_chemin; }
    bool Nommer(const QString& cible)
    {
        if (!QDir().rename(m_chemin, cible))
            return false;
        m_chemin.clear();
        return true;
    }

private:
    QString m_chemin;
};

// One entry's data into its file, never more than the size it declared.
bool EcrireEntreeZip(zip_t* z, zip_uint64_t index, const EntreeExtraite& e, const QString& cible, QString& erreur)
{
    zip_file_t* f = Zip().zip_fopen_index(z, index, 0);
    if (!f) {
        erreur = e.Nom + QStringLiteral(": ") + ErreurZipArchive(z);
        return false;
    }
    QFile sortie(cible);
    if (!sortie.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        Zip().zip_fclose(f);
        erreur = cible + QStringLiteral(": ") + TexteErreurFichier(sortie);
        return false;
    }
    std::vector<char> tampon(65536);
    zip_uint64_t lus = 0;
    bool ok = true;
    for (;;) {
        const zip_int64_t r = Zip().zip_fread(f, tampon.data(), tampon.size());
        if (r < 0) {
            erreur = e.Nom + QStringLiteral(": ") + ErreurZipFrancaise(Zip().zip_file_get_error(f));
            ok = false;
            break;
        }
        if (r == 0)
            break;
        lus += static_cast<zip_uint64_t>(r);
        if (lus > e.Taille) {
            erreur = e.Nom + QStringLiteral(": entrée plus longue que déclarée");
            ok = false;
            break;
        }
        if (sortie.write(tampon.data(), r) != r) {
            erreur = cible + QStringLiteral(": ") + TexteErreurFichier(sortie);
            ok = false;
            break;
        }
    }
    Zip().zip_fclose(f);
    if (ok && lus != e.Taille) {
        erreur = e.Nom + QStringLiteral(": entrée incomplète");
        ok = false;
    }
    if (ok && !sortie.flush()) {
        erreur = cible + QStringLiteral(": ") + TexteErreurFichier(sortie);
        ok = false;
    }
    return ok;
}

// The archive opened for reading with its entries listed; null, with the
// reason, when either fails.
ZipPtr OuvrirEtListerZip(const QString& archive, std::vector<EntreeExtraite>& liste, zip_uint64_t& blocs,
                         QString& erreur)
{
    ZipPtr z = OuvrirLectureZip(archive, erreur);
    if (z && !ListerEntreesZip(z.get(), liste, blocs, erreur))
        z.reset();
    return z;
}

} // namespace

bool TailleExtraiteArchiveZip(const QString& archive, qint64& taille, QString& erreur)
{
    taille = 0;
    erreur.clear();
    std::vector<EntreeExtraite> liste;
    zip_uint64_t blocs = 0;
    const ZipPtr z = OuvrirEtListerZip(archive, liste, blocs, erreur);
    if (!z)
        return false;
    constexpr auto maxBlocs = static_cast<zip_uint64_t>(std::numeric_limits<qint64>::max()) / BlocDisqueZip;
    taille = static_cast<qint64>(std::min(blocs, maxBlocs) * BlocDisqueZip);
    return true;
}

bool ExtraireArchiveZip(const QString& archive, const QString& dossier, QString& erreur,
                        const std::function<void(int, int)>& avance, qint64 tailleMax)
{
    erreur.clear();
    std::vector<EntreeExtraite> liste;
    zip_uint64_t blocs = 0;
    const ZipPtr z = OuvrirEtListerZip(archive, liste, blocs, erreur);
    if (!z)
        return false;
    if (liste.empty()) {
        erreur = archive + QStringLiteral(": archive vide");
        return false;
    }
    for (size_t i = 0; i < liste.size(); ++i) {
        if (!NomEntreeZipSur(liste[i].Nom)) {
            erreur = liste[i].Nom + QStringLiteral(": nom d'entrée refusé");
            return false;
        }
        if (EntreeEstLien(z.get(), i)) {
            erreur = liste[i].Nom + QStringLiteral(": lien refusé");
            return false;
        }
    }
    if (DepasseTailleZip(blocs, tailleMax)) {
        erreur = TexteArchiveTropVolumineuse(tailleMax);
        return false;
    }
    const QString cible = QDir::cleanPath(QDir(dossier).absolutePath());
    if (QFileInfo::exists(cible) || QFileInfo(cible).isSymLink()) {
        erreur = cible + QStringLiteral(": dossier déjà présent");
        return false;
    }
    const QString parent = QFileInfo(cible).path();
    if (!QDir().mkpath(parent)) {
        erreur = parent + QStringLiteral(": dossier impossible à créer");
        return false;
    }
    DossierProvisoireZip travail(parent);
    if (travail.Chemin().isEmpty()) {
        erreur = parent + QStringLiteral(": dossier impossible à créer");
        return false;
    }
    const QString base = travail.Chemin() + QLatin1Char('/');
    QSet<QString> dossiersFaits;
    const auto faireDossier = [&](const QString& d) {
        if (dossiersFaits.contains(d))
            return true;
        if (!QDir().mkpath(d))
            return false;
        dossiersFaits.insert(d);
        return true;
    };
    const int total = static_cast<int>(liste.size());
    for (int k = 0; k < total; ++k) {
        if (avance)
            avance(k + 1, total);
        const EntreeExtraite& e = liste[static_cast<size_t>(k)];
        const QString chemin = QDir::cleanPath(base + e.Nom);
        if (!chemin.startsWith(base)) {
            erreur = e.Nom + QStringLiteral(": nom d'entrée refusé");
            return false;
        }
        const QString dossierEntree = e.Dossier ? chemin : QFileInfo(chemin).path();
        if (!faireDossier(dossierEntree)) {
            erreur = dossierEntree + QStringLiteral(": dossier impossible à créer");
            return false;
        }
        if (!e.Dossier && !EcrireEntreeZip(z.get(), static_cast<zip_uint64_t>(k), e, chemin, erreur))
            return false;
    }
    if (!travail.Nommer(cible)) {
        erreur = cible + QStringLiteral(": installation impossible");
        return false;
    }
    return true;
}
