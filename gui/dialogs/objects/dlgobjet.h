#pragma once
// What the object dialogs share. Each dialog is a thin form over a small model
// that tests drive without a window: the form copies its controls into the
// model, OK asks the model to check them in a fixed order (the first refusal
// keeps the dialog open with the user's entries), and only then does the model
// take the undo snapshot and write into the document. Cancel writes nothing.
//
// TZoomApercu and TBoiteApercu are the preview of these dialogs: a painting
// box over a 4 mm grid with "Zoom -", "Zoom +" and the mouse wheel. TDlgObjet
// is the dialog base that runs OK in that order.

#include "core/foundation/records.h"

#include <QDialog>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

class QLabel;
class QPushButton;
class TEtapeEdition;
class TScrollBoxPaint;

// Takes the undo snapshot of a change labelled with the text given.
using TSauverEtape = std::function<std::unique_ptr<TEtapeEdition>(const QString&)>;

// How the entry points below show a dialog: modal by default; tests put their
// own here to fill the controls and press OK or Cancel. Answers the modal result.
using TExecuterDialogue = std::function<int(QDialog&)>;
extern TExecuterDialogue ExecuterDialogue;
int ExecuterDialogueModal(QDialog& ADialogue);

// The lines of a multi-line text box, as the form's memo counts them: a line
// break at the very end opens no line (an empty box has none; a box holding
// one line break has one empty line). TexteMemo writes lines back so that
// LignesMemo reads them again, a last empty line included.
QStringList LignesMemo(const QString& ATexte);
QString TexteMemo(const QStringList& ALignes);

// The grid of every preview, 4 mm.
inline constexpr int PasGrilleApercu = 400;

// The magnification factor of a preview: each step changes it by Pas, and a
// step that would leave Min..Max does nothing.
struct TZoomApercu {
    double Valeur = 1.0;
    double Pas = 0.2;
    double Min = 0.2;
    double Max = 5.0;
    void Changer(bool APlus);
};

// The offset of the preview's grid that keeps the preview object where the
// original lies on the sheet's grid: the difference of the two points, each
// taken modulo the grid step.
TPoint DecalageGrilleApercu(TPoint AOriginal, TPoint AApercu);

class Canvas;
class TDessinDaT;
struct TEtatDessin;
// The extent of a drawing with text, its arrow heads and its text: the
// drawing's own extent leaves the heads and the text out, and a preview
// fitted to it would cut the head of a current arrow, 2 mm long with its
// text beside its head.
TTaille TailleAvecTexte(const TDessinDaT& D);
// The move that centres the extent T in the rectangle (RXmin, RYmin) -
// (RXmax, RYmax).
TPoint DecalagePourCentrer(const TTaille& T, int RXmin, int RYmin, int RXmax, int RYmax);
// The red cross the previews draw on an object's anchor.
void DessinerCroixApercu(Canvas& ACanvas, TPoint AModele, TColor ACouleur, const TEtatDessin& AEtat);
// What a preview draws under its object at AZoom pixels per millimetre: the
// drawing state on the screen's ground colour, and the grid in ACouleurGrille
// with AGrille (model units) for its offset. The box is cleared by the caller.
TEtatDessin FondApercu(TScrollBoxPaint& ASBP, double AZoom, TPoint AGrille, TColor ACouleurGrille);

// The preview box with its zoom buttons and grid note. The owner draws on
// SBP in Peindre; the buttons and the wheel over the box change the zoom and
// ask for a new drawing.
class TBoiteApercu : public QWidget {
    Q_OBJECT
public:
    TBoiteApercu(TZoomApercu& AZoom, QWidget* AParent = nullptr);

    TScrollBoxPaint* SBP = nullptr;
    QPushButton* BtnZm = nullptr;
    QPushButton* BtnZp = nullptr;
    QLabel* LabG = nullptr;
    std::function<void()> Peindre;

    // Asks for a new drawing (nothing while Suspendu).
    void Invalider();
    // The preview is not drawn while the dialog sets itself up.
    bool Suspendu = true;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

private:
    TZoomApercu& m_zoom;
};

// The base of the object dialogs: accept() runs Verifier, which reads the
// controls into the model and checks them, then Appliquer, which takes the
// snapshot and writes.
class TDlgObjet : public QDialog {
    Q_OBJECT
public:
    TDlgObjet(TDlgActionMode AMode, TSauverEtape ASauver, QWidget* AParent = nullptr);

    void accept() final;
    TDlgActionMode ModeAction() const { return m_mode; }

protected:
    // The wheel over a font entry changes its size.
    void wheelEvent(QWheelEvent* AEvent) override;
    // False: refused, the warning shown, the dialog stays open.
    virtual bool Verifier() = 0;
    virtual void Appliquer() = 0;
    // The OK, Cancel and Help buttons, opening the help topic.
    QWidget* CreerBoutons(const QString& ASujetAide);

    TDlgActionMode m_mode;
    TSauverEtape m_sauver;
};

// An object dialog over its model TModele, whose Mode, Verifier and Appliquer
// it calls: Verifier copies the controls into the model and lets the model
// check them, Appliquer lets the model write under the snapshot. The model is
// the caller's and outlives the dialog.
template <class TModele>
class TDlgObjetSur : public TDlgObjet {
public:
    TDlgObjetSur(TModele& AModele, TSauverEtape ASauver, QWidget* AParent)
        : TDlgObjet(AModele.Mode(), std::move(ASauver), AParent), m_modele(AModele)
    {
    }

protected:
    // Copies the controls into the model.
    virtual void LireControles() = 0;
    bool Verifier() override
    {
        LireControles();
        return m_modele.Verifier();
    }
    void Appliquer() override { m_modele.Appliquer(m_sauver); }

    TModele& m_modele;
};

// Runs an edit under the snapshot of ASauver when AMode modifies (the caller
// of a place mode takes its own snapshot): the step is validated when AEdition
// returns, and goes back when it throws.
void EditerSelonMode(TDlgActionMode AMode, const TSauverEtape& ASauver, const QString& ALegende,
                     const std::function<void()>& AEdition);
