#pragma once
// The outline of a symbol (its strokes) held once for every symbol that draws
// the same one: a ladder of a hundred thousand resistors keeps one outline,
// not a hundred thousand copies of it. An outline never changes once made;
// a symbol whose outline is edited gets a new one of its own, so that no other
// symbol sharing the old one changes. The strokes are relative to a point the
// symbol keeps (its translation), so that moving a symbol moves that point
// only and the outline stays shared.

#include "core/foundation/records.h"

#include <cstddef>
#include <memory>
#include <vector>

class TContour;
class TListContour;

// One stroke, relative to the symbol's translation.
struct TTraitForme {
    TPoint A1;
    TPoint A2;
    int Width = 0;
    TColor Color = 0;
    int Gr = 0;
    TStyloStyle Style = pSolid;

    friend bool operator==(const TTraitForme&, const TTraitForme&) = default;
};

class TFormeContours {
public:
    explicit TFormeContours(std::vector<TTraitForme> ATraits);

    const std::vector<TTraitForme>& Traits() const { return m_traits; }
    int Count() const { return static_cast<int>(m_traits.size()); }
    // The box of every end, relative; meaningful when Count() > 0.
    const TTaille& Boite() const { return m_boite; }
    // Whether a stroke carries a working group (never after reading).
    bool AvecGroupes() const { return m_avecGroupes; }
    std::size_t Empreinte() const { return m_empreinte; }

    // The stroke at AIndex moved by ATranslation (checked), as a contour.
    TContour Contour(int AIndex, TPoint ATranslation) const;

private:
    std::vector<TTraitForme> m_traits;
    TTaille m_boite;
    std::size_t m_empreinte = 0;
    bool m_avecGroupes = false;
};

using PFormeContours = std::shared_ptr<const TFormeContours>;

// The stroke of a contour, where the contour lies.
TTraitForme TraitDepuisContour(const TContour& AContour);
// The strokes of the contours of a list (nil entries left out), where they lie.
std::vector<TTraitForme> TraitsDepuisContours(const TListContour& AContours);
// Makes every stroke relative to ATranslation; false, with the strokes
// unchanged, when one would not fit relative to it.
bool RendreRelatifs(std::vector<TTraitForme>& ATraits, TPoint ATranslation);

// An outline equal to ATraits, the same object for every caller asking for
// equal strokes while one of them still holds it; safe on several threads.
PFormeContours PartagerForme(std::vector<TTraitForme> ATraits);
// An outline of its own, shared with no other.
PFormeContours NouvelleForme(std::vector<TTraitForme> ATraits);
