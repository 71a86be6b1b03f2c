#pragma once
// Text files as lists of lines. Reading detects a byte-order mark (UTF-8,
// UTF-16 LE, UTF-16 BE) and falls back to Windows-1252; lines end at CR LF,
// LF or CR. Writing is atomic: a temporary file beside the target is renamed
// over it only when everything was written, so a failed write keeps the old file.

#include "core/platform/aclfichier.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFile;
class QImage;

enum class EncodageTexte { Ansi, Utf8, Utf16LE, Utf16BE };

// Splits a decoded text into lines. A final line end adds no empty line.
QStringList DecouperLignes(const QString& texte);

// Decodes the bytes of a file, choosing the encoding by its byte-order mark.
QString DecoderTexte(const QByteArray& octets, EncodageTexte* encodage = nullptr);

// The lines of the bytes of a file: DecouperLignes(DecoderTexte(octets)), in
// one pass for a file in the code page.
QStringList DecouperLignesOctets(const QByteArray& octets, EncodageTexte* encodage = nullptr);

// The bytes of a file as the readers hold them: either read into memory, or,
// for a large file, mapped read-only, so that the pages a reader is done with
// can be let go (Relacher) and are read again from the file only if touched
// again. A large document is so never held whole in memory while its objects
// are made. Move-only.
class OctetsFichier {
public:
    OctetsFichier() = default;
    explicit OctetsFichier(QByteArray octets);
    ~OctetsFichier();
    OctetsFichier(OctetsFichier&& autre) noexcept;
    OctetsFichier& operator=(OctetsFichier&& autre) noexcept;
    OctetsFichier(const OctetsFichier&) = delete;
    OctetsFichier& operator=(const OctetsFichier&) = delete;

    // Maps a regular file of at least `seuil` bytes; a smaller one, or one
    // that cannot be mapped, is read into memory. Refusals and messages as
    // LireOctetsFichier.
    bool Charger(const QString& chemin, QString* erreur = nullptr, qint64 seuil = SeuilProjection);

    const char* data() const { return m_donnees; }
    qsizetype size() const { return m_taille; }
    bool Projete() const { return m_carte != nullptr; }
    // The bytes held in memory (a copy of the mapped ones).
    QByteArray Copie() const;
    // Copies bytes debut to debut + n - 1 of a mapped file into `tampon` by a
    // read of the file, never touching the mapping: for one pass over a large
    // file, a read costs the system about half what the first touch of its
    // mapped pages does. False when there is no file to read (bytes held in
    // memory) or the read falls short (the file was cut): the caller then
    // reads the mapping, which tells a cut file.
    bool Lire(qsizetype debut, qsizetype n, char* tampon) const;
    // Whether the mapped file was cut short while it was read: the bytes past
    // its new end then read as zeros, and what was read of them is not the file.
    bool Coupe() const;

    // The reader is done, for now, with the bytes before `place`: once it has
    // gone a piece further than last time, the mapped pages passed since are
    // let go. Going back moves the mark back. Nothing for bytes read into
    // memory. The bytes stay readable at the same addresses.
    void Relacher(qsizetype place) const;
    // Lets go every mapped page.
    void RelacherTout() const;
    // The reader goes on from `place`, having let go nothing: the bytes before
    // it are not its own to let go (another reader's, still at work in them).
    void Reprendre(qsizetype place) const { m_marque = place; }
    // Lets go the mapped pages wholly inside bytes debut to fin - 1, leaving
    // the mark alone.
    void Relacher(qsizetype debut, qsizetype fin) const;

    // Mapped from this size on: below it, reading is as cheap and holds little.
    static constexpr qint64 SeuilProjection = qint64(1) << 20;
    // How far a reader goes between two releases.
    static constexpr qsizetype PasRelache = qsizetype(1) << 20;

private:
    void Liberer();

    QByteArray m_octets;
    void* m_carte = nullptr;
    // Its place among the mappings watched for a file cut short.
    int m_zone = -1;
    // The mapped file, open for Lire.
    int m_fd = -1;
    const char* m_donnees = nullptr;
    qsizetype m_taille = 0;
    mutable qsizetype m_marque = 0;
};

