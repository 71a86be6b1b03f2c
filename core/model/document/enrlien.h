#pragma once
// The files a document links to: each occurrence of an image file (on a
// sheet or in a title block) or of a file linked from a symbol, with its
// sheet, in the document's order. TListEnrLien owns its entries. Paths are
// kept whole, as the document stores them; two paths are the same file when
// they differ only by case, and the first occurrence keeps its own writing.

#include "core/model/document/setfolio.h"
#include "core/model/objects/listobjet.h"

#include <QString>

class TLogoQV;
class TSchema;
class TSymbole;

class TEnrLien : public TObjet {
public:
    TLogoQV* Image = nullptr;
    TSymbole* Symbole = nullptr;
    int Folio = -1;
    // The sheets where the file occurs (filled for the distinct files).
    TSetFolio SetFolio;
    QString Fichier;

    bool IsImage() const { return Image != nullptr; }
    bool IsFichierLie() const { return Symbole != nullptr; }
};

class TListEnrLien : public TListObjet {
public:
    ~TListEnrLien() override { FreeObjetPointe(); }

    TEnrLien* Enr(int AIndex) const { return Item<TEnrLien>(AIndex); }

    // 1 by sheet, 2 and 4 by file without case, 3 by the symbol's name without case.
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha = taIgnore) override;
    void TrierParFolio() { TrierSelonOrdre(1); }
    void TrierAlpha() { TrierSelonOrdre(2); }
    void TrierParNomSymbole() { TrierSelonOrdre(3); }
    void TrierParFichier() { TrierSelonOrdre(4); }
    TEnrLien* FichierPresent(const QString& AFileName) const;
    void ListeSymbole(const QString& AFileName, TListObjet& LResult) const;

    // Frees the entries, then one per occurrence: the sheets' images, the
    // title blocks' images sheet by sheet, then each symbol's two linked files.
    void Collecter(const TSchema& ASch);
    // The first occurrence of each file of one kind, in order, its SetFolio
    // made of every sheet where the file occurs (references into this list).
    void Distincts(bool AImages, TListObjet& LResult) const;
};

// The file name of a stored path, after its last "\" or "/".
QString NomFichierLien(const QString& AChemin);
