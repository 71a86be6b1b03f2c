#pragma once
// The command vocabulary of the main window: every menu item and bar button
// with its tag, its handler, its caption, its shortcut and the bar or menu it
// sits on, and the rules that enable it. The main window builds one QAction
// per row (object name Nom, data Tag) and dispatches a triggered action by its
// handler and tag to the active document window through TCibleDocument.

#include "gui/docwindow/modes.h"

#include <QString>

#include <span>

// The five handlers of a tag, and the items that are none of them (lists,
// submenus, the recent files, the blank-new command).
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
    // A mode button: at most one of them is down.
    bool Groupe1 = false;
    // The work behind it exists in this program; a command whose work is not
    // there yet stays disabled.
    bool Prete = false;
};

std::span<const TCommande> TableCommandes();
// The row of a handler's tag; nullptr when it has none (tags repeat between
// handlers: 901 is both "Cadre repère..." and "Définir et placer un texte").
const TCommande* CommandeSelonTag(TGestionnaire G, int Tag);
const TCommande* CommandeSelonNom(const QString& Nom);

// Commands that stay enabled without a document window.
bool CommandeToujoursActive(const TCommande& C);

// What a document window offers the commands. The main window implements it
// over its document windows; tests over a fake.
class TCibleDocument {
public:
    virtual ~TCibleDocument() = default;
    virtual bool MenuFichierSauver(bool AShowWait) = 0;
    virtual bool MenuFichierSauverSous() = 0;
    virtual void MenuEditionAnnuler(bool ATerminerModeAvant) = 0;
    virtual void MenuEffacerVRE() = 0;
    virtual void MenuCreerFichierCIR() = 0;
    virtual void MenuTransfertZendral() = 0;
    // The rule check, the transfer file, the transfer to the layout program,
    // the Calay netlist.
    virtual void MenuVRE() = 0;
    virtual void MenuCreerFichierTRA() = 0;
    virtual void MenuTransfertPN() = 0;
    virtual void MenuCreerFichierCalay() = 0;
    // The settings dialog (410) and the simulator commands dialog (411).
    virtual void MenuParametreTransfert() {}
    virtual void MenuCommandZendral() {}
    virtual void AfficherCacherRegle() = 0;
    virtual void MenuEffacerSurbrillance() = 0;
    virtual void Rafraichir(bool AScroll) = 0;
    virtual void Btn_VuePr() = 0;
    virtual void Btn_VueEntier() = 0;
    virtual void Btn_VueFeu() = 0;
    virtual bool BtnSB(int ATag, bool ADown, TMode AMode) = 0;
    // The line style of new drawings.
    virtual void Btn_Style() {}
    // The window has a tool for the mode.
    virtual bool OutilPresent(TMode AMode) const = 0;
    virtual TMDIState& EtatMDI() = 0;
    // The symbol placement dialog; the quick-symbol and size buttons (301 to 312).
    virtual void Btn_NewSymbole100() {}
    virtual void Btn_Taille(int) {}
    // The window's sheet, field, title-block, statistics and clipboard
    // commands by their tag; false when the window does not carry the tag.
    virtual bool ExecuterCommande(int) { return false; }
    // The symbol search, the object search, the object list, the link manager.
    virtual void Btn_NewSymbole135() {}
    virtual void Btn_Chercher() {}
    virtual void MenuListeC() {}
    virtual void MenuGestionnaireDeLien() {}
    // The print dialog and the printer set-up.
    virtual void Btn_Print() {}
    // The mail command (14).
    virtual void MenuEnvoyerMail() {}
    virtual void Btn_ConfigurerImprimante() {}
    // Symbol renumbering, wire numbering, the symbol grid editor.
    virtual void MenuNumeroterSymbole() {}
    virtual void MenuNumeroterLabel() {}
    virtual void MenuEditerSymbole() {}
};

// The enabled state of a command: AShow tells whether a document window is
// active; AOutils, when given, the window whose tools a mode button needs.
bool CommandeActive(const TCommande& C, bool AShow, const TCibleDocument* AOutils);

// Runs a document command (handler gChildMenu) on the active window, which may
// be null; tags 1, 2 and 13 are the main window's and are not handled here.
// False when nothing ran.
bool ExecuterChildMenu(int Tag, TCibleDocument* AActive);
// Runs a tool button (handler gSBClick): the tag is stored in the window's
// state first, then its row runs; ADown is the button's state after the click.
bool ExecuterSBClick(int Tag, bool ADown, TCibleDocument* AActive);
