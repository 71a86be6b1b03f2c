#pragma once
// A single line of text at an anchor on a sheet, with its own font, alignment
// and visibility attribute. Texts are on sheets, in title blocks, in symbols,
// in footprints and in blocks, all with the same file line. A text may stand
// for a field (sheet number, date, file name...) that the document fills in
// when it draws.

#include "core/foundation/version.h"
#include "core/model/objects/customtexte.h"

#include <array>

class ChampsLigne;
class LigneChamps;

class Canvas;

// The terminal drawing of a text; only carried through the file line.
enum TDessinBorne_NU : std::uint8_t { dbAucun };

struct TBorne_NU {
    TDessinBorne_NU Dessin_NU = dbAucun;
    QString InfoSurFil_NU;
};

class TTexte : public TCustomTexte {
public:
    // Text[0] is shown; Text[1] is the title block's second text.
    std::array<QString, 2> Text;
    // -1 for plain text, else the field code (0 to 20).
    int IndexChamp = -1;
    TNatureObjet NatureObjet = noNone;
    TBorne_NU Borne_NU;

    // At (0, 0), the publisher's name in the default font of height 400.
    explicit TTexte(int AFolio = 0);
    TTexte(int AFolio, TPoint APos, const QString& AText0, const QString& AText1, int AAlign,
           const TPolice& APolice);
    // Sheet 0, then the file line; raises EConvertError on a bad or missing field.
    explicit TTexte(const QString& LigneFichier);
    explicit TTexte(const ChampsLigne& AChamps);

    void Lire(const QString& ALigneFichier);
    void Lire(const ChampsLigne& AChamps);
    QString EcrireFichier() const;
    // The fields of its line, in the order EcrireFichier writes them.
    void EcrireChamps(LigneChamps& L) const;

    // Copies every field.
    void Assign(const TAncetre& Source) override;
    TTexte* Dupliquer() const override;
    // Turns the anchor, and the font angle the other way (font angles are counter-clockwise).
    void Tourner(TPoint Paxe, int Angle) override;
    void Tourner45();

    // The width of Text[0] in model units.
    int TailleX() const;
    // The same measure on the canvas, whose font it changes.
    int TailleX(Canvas& ACanvas) const;
    void CalculerTaille(TTaille& Taille) const;

    // "{" + the description of the field code + "}"; empty for a code outside the table.
    QString TexteChamp(const QString& ATexteFolio, TSoft ASoft) const;
    bool IsChamp() const { return IndexChamp != -1; }

    void PermuterTexte(TTexte& T);
    void CopierT0DansT1() { Text[1] = Text[0]; }
    void ConvertirEnCartouche() { Text[1] = Text[0]; }
    void ViderT1() { Text[1].clear(); }

    void AddPolice(QStringList& AListePolice) const;
    // Replaces the font name when it is not an installed font.
    void RemplacerPoliceAbs(const QString& ANewPolice);
    void ModifierPolice(const TPolice& ANewPolice, int ANewAlign);
    void ModifierPolice_Nom_Align(const TPolice& ANewPolice, int ANewAlign);
    // Height, angle, colour and style; not the name.
    void ModifierPolice_Autre(const TPolice& ANewPolice);
    void ModifierInvisible(bool AInvisible);
    bool IsInvisible() const { return NatureObjet == noGV_TexteInvisible; }
    bool IsVisible() const { return NatureObjet == noNone; }
    // Empty or only blanks.
    bool IsVide() const;
    QString TexteInfo(const QString& ATexteFolio) const;
};

// The width of a line in a font of the given height, measured as texts measure
// theirs: on a canvas with the pixel height set to the font height.
int LargeurTexte(Canvas& ACanvas, const QString& ATexte, const TPolice& APolice);

// "h" + "h " + m + "mn " + s + "s", without leading zeros: 3725 gives 1h 2mn 5s.
QString TexteDuree(int Secondes);