// Told of each marker line of a text (a line that begins and ends with the
// byte of "¤") while LignesOctets counts the lines, so that what a reader
// wants of the markers is learnt while their bytes are at hand, with no other
// walk over a large file. The lines are counted in pieces, each on a thread of
// its own: Marqueur is called for a piece on one thread only, with the piece's
// marker lines in order, and should write only what is that piece's.
class LecteurMarqueurs {
public:
    // Before any line is counted, on the calling thread: the number of pieces.
    virtual void Preparer(int morceaux) = 0;
    // Marker line `rang` of piece `morceau`, counted from the piece's first
    // line (empty lines left out), and its bytes, markers included.
    virtual void Marqueur(int morceau, qsizetype rang, const char* octets, qsizetype n) = 0;
    // Once all are counted, on the calling thread: the rank of the piece's
    // first line among the text's.
    virtual void Placer(int morceau, qsizetype premiere) = 0;

protected:
    ~LecteurMarqueurs() = default;
};

// A run of the bytes of a mapped file copied by reads, for one reader that
// goes through the file in order: the lines inside it are viewed there
// rather than through the mapping, whose pages would each be brought in
// and let go again (see OctetsFichier::Lire). Lines outside it, and those
// of a file held in memory, are viewed where the file's bytes are. For one
// thread; move-only.
class FenetreOctets {
public:
    // A null file: lines held as strings, which it never holds.
    explicit FenetreOctets(const OctetsFichier* fichier) : m_fichier(fichier) {}
    ~FenetreOctets();
    FenetreOctets(const FenetreOctets&) = delete;
    FenetreOctets& operator=(const FenetreOctets&) = delete;

    // Holds bytes debut to fin - 1, reading them with those after them, up to
    // `Pas` bytes at a time, when it does not already. Nothing for a file
    // held in memory; when a read fails, it holds nothing.
    void Couvrir(qsizetype debut, qsizetype fin);
    // The bytes from `place` when it holds bytes place to fin - 1; null otherwise.
    const char* Octets(qsizetype place, qsizetype fin) const
    {
        return place >= m_debut && fin <= m_fin ? m_octets + (place - m_debut) : nullptr;
    }

    // A quarter of a megabyte: few reads, and little held by each reader at once.
    static constexpr qsizetype Pas = qsizetype(256) << 10;

private:
    const OctetsFichier* m_fichier;
    char* m_octets = nullptr;
    std::size_t m_taille = 0;
    // The bytes held; none while m_fin < m_debut.
    qsizetype m_debut = 0;
    qsizetype m_fin = -1;
};

// The lines that are not empty of a text in the code page (no byte-order
// mark), kept as its bytes: a line is decoded only when asked. A large
// document is so held in about one byte per character plus a few per line,
// instead of a string per line. Lines end as DecouperLignes splits them.
//
// A large text is indexed in pieces, each on a thread of its own: bringing
// in the file's bytes, which most of the index costs, is so shared out. A
// mapped file is read once for the index, a step at a time into each
// thread's buffer (see OctetsFichier::Lire), its lines, markers and encoding
// all found then; its mapped pages are left untouched for the readers that
// make the objects, which read them the same way (FenetreOctets).
class LignesOctets {
public:
    LignesOctets() = default;
    // `morceaux` is the number of pieces: 0 lets the size of the text and
    // the processors decide (see PiecesPour).
    // A `lecteur` is told of the marker lines as they are counted.
    explicit LignesOctets(QByteArray octets, int morceaux = 0, LecteurMarqueurs* lecteur = nullptr);
    explicit LignesOctets(OctetsFichier octets, int morceaux = 0);
    // The same, looking at the bytes as UnicodeSansMarque does in the same
    // pass: `unicode` and `octetNul` receive what it would tell. The lines are
    // those of a text in the code page only when both say so (empty, -1).
    LignesOctets(OctetsFichier octets, QString& unicode, qsizetype& octetNul, int morceaux = 0,
                 LecteurMarqueurs* lecteur = nullptr);

    // From this size on a text is indexed on several threads, at most this many.
    static constexpr qsizetype SeuilParallele = qsizetype(8) << 20;
    static constexpr int MorceauxMax = 8;
    // The number of pieces for a text of n bytes.
    static int PiecesPour(qsizetype n);

