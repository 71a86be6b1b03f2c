#pragma once
// TChild: the window of one open document. It holds the edited document (the
// document, its undo store, the changed path, the highlights and findings) as
// its TDocumentEdite and owns its tools; the main window owns the window
// (inside a QMdiSubWindow), sees it as a TFenetreDocument and is reached
// through THoteMDI. The view geometry comes from TVueDocument, the tool
// switching from TMachineOutils, the save sequence from sauvegardedocument.h;
// this class is the widget over them: the rulers, the drawing surface, the
// events, the paint.

#include "core/analysis/vre.h"
#include "core/foundation/journal.h"
#include "core/foundation/records.h"
#include "core/model/objects/entrebus.h"
#include "core/model/objects/listobjet.h"
#include "core/model/objects/listobjetaf.h"
#include "gui/docwindow/commandesvre.h"
#include "gui/docwindow/documentedite.h"
#include "gui/docwindow/fenetredocument.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/sauvegardedocument.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/tools/outilbloc.h"
#include "gui/docwindow/vuedocument.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QTimer;
class TAnnuler;
class TEtapeEdition;
class THoteMDI;
class TRegleHori;
class TRegleVerti;
class TRenduEcran;
class TSchema;
class TScrollBoxPaint;
class TSymbole;
class TBlock;
class TVRE;
class TFilBus;
class TJonction;
class TBroche;
class TLabele;
class TTexte;
class TDeleteF;
class TLiaisonFS;
class TDeleteE;
class TDessinDaT;
class TDessinDsT;
class TDessinCourbe;
class TLogoQV;
class TZoneTexte;
class TZoneNote;
class TOutilZoomZone;
class TOutilMain;
class TOutilFil;
class TOutilJonction;
class TOutilBus;
class TOutilLabel;
class TOutilEntreeBus;
class TOutilDeplacer;
class TOutilModifier;
class TOutilSupprimer;
class TOutilSymbole;

// The marker crosses of the key H, in model units.
struct TCroix {
    bool Visible = false;
    QList<TPoint> LPoint;
};

