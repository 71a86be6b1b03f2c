#pragma once
// Replacing a placed symbol's drawing by the one of an edited symbol file
// while the symbol keeps what the user gave it on the sheet: its fields, sheet,
// data, simulator string, references, size and origin.

#include <QString>

#include <memory>

class TListSym;
class TSymbole;

struct TOptionRecharger {
    // "La police", "L'orientation", "La position": the fields take these
    // from the file instead of keeping their own.
    bool PoliceDuFichier = false;
    bool OrientationDuFichier = false;
    bool PositionDuFichier = false;
};

// S takes the drawing of ASource (a symbol as read from its file): scaled by
// the ratio of S's size to the file's and placed at S's origin. Nothing of S
// changes when a copy fails.
void RechargerSymbole(TSymbole& S, const TSymbole& ASource, const TOptionRecharger& AOption);

// A symbol to reload with S: made from the same symbol file (exact name), and,
// when asked, of the same orientation and the same size.
bool SymboleARecharger(const TSymbole& ACandidat, const TSymbole& S, bool AMemeOrientation, bool AMemeTaille);

class TSchema;
class DossierSession;

// The round trip through the symbol editor: the symbol is written into a
// private temporary folder (made for this dialog, readable by its user only),
// the editor changes the file, and accepting reloads the symbols from it.
class TEditionExterneSymbole {
public:
    TEditionExterneSymbole();
    ~TEditionExterneSymbole();
    TEditionExterneSymbole(const TEditionExterneSymbole&) = delete;
    TEditionExterneSymbole& operator=(const TEditionExterneSymbole&) = delete;

    // Writes S there; false (with the warning shown) when it could not.
    bool Preparer(TSymbole& S);
    // The file handed to the editor; empty before Preparer.
    QString FileNameXSY() const { return m_fichier; }

    // Reloads S, and with ASymbolesIdentiques every symbol of Sch made from
    // the same file (of the same orientation, of the same size when asked),
    // from the edited file, then deletes it. Raises when the file cannot be
    // read; answers the number of symbols reloaded.
    int Accepter(TSchema& Sch, TSymbole& S, bool ASymbolesIdentiques, bool AMemeOrientation, bool AMemeTaille,
                 const TOptionRecharger& AOption);

private:
    std::unique_ptr<DossierSession> m_dossier;
    QString m_fichier;
};
