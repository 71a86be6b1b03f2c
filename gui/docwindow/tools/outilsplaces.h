#pragma once
// The tools of the objects first defined in their dialog, then placed with
// the mouse: texts (mTexteNew), text zones (mZoneTexteNew), notes
// (mZoneNoteNew) and images (mLogoNew). Selecting the tool opens the dialog on
// the tool's own object (kept from one use to the next); on OK the object follows the mouse as
// inverting-pen feedback and every left press drops a copy (one undo step
// each); the tool stays for more copies. Cancel ends the tool.

#include "core/model/objects/logo.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonenote.h"
#include "core/model/objects/zonetexte.h"
#include "gui/docwindow/tools/outilretour.h"

#include <functional>
#include <memory>

class TEtapeEdition;

class TModeleDlgTexte;
class TModeleDlgZoneTexte;
class TModeleDlgNote;
class TModeleDlgImage;

// What the placed-object tools share: the feedback follows the snapped mouse.
class TOutilPlace : public TOutilRetour {
public:
    using TOutilRetour::TOutilRetour;
    void Deplacer(TShiftState AShift, TPoint P) override;
    // The placed object is the tool's, not the document's: it stays
    // defined, only its feedback went with the repaint.
    void DocumentRemplace() override { m_visible = false; }
    // Back after a pan, the object defined in the dialog is in hand again;
    // its feedback comes with the next move.
    bool Reprendre() override;

protected:
    // Puts the scratch object at the model point.
    virtual void Positionner(TPoint P) = 0;
    // The start of a placing press: a press other than a left one ends the
    // tool, nothing in hand does nothing (both give null); otherwise the
    // feedback goes and the undo step AOperation is opened.
    std::unique_ptr<TEtapeEdition> CommencerPose(TShiftState AShift, const QString& AOperation);

    // A zone's screen position and size, for its frame.
    TPoint m_p1;
    TPoint m_p2;
};

class TOutilTexte final : public TOutilPlace {
public:
    explicit TOutilTexte(THoteOutil& AHote);
    bool Activer() override;
    // A left press (left button, other keys allowed) places; a right press
    // turns the text by -45 degrees; other presses do nothing.
    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    std::function<bool(TModeleDlgTexte&)> Dialogue;

protected:
    void TracerRetour(TRenduEcran& R) override;
    void Positionner(TPoint P) override;

private:
    TTexte m_t1;
    // The dialog's answer: the texts go into the active sheet's title block.
    bool m_dansCartouche = false;
};

class TOutilZoneTexte final : public TOutilPlace {
public:
    explicit TOutilZoneTexte(THoteOutil& AHote);
    bool Activer() override;
    // Left press places; any other press ends the tool.
    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    std::function<bool(TModeleDlgZoneTexte&)> Dialogue;

protected:
    void TracerRetour(TRenduEcran& R) override;
    void Positionner(TPoint P) override;

private:
    TZoneTexte m_zt1;
};

class TOutilNote final : public TOutilPlace {
public:
    explicit TOutilNote(THoteOutil& AHote);
    bool Activer() override;
    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    std::function<bool(TModeleDlgNote&)> Dialogue;

protected:
    void TracerRetour(TRenduEcran& R) override;
    void Positionner(TPoint P) override;

private:
    TZoneNote m_zn1;
};

class TOutilImage final : public TOutilPlace {
public:
    explicit TOutilImage(THoteOutil& AHote);
    bool Activer() override;
    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    std::function<bool(TModeleDlgImage&)> Dialogue;

protected:
    void TracerRetour(TRenduEcran& R) override;
    void Positionner(TPoint P) override;

private:
    TLogoQV m_l1;
    // The dialog's answer: the images go into the active sheet's title block.
    bool m_dansCartouche = false;
};
