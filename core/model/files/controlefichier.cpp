#include "core/model/files/controlefichier.h"
#include "core/model/files/remarqueslecture.h"

#include "core/foundation/lineencoding.h"
#include "core/model/files/lignesfichier.h"
#include "core/model/symbols/symbolefichier.h"
#include "core/platform/checked.h"
#include "core/platform/cp1252.h"
#include "core/platform/messages.h"
#include "core/platform/textfile.h"

#include <QByteArrayView>
#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>

ELigneBloc::ELigneBloc(int AIndice, const QString& ASection, const QString& ADetail)
    : EConvertError(QStringLiteral("section \"%1\", ligne %2: %3").arg(ASection).arg(AIndice + 1).arg(ADetail)),
      Indice(AIndice), Section(ASection), Detail(ADetail)
{
}

LecteurSection::LecteurSection(const QString& nom, const QStringList& source)
    : LecteurSection(nom, SectionsBloc(source))
{
}

LecteurSection::LecteurSection(const QString& nom, const SectionsBloc& source)
    : m_nom(nom), m_source(source.Lignes())
{
    const qsizetype k = source.IndexMarqueur(nom);
    if (k < 0)
        return;
    const qsizetype marqueur = source.PlaceMarqueur(k);
    m_marqueur = static_cast<int>(marqueur);
    m_nombre = static_cast<int>(source.FinMarqueur(k) - marqueur - 1);
}

QStringList LecteurSection::Lignes() const
{
    return Presente() ? m_source.Lignes(m_marqueur + 1, m_nombre) : QStringList();
}

void LecteurSection::LigneAbsente(int i) const
{
    throw ELigneBloc(m_marqueur + Nombre(), m_nom, QStringLiteral("ligne %1 de la section absente").arg(i + 1));
}

QString ExtraitCourt(const QString& texte, int longueur)
{
    return texte.size() > longueur ? texte.left(longueur) + QStringLiteral("...") : texte;
}

double ProportionDepuisTexte(const QString& texte)
{
    // Below 2^50 thousandths the division and the writer's product come back
    // to the same integer.
    constexpr std::int64_t limite = 1'000'000'000'000'000;
    const std::int64_t milliemes = StrToInt64(texte);
    if (milliemes > limite || milliemes < -limite)
        throw ERangeError(QStringLiteral("Proportion hors limites: %1").arg(ExtraitCourt(texte)));
    return static_cast<double>(milliemes) / 1000.0;
}

void SurBloc(const IndexFichier& ix, const QString& nom, int marqueur, const std::function<void()>& lecture)
{
    const qsizetype avant = NombreCorrectionsLecture();
    try {
        lecture();
    } catch (const ELigneBloc& e) {
        ErreurLigne(ix, nom + QLatin1Char(' ') + e.Section, marqueur + 1 + e.Indice, e.Detail);
    } catch (const Exception& e) {
        ErreurLigne(ix, nom, marqueur, e.Message());
    }
    if (NombreCorrectionsLecture() != avant)
        SituerCorrections(ix, nom, marqueur, avant);
}

void LecteurSection::MarquerCorrections(qsizetype premiere, int indice) const
{
    std::vector<CorrectionLecture>& liste = CorrectionsLecture();
    for (std::size_t k = static_cast<std::size_t>(premiere); k < liste.size(); ++k)
        if (liste[k].Indice < 0) {
            liste[k].Section = m_nom;
            liste[k].Indice = indice;
        }
}

