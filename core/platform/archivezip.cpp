/*
 * Writes zip archives from listed files, and reads archives back in three ways: their names, the
 * room their extraction takes, or their entries unpacked into a folder held by descriptor. Every
 * libzip call goes through Zip(), so each public entry point first calls ChargerApiZip and fails
 * with its reason when the library cannot be loaded. Extraction makes two passes over one open
 * archive. OuvrirPourExtraireZip lists the entries and refuses a bad name, a link or too much room
 * before any file exists. ExtraireEntreesZip then writes the entries by libzip index, in that same
 * order.
 */
#include "core/platform/archivezip.h"

#include "core/platform/bibliothequesdifferees.h"
#include "bibliothequessysteme.h"
#include "core/platform/dossiertenu.h"
#include "core/platform/textesbibliotheques.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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
    decltype(&::zip_source_filep_create) zip_source_filep_create;
    decltype(&::zip_source_free) zip_source_free;
    decltype(&::zip_stat_index) zip_stat_index;
};

// The && chain stops at the first symbol that cannot be resolved, with its reason in e, and the
// later pointers are never resolved. The table is usable only when this returns true.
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
        && b.Resoudre(a.zip_source_filep_create, "zip_source_filep_create", e)
        && b.Resoudre(a.zip_source_free, "zip_source_free", e)
        && b.Resoudre(a.zip_stat_index, "zip_stat_index", e);
}

// Each public entry point calls this first with its own error string. Zip() relies on that earlier
// success and passes no error string.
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

// Deleter for ZipPtr. It discards rather than closes, so an archive opened for reading is released
// without libzip writing anything back.
struct FermerZip {
    void operator()(zip_t* z) const
    {
        if (z)
            Zip().zip_discard(z);
    }
};
using ZipPtr = std::unique_ptr<zip_t, FermerZip>;

// An archive to read: by its path, or through the descriptor of a file in a
// held folder (`Fd` >= 0), `Nom` then naming it in messages only.
struct SourceZip {
    QString Nom;
    int Fd = -1;
};

ZipPtr OuvrirLectureZip(const SourceZip& archive, QString& erreur)
{
    // Loading the library here is what lets the rest of the read path call Zip().
    if (!ChargerApiZip(&erreur))
        return ZipPtr();
    // Opened through a source so that a failure keeps the system's reason
    // (a folder, a file without the right to read it) beside libzip's code.
    zip_error_t e;
    Zip().zip_error_init(&e);
    zip_t* z = nullptr;
    zip_source_t* source = nullptr;
    if (archive.Fd >= 0) {
        // A stream of its own over the same file: libzip closes it with the source.
        const int copie = ::fcntl(archive.Fd, F_DUPFD_CLOEXEC, 0);
        FILE* flux = copie >= 0 ? ::fdopen(copie, "rb") : nullptr;
        if (!flux) {
            const int code = errno;
            if (copie >= 0)
                ::close(copie);
            Zip().zip_error_fini(&e);
            erreur = archive.Nom + QStringLiteral(": ") + RaisonSysteme(code);
            return ZipPtr();
        }
        source = Zip().zip_source_filep_create(flux, 0, -1, &e);
        // A source that could not be made did not take the stream, so the stream is closed here.
        // Once made, the source owns it.
        if (!source)
            std::fclose(flux);
    } else
        source = Zip().zip_source_file_create(QFile::encodeName(archive.Nom).constData(), 0, -1, &e);
    if (source) {
        z = Zip().zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &e);
        // zip_open_from_source leaves the source to its caller on failure, hence the free.
        if (!z)
            Zip().zip_source_free(source);
    }
    // e holds the reason from whichever step failed: making the source or opening the archive.
    if (!z)
        erreur = archive.Nom + QStringLiteral(": ") + ErreurZipFrancaise(&e);
    Zip().zip_error_fini(&e);
    return ZipPtr(z);
}

// An entry made on Unix keeps its mode in the upper 16 bits of its external attributes. For
// example, 0xA1FF0000 gives 0120777, which is a link. An entry from another system, or one whose
// attributes cannot be read, counts as no link.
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

// Writes each listed file under its entry name into a new archive. It fails as a whole on the
// first file that is not a readable regular file, or on any libzip error. libzip reads each file's
// data when zip_close writes the archive, not when the file is added.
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
    // An empty path means the temporary file was not made. The reason comes from Ouvrir, or from
    // Raison() when Ouvrir left none.
    const QString provisoire = sortie.Ouvrir(&erreur) ? sortie.CheminTemporaire() : QString();
    if (provisoire.isEmpty()) {
        if (erreur.isEmpty())
            erreur = sortie.Raison();
        return false;
    }
    int code = 0;
    // ZIP_TRUNCATE makes libzip start from an empty archive over the file already made at that
    // path.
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
        // Each entry is deflated at libzip's default level, which is what the 0 selects.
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

