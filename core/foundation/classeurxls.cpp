/*
 * Writes a table of texts and numbers as an XLS file: a BIFF8 stream of workbook records followed
 * by one worksheet's records, held in a compound file with a single stream. ClasseurXLS checks the
 * table against the format's limits, gathers each distinct text once for the shared-string table,
 * writes the worksheet's cell records and then the workbook's records, and patches the worksheet's
 * offset into them once the workbook part's size is known. FichierComposite lays out the header,
 * allocation tables, directory and stream. OctetsLE is the little-endian buffer every writer here
 * appends to.
 */
#include "core/foundation/classeurxls.h"

#include "core/platform/textfile.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace {

// Bytes in the little-endian order of both formats.
class OctetsLE {
public:
    void U8(std::uint8_t v) { m_octets.append(static_cast<char>(v)); }
    // Low byte first; U32 and F64 build on this, so every field here comes out little-endian.
    void U16(std::uint16_t v)
    {
        U8(static_cast<std::uint8_t>(v & 0xFF));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v)
    {
        U16(static_cast<std::uint16_t>(v & 0xFFFF));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    // The double's bit pattern unchanged, low 32 bits first, so 1.0 gives 00 00 00 00 00 00 F0 3F.
    void F64(double v)
    {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        U32(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
        U32(static_cast<std::uint32_t>(bits >> 32));
    }
    void Zeros(int n) { m_octets.append(n, '\0'); }
    void Octets(const QByteArray& o) { m_octets.append(o); }
    const QByteArray& Donnees() const { return m_octets; }
    qsizetype Taille() const { return m_octets.size(); }
    void Vider() { m_octets.clear(); }

private:
    QByteArray m_octets;
};

// --- BIFF8 ----------------------------------------------------------------------

constexpr int DonneesMaxEnregistrement = 8224;

constexpr std::uint16_t rBOF = 0x0809;
constexpr std::uint16_t rEOF = 0x000A;
constexpr std::uint16_t rCODEPAGE = 0x0042;
constexpr std::uint16_t rWINDOW1 = 0x003D;
constexpr std::uint16_t rDATEMODE = 0x0022;
constexpr std::uint16_t rFONT = 0x0031;
constexpr std::uint16_t rXF = 0x00E0;
constexpr std::uint16_t rSTYLE = 0x0293;
constexpr std::uint16_t rBOUNDSHEET = 0x0085;
constexpr std::uint16_t rSST = 0x00FC;
constexpr std::uint16_t rCONTINUE = 0x003C;
constexpr std::uint16_t rEXTSST = 0x00FF;
constexpr std::uint16_t rDIMENSIONS = 0x0200;
constexpr std::uint16_t rWINDOW2 = 0x023E;
constexpr std::uint16_t rNUMBER = 0x0203;
constexpr std::uint16_t rLABELSST = 0x00FD;

// The cell formats: texts with the default one, whole numbers shown "0",
// reals "0.00" (the built-in number formats 1 and 2).
constexpr std::uint16_t xfTexte = 15;
constexpr std::uint16_t xfEntier = 16;
constexpr std::uint16_t xfReel = 17;

// A record is its id, the 16-bit length of its data, then the data; every record written here
// stays well below that length's limit, the shared strings being cut at DonneesMaxEnregistrement.
void Enregistrement(OctetsLE& AFlux, std::uint16_t AId, const QByteArray& ADonnees)
{
    AFlux.U16(AId);
    AFlux.U16(static_cast<std::uint16_t>(ADonnees.size()));
    AFlux.Octets(ADonnees);
}

// The first record of a substream: the BIFF8 version, then AGenre (0x0005 for the workbook part,
// 0x0010 for the worksheet), then fixed fields written as they are.
QByteArray Bof(std::uint16_t AGenre)
{
    OctetsLE d;
    d.U16(0x0600); // BIFF8
    d.U16(AGenre);
    d.U16(0x0DBB);
    d.U16(0x07CC);
    d.U32(0);
    d.U32(0x06);
    return d.Donnees();
}

// A text of at most 255 characters, its length in one byte: 8-bit when every
// character fits, else UTF-16.
void TexteCourt(OctetsLE& d, const QString& ATexte)
{
    // Cut to 255 so the length fits its byte: a 300-character text is written as its first 255.
    const QString t = ATexte.left(255);
    // One byte per character only when every character is below 0x100, so a single wider character
    // turns the whole text to UTF-16, marked by the options byte 1 instead of 0.
    const bool huit = std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.unicode() < 0x100; });
    d.U8(static_cast<std::uint8_t>(t.size()));
    d.U8(huit ? 0 : 1);
    for (const QChar c : t) {
        if (huit)
            d.U8(static_cast<std::uint8_t>(c.unicode()));
        else
            d.U16(c.unicode());
    }
}