    qsizetype Count() const { return m_nombre; }
    QString Ligne(qsizetype i) const;
    // The bytes of line i, which the object holds.
    const char* Debut(qsizetype i) const { return m_octets.data() + Place(i); }
    // A line runs to the line ends before the next line (or the end of the
    // text), so its length needs no table of its own.
    qsizetype Longueur(qsizetype i) const
    {
        const char* debut = nullptr;
        return Vue(i, debut);
    }
    // The bytes of line i and their number, its place looked up once: in
    // `fenetre` when it holds them.
    qsizetype Vue(qsizetype i, const char*& debut, const FenetreOctets* fenetre = nullptr) const
    {
        const qsizetype place = Place(i);
        qsizetype fin = m_octets.size();
        if (i + 1 < m_nombre) {
            // The next line of the same group is one distance further, not a
            // second walk over the group.
            const auto suivante = static_cast<std::size_t>(i + 1);
            if ((suivante & MasqueGroupe) != 0 && m_ecarts[(suivante >> BitsGroupe) << BitsGroupe] == 0)
                fin = place + m_ecarts[suivante];
            else
                fin = Place(i + 1);
        }
        const char* c = fenetre ? fenetre->Octets(place, fin) : nullptr;
        if (!c)
            c = m_octets.data() + place;
        qsizetype n = fin - place;
        // Nearly every line ends with one CR LF: both taken off at once.
        if (n >= 2 && c[n - 1] == '\n' && c[n - 2] == '\r')
            n -= 2;
        while (n > 0 && (c[n - 1] == '\r' || c[n - 1] == '\n'))
            --n;
        debut = c;
        return n;
    }
    // Where line i starts in the text; Count() gives the text's end.
    qsizetype Position(qsizetype i) const { return PlaceOuFin(i); }
    // The number of line i in the text, empty lines counted, from 1. Counted
    // from the start when asked: it is wanted only for a message.
    int Numero(qsizetype i) const;
    // The reader is done, for now, with the lines before line i (see
    // OctetsFichier::Relacher); i may be Count().
    void Relacher(qsizetype i) const { m_octets.Relacher(PlaceOuFin(i)); }
    // The same for lines debut to fin - 1 only, with no mark kept: a reader
    // of one run of lines, among several reading theirs at once, lets go
    // what it passed without touching the others' mark.
    void Relacher(qsizetype debut, qsizetype fin) const { m_octets.Relacher(PlaceOuFin(debut), PlaceOuFin(fin)); }
    // The reader goes on from line i (see OctetsFichier::Reprendre).
    void Reprendre(qsizetype i) const { m_octets.Reprendre(PlaceOuFin(i)); }
    // The bytes lines debut to fin - 1 take, line ends included; fin may be Count().
    qsizetype Etendue(qsizetype debut, qsizetype fin) const { return PlaceOuFin(fin) - PlaceOuFin(debut); }
    const OctetsFichier& Octets() const { return m_octets; }
    // Whether each line begins and ends with the byte of "¤" (a marker line
    // of the program's files), found in the same pass as the lines.
    const std::vector<bool>& Marqueurs() const { return m_marqueurs; }

private:
    struct Morceau;
    // A thread's buffer for the steps it reads of a mapped file, taken from
    // the system and given back to it whole: freed to the heap, it would
    // stay held by the thread's arena through the rest of the reading.
    class Tampon {
    public:
        Tampon() = default;
        ~Tampon();
        Tampon(const Tampon&) = delete;
        Tampon& operator=(const Tampon&) = delete;
        // Room for n bytes; null when the system has none.
        char* Pour(std::size_t n);

    private:
        void* m_octets = nullptr;
        std::size_t m_taille = 0;
    };

    // Indexes the lines; with `unicode`, looks at the bytes as UnicodeSansMarque.
    void Indexer(int morceaux, QString* unicode = nullptr, qsizetype* octetNul = nullptr,
                 LecteurMarqueurs* lecteur = nullptr);
    void CompterMorceau(Morceau& m, int k, LecteurMarqueurs* lecteur, Tampon& tampon) const;
    void RemplirMorceau(std::vector<Morceau>& pieces, std::size_t k);

