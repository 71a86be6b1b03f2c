#pragma once
// The command vocabulary of the main window: every menu item and bar button
// with its tag, its caption, its shortcut, the bar or menu it sits on and the
// handler it runs, and the rules that enable it. The main window builds one
// QAction per row (object name Nom, data Tag) and runs the row's handler when
// the action is triggered: on itself, or on the active document window.

#include "gui/docwindow/modes.h"

#include <QString>

#include <functional>
#include <span>

class TFenetreDocument;
class TMDI;

// The families of tags (tags repeat between them: 901 is both "Cadre
// repère..." and "Définir et placer un texte"), and the items that are none of
// them (lists, submenus, the recent files, the blank-new command).
enum TGestionnaire : std::uint8_t { gChildMenu, gSBClick, gFenetre, gOutils, gAffichage, gAutre };

struct TCommande {
    int Tag = 0;
    TGestionnaire Gestionnaire = gChildMenu;
    // The action's object name: stable, used by the bar layout and tests.
    const char* Nom = "";
    const char* Legende = "";
    const char* Raccourci = "";
    // The menu ("&Fichier" ...) or bar ("Ecran" ...) it is shown on; empty: none.
    const char* Place = "";
    // A mode button: at most one of them is down; pressing one that is up
    // chooses its tool, pressing the one that is down ends its tool.
    bool Groupe1 = false;
    // The work behind it exists in this program; a command whose work is not
    // there yet stays disabled.
    bool Prete = false;
    // What it runs: on the main window, or on the active document window
    // (nothing without one). A mode button has neither: it switches the
    // window into the mode of its tag.
    void (*SurMDI)(TMDI&) = nullptr;
    void (*SurFenetre)(TFenetreDocument&) = nullptr;
};

std::span<const TCommande> TableCommandes();
// The row of a family's tag; nullptr when it has none.
const TCommande* CommandeSelonTag(TGestionnaire G, int Tag);
const TCommande* CommandeSelonNom(const QString& Nom);

// The category the command is filed under in the bar manager ("Menu
// Fichier", "Palette Ecran", "Confort"...): a menu's commands under the menu,
// its submenus' with it, the bars' buttons under their palette, and a command
// on neither under "Confort".
QString CategorieCommande(const TCommande& C);
// The category of the menu or bar APlace names, as above.
QString CategorieSelonPlace(const QString& APlace);

// A tool button that stays down while its tool is in use: the mode buttons,
// and the split-conductor button, which is no mode button of the table but
// is down with its tool all the same, one of them at a time.
bool BoutonOutil(const TCommande& C);

// Commands that stay enabled without a document window.
bool CommandeToujoursActive(const TCommande& C);

// The enabled state of a command: AShow tells whether a document window is
// active; AOutilPresent, when given, whether that window has the tool of a mode.
bool CommandeActive(const TCommande& C, bool AShow, const std::function<bool(TMode)>& AOutilPresent = {});

// Runs a row: a main-window handler on AMDI; a document handler on AActive when
// there is one. A tool button first stores its tag in the window's state (even
// one whose work is not there), then runs its handler or switches the window
// into its mode when the window has the tool; ADown is the button's state after
// the click. False when nothing ran.
bool ExecuterCommande(const TCommande& C, bool ADown, TMDI& AMDI, TFenetreDocument* AActive);