namespace {

// A UTF-8 mark over bytes that are not UTF-8: a file in the code page that an
// editor marked without converting it. Its texts would lose their accents.
bool MarqueUtf8Fausse(const char* octets, qsizetype n)
{
    return EncodageMarque(octets, n) == EncodageTexte::Utf8 && !QByteArrayView(octets + 3, n - 3).isValidUtf8();
}

QString MessageMarqueUtf8Fausse()
{
    return QStringLiteral("Le fichier commence par la marque de l'encodage UTF-8 (BOM), mais ses octets ne sont pas "
                          "de l'UTF-8: il semble être en Windows-1252. Il ne peut pas être lu sans en altérer les "
                          "textes.\rEnregistrez-le en Windows-1252 sans marque, ou en UTF-8.");
}

QString MessageUnicodeSansMarque(const QString& unicode)
{
    return QStringLiteral("Le fichier est en %1 sans marque d'ordre des octets (BOM): il ne peut pas être "
                          "lu comme un fichier Windows-1252 sans en altérer les textes.\rEnregistrez-le "
                          "en Windows-1252, ou en %1 avec sa marque.")
        .arg(unicode);
}

QString MessageOctetNul(qsizetype place)
{
    return QStringLiteral("Le fichier contient des octets nuls (le premier à l'octet %1): ce n'est pas un fichier "
                          "texte du programme, ou il a été endommagé. Il ne peut pas être lu.")
        .arg(place + 1);
}

// The bytes of a document, block or symbol file, refused as ChargerLignesFichier says.
bool ChargerOctetsFichier(const QString& chemin, QByteArray& octets, EncodageTexte& encodage, QString& erreur)
{
    if (!LireOctetsFichier(chemin, octets, &erreur))
        return false;
    if (MarqueUtf8Fausse(octets.constData(), octets.size())) {
        erreur = MessageMarqueUtf8Fausse();
        return false;
    }
    DecoderTexte(octets.left(3), &encodage);
    if (encodage == EncodageTexte::Ansi) {
        qsizetype nul = -1;
        const QString unicode = UnicodeSansMarque(octets, &nul);
        if (!unicode.isEmpty() || nul >= 0) {
            erreur = nul >= 0 ? MessageOctetNul(nul) : MessageUnicodeSansMarque(unicode);
            return false;
        }
    }
    return true;
}

// The first non-empty line of a text.
QString PremiereLigneDe(const QString& texte)
{
    const auto finDeLigne = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    qsizetype debut = 0;
    while (debut < texte.size() && (finDeLigne(texte[debut]) || texte[debut] == QChar(0xFEFF)))
        ++debut;
    qsizetype fin = debut;
    while (fin < texte.size() && !finDeLigne(texte[fin]))
        ++fin;
    return texte.mid(debut, fin - debut);
}

} // namespace

// Whether the first line of these bytes is one this program writes first: the
// header of one of its files, or, for a file that lost its header, a section
// marker, which the reader's own checks then judge. Bytes without byte-order
// mark are read in each encoding a damaged document may be in, so that a
// document saved in UTF-16 or UTF-8 without its mark still gets the message
// that tells how to repair it.
bool PremiereLigneDuProgramme(const char* octets, qsizetype n)
{
    // The headers are short: a few hundred bytes hold the first line of any
    // file of the program, empty lines before it included.
    const QByteArray debut(octets, std::min<qsizetype>(n, 512));
    QStringList lectures;
    if (EncodageMarque(debut.constData(), debut.size()) != EncodageTexte::Ansi) {
        lectures << DecoderTexte(debut);
    } else {
        lectures << DecodeWindows1252(debut) << QString::fromUtf8(debut);
        for (const auto sens : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
            QStringDecoder decodeur(sens);
            lectures << QString(decodeur(debut));
        }
    }
    const QString marque = QString(MarqueSection) + QLatin1Char('#');
    return std::any_of(lectures.cbegin(), lectures.cend(), [&](const QString& texte) {
        const QString ligne = PremiereLigneDe(texte).trimmed();
        return ligne == EnTeteDocument || ligne == EnTeteBloc || ligne == EnTeteFichierSymbole ||
               ligne.startsWith(marque);
    });
}

namespace {

// What a file that is none of the program's seems to be, for the message: a
// few common kinds by their first bytes, else text when it holds no control
// character; empty when nothing is known.
QString GenreApparent(const char* octets, qsizetype n)
{
    struct Signature {
        QByteArrayView debut;
        const char* genre;
    };
    static const Signature signatures[] = {
        {"\x89PNG\r\n\x1a\n", "une image PNG"},
        {"\xFF\xD8\xFF", "une image JPEG"},
        {"GIF87a", "une image GIF"},
        {"GIF89a", "une image GIF"},
        {"%PDF-", "un document PDF"},
        {"PK\x03\x04", "une archive ZIP"},
    };
    const QByteArrayView vue(octets, n);
    for (const Signature& s : signatures)
        if (vue.startsWith(s.debut))
            return QString::fromUtf8(s.genre);
    const QByteArrayView debut = vue.first(std::min<qsizetype>(n, 4096));
    const bool texte = std::none_of(debut.begin(), debut.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f';
    });
    return texte ? QStringLiteral("un fichier texte") : QString();
}