namespace {

// Returns the names in the archive's index order. A name that cannot be read fails the whole list,
// and the names read before it are left in noms.
bool LireNomsZip(const SourceZip& archive, QStringList& noms, QString& erreur)
{
    noms.clear();
    erreur.clear();
    const ZipPtr z = OuvrirLectureZip(archive, erreur);
    if (!z)
        return false;
    const zip_int64_t n = Zip().zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        // ZIP_FL_ENC_GUESS lets libzip guess each name's encoding and hand it back as UTF-8.
        const char* nom = Zip().zip_get_name(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!nom) {
            erreur = ErreurZipArchive(z.get());
            return false;
        }
        noms << QString::fromUtf8(nom);
    }
    return true;
}

} // namespace

bool LireNomsArchiveZip(const QString& archive, QStringList& noms, QString& erreur)
{
    return LireNomsZip({archive}, noms, erreur);
}

bool LireNomsArchiveZip(int fd, const QString& nom, QStringList& noms, QString& erreur)
{
    return LireNomsZip({nom, fd}, noms, erreur);
}

// Refuses any name that could land outside the extraction folder. That means an empty name, an
// absolute one, one with a backslash or NUL, one whose second character is a colon ("C:x", and
// also "a:b"), or one with any ".." part. So "a/../b" is refused, while "a/./b" passes.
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
    // Megabytes are shown whole, rounded down: 1572864 gives "1 Mo", and 1000 gives "1000 octets".
    constexpr qint64 mo = 1024 * 1024;
    const QString taille = tailleMax >= mo ? QString::number(tailleMax / mo) + QStringLiteral(" Mo")
                                           : QString::number(tailleMax) + QStringLiteral(" octets");
    return QStringLiteral("Archive trop volumineuse une fois décompressée ( plus de ") + taille + QStringLiteral(" )");
}

namespace {

// Every entry is counted in whole blocks of this size, with at least one block each. Many empty or
// tiny entries therefore still weigh against the limit.
constexpr zip_uint64_t BlocDisqueZip = 4096;

struct EntreeExtraite {
    QString Nom;
    // True when the name ends with '/'. Such an entry only makes folders.
    bool Dossier;
    // The uncompressed size the archive declares. It is used both for the room check and as the
    // exact length that extraction must write.
    zip_uint64_t Taille;
};

// The entries with their declared sizes, and the room they take in blocks
// (saturating: an archive cannot make the count wrap).
bool ListerEntreesZip(zip_t* z, std::vector<EntreeExtraite>& liste, zip_uint64_t& blocs, QString& erreur)
{
    liste.clear();
    blocs = 0;
    const zip_int64_t n = Zip().zip_get_num_entries(z, 0);
    // More entries than an int can hold are refused, because extraction counts entries and reports
    // progress in int.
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
        // The size is rounded up to blocks, with at least one: 0 bytes gives 1 block, 4096 gives
        // 1, and 5000 gives 2.
        const zip_uint64_t b = std::max<zip_uint64_t>(1, st.size / BlocDisqueZip + (st.size % BlocDisqueZip ? 1 : 0));
        blocs = b > std::numeric_limits<zip_uint64_t>::max() - blocs ? std::numeric_limits<zip_uint64_t>::max()
                                                                      : blocs + b;
    }
    return true;
}

bool DepasseTailleZip(zip_uint64_t blocs, qint64 tailleMax)
{
    // A negative tailleMax means no limit. Otherwise the limit is rounded down to blocks: 10485760
    // allows 2560 blocks, so 2561 blocks exceed it.
    return tailleMax >= 0 && blocs > static_cast<zip_uint64_t>(tailleMax) / BlocDisqueZip;
}

// One entry's data into its new file, never more than the size it declared.
bool EcrireEntreeZip(zip_t* z, zip_uint64_t index, const EntreeExtraite& e, int fd, const QString& cible,
                     QString& erreur)
{
    zip_file_t* f = Zip().zip_fopen_index(z, index, 0);
    if (!f) {
        erreur = e.Nom + QStringLiteral(": ") + ErreurZipArchive(z);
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
        // This check comes before the chunk is written, so no more than the declared size ever
        // reaches the file. The room checked before extraction therefore bounds what is written.
        if (lus > e.Taille) {
            erreur = e.Nom + QStringLiteral(": entrée plus longue que déclarée");
            ok = false;
            break;
        }
        for (zip_int64_t fait = 0; ok && fait < r;) {
            const ssize_t n = ::write(fd, tampon.data() + fait, static_cast<size_t>(r - fait));
            // An interrupted write is retried with the same remaining bytes.
            if (n < 0 && errno == EINTR)
                continue;
            // A write that returns zero bytes is reported as a full disk.
            if (n <= 0) {
                erreur = cible + QStringLiteral(": ") + RaisonSysteme(n < 0 ? errno : ENOSPC);
                ok = false;
            } else
                fait += n;
        }
        if (!ok)
            break;
    }
    Zip().zip_fclose(f);
    // A shorter stream also fails, so every file written has exactly its declared size.
    if (ok && lus != e.Taille) {
        erreur = e.Nom + QStringLiteral(": entrée incomplète");
        ok = false;
    }
    return ok;
}

