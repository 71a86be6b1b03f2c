#pragma once
// The tools of the drawn objects, each spanned by two presses with
// inverting-pen feedback between them: drawings without text (rectangle,
// rounded rectangle, line, circle), drawings with text (functional block,
// voltage arrow, current arrow; the text is asked at the second press) and
// chained Bézier curves. New drawings and curves take the window's current
// line style (THoteOutil::StyleCourant). A right press ends the object in progress, or opens the context
// menu when none is. Also the change-origin tool.

#include "core/model/objects/courbe.h"
#include "core/model/objects/dessin.h"
#include "gui/docwindow/tools/outilretour.h"

#include <functional>
#include <utility>

class TModeleDlgTexteDessin;

// The box of a circle dragged from P1 to the cursor C: a square on the
// cursor's side of P1; P1 is the middle of the box's far side when the drag
// lies within 22 degrees of an axis, else a corner. Both corners; P1 alone
// when C is P1.
std::pair<TPoint, TPoint> BoiteCercle(TPoint P1, TPoint C);

class TOutilDessinSansTexte final : public TOutilRetour {
public:
    using TOutilRetour::TOutilRetour;
    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;

protected:
    void TracerRetour(TRenduEcran& R) override;

private:
    TDessinDsT m_dst;
    // The first corner, model units.
    TPoint m_p1;
};

class TOutilDessinAvecTexte final : public TOutilRetour {
public:
    explicit TOutilDessinAvecTexte(THoteOutil& AHote);
    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;
    // Shows the drawing text dialog; true on OK. Tests put their own here.
    std::function<bool(TModeleDlgTexteDessin&)> Dialogue;

protected:
    void TracerRetour(TRenduEcran& R) override;

private:
    void Terminer2(TPoint P);

    TDessinDaT m_dat;
};

class TOutilCourbe final : public TOutilRetour {
public:
    using TOutilRetour::TOutilRetour;
    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;

protected:
    void TracerRetour(TRenduEcran& R) override;

private:
    TDessinCourbe m_dcb;
};

// The document's origin moves to the model point P, as one undo step.
void DeplacerOrigine(THoteOutil& AHote, TPoint P);

class TOutilOrigine final : public TOutil {
public:
    explicit TOutilOrigine(THoteOutil& AHote) : m_hote(AHote) {}
    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;

private:
    THoteOutil& m_hote;
};

// The information tool (mRenseigner): the object under the mouse (the first
// found, in a fixed order) gives the cursor and one line of the message panel.
class TOutilRenseigner final : public TOutil {
public:
    explicit TOutilRenseigner(THoteOutil& AHote) : m_hote(AHote) {}
    void Deplacer(TShiftState AShift, TPoint P) override;
    bool Terminer() override;

    // The cursor's name (empty: the arrow) and the line for the object at the
    // model point P (screen point Ps); an empty line when nothing is there.
    std::pair<QString, QString> Renseignement(TPoint P, TPoint Ps) const;

private:
    THoteOutil& m_hote;
};
