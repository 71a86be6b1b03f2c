#pragma once
// Windows shown while a modal dialog may be running. A modal dialog blocks
// every window of the program but its own: a window of the main window shown
// from it (the journal, the help, the wait form) opens under it, where the
// user can neither raise nor use it until the dialog ends; and a window the
// window manager keeps above all (the symbol placement dialog) covers the
// dialog. So every window shown for a dialog goes through here:
//  - it is lent to that dialog: a window of the dialog, which the dialog
//    does not block and the window manager keeps above it; when the dialog
//    is put away, the window goes back to its own owner (or to the modal
//    dialog still running under it) as it is: same frame, size and state;
//  - while a modal dialog runs, the windows kept above all that it blocks
//    lose that rank, and get it back when no dialog blocks them any more.

class QApplication;
class QObject;
class QWidget;

// The dialog a window shown now must stand above: ADemandeur's window when it
// is modal or kept above all, else the modal dialog in progress. Null when
// there is none, or when it is AFenetre or one of AFenetre's own windows.
QWidget* DialogueAuDessusDuquel(const QWidget* AFenetre, QWidget* ADemandeur = nullptr);

// Makes the top-level window AFenetre a window of ADialogue until ADialogue
// is hidden; nothing when ADialogue is null or already its owner. A window
// lent already goes over to the new dialog and still returns to its own
// owner. Its frame, size, state and visibility stay as they were.
void PreterFenetre(QWidget* AFenetre, QWidget* ADialogue);

// The owner AFenetre goes back to: its own, whether it is lent or not.
QWidget* ProprietairePropre(const QWidget* AFenetre);

// Shows AFenetre above the dialog it is asked from (DialogueAuDessusDuquel),
// raised, and active when AActiver.
void MontrerAuDessus(QWidget* AFenetre, QWidget* ADemandeur = nullptr, bool AActiver = true);

// From now on a window kept above all steps down while a modal dialog blocks
// it. Answers the filter doing it, owned by the application; deleting it ends
// the watch.
QObject* InstallerGardeModales(QApplication& AApp);