// The archive opened for reading with its entries listed; null, with the
// reason, when either fails.
ZipPtr OuvrirEtListerZip(const SourceZip& archive, std::vector<EntreeExtraite>& liste, zip_uint64_t& blocs,
                         QString& erreur)
{
    ZipPtr z = OuvrirLectureZip(archive, erreur);
    // A listing failure releases the archive that was already open, so a null result always comes
    // with its reason in erreur.
    if (z && !ListerEntreesZip(z.get(), liste, blocs, erreur))
        z.reset();
    return z;
}

bool TailleExtraiteZip(const SourceZip& archive, qint64& taille, QString& erreur)
{
    taille = 0;
    erreur.clear();
    std::vector<EntreeExtraite> liste;
    zip_uint64_t blocs = 0;
    const ZipPtr z = OuvrirEtListerZip(archive, liste, blocs, erreur);
    if (!z)
        return false;
    constexpr auto maxBlocs = static_cast<zip_uint64_t>(std::numeric_limits<qint64>::max()) / BlocDisqueZip;
    // The room is the block count times 4096. The count is capped first so that the product fits
    // in a qint64 instead of wrapping.
    taille = static_cast<qint64>(std::min(blocs, maxBlocs) * BlocDisqueZip);
    return true;
}

// Opens the archive and checks every entry's name, kind and the room they
// take, before anything is written.
ZipPtr OuvrirPourExtraireZip(const SourceZip& archive, std::vector<EntreeExtraite>& liste, QString& erreur,
                             qint64 tailleMax)
{
    erreur.clear();
    zip_uint64_t blocs = 0;
    ZipPtr z = OuvrirEtListerZip(archive, liste, blocs, erreur);
    if (!z)
        return z;
    // An archive with no entries is refused here, before any target folder is made for it.
    if (liste.empty()) {
        erreur = archive.Nom + QStringLiteral(": archive vide");
        return ZipPtr();
    }
    for (size_t i = 0; i < liste.size(); ++i) {
        if (!NomEntreeZipSur(liste[i].Nom)) {
            erreur = liste[i].Nom + QStringLiteral(": nom d'entrée refusé");
            return ZipPtr();
        }
        // Entry i here is libzip's index i, because ListerEntreesZip listed the entries in index
        // order.
        if (EntreeEstLien(z.get(), i)) {
            erreur = liste[i].Nom + QStringLiteral(": lien refusé");
            return ZipPtr();
        }
    }
    // The room is checked last: after every name and kind, and before any folder or file is made.
    if (DepasseTailleZip(blocs, tailleMax)) {
        erreur = TexteArchiveTropVolumineuse(tailleMax);
        return ZipPtr();
    }
    return z;
}

// Closes a descriptor of a folder walked through, never the one held.
struct DescripteurMarcheZip {
    // The folder reached so far on the current entry's way. It is replaced at each step and closed
    // on any return.
    int Fd;
    // The held folder's own descriptor, which belongs to the caller and is never closed here.
    int Racine;
    ~DescripteurMarcheZip()
    {
        if (Fd >= 0 && Fd != Racine)
            ::close(Fd);
    }
};

