#pragma once
// TModeleToolSym: what the symbol palette lists, without a window: the
// document's symbols on the chosen sheets, sorted by name (numbers in natural
// order), by sheet or by pin count, one line each. The list holds references
// into the document only between two refills; the palette refills it on every
// change of the document, and a symbol is handed out only while the document
// still holds it.

#include "core/model/document/setfolio.h"
#include "core/model/symbols/symbole.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TSchema;

// The drag from the palette onto a sheet carries the symbol as a symbol file
// says it, in UTF-8.
inline constexpr const char* MimeSymbole = "application/x-qorvela-symbole";
QByteArray DonneesGlisserSymbole(const TSymbole& S);
// Reads such data back into S (cleared first); false, with the reason, when
// the data is no symbol.
bool LireDonneesGlisserSymbole(const QByteArray& ADonnees, TSymbole& S, QString* AErreur = nullptr);

class TModeleToolSym {
public:
    TModeleToolSym() { InitSetFolioUn(0, SetFolio); }
    TModeleToolSym(const TModeleToolSym&) = delete;
    TModeleToolSym& operator=(const TModeleToolSym&) = delete;

    const TSchema* Sch = nullptr;
    // The listed symbols, in line order; references.
    TListSym ListS;
    QStringList Lignes;
    // 1 by name, 2 by sheet, 3 by pin count.
    int CodeDeTri = 1;
    // The list follows the active sheet.
    bool ShowFolioActif = true;
    TSetFolio SetFolio;

    // A choice of sheets belongs to the document it was made on: another
    // document (by its file) is listed from its active sheet again, and a
    // choice left without any of the document's sheets too.
    void Init(const TSchema* ASch);
    void Remplir();
    // "Feuille: " and the set; empty without a document.
    QString TextePanFolio() const;
    // The sheet buttons need several sheets, the sort buttons a document.
    bool BoutonsFolioActifs() const;
    bool BoutonsTriActifs() const { return Sch != nullptr; }

    // The choice of "Sélectionner les feuilles": the list stops following the
    // active sheet.
    void ChoisirFolios(const TSetFolio& ASet);
    // "Sélectionner la feuille active".
    void SuivreFolioActif();
    void Trier(int ACode);

    // The symbol of a line while the document still holds it; else none.
    TSymbole* Symbole(int AIndex) const;
    // The line of a symbol, -1 when it is not listed.
    int IndexDe(const TSymbole* S) const;

private:
    // The file of the document the sheets were chosen on.
    QString m_fichierChoix;
};