QString MessagePasUnDocument(const char* octets, qsizetype n)
{
    const QString genre = GenreApparent(octets, n);
    return QStringLiteral("Ce fichier n'est pas un document Qorvela%1: il ne commence pas par l'en-tête \"%2\" "
                          "des documents du programme.")
        .arg(genre.isEmpty() ? QString() : QStringLiteral(" (c'est %1)").arg(genre), EnTeteDocument);
}

void VerifierPremiereLigne(const QString& premiere, GenreFichier attendu)
{
    const auto genre = [&]() -> const char* {
        if (premiere == EnTeteDocument)
            return attendu == GenreFichier::Document ? nullptr : "un document (.qv5, .qm5)";
        if (premiere == EnTeteBloc)
            return attendu == GenreFichier::Bloc ? nullptr : "un bloc (.qvb)";
        if (premiere == EnTeteFichierSymbole)
            return attendu == GenreFichier::Symbole ? nullptr : "un symbole (.xsy)";
        return nullptr;
    }();
    if (!genre)
        return;
    static const char* const attendus[] = {"un document", "un bloc", "un symbole"};
    throw EConvertError(QStringLiteral("Ce fichier est %1, pas %2: son en-tête est \"%3\".")
                            .arg(QString::fromUtf8(genre), QString::fromUtf8(attendus[static_cast<int>(attendu)]),
                                 premiere));
}

} // namespace

namespace {

// The non-empty lines of the bytes, which are let go before the lines are kept.
void LignesNonVidesDesOctets(QByteArray& octets, QStringList& lignes, QList<int>& numeros)
{
    QStringList brutes = DecouperLignesOctets(octets);
    octets = QByteArray();
    GarderLignesNonVides(brutes, lignes, numeros);
}

} // namespace

bool ChargerLignesFichier(const QString& chemin, QStringList& lignes, QList<int>& numeros, QString& erreur)
{
    lignes.clear();
    numeros.clear();
    QByteArray octets;
    EncodageTexte encodage = EncodageTexte::Ansi;
    if (!ChargerOctetsFichier(chemin, octets, encodage, erreur))
        return false;
    LignesNonVidesDesOctets(octets, lignes, numeros);
    return true;
}

bool ChargerLignesFichier(const QString& chemin, LignesChargees& lignes, QString& erreur)
{
    lignes = LignesChargees();
    // A large file is mapped rather than read: its pages are let go as the
    // reading passes them, so that its bytes are not all held while the
    // document's objects are made.
    OctetsFichier octets;
    if (!octets.Charger(chemin, &erreur))
        return false;
    // The first line first: a picture or a text named like a document is no
    // document at all, whatever its bytes would make of the encoding.
    if (MarqueUtf8Fausse(octets.data(), octets.size())) {
        erreur = MessageMarqueUtf8Fausse();
        return false;
    }
    if (octets.size() > 0 && !PremiereLigneDuProgramme(octets.data(), octets.size())) {
        erreur = MessagePasUnDocument(octets.data(), octets.size());
        return false;
    }
    const EncodageTexte encodage = EncodageMarque(octets.data(), octets.size());
    lignes.Encodage = encodage;
    if (encodage == EncodageTexte::Ansi) {
        // Looked at for Unicode, and its marker lines learnt, in the same
        // pass as the lines are found: the pages of a large file are brought
        // in once for all three.
        QString unicode;
        qsizetype nul = -1;
        LignesOctets indexees(std::move(octets), unicode, nul, 0, &lignes.Marqueurs);
        if (!unicode.isEmpty() || nul >= 0) {
            lignes.Marqueurs = MarqueursLus();
            erreur = nul >= 0 ? MessageOctetNul(nul) : MessageUnicodeSansMarque(unicode);
            return false;
        }
        lignes.EnOctets = true;
        lignes.Octets = std::move(indexees);
        return true;
    }
    QByteArray copie = octets.Copie();
    octets = OctetsFichier();
    LignesNonVidesDesOctets(copie, lignes.Lignes, lignes.Numeros);
    return true;
}

void VerifierGenreFichier(const QStringList& lignes, GenreFichier attendu)
{
    if (!lignes.isEmpty())
        VerifierPremiereLigne(lignes.first(), attendu);
}

void VerifierGenreFichier(const IndexFichier& ix, GenreFichier attendu)
{
    if (ix.Count() > 0)
        VerifierPremiereLigne(ix.Ligne(0), attendu);
}

