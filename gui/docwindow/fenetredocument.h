#pragma once
// TFenetreDocument: what the main window, its palettes and the symbol dialogs
// see of a document window: the edited document, the widget that sits in the
// MDI frame, the view and the tool machine, the sheet switching and the
// commands of the menus and bars. TChild is the window behind it; only
// CreerFenetreDocument knows that class, so the shell and the dialogs build
// without the window's widgets, rulers and tools.

#include "core/foundation/records.h"
#include "gui/docwindow/modes.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;
class TCommandesVRE;
class TDocumentEdite;
class TEtapeEdition;
class THoteMDI;
class TMachineOutils;
class TSymbole;
class TVueDocument;

class TFenetreDocument {
public:
    virtual ~TFenetreDocument() = default;

    // The document, its undo store and what is shown over it.
    virtual TDocumentEdite& Doc() = 0;
    // The widget the MDI frame holds; the window goes with it.
    virtual QWidget* Widget() = 0;
    virtual THoteMDI& Hote() const = 0;
    virtual TVueDocument& Vue() = 0;
    // The tool switching: the selected mode, the operation in progress.
    virtual TMachineOutils& Machine() = 0;
    // The bars' state follows the window as it becomes the active one.
    virtual void InitMDIState() = 0;

    // Edits made from outside the window (palettes, dialogs).
    virtual void FichierSale() = 0;
    virtual std::unique_ptr<TEtapeEdition> Sauver(const QString& AOp) = 0;
    virtual void SupprimerSymbole(TShiftState AShift, TSymbole* S) = 0;
    virtual void ModifierSymbole(TSymbole* S, int IndCh, int IndBr, TShiftState AShift, bool ASauver) = 0;
    // A symbol handed over by a dialog at a size (1 small, 2 normal, 3 large),
    // a drag that ended elsewhere, and the next drag over the sheet.
    virtual void PlacerNewSymbole(const TSymbole& NewS, int TailleSymbole) = 0;
    virtual void DragDropNonAcheve() = 0;
    virtual void NouveauGlisser() = 0;

    // View.
    virtual bool ChangerZoom(double Z, bool UpdateBtn, bool CentreEcran) = 0;
    virtual void MemoriserVueOld() = 0;
    virtual void ChangerAccro(int Index, bool DRegle) = 0;
    virtual TUnite UniteCourante() const = 0;
    virtual void ChangerUnité(TUnite U) = 0;
    virtual void Rafraichir(bool Scroll) = 0;
    virtual void Btn_VuePr() = 0;
    virtual void Btn_VueFeu() = 0;
    virtual void Btn_VueEntier() = 0;
    // The view of a document just opened: its objects' extent, or its whole
    // page when the sheet holds nothing to measure (not an error then).
    virtual void VueOuverture() = 0;
    virtual void AfficherCacherRegle() = 0;
    // The rulers' menu at a global point.
    virtual void AfficherMenuRegle(QPoint AEcran) = 0;

    // Sheets.
    virtual bool ChangerFolio(int Index) = 0;
    virtual bool ChangerFolio(int Index, bool AInitSym, bool AInitFol) = 0;
    virtual void ChangerFolioSuivant() = 0;
    virtual void ChangerFolioPrecedent() = 0;

    // The commands of the menus and bars.
    virtual bool MenuFichierSauver(bool AShowWait) = 0;
    // The save of the autosave timer: nothing is asked, and a save that would
    // lose characters is not made.
    virtual bool SauvegardeAutomatique() { return MenuFichierSauver(false); }
    virtual bool MenuFichierSauverSous() = 0;
    virtual void MenuEnvoyerMail() = 0;
    virtual void MenuCadreRepere() = 0;
    virtual void MenuMiseEnPage() = 0;
    virtual void Btn_ConfigurerImprimante() = 0;
    virtual void Btn_Print() = 0;
    virtual void MenuCartoucheEditer() = 0;
    virtual void MenuCartoucheIntegrer() = 0;
    virtual void MenuCartoucheSupprimer() = 0;
    virtual void MenuEditionAnnuler(bool ATerminerModeAvant) = 0;
    virtual void MenuCouperBlock() = 0;
    virtual void MenuCopierBlock() = 0;
    virtual void MenuCollerBlock() = 0;
    virtual void MenuCopierSchemaEntier() = 0;
    virtual void MenuNouveauFolio(bool AInserer) = 0;
    virtual void MenuRenommerFolio() = 0;
    virtual void MenuClasserFolio() = 0;
    virtual void MenuEffacerFolio() = 0;
    virtual void MenuSupprimerFolio() = 0;
    virtual void MenuDupliquerFolio() = 0;
    virtual void MenuModifierChamp(int Ch, bool AVisible) = 0;
    virtual void MenuModifierStyleChamp(int ch) = 0;
    virtual void MenuModifierBrocheNum(bool AVisible) = 0;
    virtual void MenuRepositionnerChamp() = 0;
    virtual void MenuNumeroterSymbole() = 0;
    virtual void MenuNumeroterLabel() = 0;
    virtual void MenuEditerSymbole() = 0;
    virtual void MenuModifierSchema() = 0;
    virtual void MenuGestionnaireDeLien() = 0;
    virtual void MenuListeC() = 0;
    virtual void MenuParametreTransfert() = 0;
    virtual void MenuCommandZendral() = 0;
    virtual void MenuVRE() = 0;
    virtual TCommandesVRE& CommandesVRE() = 0;
    virtual void MenuCreerFichierCIR() = 0;
    virtual void MenuTransfertZendral() = 0;
    virtual void MenuEffacerSurbrillance() = 0;
    virtual void Btn_NewSymbole100() = 0;
    virtual void Btn_NewSymbole135() = 0;
    virtual void Btn_Style() = 0;
    virtual void Btn_Chercher() = 0;
    virtual void Btn_Taille(int Tag) = 0;
    // The start-up switch "-zendral" for a document named on the command line.
    virtual void LancerZendralDemarrage(const QStringList& AApresCommutateur) = 0;
};

// A new document window (AParam, S1, S2 and AAjout as TChild takes them),
// owned by its widget; none when the file it was to open, or the template
// of a new document, could not be read (the user was told).
TFenetreDocument* CreerFenetreDocument(THoteMDI& AHote, int AParam, const QString& S1, const QString& S2,
                                       bool AAjout);
