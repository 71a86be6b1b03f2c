#pragma once
// A set of sheet indexes, a plain value of 256 words. Sheet index n (0..8191) is
// bit n mod 32 of word 255 - n div 32, so word 0 holds the highest indexes. A
// document has at most 3000 sheets: walking a set looks at 0..3000, while
// counting, emptiness and equality look at all 8192 bits.

#include <QString>
#include <array>
#include <cstdint>

struct TSetFolio {
    std::array<std::uint32_t, 256> Mots{};

    friend bool operator==(const TSetFolio&, const TSetFolio&) = default;
};

inline constexpr int FolioMaxSet = 8191;
inline constexpr int FolioMaxParcours = 3000;

void ViderSetFolio(TSetFolio& S);
// S holds exactly 0..N - 1.
void RemplirSetFolio(int N, TSetFolio& S);
// S holds exactly N.
void InitSetFolioUn(int N, TSetFolio& S);
// N must lie in 0..8191, else ERangeError and S is unchanged.
void AjouterFolioAuSet(int N, TSetFolio& S);
void EnleverFolioDuSet(int N, TSetFolio& S);
bool IsFolioDansSet(int N, const TSetFolio& S);
// The membership of a sheet index of any value: one outside 0..8191 is in no set.
bool IsFolioValideDansSet(int N, const TSetFolio& S);

int NombreFolioDuSet(const TSetFolio& S);
bool IsSetFolioVide(const TSetFolio& S);
bool IsSetFolioEgal(const TSetFolio& S1, const TSetFolio& S2);
bool IsSetFolioDifferent(const TSetFolio& S1, const TSetFolio& S2);

// The lowest (highest) member in 0..3000; 0 when there is none.
int PremierFolioDuSet(const TSetFolio& S);
int DernierFolioDuSet(const TSetFolio& S);
// -1 for an empty set; else the next (previous) member within 0..3000, or N itself.
int FolioSuivantDuSet(const TSetFolio& S, int N);
int FolioPrecedentDuSet(const TSetFolio& S, int N);
// True when B < A, else when every index A..B is a member.
bool IsIntervalleDansSetFolio(int A, int B, const TSetFolio& S);

// The 1-based numbers of the members, each followed by Separateur.
QString ListerSetFolio(const QString& Separateur, bool PointFinal, const TSetFolio& S);
// Mode 0 a list, 1 a list or "[Aucune]" / "Toutes", 2 a count and a summary.
QString DecrireSetFolio(const TSetFolio& S, int Mode, int Total);
QString TitreSetFolio(const QString& Titre, const TSetFolio& S);
// The text of the 0-based sheet index N in one of eight styles.
QString TexteNumFolio(int N, int Style);

// The stored form: every member 0..3000 as its index followed by the field separator.
QString EcrireSetFolio(const TSetFolio& S);
// Clears S and adds every field of Texte. A field that is not an integer or not
// a sheet index in 0..8191 is dropped; the result tells whether every field was
// good, so that a damaged stored set can fall back to its default.
bool LireSetFolio(const QString& Texte, TSetFolio& S);
// A stored value as a dialog keeps it: a good non-empty value is read, an empty,
// missing or damaged one gives the single sheet FolioDefaut.
void LireSetFolioStocke(const QString& Valeur, int FolioDefaut, TSetFolio& S);
// The set stored under the key Cle of the dialog's section Form in the
// dialog-state file Fichier, read as LireSetFolioStocke reads it.
void LireSetFolioDlg(const QString& Form, const QString& Fichier, const QString& Cle, TSetFolio& S,
                     int FolioDefaut);
// LireSetFolioDlg with the key "setfolio", where dialogs keep their choice of sheets.
void LireSetFolioDefaut(const QString& Form, const QString& Fichier, int FolioDefaut, TSetFolio& S);