    // The lines go by groups of 32: a group keeps the place of its first line
    // and each other line its distance from the line before in 8 bits, 1.25
    // bytes a line where a place each would take 8; the table lives as long
    // as the file's bytes, through the whole reading, and so weighs on its
    // peak memory. A group with a line (its line ends and the empty lines
    // after it included) of more than 255 bytes keeps its places in m_larges
    // instead: its first distance, otherwise 0, is then 1, and its base the
    // index of its places there. Places take 64 bits: a file may pass 4 GiB.
    static constexpr int BitsGroupe = 5;
    static constexpr qsizetype MasqueGroupe = (qsizetype(1) << BitsGroupe) - 1;
    qsizetype PlaceOuFin(qsizetype i) const { return i < m_nombre ? Place(i) : m_octets.size(); }
    // Tells this index's bytes from any other's, for Numero's count kept
    // between calls (an address may be taken again by other bytes).
    static std::uint64_t GenerationSuivante();
    std::uint64_t m_generation = GenerationSuivante();
    qsizetype Place(qsizetype i) const
    {
        const std::size_t g = static_cast<std::size_t>(i >> BitsGroupe);
        const std::size_t premiere = g << BitsGroupe;
        if (m_ecarts[premiere] != 0)
            return static_cast<qsizetype>(m_larges[m_bases[g] + static_cast<std::size_t>(i & MasqueGroupe)]);
        std::uint64_t place = m_bases[g];
        for (std::size_t j = premiere + 1; j <= static_cast<std::size_t>(i); ++j)
            place += m_ecarts[j];
        return static_cast<qsizetype>(place);
    }

    OctetsFichier m_octets;
    qsizetype m_nombre = 0;
    // Not set to zero when made: the pieces write every entry, each its own
    // part, so that the first touch of their pages is shared out too rather
    // than done by the calling thread alone.
    std::unique_ptr<std::uint64_t[]> m_bases;
    std::unique_ptr<std::uint8_t[]> m_ecarts;
    std::vector<std::uint64_t> m_larges;
    std::vector<bool> m_marqueurs;
};

// The largest file the program reads: a guard against a hostile size, which
// no real document meets. Half the machine's physical memory, never below
// TailleFichierMaxPlancher: a document takes more memory than its file, so a
// larger file could not be opened anyway, and the guard stops it before its
// bytes are touched. What a file's header announces is checked against the
// file's size by its reader.
qint64 TailleFichierMax();
// The same for a machine of `memoirePhysique` bytes (0 when unknown).
qint64 TailleFichierMaxPour(qint64 memoirePhysique);
inline constexpr qint64 TailleFichierMaxPlancher = qint64(4) << 30;
// Puts `borne` in place of the machine's bound for the whole process, as a
// test does to try the guard on a small file; 0 gives the machine's back.
void ImposerTailleFichierMax(qint64 borne);

// The reason of a failed system call as the messages give it: in French,
// with the system's code after it.
QString RaisonSysteme(int code);

// Reads the whole of a regular file (a link to one is followed). Anything else
// (a folder, a FIFO that would block, a device such as /dev/zero that never
// ends) and a file larger than `tailleMax` are refused: false with a message
// in `erreur`.
bool LireOctetsFichier(const QString& chemin, QByteArray& octets, QString* erreur = nullptr,
                       qint64 tailleMax = TailleFichierMax());
// The same for a file of the program's own folders, which it reads only as
// it wrote it: a link at its name is refused too, never followed.
bool LireOctetsFichierSansLien(const QString& chemin, QByteArray& octets, QString* erreur = nullptr,
                               qint64 tailleMax = TailleFichierMax());
// Opens an existing regular file for reading into AFichier, as the readers
// above do: never waiting (a FIFO at its name would hold the open for good),
// refusing anything but a regular file and, without ASuivreLien, a link at its
// name. False, with the reason in French in ARaison, when it is refused.
bool OuvrirFichierOrdinaire(QFile& AFichier, const QString& AChemin, QString* ARaison = nullptr,
                            bool ASuivreLien = true);
// The first `longueur` bytes (fewer in a shorter file) of a regular file, with
// the same refusals.
bool LireDebutFichier(const QString& chemin, QByteArray& octets, qint64 longueur, QString* erreur = nullptr);

// A text without byte-order mark that is Unicode all the same: UTF-16 (its
// first bytes hold NUL bytes on one side of each pair, as Latin letters in
// UTF-16 have) or UTF-8 (it holds multi-byte sequences and nothing else than
// valid UTF-8). Empty when the bytes read as a plain Windows-1252 text; else
// the encoding's name, for a message. NUL bytes that do not make it UTF-16
// make it no text at all: empty, and the place of the first in `octetNul`
// when given (-1 without one).
// A file's bytes are looked at so while their lines are indexed (LignesOctets).
QString UnicodeSansMarque(const QByteArray& octets, qsizetype* octetNul = nullptr);
// The encoding that the byte-order mark of these bytes names; Ansi without one.
EncodageTexte EncodageMarque(const char* octets, qsizetype n);

