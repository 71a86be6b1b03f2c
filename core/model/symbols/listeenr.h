#pragma once
// The grouped symbol list of the symbol grid editor: symbols sharing one text
// (their value, footprint, file name...) form a group, listed as a bill of
// materials line "R1, R2, R5: 3 x 10k". Also the rules of the grid's rows:
// which symbols it shows and how a price cell is read back.

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class TListSym;
class TSchema;
class TSymbole;
struct TSetFolio;

// One group: the names of its symbols in the order added, and the shared text.
class TEnr {
public:
    QStringList Nom;
    QString Valeur;

    // The names joined by ", ".
    QString ListeDesNoms() const;
    // "<names>\t\t<count> x <Valeur>" with tabs, "<names>: <count> x <Valeur>" without.
    QString Text(bool AUseTab) const;
    // "<names><sep><count><sep><Valeur>".
    QString ExportCVS(const QString& ASeparateur) const;
};

// The groups in the order of their first member.
class TListEnr {
public:
    int Count() const { return static_cast<int>(m_enr.size()); }
    TEnr& Enr(int AIndex) const { return *m_enr.at(static_cast<std::size_t>(AIndex)); }
    void Clear() { m_enr.clear(); }

    // The first group of that exact text gets the name, even a name it has.
    void AddNewSimple(const QString& ANom, const QString& AValeur);
    // The same, but a name already there (case ignored) is not added again:
    // the gates of one circuit share a name and count once.
    void AddNewCIPorte(const QString& ANom, const QString& AValeur);
    TEnr* ValeurExiste(const QString& AValeur) const;
    TEnr* NomExiste(const QString& ANom) const;
    QString Text(int AIndex, bool AUseTab) const { return Enr(AIndex).Text(AUseTab); }
    // One "names;count;text" line per group, each field quoted when it needs
    // it (RFC 4180), so that a name or value holding ";" stays one field.
    QStringList ExportCSV() const;
    // Those lines written to the file (UTF-8 with a byte-order mark, CR LF);
    // false when it could not be written.
    bool ExportCSV(const QString& AFileName) const;

private:
    TEnr* Ajouter(const QString& ANom, const QString& AValeur, bool AUnique);
    std::vector<std::unique_ptr<TEnr>> m_enr;
};

// The group-by choices of the list, by index 0..11: "Valeur", "Empreinte",
// "Empreinte CMS", "Champ 5" to "Champ 8", the manufacturer's name and two
// references, "Nom du fichier", "Commentaire".
QStringList CriteresRegroupement();
QString CleRegroupement(const TSymbole& S, int ACritere);

// The symbols of the grid: every symbol of the chosen sheets but the power
// symbols, sorted by name in natural number order. With AIgnorer1Broche the
// symbols with exactly one pin are left out too (the list's choice).
void ConstruireListeGrille(const TListSym& ASource, const TSetFolio& ASetFolio, bool AIgnorer1Broche,
                           TListSym& AResultat);
// Fills the groups from the symbols by the criterion.
void RegrouperSymboles(const TListSym& AListe, int ACritere, TListEnr& AResultat);

// The lines of the list under its header (as the dialog shows and saves
// them): with ASeparerLettres an empty line before each group whose first
// character differs from the previous group's (the first group is compared
// with a blank).
QStringList LignesGroupes(const TListEnr& AListe, bool AUseTab, bool ASeparerLettres);

// A price cell read back: a real written with "." (12.5) gives Round(x × 100);
// an empty cell 0; anything else (letters, "12,5", out of range) nothing, so
// that the grid can refuse it naming the cell.
std::optional<int> LirePrixCellule(const QString& ACellule);
// A price in hundredths as the grid shows it: at most 2 decimals, ".".
QString TextePrix(int APrix);
