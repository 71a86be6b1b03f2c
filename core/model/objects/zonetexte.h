#pragma once
// A block of lines in one font at one anchor on a sheet. The lines are drawn
// one font height apart below the anchor, each aligned on the anchor's X; a
// zone is always drawn horizontally, and turning it moves only its anchor.

#include "core/model/objects/customtexte.h"
#include "core/model/objects/listobjetaf.h"

#include <QStringList>

class ChampsLigne;

class Canvas;

// The form of a zone's file line: the older one has no attribute.
enum TFormatZone : std::uint8_t { fzAncien = 0, fzCourant = 1 };

class TZoneTexte : public TCustomTexte {
public:
    // The most lines a zone read from a file keeps, far beyond any note;
    // the others are left out, and the reader notes it.
    static constexpr qsizetype LignesZoneTexteMax = 100000;

    // The lines; none may hold "¤", "·", a line feed or a carriage return.
    QStringList Line;

    // No line, "Arial" of height 400 in black, at (0, 0).
    explicit TZoneTexte(int AFolio = 0);
    // Sheet 0, then the file line; raises EConvertError on a bad field.
    explicit TZoneTexte(const QString& LigneFichier);
    // The same from the line's fields, as the file readers split them.
    explicit TZoneTexte(const ChampsLigne& champs);

    void Lire(const QString& LigneFichier);
    void Lire(const ChampsLigne& champs);
    // The format is chosen by each write, so that one save in the older form
    // leaves later saves alone.
    QString EcrireFichier(TFormatZone AFormat = fzCourant) const;

    // Copies the sheet, anchor, alignment, font, lines and attribute.
    void Assign(const TAncetre& Source) override;
    TZoneTexte* Dupliquer() const override;
    // True at the first line holding a web link, which Lien receives.
    virtual bool HasLienWeb(QString& Lien) const;

    // The width of the widest line; 0 without lines.
    int TailleX() const;
    void CalculerTaille(TTaille& Taille) const;
    // No line holds a forbidden character.
    bool StringOK() const;
    // Splits the first line at every ARetourChariot into the zone's lines;
    // nothing for a zone without lines.
    void TransformerEnRetourChariot(QChar ARetourChariot);
    bool NbLigneValide(int ANbLigne) const { return Line.size() >= ANbLigne; }
    bool IsVide() const { return Line.isEmpty(); }
    // The lines separated by a blank, or by CR LF, with no separator after the last.
    QString LigneUnique() const;
    QString LigneMultiple() const;

    void AddPolice(QStringList& AListePolice) const;
    void RemplacerPoliceAbs(const QString& ANewPolice);
    void VerifierTaillePolice();
    void VérifierTaillePolice() { VerifierTaillePolice(); }
    QString TexteInfo(const QString& ATexteFolio) const;

protected:
    // What a note's file line shares with a zone's: the anchor, the sheet, the
    // alignment and the font first, the lines last. Reading clears the lines
    // and gives the fields; the lines are read from field APremier on.
    void LireDebutLigne(const ChampsLigne& champs);
    void LireLignes(const ChampsLigne& champs, int APremier);
    QString EcrireDebutLigne() const;
    QString EcrireLignes() const;
};

class TListZoneTexte : public TListObjetAF {
public:
    TZoneTexte* Zone(int AIndex) const { return Item<TZoneTexte>(AIndex); }

    // Codes: 1 anchor Y, 2 and 3 first line, 4 first line in the natural order
    // of references, 5 sheet, 6 font name, 7 attribute, 8 ID.
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha) override;
    void AddPolice(QStringList& AListePolice, const TSetFolio& ASetFolio) const;
    void RemplacerPoliceAbs(const QString& ANewPolice);
    void VerifierTaillePolice();
    void VérifierTaillePolice() { VerifierTaillePolice(); }
    void VerifierPoliceAbs() const;
    void SelectionnerAttribut(int ASelection, TAttributTexte AAttribut, const QString& AID,
                              TListZoneTexte& LCible) const;
    void ModifierAttribut(int ASelection, TAttributTexte ANewAttribut, const QString& ANewID);
    int NbID(const TSetFolio& ASetFolio, const QString& AID) const;
};