// A font record's data; the same font is written four times and every format below uses font 0.
QByteArray Police()
{
    OctetsLE d;
    d.U16(200); // 10 points, in twentieths
    d.U16(0);
    d.U16(0x7FFF); // the window's text colour
    d.U16(400);
    d.U16(0);
    d.U8(0);
    d.U8(0);
    d.U8(0);
    d.U8(0);
    // Its name as a short text: "Arial" takes 05 00, then five bytes.
    TexteCourt(d, QStringLiteral("Arial"));
    return d.Donnees();
}

// An XF record's data: with AStyle a style format, else a cell format based on the Normal style;
// AFormat is the built-in number format it shows.
QByteArray Xf(bool AStyle, std::uint16_t AFormat)
{
    OctetsLE d;
    d.U16(0);       // font 0
    d.U16(AFormat); // number format
    // Locked; a style has no parent (0xFFF), a cell the Normal style (0).
    d.U16(AStyle ? 0xFFF5 : 0x0001);
    d.U8(0x20); // bottom aligned
    d.U8(0);
    d.U8(0);
    // A cell's own number format differs from its style's.
    d.U8(!AStyle && AFormat != 0 ? 0x04 : 0x00);
    d.U32(0);
    d.U32(0);
    d.U16(0x20C0); // the automatic pattern colours
    return d.Donnees();
}

// The shared strings, cut into the record and its continuations as the format
// asks: a string's header never split, a continued string starting its
// continuation with its options byte again. Positions of every eighth string
// (or more, so that at most 128 are listed) for the index that follows.
struct TableTextes {
    OctetsLE Octets;             // the records, headers included
    std::vector<qsizetype> Reperes; // offsets of the listed strings' starts
    std::vector<int> DansEnregistrement; // their offsets from their record's start
    int Pas = 8;
};

// Builds the SST record and its CONTINUE records from the distinct texts ATextes; ATotal, the
// count of text cells with repeats, goes in the header next to the count of distinct ones.
TableTextes TableDesTextes(const QStringList& ATextes, int ATotal)
{
    TableTextes table;
    const auto n = static_cast<int>(ATextes.size());
    // Listing every Pas-th string keeps the index at 128 entries at most: 2000 strings give Pas 16
    // and 125 entries, while 500 keep Pas 8 and give 63.
    table.Pas = std::max(8, (n + 127) / 128);
    OctetsLE courant;
    std::uint16_t id = rSST;
    // Writes the bytes gathered so far as one record, the first as SST and each later one as
    // CONTINUE, then starts an empty one.
    const auto vider = [&] {
        Enregistrement(table.Octets, id, courant.Donnees());
        courant.Vider();
        id = rCONTINUE;
    };
    courant.U32(static_cast<std::uint32_t>(ATotal));
    courant.U32(static_cast<std::uint32_t>(n));
    for (int i = 0; i < n; ++i) {
        const QString& t = ATextes.at(i);
        const bool huit = std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.unicode() < 0x100; });
        const int unite = huit ? 1 : 2;
        // A string's three-byte header and its first character must fit together, else the string
        // starts in a new continuation, so a header is never split nor left alone at a record's
        // end.
        if (courant.Taille() + 3 + unite > DonneesMaxEnregistrement)
            vider();
        if (i % table.Pas == 0) {
            // The flushed records, plus the 4-byte header of the record being built, plus its data
            // so far, give the string's offset from the table's start; DansEnregistrement keeps
            // its offset within the record, header included.
            table.Reperes.push_back(table.Octets.Taille() + 4 + courant.Taille());
            table.DansEnregistrement.push_back(static_cast<int>(4 + courant.Taille()));
        }
        courant.U16(static_cast<std::uint16_t>(t.size()));
        courant.U8(huit ? 0 : 1);
        // An empty string writes its header only; the loop below then does nothing.
        qsizetype fait = 0;
        while (fait < t.size()) {
            // Whole characters left in this record: in UTF-16 with one byte left, place is 0 and
            // that odd byte stays unused.
            const qsizetype place = (DonneesMaxEnregistrement - courant.Taille()) / unite;
            if (place <= 0) {
                // A string carried on into a CONTINUE record repeats its options byte there, but
                // not its length.
                vider();
                courant.U8(huit ? 0 : 1);
                continue;
            }
            const qsizetype bout = std::min(place, t.size() - fait);
            for (qsizetype k = fait; k < fait + bout; ++k) {
                if (huit)
                    courant.U8(static_cast<std::uint8_t>(t.at(k).unicode()));
                else
                    courant.U16(t.at(k).unicode());
            }
            fait += bout;
        }
    }
    // The last record is always written, so even with no text at all there is an SST holding its
    // two counts.
    vider();
    return table;
}

} // namespace