// Loads a file as lines (read as LireOctetsFichier does). On failure returns
// false with a message in `erreur`.
bool ChargerLignes(const QString& chemin, QStringList& lignes, QString* erreur = nullptr,
                   EncodageTexte* encodage = nullptr);

// The bytes of a list of lines, each followed by CR LF. Ansi has no mark; the
// Unicode encodings start with theirs. For Ansi, `lignesAvecPerte` receives the
// indexes of the lines that held characters the code page cannot hold.
QByteArray EncoderLignes(const QStringList& lignes, EncodageTexte encodage,
                         QList<int>* lignesAvecPerte = nullptr);

// Every file the program writes is written as a new file beside its name and
// renamed over that name, whatever stood there: a symbolic link found at the
// name is replaced by the file, never written through, so that a link in a
// received folder cannot make the program write over the file it points to.
// A regular file replaced keeps its rights (and, for the administrator, its
// owner). On failure the name keeps what it held and a message says why.
// Once renamed, the name is checked to hold the very file written: another
// user able to write in the folder who swapped it is told.

// The rights a new file's creation takes away (the umask), read without
// changing it; 077 when the system does not tell it.
unsigned MasqueCreationFichiers();
// The umask as the "Umask:" line of a process's status gives it; none when
// the text has no such line, or a wrong one.
std::optional<unsigned> MasqueDepuisEtat(const QByteArray& etat);

// The hidden prefix of the temporary files of the file name `nom` (its last
// part, as bytes): "." + nom + ".", or, for a name too long to take eight
// bytes more, a shorter one made of its start and a digest of it.
QByteArray PrefixeTemporaire(const QByteArray& nom);

// The file a symbolic link of this user's own at `chemin` leads to, every
// link on the way resolved, when it is a regular file; empty for anything
// else (no link, another user's link, a link to nothing or to a folder).
// A document opened through such a link is saved to that file.
QString CibleLienPersonnel(const QString& chemin);

// Renames the regular file `source` to `cible` in one step, replacing what
// stands at `cible` (a link there is replaced, never followed; a folder is
// refused); the file keeps its rights, owner and dates. For moving a file
// within a folder, as the backup copies are shifted, without reading it.
bool RenommerFichierOrdinaire(const QString& source, const QString& cible, QString* erreur = nullptr);
// Gives `cible` what the regular file `source` holds, without reading it: a
// second name of the same file, made beside `cible` and renamed over it (a
// link there replaced, never followed), or, on a file system without second
// names, a copy made in pieces with the source's rights, group and date.
// For a copy that the next write replaces whole, as every write here does,
// so that the two names never hold different bytes by a write through one.
bool DoublerFichierOrdinaire(const QString& source, const QString& cible, QString* erreur = nullptr);

// Writes the lines atomically. On failure returns false with a message in
// `erreur` and the target is left as it was.
bool EcrireLignes(const QString& chemin, const QStringList& lignes, EncodageTexte encodage,
                  QString* erreur = nullptr, QList<int>* lignesAvecPerte = nullptr);

// Writes bytes atomically, as above. A write-protected file is replaced like
// any other: callers that should ask first ask FichierProtegeEcriture before.
// With `droitsDe`, the file takes that file's rights and group (see
// FichierAtomique::PrendreDroitsDe): a copy or a picture of a document.
bool EcrireOctetsAtomique(const QString& chemin, const QByteArray& octets, QString* erreur = nullptr,
                          const QString& droitsDe = QString());

// Writes a picture in `format` ("PNG", "JPG"...), as above.
bool EcrireImageAtomique(const QString& chemin, const QImage& image, const char* format, QString* erreur = nullptr);

// Copies the regular file `source` (a file of the program's resources too) to
// `cible`, written as above; with `droitsSource` the copy takes the source's
// rights and group instead of the usual ones or the replaced file's.
bool CopierFichierAtomique(const QString& source, const QString& cible, QString* erreur = nullptr,
                           bool droitsSource = false);

// The same, for a file written in pieces as they are made: Ouvrir makes the
// temporary file beside the target, Ecrire appends to it, and only Valider
// renames it over the target, once it is whole on the disk. After a failure
// the temporary file is gone, further pieces are ignored and Valider reports
// the first failure. Destroyed before Valider (an exception while the pieces
// were made), it removes the temporary file: the target stays as it was.
// A library that writes only to a file name writes CheminTemporaire instead
// (or renames a file of its own over it); Valider then renames that.
class FichierAtomique {
public:
    explicit FichierAtomique(const QString& chemin);
    ~FichierAtomique();
    FichierAtomique(const FichierAtomique&) = delete;
    FichierAtomique& operator=(const FichierAtomique&) = delete;