class TChild : public QWidget,
               public TVueDocument,
               public TMachineOutils,
               public THoteSauvegarde,
               public THoteCommandesVRE,
               public THoteOutil,
               public THoteBloc,
               public JournalClient,
               public TFenetreDocument {
public:
    // AParam: 1 new document named S1, 2 new document from the template S2
    // named S1, 3 open the document S1, 4 new template named S1, 5 open S1 as a
    // template or a backup copy. AAjout: portrait for a new document, recent
    // lists updated for an opened one.
    TChild(THoteMDI& AHote, int AParam, const QString& S1, const QString& S2, bool AAjout,
           QWidget* AParent = nullptr);
    ~TChild() override;

    // Components.
    TScrollBoxPaint* SB = nullptr;
    TRegleHori* RH = nullptr;
    TRegleVerti* RV = nullptr;
    QMenu* PpMenuRegle = nullptr;
    QAction* MPopupRegle11 = nullptr;
    QAction* MPopupRegle12 = nullptr;
    QAction* MPopupRegle13 = nullptr;
    QAction* MPopupRegle14 = nullptr;
    QAction* MPopupRegle15 = nullptr;
    QTimer* TimerCompteur = nullptr;
    // Blinks the finding a journal link located.
    QTimer* TimerVRE = nullptr;

    TUnite Unité = uMm;
    // The file the window was made to open, or the template of a new
    // document, could not be read (the user was told): the window holds no
    // document, and its owner closes it rather than leave it empty.
    bool LectureEchouee = false;
    bool ToucheOK = false;

    // A symbol reference of the window, cleared by OublierObjet and by an undo;
    // never owned. The tools keep theirs themselves.
    TSymbole* S1_mem = nullptr;

    TCroix Croix;
    // The rule-check blink's point on the surface.
    TPoint P1;
    // The last two snapped mouse positions, model units.
    TPoint NewMouse, OldMouse;
    TTraitStyle Courant_Trait;

    THoteMDI& Hote() const override { return m_hote; }
    // The document the window edits, its undo store and what is shown over it.
    TDocumentEdite& Doc() override { return m_doc; }
    const TDocumentEdite& Doc() const { return m_doc; }
    QWidget* Widget() override { return this; }
    TVueDocument& Vue() override { return *this; }
    TMachineOutils& Machine() override { return *this; }

    // Life cycle and files.
    void FormActivate();
    void InitMDIState() override;
    bool LireFichier();
    bool SauverFichier(bool AjoutDansMenu, bool ShowWait);
    bool MenuFichierSauver(bool AShowWait) override;
    bool SauvegardeAutomatique() override;
    bool MenuFichierSauverSous() override;
    void ProposerCopieImages(const QString& AOldDossier);
    bool SauverFichierBakJour();
    // The start-page picture of the document, written as the window goes.
    void ApercuFichier_CreerImageApercu();
    void FichierPropre() override { m_doc.FichierPropre(); }
    bool DocumentModifie() const override { return m_doc.Dirty; }
    // The tools' way to the document's one changed path and edit step.
    void FichierSale() override;
    std::unique_ptr<TEtapeEdition> Sauver(const QString& AOp) override;
    std::unique_ptr<TEtapeEdition> SauverFeuille(const QString& AOp) override;
    std::unique_ptr<TEtapeEdition> SauverObjets(const QString& AOp, const TObjetsEtape& AObjets) override;
    // The close question: true when the window may go.
    bool Fermer();
    void TimerCompteurTimer();
    void MenuEditionAnnuler(bool ATerminerModeAvant) override;
    // THoteBloc: the undo of a block move.
    bool AnnulerEtapeSi(const QString& ASuffixe, const std::function<void()>& AAvant) override;

    // View.
    bool ChangerZoom(double Z, bool UpdateBtn, bool CentreEcran) override;
    void ChangerAccro(int Index, bool DRegle) override;
    TUnite UniteCourante() const override { return Unité; }
    void ChangerUnité(TUnite U) override;
    void Rafraichir(bool Scroll) override;
    void AjusterDefilement();
    void CalculerPageEcran();
    void MemoriserVueAct();
    void MemoriserVueOld() override;
    void AppliquerVue(const TVue& V);
    void Btn_VuePr() override;
    void Btn_VueFeu() override;
    void Btn_VueEntier() override;
    void VueOuverture() override;
    void CadrerZone(int Xmin, int Xmax, int Ymin, int Ymax, int M);
    void CentrerSurPoint(TPoint P) override;
    void DessinerReglesEtGrille(bool AGrille, bool DRegle);
    void AfficherPositionSouris(TPoint P, int X, int Y, bool ATestPage);
    void AfficherCacherRegle() override;
    void AfficherMenuRegle(QPoint AEcran) override;
    void MPopupregleClick(int ATag);
    void BasculerCroix(TPoint AEcran);
    // Sets the scroll positions and the bars.
    void DefinirPositions(int H, int V) override;
    void SetCurseur(int AIndex) override;

    // Sheets.
    bool ChangerFolio(int Index) override;
    bool ChangerFolio(int Index, bool AInitSym, bool AInitFol) override;
    void ChangerFolioSuivant() override;
    void ChangerFolioPrecedent() override;
    void ChangerFolioInfo(int Index);

    // Sheet, title-block, symbol-field, statistics and clipboard commands
    // (childcommandes.cpp).
    void MenuEffacerFolio() override;
    void MenuSupprimerFolio() override;
    void MenuDupliquerFolio() override;
    // The new-sheet (AInserer false) and insert-sheet dialogs, renaming and ordering.
    void MenuNouveauFolio(bool AInserer) override;
    void MenuRenommerFolio() override;
    void MenuClasserFolio() override;
    // After sheets were added, renamed or moved: the sheet list rebuilt and the active sheet shown.
    void AfficherApresChangementFolios();
    // True, with "Terminer l'action en cours" and a beep, while a tool has an
    // operation in progress: a command that adds, removes, moves or empties
    // sheets waits for it, as a change of sheet does.
    bool RefuserPendantOperation();
    // The objects of the sheets given are about to be freed: the window, its
    // highlights and its tools let go of every one of them first.
    void OublierObjetsDesFolios(const TSetFolio& ASet);
    // Page setup, and the reference frame of a sheet with a custom model.
    void MenuMiseEnPage() override;
    void MenuCadreRepere() override;
    void MenuCartoucheEditer() override;
    // The whole-document modification and export dialog.
    void MenuModifierSchema() override;
    void MenuCartoucheSupprimer() override;
    void MenuCartoucheIntegrer() override;
    // Field Ch (1..8) of the active sheet's symbols shown or hidden.
    void MenuModifierChamp(int Ch, bool AVisible) override;
    // The font of field ch (1..3) of every symbol.
    void MenuModifierStyleChamp(int ch) override;
    void MenuModifierBrocheNum(bool AVisible) override;
    void MenuRepositionnerChamp() override;
    void MenuCopierBlock() override;
    void MenuCouperBlock() override;
    void MenuCollerBlock() override;
    void MenuCopierSchemaEntier() override;
    // Copies of the block's objects join the document; with the option
    // BlocIncNom its symbols take new names.
    void AjouterBloc(TBlock& B) override;
    // The picture of the block inside the screen rectangle AP1-AP2 on the clipboard.
    void CopierImageBloc(TBlock& B, TPoint AP1, TPoint AP2) override;
    // "Coller la partie" becomes available.
    void ActiverCollerBloc() override;

    // Symbol placement: the placement dialog, the hand-over of a symbol at a
    // size (1 small, 2 normal, 3 large), the quick-symbol and size buttons
    // (tags 301 to 312), a drag that ended elsewhere, the name of a new copy.
    void Btn_NewSymbole100() override;
    void PlacerNewSymbole(const TSymbole& NewS, int TailleSymbole) override;
    void Btn_Taille(int Tag) override;
    void DragDropNonAcheve() override;
    // The next drag over the sheet loads its symbol anew.
    void NouveauGlisser() override;
    // Keys M and m: the symbol in hand, or else the symbol under the cursor
    // (model point P, screen point Ps), mirrored about its origin.
    void MiroirSymbole(TPoint P, TPoint Ps, bool Hori);
    void ProchainNomSymbole(const TSymbole& S, int& NouvellePorte, QString& Nom, bool ChoisirPorte) const;
    int PremierNumeroLibre(const QString& Designator) const;
    TOutilSymbole& OutilSymbole() const { return *m_outilSymbole; }
    TOutilDeplacer& OutilDeplacer() const { return *m_outilDeplacer; }

    // Tools and keys.
    void ToucheESC();
    // The delete and modify tools' symbol operations, for the symbol palette
    // and the placement tool too.
    void SupprimerSymbole(TShiftState AShift, TSymbole* S) override;
    void ModifierSymbole(TSymbole* S, int IndCh, int IndBr, TShiftState AShift, bool ASauver) override;
    // The line-style dialog on the window's current style, which new drawings take.
    void Btn_Style() override;
    void AfficherMenuContextuel(TPoint AEcran) override;
    void MenuEffacerSurbrillance() override;
    // Key X: the net of the wire (or bus, or bus entry) under P joins the
    // highlight set.
    void SurbrillerReseau(TPoint P);

    // Rule check, netlists and transfer: the check under the wait form; the
    // other commands are CommandesVRE()'s.
    void MenuVRE() override;
    // A journal link "Localiser sur le schéma [ VRE <n> ]": the finding's
    // sheet, centred, blinking; nothing for a number that names none.
    void ClickDansJournal(const QString& ALien) override;
    void TimerVRETimer();
    // The blink's state: ticks drawn so far, and the point.
    int CompteurVRE() const { return m_compteurVRE; }
    TPoint CibleVRE() const { return m_cibleVRE; }
    TCommandesVRE& CommandesVRE() override { return *m_commandesVRE; }

    // Searches and lists (childrecherche.cpp): the symbol search dialog, the
    // object search, the object list and the link manager.
    void Btn_NewSymbole135() override;
    void Btn_Chercher() override;
    void MenuListeC() override;
    void MenuGestionnaireDeLien() override;
    // Drops every reference the window keeps to O (the document's lists and
    // the objects held by the tools) before O is freed.
    void OublierObjet(const TObjet* O) override;

    // Printing (childimpression.cpp): the print dialog, the printer set-up.
    void Btn_Print() override;
    void Btn_ConfigurerImprimante() override;
    // Mail (childmail.cpp): saves, then mails the document zipped, with its
    // image files when the user asks for them.
    void MenuEnvoyerMail() override;

    // Symbol renumbering, wire numbering and the symbol grid (childsymboles.cpp).
    void MenuNumeroterSymbole() override;
    void MenuNumeroterLabel() override;
    void MenuEditerSymbole() override;

    // Circuit file and simulator (childcircuit.cpp).
    void MenuCreerFichierCIR() override;
    void MenuTransfertZendral() override;
    // The rule-check and transfer settings, and the simulator commands of the
    // active sheet; each dialog takes its own undo snapshot at OK.
    void MenuParametreTransfert() override;
    void MenuCommandZendral() override;
    // The start-up switch "-zendral", for a document named on the command
    // line; AApresCommutateur: the arguments after the switch.
    void LancerZendralDemarrage(const QStringList& AApresCommutateur) override;

    // Painting.
    void SBPaint();
    // SBPaint, whose error leaves what was drawn and is told once a sheet.
    void PeindreFeuille();
    void AfficherCartouche(TRenduEcran& R);
    void AfficherOrigine(TRenduEcran& R);
    void AfficherCroix();
    void AfficherCroixPoint(TPoint P, TColor Couleur);
    void AfficherSurbrillance(TRenduEcran& R);
    // One finding, when it lies on the active sheet.
    void AfficherMarqueVRE(const TVRE& V);
    void LocaliserCartouche();

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    void focusInEvent(QFocusEvent* AEvent) override;

    // TMachineOutils.
    void ReleverBoutonsOutils() override;
    void PresserBoutonOutil(int ATag) override;
    void EffacerMessageEtat() override;
    void AfficherAideOutil(const TOutilTable& T) override;
    void ChoisirCurseur(int AIndex) override;

    // THoteSauvegarde.
    bool SauverSous() override { return MenuFichierSauverSous(); }
    void DebutAttente(const QString& ATexte) override;
    void FinAttente() override;
    void AfficherEtatSauvegarde(const QString& ATexte) override;
    void AjouterDerniers(const QString& AChemin) override;
    TOptionsEcriture OptionsEcriture() const override { return m_optionsEcriture; }

    // THoteOutil; Document() serves THoteCommandesVRE too.
    Canvas& Surface() override;
    void MontrerSurface() override;
    void Repeindre() override;
    QWidget* WidgetSurface() override;
    QWidget* Fenetre() override { return this; }
    TTraitStyle& StyleCourant() override { return Courant_Trait; }

    // THoteCommandesVRE.
    TSchema& Document() override { return *m_doc.Sch; }
    int FolioActifVRE() const override;
    std::vector<TVRE>& Constats() override { return m_doc.ListVRE; }
    bool SauverPourSortie() override { return MenuFichierSauver(true); }
    JournalClient* ClientJournal() override { return this; }
    void MontrerJournal() override;
    void RepeindreVRE() override { Rafraichir(false); }
    QString DemanderNomTRA(const QString& ADefaut) override;

private:
    // The text zones' written form, as the last Save As chose it.
    TOptionsEcriture m_optionsEcriture;
    void Creer(int AParam, const QString& S1, const QString& S2, bool AAjout);
    void CreerComposants();
    // The two rulers and their menu (childregles.cpp).
    void CreerRegles();
    void SBMouseDown(TMouseButton AButton, TShiftState AShift, TPoint P);
    void SBMouseMove(TShiftState AShift, TPoint P);
    void SBMouseUp(TMouseButton AButton, TShiftState AShift, TPoint P);
    // With "Double clic = Modifier", a double click selects the modify tool.
    void SBDblClick();
    void FormMouseWheel(int ADelta, TPoint AEcran);
    bool FormKeyDown(int AKey);
    void FormKeyPress(QChar AChar);
    void RepeterEntreeBus();
    void CouleurTousSymboles();
    void DeplacerOrigine(TPoint P);
    void ZoomClavier(bool APlus, TPoint P);
    void DessinerGrille();
    void ViderReferences();
    TPoint PositionCurseur() const;

    TDocumentEdite m_doc;
    THoteMDI& m_hote;
    std::unique_ptr<TOutilZoomZone> m_outilZoom;
    std::unique_ptr<TOutilMain> m_outilMain;
    std::unique_ptr<TOutilFil> m_outilFil;
    std::unique_ptr<TOutilJonction> m_outilJonction;
    std::unique_ptr<TOutilBus> m_outilBus;
    std::unique_ptr<TOutilLabel> m_outilLabel;
    std::unique_ptr<TOutilEntreeBus> m_outilEntreeBus;
    std::unique_ptr<TOutilDeplacer> m_outilDeplacer;
    std::unique_ptr<TOutilModifier> m_outilModifier;
    std::unique_ptr<TOutilSupprimer> m_outilSupprimer;
    std::unique_ptr<TOutilSymbole> m_outilSymbole;
    // The texts, zones, notes, images, drawings, curves and origin tools.
    std::vector<std::unique_ptr<TOutil>> m_outilsObjets;
    bool m_enPeinture = false;
    bool m_fermerSansQuestion = false;
    std::unique_ptr<TCommandesVRE> m_commandesVRE;
    int m_compteurVRE = 0;
    TPoint m_cibleVRE;
    // The blink figure's last place on the surface (the tool point of the
    // window), so that the next tick erases it there.
    void DessinerClignotementVRE();
    void RedessinerClignotementVRE();
    bool m_clignoteVisible = false;
};