// Returns the XLS file's bytes, or an empty array with AErreur set when the table has too many
// rows or columns.
QByteArray ClasseurXLS(const TFeuilleExport& AFeuille, QString& AErreur)
{
    // INT32_MAX only bounds the conversion to int; the format's row limit is checked just after,
    // before lignes is used.
    const auto lignes = static_cast<int>(std::min<qsizetype>(AFeuille.Lignes.size(), INT32_MAX));
    if (AFeuille.Lignes.size() > LignesMaxXLS) {
        AErreur = QStringLiteral("Le format XLS ne peut contenir plus de %1 lignes: le tableau en a %2.")
                      .arg(LignesMaxXLS)
                      .arg(AFeuille.Lignes.size());
        return {};
    }
    // The column count is the widest row's, since rows may differ in length.
    int colonnes = 0;
    for (const TLigneExport& l : AFeuille.Lignes)
        colonnes = std::max(colonnes, static_cast<int>(std::min<qsizetype>(l.size(), INT32_MAX)));
    if (colonnes > ColonnesMaxXLS) {
        AErreur = QStringLiteral("Le format XLS ne peut contenir plus de %1 colonnes: le tableau en a %2.")
                      .arg(ColonnesMaxXLS)
                      .arg(colonnes);
        return {};
    }

    // Each text once, in the order met.
    QStringList textes;
    QHash<QString, std::uint32_t> indexTexte;
    int totalTextes = 0;
    // Cut to the cell limit, and when the cut falls just after the first half of a surrogate pair,
    // that half goes too; the cells are looked up through the same cut, so each finds its text's
    // index.
    const auto texteCellule = [](const QString& t) {
        QString c = t.left(CaracteresMaxCelluleXLS);
        // Never half of a character written as two.
        if (c.size() < t.size() && !c.isEmpty() && c.back().isHighSurrogate())
            c.chop(1);
        return c;
    };
    // Every non-empty text cell counts in totalTextes, repeats included; only the first of each
    // text enters textes, its index being its place there.
    for (const TLigneExport& l : AFeuille.Lignes)
        for (const TCelluleExport& c : l)
            if (c.Genre == TCelluleExport::ceTexte && !c.Texte.isEmpty()) {
                const QString t = texteCellule(c.Texte);
                ++totalTextes;
                if (!indexTexte.contains(t)) {
                    indexTexte.insert(t, static_cast<std::uint32_t>(textes.size()));
                    textes.append(t);
                }
            }

    // The worksheet's records.
    OctetsLE feuille;
    // The worksheet's substream is built first and whole, because the workbook part must hold its
    // offset.
    Enregistrement(feuille, rBOF, Bof(0x0010));
    {
        // The range of rows from 0 to lignes and columns from 0 to colonnes, each end being the
        // count found above.
        OctetsLE d;
        d.U32(0);
        d.U32(static_cast<std::uint32_t>(lignes));
        d.U16(0);
        d.U16(static_cast<std::uint16_t>(colonnes));
        d.U16(0);
        Enregistrement(feuille, rDIMENSIONS, d.Donnees());
    }
    {
        OctetsLE d;
        d.U16(0x06B6); // grid, headers, zeros, outline symbols; selected and shown
        d.U16(0);
        d.U16(0);
        d.U16(0x40);
        d.U16(0);
        d.U16(0);
        d.U16(0);
        d.U32(0);
        Enregistrement(feuille, rWINDOW2, d.Donnees());
    }
    // One record per cell, row and column first: a text as LABELSST with its index among the
    // shared strings, any other kind as NUMBER, shown whole for ceEntier and with two decimals
    // otherwise.
    for (int r = 0; r < lignes; ++r) {
        const TLigneExport& l = AFeuille.Lignes.at(r);
        for (int c = 0; c < l.size(); ++c) {
            const TCelluleExport& cel = l.at(c);
            OctetsLE d;
            d.U16(static_cast<std::uint16_t>(r));
            d.U16(static_cast<std::uint16_t>(c));
            if (cel.Genre == TCelluleExport::ceTexte) {
                // Empty texts write no record, as they were left out of the shared strings.
                if (cel.Texte.isEmpty())
                    continue;
                d.U16(xfTexte);
                d.U32(indexTexte.value(texteCellule(cel.Texte)));
                Enregistrement(feuille, rLABELSST, d.Donnees());
            } else {
                d.U16(cel.Genre == TCelluleExport::ceEntier ? xfEntier : xfReel);
                d.F64(cel.Nombre);
                Enregistrement(feuille, rNUMBER, d.Donnees());
            }
        }
    }
    Enregistrement(feuille, rEOF, {});

    // The workbook's records, the worksheet's place written once known.
    OctetsLE global;
    Enregistrement(global, rBOF, Bof(0x0005));
    {
        OctetsLE d;
        d.U16(1200); // texts in UTF-16
        Enregistrement(global, rCODEPAGE, d.Donnees());
    }
    {
        OctetsLE d;
        d.U16(0);
        d.U16(0);
        d.U16(0x4000);
        d.U16(0x2000);
        d.U16(0x0038);
        d.U16(0);
        d.U16(0);
        d.U16(1);
        d.U16(0x0258);
        Enregistrement(global, rWINDOW1, d.Donnees());
    }
    {
        OctetsLE d;
        d.U16(0);
        Enregistrement(global, rDATEMODE, d.Donnees());
    }
    // Readers expect four fonts at least.
    for (int i = 0; i < 4; ++i)
        Enregistrement(global, rFONT, Police());
    // Formats 0 to 14 are styles; the three cell formats then take 15, 16 and 17, the values of
    // xfTexte, xfEntier and xfReel, so this order must stay as it is.
    for (int i = 0; i < 15; ++i)
        Enregistrement(global, rXF, Xf(true, 0));
    Enregistrement(global, rXF, Xf(false, 0));
    Enregistrement(global, rXF, Xf(false, 1));
    Enregistrement(global, rXF, Xf(false, 2));
    {
        OctetsLE d;
        d.U16(0x8000); // the built-in Normal style, on format 0
        d.U8(0);
        d.U8(0xFF);
        Enregistrement(global, rSTYLE, d.Donnees());
    }
    // Past the BOUNDSHEET record's 4-byte header lies its first field, the worksheet's position,
    // written as 0 now and filled in once the workbook part's size is known.
    const qsizetype placeFeuille = global.Taille() + 4;
    {
        OctetsLE d;
        d.U32(0);
        d.U8(0);
        d.U8(0);
        TexteCourt(d, NomFeuilleExport());
        Enregistrement(global, rBOUNDSHEET, d.Donnees());
    }
    // Where the shared strings start in the stream; the index below adds it to the table's own
    // offsets to get stream offsets.
    const qsizetype debutTextes = global.Taille();
    const TableTextes table = TableDesTextes(textes, totalTextes);
    global.Octets(table.Octets.Donnees());
    {
        OctetsLE d;
        // The index: Pas, then for each listed string its stream offset, its offset within its
        // record and a zero.
        d.U16(static_cast<std::uint16_t>(table.Pas));
        for (std::size_t i = 0; i < table.Reperes.size(); ++i) {
            d.U32(static_cast<std::uint32_t>(debutTextes + table.Reperes[i]));
            d.U16(static_cast<std::uint16_t>(table.DansEnregistrement[i]));
            d.U16(0);
        }
        Enregistrement(global, rEXTSST, d.Donnees());
    }
    Enregistrement(global, rEOF, {});

    QByteArray flux = global.Donnees();
    // The worksheet starts right after the workbook part: a part of 3000 bytes puts B8 0B 00 00 at
    // placeFeuille.
    const auto debutFeuille = static_cast<std::uint32_t>(flux.size());
    for (int k = 0; k < 4; ++k)
        flux[placeFeuille + k] = static_cast<char>((debutFeuille >> (8 * k)) & 0xFF);
    flux.append(feuille.Donnees());
    // The whole stream becomes the single "Workbook" stream of a compound file.
    return FichierComposite(QStringLiteral("Workbook"), flux);
}

