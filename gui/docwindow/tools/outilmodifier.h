#pragma once
// The modify tool (mode mModifier): a press opens the dialog of the first
// object found under the mouse; the dialog takes the undo snapshot itself on
// OK, and the window then draws the object again. A right press on a drawing
// opens the menu that brings it to the front or sends it to the back. Ctrl+click
// on a text, a zone or a note follows its link. Kinds whose dialog is not in
// the program yet are refused with a status-bar message, never a stand-in.

#include "gui/docwindow/machineoutils.h"

#include <QPoint>

#include <functional>

class QAction;
class QMenu;
class QObject;
class QTextEdit;
class THoteOutil;
class TEntreBus;
class TLabele;
class TModeleDlgEntreeBus;
class TModeleDlgLabel;
class TObjet;
class TSymbole;
class TZoneNote;

class TOutilModifier final : public TOutil {
public:
    explicit TOutilModifier(THoteOutil& AHote);

    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;
    bool Terminer() override;
    void DocumentRemplace() override;

    void ModifierLabel(TLabele* L);
    void ModifierEntreeBus(TEntreBus* E, TPoint Ps);
    // The symbol dialog on field IndCh or pin IndBr (-1 when none); ASauver:
    // the dialog takes the undo snapshot.
    void ModifierSymbole(TSymbole* S, int IndCh, int IndBr, TShiftState AShift, bool ASauver);
    // Ctrl: the note's link; otherwise its dialog.
    void ModifierNote(TZoneNote* N, TShiftState AShift);
    // A press on the note preview: hidden, and the note under it modified.
    void RichEditNoteMouseDown(TShiftState AShift);

    // "Mettre devant" (Popup3_1) and "Mettre derrière" (Popup3_2) on the
    // drawing the menu was opened for: to the end of its list (drawn last,
    // over the others) or to its start. Each is one undo step.
    void Popup3_1Click();
    void Popup3_2Click();
    // The menu of a drawing with text (kind 0) or without (kind 1).
    void AfficherMenuNiveau(TObjet* ADessin, int AGenre, TPoint Ps);

    // The dialogs, modal in the window; tests put their own answers here.
    std::function<bool(TModeleDlgLabel&)> DialogueLabel;
    std::function<bool(TModeleDlgEntreeBus&)> DialogueEntreeBus;
    // The symbol dialog, opened on a field or a pin; empty while the program
    // has none, and the symbol is then refused like the other kinds.
    std::function<bool(TSymbole& S, int IndCh, int IndBr, bool ASauver)> DialogueSymbole;
    // The stimulus editor on a voltage stimulus (exactly the right button).
    std::function<bool(TSymbole& S)> DialogueStimuli;
    // Shows the front/back menu at a screen point; tests choose an item instead.
    std::function<void(QPoint)> MontrerMenuNiveau;

    // The read-only preview of a note's text, shown while the mouse is over it.
    QTextEdit* RichEditNote = nullptr;
    QMenu* PpMenuNiveau = nullptr;
    QAction* Popup3_1 = nullptr;
    QAction* Popup3_2 = nullptr;

private:
    void MontrerApercuNote(TZoneNote* N);
    void CacherApercuNote();
    void ChangerNiveau(bool ADevant);

    THoteOutil& m_hote;
    // The drawing under the front/back menu and its kind (0 with text, 1 without).
    TObjet* m_dessinNiveau = nullptr;
    int m_genreNiveau = 0;
    // The note the preview shows.
    TZoneNote* m_noteApercu = nullptr;
    QObject* m_filtreNote = nullptr;
};