void ControlerSections(const IndexFichier& ix, const QStringList& connues, const QStringList& prefixesBlocs,
                       const QString& genre, TRemarquesLecture& remarques)
{
    // Where each name was first met and how many times. A large file has
    // thousands of blocks, nearly always once each: a block enters the table
    // only when the index has met its name before (a repeat).
    struct Vue {
        int Premiere = -1;
        int Fois = 0;
    };
    QHash<QString, Vue> vues;
    QStringList inconnues;
    int presentes = 0;
    // A large file has one block a symbol, numbered: those the index found
    // first of their names are known by their place, their lines not read
    // again. The others are decoded, each into the same string.
    const std::vector<int> numerotes = ix.PremiersNumerotes(prefixesBlocs);
    auto numerote = numerotes.cbegin();
    QString nom;
    for (int p = 0; p < ix.Count(); ++p) {
        if (!ix.EstMarqueur(p))
            continue;
        while (numerote != numerotes.cend() && *numerote < p)
            ++numerote;
        if (numerote != numerotes.cend() && *numerote == p) {
            ++presentes;
            // A block's own sections are its reader's: skip to its end.
            if (ix.FinSuivante(p) < ix.Count())
                p = ix.FinSuivante(p);
            continue;
        }
        ix.Relacher(p);
        ix.NomMarqueur(p, nom);
        const QStringView vue = nom;
        const bool bloc = std::any_of(prefixesBlocs.cbegin(), prefixesBlocs.cend(),
                                      [&](const QString& prefixe) { return vue.startsWith(prefixe); });
        if (bloc || connues.contains(vue)) {
            ++presentes;
            const int premiere = bloc ? ix.Marqueur(nom) : p;
            if (!bloc || premiere != p) {
                Vue& v = vues[nom];
                if (v.Fois == 0)
                    v = {premiere, bloc ? 1 : 0};
                ++v.Fois;
            }
            // A block's own sections are its reader's: skip to its end.
            if (bloc && ix.FinSuivante(p) < ix.Count())
                p = ix.FinSuivante(p);
        } else if (vue.toString().toUpper() != NomFinSection && !inconnues.contains(vue)) {
            inconnues << vue.toString();
        }
    }
    ix.RelacherTout();
    if (presentes == 0)
        throw EConvertError(QStringLiteral("Ce fichier n'est pas %1 Qorvela: il ne contient aucune de ses sections.")
                                .arg(genre));
    std::vector<std::pair<int, QString>> repetes;
    for (auto it = vues.cbegin(); it != vues.cend(); ++it)
        if (it.value().Fois > 1)
            repetes.emplace_back(it.value().Premiere, it.key());
    std::sort(repetes.begin(), repetes.end());
    QStringList doubles;
    for (const auto& [premiere, nom] : repetes)
        doubles << QStringLiteral("%1 (%2 fois)").arg(nom).arg(vues.value(nom).Fois);
    if (!doubles.isEmpty())
        remarques << QStringLiteral("Section(s) présente(s) plusieurs fois, seule la première est lue: ") +
                         doubles.join(QStringLiteral(", "));
    if (!inconnues.isEmpty())
        remarques << QStringLiteral("Section(s) inconnue(s) de cette version, ignorée(s) et perdue(s) si le fichier "
                                    "est enregistré: ") +
                         inconnues.join(QStringLiteral(", "));
}

void ComparerBlocs(std::span<const std::pair<int, int>> blocs, int compte, const QString& genre,
                   TRemarquesLecture& remarques)
{
    // In 64 bits: a block numbered at the top of the integers has a successor.
    const qint64 dernier = blocs.empty() ? -1 : blocs.back().first;
    const qint64 attendus = std::max<qint64>(compte, dernier + 1);
    QStringList absents;
    std::size_t k = 0;
    for (qint64 i = 0; i < attendus && absents.size() < 20; ++i) {
        while (k < blocs.size() && blocs[k].first < i)
            ++k;
        if (k >= blocs.size() || blocs[k].first != i)
            absents << QString::number(i);
    }
    if (!absents.isEmpty())
        remarques << QStringLiteral("Bloc(s) ") + genre + QStringLiteral(" absent(s): ") +
                         absents.join(QStringLiteral(", ")) +
                         (absents.size() >= 20 ? QStringLiteral(", ...") : QString());
    if (compte >= 0 && static_cast<std::size_t>(compte) != blocs.size())
        remarques << QStringLiteral("Nombre de ") + genre + QStringLiteral(" annoncé: ") + QString::number(compte) +
                         QStringLiteral(", lu: ") + QString::number(blocs.size());
}