// --- The compound file ----------------------------------------------------------------

namespace {

constexpr std::uint32_t SecteurLibre = 0xFFFFFFFF;
constexpr std::uint32_t FinDeChaine = 0xFFFFFFFE;
constexpr std::uint32_t SecteurFAT = 0xFFFFFFFD;
constexpr std::uint32_t SecteurDIFAT = 0xFFFFFFFC;
constexpr std::uint32_t AucuneEntree = 0xFFFFFFFF;
constexpr int TailleSecteur = 512;
constexpr int EntreesParSecteur = TailleSecteur / 4;
constexpr int DIFATEntete = 109;
// Streams below this size would go to the small-sector stream; ours are
// padded up to it instead, as other writers of the format do.
constexpr int TailleFluxMin = 4096;

// One 128-byte directory entry: the UTF-16 name padded to 64 bytes, its byte length with the
// terminator, type, colour, no siblings, AEnfant as child, 36 zero bytes, then the first sector
// and the size, its high half 0.
void EntreeRepertoire(OctetsLE& d, const QString& ANom, std::uint8_t AGenre, std::uint32_t AEnfant,
                      std::uint32_t ADebut, std::uint32_t ATaille)
{
    // At most 31 characters, so the padding always leaves a two-byte terminator: "Workbook" gives
    // 16 bytes, 48 zeros and a length of 18.
    const QString nom = ANom.left(31);
    for (const QChar c : nom)
        d.U16(c.unicode());
    d.Zeros(64 - 2 * static_cast<int>(nom.size()));
    d.U16(static_cast<std::uint16_t>(2 * (nom.size() + 1)));
    d.U8(AGenre);
    d.U8(1); // black
    d.U32(AucuneEntree);
    d.U32(AucuneEntree);
    d.U32(AEnfant);
    d.Zeros(16 + 4 + 8 + 8);
    d.U32(ADebut);
    d.U32(ATaille);
    d.U32(0);
}

// An unused entry of the same 128 bytes: no name, no siblings or child, all else zero.
void EntreeVide(OctetsLE& d)
{
    d.Zeros(64 + 2 + 1 + 1);
    d.U32(AucuneEntree);
    d.U32(AucuneEntree);
    d.U32(AucuneEntree);
    d.Zeros(16 + 4 + 8 + 8 + 4 + 8);
}

} // namespace