// Every entry into the held folder `racine`, through descriptors only: each
// folder on an entry's way is made or opened relative to the one above it,
// never through a link, and each file is new (a name met twice is refused).
bool ExtraireEntreesZip(zip_t* z, const std::vector<EntreeExtraite>& liste, const DossierTenu& racine,
                        QString& erreur, const std::function<void(int, int)>& avance)
{
    const int total = static_cast<int>(liste.size());
    for (int k = 0; k < total; ++k) {
        // Progress is reported before each entry, numbered from 1. The count also covers entries
        // that are skipped below.
        if (avance)
            avance(k + 1, total);
        const EntreeExtraite& e = liste[static_cast<size_t>(k)];
        QStringList parties;
        // Empty and "." parts are dropped, so "a//./b.txt" walks a, then writes b.txt. A name made
        // only of slashes and dots is skipped.
        for (const QString& p : e.Nom.split(QLatin1Char('/'), Qt::SkipEmptyParts))
            if (p != QLatin1String("."))
                parties << p;
        if (parties.isEmpty())
            continue;
        // For a file, the last part is its name and the rest are folders. A folder entry keeps all
        // its parts as folders to make.
        const QString fichier = e.Dossier ? QString() : parties.takeLast();
        DescripteurMarcheZip ici{racine.Descripteur(), racine.Descripteur()};
        QString chemin = racine.Chemin();
        for (const QString& p : std::as_const(parties)) {
            chemin += QLatin1Char('/') + p;
            const QByteArray n = QFile::encodeName(p);
            // EEXIST is accepted so that folders made by earlier entries are reused. The openat
            // below then refuses a link or a non-folder found under that name.
            if (::mkdirat(ici.Fd, n.constData(), 0777) != 0 && errno != EEXIST) {
                erreur = chemin + QStringLiteral(": dossier impossible à créer (") + RaisonSysteme(errno)
                         + QLatin1Char(')');
                return false;
            }
            const int sous = ::openat(ici.Fd, n.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sous < 0) {
                erreur = chemin + QStringLiteral(": dossier impossible à créer (") + RaisonSysteme(errno)
                         + QLatin1Char(')');
                return false;
            }
            // The previous step's descriptor is closed only once the next one is open. The held
            // folder's descriptor is never closed.
            if (ici.Fd != ici.Racine)
                ::close(ici.Fd);
            ici.Fd = sous;
        }
        if (e.Dossier)
            continue;
        chemin += QLatin1Char('/') + fichier;
        // O_EXCL makes a second entry with the same name, or any file already there, fail instead
        // of being overwritten. New files get 0666 and new folders 0777, both less the umask.
        const int fd = ::openat(ici.Fd, QFile::encodeName(fichier).constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            erreur = chemin + QStringLiteral(": ") + RaisonSysteme(errno);
            return false;
        }
        // k is both the entry's libzip index and its place in liste.
        const bool ok = EcrireEntreeZip(z, static_cast<zip_uint64_t>(k), e, fd, chemin, erreur);
        // A close failure is reported only when the write succeeded, so erreur keeps the first
        // error met.
        if (::close(fd) != 0 && ok) {
            erreur = chemin + QStringLiteral(": ") + RaisonSysteme(errno);
            return false;
        }
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

bool TailleExtraiteArchiveZip(const QString& archive, qint64& taille, QString& erreur)
{
    return TailleExtraiteZip({archive}, taille, erreur);
}

bool TailleExtraiteArchiveZip(int fd, const QString& nom, qint64& taille, QString& erreur)
{
    return TailleExtraiteZip({nom, fd}, taille, erreur);
}

// Extracts straight into the folder the caller already holds, after the same checks on names,
// links and room as the path form.
bool ExtraireArchiveZip(int fd, const QString& nom, const DossierTenu& dans, QString& erreur,
                        const std::function<void(int, int)>& avance, qint64 tailleMax)
{
    std::vector<EntreeExtraite> liste;
    const ZipPtr z = OuvrirPourExtraireZip({nom, fd}, liste, erreur, tailleMax);
    return z && ExtraireEntreesZip(z.get(), liste, dans, erreur, avance);
}

bool ExtraireArchiveZip(const QString& archive, const QString& dossier, QString& erreur,
                        const std::function<void(int, int)>& avance, qint64 tailleMax)
{
    std::vector<EntreeExtraite> liste;
    const ZipPtr z = OuvrirPourExtraireZip({archive}, liste, erreur, tailleMax);
    if (!z)
        return false;
    // The target is made absolute and cleaned, so that its parent and final name can be split off
    // below.
    const QString cible = QDir::cleanPath(QDir(dossier).absolutePath());
    // exists() follows links, so the isSymLink() test also catches a link that points nowhere.
    if (QFileInfo::exists(cible) || QFileInfo(cible).isSymLink()) {
        erreur = cible + QStringLiteral(": dossier déjà présent");
        return false;
    }
    const QFileInfo info(cible);
    const QString parent = info.path();
    DossierTenu dessus;
    // The parent is made if needed and then held. The scratch folder and the final rename work
    // relative to that descriptor, not its path.
    if (!QDir().mkpath(parent) || !DossierTenu::Ouvrir(parent, dessus, erreur)) {
        erreur = parent + QStringLiteral(": dossier impossible à créer");
        return false;
    }
    // The entries go into a scratch folder beside the target, held from its
    // making, which takes the target's name once all are whole.
    DossierTenu travail;
    if (!dessus.CreerSousDossierUnique(QStringLiteral(".qorvela-zip-"), false, travail, erreur))
        return false;
    if (!ExtraireEntreesZip(z.get(), liste, travail, erreur, avance)) {
        travail.Detruire();
        return false;
    }
    // The scratch folder takes the target's name in the same held parent. The target was checked
    // to be absent above.
    if (!RenommerTenu(dessus, travail.Nom(), dessus, info.fileName(), false, false)) {
        erreur = cible + QStringLiteral(": installation impossible");
        travail.Detruire();
        return false;
    }
    travail.Fermer();
    return true;
}