    bool Ouvrir(QString* erreur = nullptr);
    void Ecrire(const char* octets, qsizetype n);
    // The first n bytes of `morceau`, written while the caller makes the
    // next piece: the file takes the buffer and gives back one to fill (a
    // former piece's when one is free, of the same size). Each piece is sent
    // on to the disk as soon as written, so that little is left for Valider
    // to wait for. A failure shows at the next piece or at Valider.
    void EcrireMorceau(QByteArray& morceau, qsizetype n);
    bool Valider(QString* erreur = nullptr);

    // After Ouvrir: the rights and the modification date (milliseconds since
    // 1970) the file gets in place of the usual ones.
    void FixerDroits(unsigned droits);
    void FixerDate(qint64 msDepuis1970);
    // After Ouvrir: the file takes the rights, group (and, for the
    // administrator, owner) of the regular file `modele` (a link to one
    // followed), as a copy or a picture of a document does, whatever the
    // umask or a file replaced would give. Where the group cannot be given
    // (a group the user is not in), the group's rights are left out, so the
    // file is never more open than its model. False when there is no such
    // model (the usual rights stay) or the rights could not be set.
    bool PrendreDroitsDe(const QString& modele);
    // The same from rights read before (LireDroitsFichier).
    bool PrendreDroitsDe(const DroitsFichier& modele);
    // After Ouvrir: the rights `ouvert` kept of the file a document was
    // read from, given when the name no longer holds that file (removed or
    // replaced since): the document is written as private as it was read.
    // True when they were given.
    bool GarderDroitsOuverture(const DroitsFichier& ouvert);
    // Called in Valider, once the file is checked and just before it is
    // renamed: a test puts another file in its place there, as another user
    // could.
    void AvantRenommage(std::function<void()> action);

    // The temporary file's name, after Ouvrir, for a library that writes
    // only by name; the pieces written through this object come first.
    QString CheminTemporaire();

    // Why the first failure happened, without the file's name, for a caller
    // that names the file itself.
    const QString& Raison() const { return m_raison; }
    // The folder would not take the temporary file (no right to make a file
    // there, or a file system mounted read-only), though the target itself
    // may be writable: saving there needs another folder.
    bool DossierRefuse() const { return m_dossierRefuse; }

private:
    struct Ecrivain;

    bool OuvrirTemporaire();
    bool Echec(const QString& raison);
    // Waits for the pieces handed over; the code of the first failed write, or 0.
    int Attendre();
    void Abandonner();

    QString m_chemin;
    QByteArray m_cible;
    QByteArray m_dossier;
    QByteArray m_temporaire;
    // The folder, held from Ouvrir, and both last names in it.
    int m_dossierFd = -1;
    QByteArray m_nomCible;
    QByteArray m_nomTemporaire;
    std::function<void()> m_avantRenommage;
    int m_fd = -1;
    // The rights the file gets, and whether a library wrote it by name.
    unsigned m_droits = 0;
    // The file found at the name and replaced, and the one whose rights
    // and ACL the file takes (given again to a file a library wrote).
    DroitsFichier m_remplace;
    DroitsFichier m_modele;
    bool m_groupeDonne = true;
    bool m_parNom = false;
    qint64 m_date = -1;
    QString m_erreur;
    QString m_raison;
    bool m_dossierRefuse = false;
    std::unique_ptr<Ecrivain> m_ecrivain;
};

// Removes the temporary files that saves of `chemin` left behind when they
// were stopped midway (the program killed, the machine off): hidden files
// named as FichierAtomique names them for this very target, regular files of
// this user that no save holds locked now and that were not made within the
// last seconds. Other files are never touched; a file that cannot be removed
// stays. Saving does it before it writes; opening a document may do it too.
void EffacerTemporairesAbandonnes(const QString& chemin);

// Why the folder `dossier`, which is not there, cannot take a file: it is
// missing, or a file stands in its place or in the place of a folder above it.
QString RaisonDossierAbsent(const QString& dossier);

// The file exists and this user may not write it: saving would replace it
// anyway (the folder allows it), so a save asks first.
bool FichierProtegeEcriture(const QString& chemin);
