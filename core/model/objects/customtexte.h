#pragma once
// What texts and text zones share: the anchor, a font, a horizontal alignment
// and a visibility attribute with a free identifier that groups texts for
// selection.

#include "core/model/objects/custompf.h"

enum TAttributTexte : std::uint8_t {
    atVisible,     // shown and printed
    atInvisible_E, // invisible, shown framed on screen
    atInvisible_G, // invisible, shown greyed on screen
    atInvisible_C, // hidden
};
template <> struct NombreValeurs<TAttributTexte> { static constexpr int valeur = 4; };

struct TRecordAttributTexte {
    TAttributTexte Valeur = atVisible;
    QString ID;

    friend bool operator==(const TRecordAttributTexte&, const TRecordAttributTexte&) = default;
};

// "Visible", "Invisible [Encadré]", "Invisible [Grisé]", "Invisible [Caché]".
QString TexteAttribut(TAttributTexte Valeur);
// "Attribut: " + the label + ", ID: " + the identifier.
QString TexteInfoAttribut(const TRecordAttributTexte& Attribut);

class TCustomTexte : public TCustomPF {
public:
    TPolice Police;
    // TA_LEFT (0), TA_RIGHT (2) or TA_CENTER (6).
    int AlignH = TA_LEFT;
    TRecordAttributTexte Attribut;

    // Copies the anchor and sheet, the font, the alignment and the attribute.
    void Assign(const TAncetre& Source) override;
    // The anchor moves and the font height scales.
    void Agrandir(double Coef, bool Plus, TDirHV ADirHV) override;

    void InitAttribut();
    bool IsAttributVisible() const { return Attribut.Valeur == atVisible; }
    bool IsAttributInvisible_E() const { return Attribut.Valeur == atInvisible_E; }
    bool IsAttributInvisible_G() const { return Attribut.Valeur == atInvisible_G; }
    bool IsAttributInvisible_C() const { return Attribut.Valeur == atInvisible_C; }
    bool IsVisibleEcran() const { return Attribut.Valeur != atInvisible_C; }
    // Case-sensitive.
    bool HasID(const QString& AID) const { return Attribut.ID == AID; }
    // Selection 1 by the attribute's value, selection 2 by the ID; any other selects nothing.
    bool SelectionneParAttribut(int ASelection, TAttributTexte AAttribut, const QString& AID) const
    {
        return (ASelection == 1 && Attribut.Valeur == AAttribut) || (ASelection == 2 && HasID(AID));
    }
    // Selection 1 sets the attribute's value, selection 2 the ID; any other changes nothing.
    void ModifierAttributSelon(int ASelection, TAttributTexte ANewAttribut, const QString& ANewID)
    {
        if (ASelection == 1)
            Attribut.Valeur = ANewAttribut;
        else if (ASelection == 2)
            Attribut.ID = ANewID;
    }
    bool IDValide() const { return !Attribut.ID.isEmpty(); }
    bool IsHorizontal() const { return Police.Angle == 0; }
    bool IsVertical() const { return Police.Angle == 90; }

protected:
    explicit TCustomTexte(int AFolio = 0) : TCustomPF(AFolio) {}
    // The left and right edges of a horizontal text of width ALargeur,
    // placed on the anchor by the alignment.
    void BordsSelonAlignement(TTaille& Taille, int ALargeur) const;
    TCustomTexte(const TCustomTexte&) = default;
    TCustomTexte& operator=(const TCustomTexte&) = default;
};