// Wraps AOctets as the one stream AFlux of a compound file with 512-byte sectors, laid out as
// header, allocation table, DIFAT sectors, one directory sector, then the stream.
QByteArray FichierComposite(const QString& AFlux, const QByteArray& AOctets)
{
    QByteArray flux = AOctets;
    if (flux.size() < TailleFluxMin)
        flux.append(TailleFluxMin - flux.size(), '\0');
    // A 4096-byte stream takes 8 sectors, a 4097-byte one 9.
    const qsizetype secteursFlux = (flux.size() + TailleSecteur - 1) / TailleSecteur;
    // The sectors of the allocation table and of its continuation count in
    // what the table maps.
    qsizetype fat = 1;
    qsizetype difat = 0;
    // Repeats until both counts stop changing, as a larger table can need another sector to map
    // itself; the header holds 109 table sector numbers and each DIFAT sector 127 more, its last
    // place linking to the next. With 8 stream sectors: 10 in all, one table sector, no DIFAT.
    for (;;) {
        const qsizetype total = fat + difat + 1 + secteursFlux;
        const qsizetype f = (total + EntreesParSecteur - 1) / EntreesParSecteur;
        const qsizetype d = f > DIFATEntete ? (f - DIFATEntete + EntreesParSecteur - 2) / (EntreesParSecteur - 1) : 0;
        if (f == fat && d == difat)
            break;
        fat = f;
        difat = d;
    }
    // Sectors 0 to fat-1 hold the table, then come the DIFAT sectors, the directory, and the
    // stream from premierFlux on.
    const auto premierDIFAT = static_cast<std::uint32_t>(fat);
    const auto repertoire = static_cast<std::uint32_t>(fat + difat);
    const auto premierFlux = repertoire + 1;

    OctetsLE f;
    // Header.
    f.Octets(QByteArray::fromHex("D0CF11E0A1B11AE1"));
    // The rest of the header's fixed fields, then the sector sizes as powers of two.
    f.Zeros(16);
    f.U16(0x003E);
    f.U16(0x0003);
    f.U16(0xFFFE);
    f.U16(9); // 512-byte sectors
    f.U16(6); // 64-byte small sectors
    f.Zeros(6);
    f.U32(0);
    // The table's sector count and the directory's sector; then the cutoff equal to TailleFluxMin,
    // no small-sector table (end of chain, count 0), and the DIFAT's first sector and count, or
    // none.
    f.U32(static_cast<std::uint32_t>(fat));
    f.U32(repertoire);
    f.U32(0);
    f.U32(TailleFluxMin);
    f.U32(FinDeChaine);
    f.U32(0);
    f.U32(difat > 0 ? premierDIFAT : FinDeChaine);
    f.U32(static_cast<std::uint32_t>(difat));
    // The first 109 table sectors as the header lists them; since the table starts at sector 0,
    // place i holds i, and unused places are free.
    for (qsizetype i = 0; i < DIFATEntete; ++i)
        f.U32(i < fat ? static_cast<std::uint32_t>(i) : SecteurLibre);

    // The allocation table.
    qsizetype entrees = 0;
    // Entries in sector order: the table's and DIFAT's sectors marked as such, the directory a
    // chain of one, the stream a chain of consecutive sectors each naming the next, the last
    // ending it; free entries fill the rest of the table.
    const auto entree = [&](std::uint32_t v) {
        f.U32(v);
        ++entrees;
    };
    for (qsizetype i = 0; i < fat; ++i)
        entree(SecteurFAT);
    for (qsizetype i = 0; i < difat; ++i)
        entree(SecteurDIFAT);
    entree(FinDeChaine);
    for (qsizetype i = 0; i < secteursFlux; ++i)
        entree(i + 1 < secteursFlux ? static_cast<std::uint32_t>(premierFlux + i + 1) : FinDeChaine);
    while (entrees < fat * EntreesParSecteur)
        entree(SecteurLibre);

    // The rest of the table's places, 127 to a sector and the next one's number.
    for (qsizetype s = 0; s < difat; ++s) {
        // Each DIFAT sector lists the next 127 table sectors after the header's 109, then the next
        // DIFAT sector or end of chain: with 120 table sectors, one DIFAT sector lists 109 to 119
        // and frees the rest.
        for (qsizetype k = 0; k < EntreesParSecteur - 1; ++k) {
            const qsizetype i = DIFATEntete + s * (EntreesParSecteur - 1) + k;
            f.U32(i < fat ? static_cast<std::uint32_t>(i) : SecteurLibre);
        }
        f.U32(s + 1 < difat ? static_cast<std::uint32_t>(premierDIFAT + s + 1) : FinDeChaine);
    }

    // The directory: the root and the one stream.
    EntreeRepertoire(f, QStringLiteral("Root Entry"), 5, 1, FinDeChaine, 0);
    // The root, of type 5, has entry 1 as child and no data of its own; the stream entry, of type
    // 2, starts at premierFlux with the padded length; two unused entries fill the sector to four
    // entries of 128 bytes.
    EntreeRepertoire(f, AFlux, 2, AucuneEntree, premierFlux, static_cast<std::uint32_t>(flux.size()));
    EntreeVide(f);
    EntreeVide(f);

    f.Octets(flux);
    QByteArray fichier = f.Donnees();
    // After the 512-byte header the file is padded to whole sectors: header, table and directory
    // are whole already, so a 4100-byte stream gets 508 zeros.
    const qsizetype reste = (fichier.size() - TailleSecteur) % TailleSecteur;
    if (reste != 0)
        fichier.append(TailleSecteur - reste, '\0');
    return fichier;
}

// False with AErreur set when the workbook cannot be built, an empty result marking that since a
// built file is never empty; otherwise the atomic write's outcome.
bool EcrireClasseurXLS(const TFeuilleExport& AFeuille, const QString& AFichier, QString& AErreur)
{
    const QByteArray octets = ClasseurXLS(AFeuille, AErreur);
    if (octets.isEmpty())
        return false;
    return EcrireOctetsAtomique(AFichier, octets, &AErreur);
}