void RemarquerSymboleSansAutre(const SectionsBloc& bloc, const QString& nom, TRemarquesLecture& remarques)
{
    if (bloc.Marqueur(SecAutreBloc) < 0)
        remarques << QStringLiteral("Symbole du bloc %1: section %2 absente, le symbole est lu sans son origine ni "
                                   "ses champs")
                         .arg(nom, SecAutreBloc);
}

void RemarquerSymboleSansAutre(const SourceLignes& bloc, const QString& nom, TRemarquesLecture& remarques)
{
    // Nearly always its first line: looked for without indexing the block again.
    bool autre = false;
    for (qsizetype i = 0; i < bloc.size() && !autre; ++i)
        autre = bloc.EstMarqueur(i) && bloc.NomEgal(i, SecAutreBloc);
    if (!autre)
        remarques << QStringLiteral("Symbole du bloc %1: section %2 absente, le symbole est lu sans son origine ni "
                                   "ses champs")
                         .arg(nom, SecAutreBloc);
}

namespace {

// Up to this many markers, a block's repeated names are found by comparing
// each name with those before it that may be the same, which makes no string
// and no table: a symbol block holds about ten markers.
constexpr qsizetype MarqueursComparesUnAUn = 64;

// Each name the block holds more than once: the rank of its first marker and
// how many times, in no particular order.
std::vector<std::pair<qsizetype, int>> SectionsRepetees(const SectionsBloc& bloc)
{
    std::vector<std::pair<qsizetype, int>> repetes;
    if (bloc.NomsDistincts())
        return repetes;
    const qsizetype n = bloc.NombreMarqueurs();
    if (n <= MarqueursComparesUnAUn) {
        for (qsizetype k = 0; k < n; ++k) {
            const qsizetype premier = bloc.PremierDuNom(k);
            if (premier == k)
                continue;
            const auto r = std::find_if(repetes.begin(), repetes.end(),
                                        [&](const auto& e) { return e.first == premier; });
            if (r != repetes.end())
                ++r->second;
            else
                repetes.emplace_back(premier, 2);
        }
        return repetes;
    }
    // Counted through a table: a damaged block may hold thousands of markers.
    QHash<QString, qsizetype> premiers;
    QHash<qsizetype, std::size_t> placeRepete;
    for (qsizetype k = 0; k < n; ++k) {
        const QString marqueur = bloc.NomMarqueur(k);
        const auto it = premiers.constFind(marqueur);
        if (it == premiers.cend()) {
            premiers.insert(marqueur, k);
            continue;
        }
        const qsizetype premier = it.value();
        if (const auto p = placeRepete.constFind(premier); p != placeRepete.cend())
            ++repetes[p.value()].second;
        else {
            placeRepete.insert(premier, repetes.size());
            repetes.emplace_back(premier, 2);
        }
    }
    return repetes;
}

} // namespace

QString RemarqueSectionsEnDouble(const SectionsBloc& bloc, const QString& nom)
{
    std::vector<std::pair<qsizetype, int>> repetes = SectionsRepetees(bloc);
    if (repetes.empty())
        return {};
    std::sort(repetes.begin(), repetes.end());
    QStringList doubles;
    for (const auto& [premier, fois] : repetes)
        doubles << QStringLiteral("%1 (%2 fois)").arg(bloc.NomMarqueur(premier)).arg(fois);
    return QStringLiteral("Symbole du bloc %1: section(s) présente(s) plusieurs fois, seule la première est lue: ")
               .arg(nom)
           + doubles.join(QStringLiteral(", "));
}

bool AccepterEcriture(const QString& chemin)
{
    if (!FichierProtegeEcriture(chemin))
        return true;
    return AfficherMessage(QStringLiteral("Le fichier\r%1\rest protégé en écriture.\rVoulez-vous le remplacer "
                                          "quand même ?")
                               .arg(chemin),
                           mtConfirmation, mbYesNo) == mrYes;
}

void EcrirePartie(const QString& quoi, const std::function<void()>& ecriture)
{
    try {
        ecriture();
    } catch (const Exception& e) {
        throw EConvertError(quoi + QStringLiteral(": ") + e.Message());
    }
}
