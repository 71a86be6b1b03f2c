#pragma once
// TMDI: the program's main window. A QMdiArea holds the document windows
// (TFenetreDocument, each in a QMdiSubWindow); the menus and bars carry one QAction per
// command of commandes.h, which runs the row's handler on this window or on
// the active document window; the status bar shows the cursor position, the visible sheet and the
// messages; the File menu keeps the three recent files, the frame's empty area
// the start page; a timer saves the active document automatically. It shows
// the picture hints of the quick-symbol buttons and the palettes, and owns the
// popup menus the other windows show. It is the THoteMDI of its document
// windows.

#include "gui/docwindow/hotemdi.h"
#include "gui/shell/commandes.h"
#include "gui/shell/modelebarres.h"
#include "gui/shell/verrousdocuments.h"

#include <QHash>
#include <QMap>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>
#include <vector>

class QActionGroup;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class QDockWidget;
class TFenetreDocument;
class TDlg100;
class TDlg120;
class TDlg135;
class TDlg119;
class TToolFol;
class TToolSym;
class TGraphicHintWindow;
class TMyBaseHintWindow;
class TPageAccueil;
class THTMLJournal;
class TFenetreAide;

// Custom bar pictures: for each command, APrefixe + its name + "_16.bmp" and
// "_32.bmp", when they exist, replace its small and large picture.
void ChargerIconesPerso(const QList<QAction*>& AActions, const QString& APrefixe);
// One line per command of the bars, and per list that carries its place in
// the property "Categorie", in their order: its category ("Menu Fichier",
// "Palette Ecran"...), ": ", "Nom", ": ", its
// name, " / ", "Titre", ": ", its caption, " ", "( ", its hint, " )".
void ListerItemsBarre(const QList<QAction*>& AActions, QStringList& ALignes);

class TMDI final : public QMainWindow, public THoteMDI {
public:
    // AReglages: read and write the options, the recent lists and the bar
    // layout in the user's settings files (tests keep them in memory).
    explicit TMDI(bool AReglages = true, QWidget* AParent = nullptr);
    ~TMDI() override;

    // The number of the next new document and template.
    int CtrFichier = 0;
    int CtrModele = 0;
    // The autosave question is on screen.
    bool FenetreTimer2Active = false;
    // False once the bar layout file was deleted: it is not written again.
    bool SauverPalettes = true;
    // The caption invites a click that reopens the last document.
    bool AccueilActif = true;
    // The folder of the last files opened; until then Open starts in the
    // settings' documents folder.
    QString DossierOuverture;
    // Where the journal window keeps its state; empty: the dialog-state file.
    QString FichierDialoguesJournal;
    // The bar layout file ("_dxBar"); empty: the layout is neither read nor written.
    QString FichierBarres;

    QMdiArea* Zone() const { return m_zone; }
    QLabel* Pan0 = nullptr;
    QLabel* Pan1 = nullptr;
    QLabel* Pan2 = nullptr;
    QLabel* Pan3 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    std::array<QAction*, 3> MenuF{};
    // The popup menus other windows show: the action menu (a right click in a
    // document window without a tool), the sheet menu (the sheet palette) and
    // the symbol menu (the symbol palette).
    QMenu* dxBarPopupMenuAction = nullptr;
    QMenu* dxBarPopupMenuFeuille = nullptr;
    QMenu* dxBarPopupMenuSymb = nullptr;
    // The hint of the bar buttons and the hint of the other controls.
    TMyBaseHintWindow* HintBarre = nullptr;
    TGraphicHintWindow* HintApplication = nullptr;

    // The command of a handler's tag, and of an object name.
    QAction* Action(TGestionnaire G, int Tag) const;
    QAction* Action(const QString& Nom) const;
    // The document windows in the frame's order, and the active one.
    QList<TFenetreDocument*> Fenetres() const;
    TFenetreDocument* FenetreActive() const;

    // Commands: a row of the table run on this window or the active document window.
    void Executer(const TCommande& C, bool ADown);
    // "&Ouvrir...", "Sa&uver tous", "&Fermer", "F&ermer tous".
    void MenuOuvrir();
    void MenuSauverTous();
    void MenuFermer();
    void MenuFermerTous();
    // The window menu: the two tilings, the minimised windows in rows, all minimised.
    void Mosaique(bool AVerticale);
    void ReorganiserIcones();
    void MenuToutReduire();
    // The display menu: every bar shown; the bar layout file deleted.
    void MenuAfficherPalettes();
    void MenuAffichageInitialiser();
    // The help, the library update, the about box, the Internet resources.
    void MenuAide();
    void MenuMiseAJour();
    void MenuAPropos();
    void MenuInternet();
    // The document window; null when the file or template it was to read
    // could not be read (no window is left behind).
    TFenetreDocument* NouveauDocument(int AParam, const QString& S1, const QString& S2, bool AAjout);
    void MenuFichierNouveauVierge();
    // "&Nouveau": the new-file dialog, then the document it chose.
    void MenuFichierNouveau();
    void NouveauSelonDialogue(const TDlg119& ADlg);
    void MenuFichierOuvrir(const QString& AInitialDir);
    // The options dialog on a page (1 to 8, else the first); on OK the open
    // windows, the autosave and the quick-symbol buttons follow the options.
    // Answers the dialog's modal result.
    int MenuOption(int AIndexTabSheet);
    // "Personnaliser...": the bars' commands and visibility; answers the
    // dialog's modal result.
    int MenuPersonnaliser();
    // The bars as they stand, and the bars made again from a model (items
    // whose name is unknown are skipped).
    TModeleBarres EtatBarres() const;
    // The bar layout file: the places and visibility of the bars and the
    // palettes, then the items of each bar. Read before the first show, and
    // written when the window closes, while the floating bars and palettes
    // are still on screen.
    void LireDisposition(const QString& AFichier);
    void EcrireDisposition(const QString& AFichier);
    void AppliquerBarres(const TModeleBarres& AModele);
    // A command, or one of the two lists, by its name.
    QAction* ItemBarre(const QString& ANom) const;
    // Opens chosen files by their extension (the Open command after its dialog).
    void OuvrirFichiers(const QStringList& AFichiers);
    // Opens a recent file (1 to 3).
    void OuvrirDernierFichier(int N);
    // Opens a document handed over by a second start.
    void OuvrirDocument(const QString& AChemin);
    // A document window is being made (its file read, its remarks shown): a
    // document handed over waits until it is done.
    bool OuvertureEnCours() const { return m_ouvertures > 0; }
    // The documents open here, held against the other instances.
    const TVerrousDocuments& VerrousDocuments() const { return m_verrousDocuments; }
    void RetablirTitre();
    // The start-up question when ".qv5" files are not opened by this program
    // (with the option Demarre.VerifierEXT, which the answer may clear).
    void VerifierAssociation();
    // The quick-symbol buttons' captions and hints from the options.
    void SetBtnPaletteSymbole();
    void Timer2Timer();
    void AppliquerAutosauvegarde();
    void InitMenuFichier();
    void InitDernierDossier();
    // The start page's previews; the stale ones are deleted at the end.
    void ApercuFichier_LireImageApercu() override;
    void ApercuFichier_EffacerAncien();
    TPageAccueil* Accueil() const { return m_accueil; }
    // A click on the empty frame: the left button reopens the last document
    // while the caption invites it, the right one makes a blank document.
    void CliquerCadreVide(Qt::MouseButton ABouton);
    // A press on a status panel: the rulers, the next or previous sheet, the
    // whole document or sheet in view.
    void CliquerPanneau(QLabel* APanneau, Qt::MouseButton ABouton, Qt::KeyboardModifiers AShift, QPoint AEcran);

    // The status bar without a document: empty panels, the version in Pan3.
    void InitBarreEtat();
    // THoteMDI. The message panel Pan3:
    void AfficherMessageEtat(const QString& ATexte) override;
    // a beep, and Timer1 empties the panel 3 s later;
    void AfficherErreurEtat(const QString& ATexte) override;
    void AfficherAideSouris(const QString& AGauche, const QString& ADroite, const QString& AEchap,
                            const QString& AAutre) override;
    // the cursor position in Pan0 and Pan1, styled by the states;
    void AfficherPositionSouris(const QString& AX, int AStyleX, const QString& AY, int AStyleY) override;
    // the visible sheet in Pan2.
    void AfficherFolio(const QString& ATexte) override;
    void PresserBoutonOutil(int ATag) override;
    void ReleverTousLesBouton() override;
    void SetBtnAccro(int AIndex) override;
    void SetBtnZoom(double AZoom) override;
    void InitBtnListeFolio(const TSchema* ASchema, bool AInitListe) override;
    // Refills the symbol palette (AInitCom) and the sheet palette (AInitFol)
    // for a document, or empties them for none.
    void InitTool(const TSchema* ASch, bool AInitCom, bool AInitFol) override;
    void ActiverSauver(bool AActif) override;
    void ActualiserAnnuler(bool AActif, const QString& ALegende) override;
    void ShowItems(bool AShow) override;
    void ModifierSB312() override;
    bool AfficherMenuAction(QPoint AEcran) override;
    void CliquerBouton(int ATag) override;
    void AjouterDernierFichier(const QString& ANomFichier) override;
    void AjouterDernierDossier(const QString& ANomDossier) override;
    void AjouterFenetre(QWidget* AChild, const QString& ANom) override;
    void ActualiserListeFenetre(QWidget* AChild, const QString& ANom) override;
    bool RefuserEcraserDocumentOuvert(QWidget* AChild, const QString& ANom) override;
    void RetirerFenetre(QWidget* AChild) override;
    // Our own pictures where there is one, else the standard shapes.
    QCursor Curseur(int AIndex) override;
    // Shows the journal window. The program's main window makes it just
    // after its first paint; a window without settings (tests) makes it at
    // its first use.
    bool AfficherJournal() override;
    QRect ZoneJournal() const override;
    void MontrerFenetre(QWidget* AFenetre) override;
    bool OptionsPresentes() const override { return true; }
    bool AfficherOptions(int APage) override;
    THTMLJournal* Journal() const { return m_journal.get(); }

    // The palettes, docked beside the document windows (mdipalettes.cpp).
    TToolFol* ToolFol = nullptr;
    TToolSym* ToolSym = nullptr;
    QDockWidget* DockFol = nullptr;
    QDockWidget* DockSym = nullptr;
    // Commands 4070 and 4060: show or hide a palette.
    void BasculerPalette(QDockWidget* ADock);

    // Brought to the front for a later start of the program, in the state the
    // user left it in: a window minimised from maximised comes back maximised.
    void RevenirDevant();

    // The presses on the empty frame and the status panels, the bars' hints.
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

protected:
    void closeEvent(QCloseEvent* AEvent) override;
    // The first show loads the custom bar pictures when the option asks for
    // them, and brings the floating bars and palettes over the window.
    void showEvent(QShowEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    // The state the window was in when it was last minimised.
    Qt::WindowStates m_etatAvantReduction;
    // A menu reads "&" as the mark of its shortcut letter: a sheet, a window
    // or a file whose name holds one ("R&D", "Entrées & sorties") shows it
    // doubled in the menus that list them.
    static QString TexteEntreeMenu(const QString& ATexte);
    void CreerCommandes();
    // The cursor table, drawn from the resources' pictures.
    void LireCurseurs();
    // The windows kept for the whole session (journal, footprint chooser,
    // symbol placement, symbol search), once: after the first paint, or
    // before the first command, key, click or document that may need them.
    void CreerFormesPermanentes();
    // The bars, empty, in their places (mdibarres.cpp); the buttons a bar has
    // just been given open their lists at a click and show their hints.
    QMap<QString, QToolBar*> CreerBarres();
    void PreparerBoutons(QToolBar& ABarre);
    // The floating bars and palettes that show: windows of this one, over it;
    // put on screen again when they came there before this window.
    void RamenerFlottants(bool AReafficher);
    // The start page over the empty frame (mdirecents.cpp).
    void CreerAccueil();
    // The journal window goes with the main window (mdijournal.cpp).
    void CacherJournal();
    // The bars' and palettes' layout as the user leaves it, into the
    // settings (mdibarres.cpp); at most once per show.
    void EnregistrerDisposition();
    void CreerMenusSurgissants(const QMap<QString, QMenu*>& AMenus);
    // The application's hints: a picture over the palettes' lists, the lines
    // of a number entry; false leaves Qt's text hint.
    bool HintApplicationEvenement(QObject* AObjet, QEvent* AEvent);
    void CreerBarreEtat();
    void InitMenuFenetre();
    void ActiverFenetre(QMdiSubWindow* AFenetre);
    void CreerPalettes();
    void SauverPalettesEtat();
    // The sheet and symbol menus the palettes pop up.
    QMenu* MenuPopup(const QString& ANom);
    void InitIndexPalette(const TSchema* ASch);
    // A document about to go: the palettes that show it are emptied.
    void OublierDocumentPalettes(const TSchema* ASch);

    bool m_reglages;
    // The help's own window, made at its first use where the desktop has no browser.
    QPointer<TFenetreAide> m_fenetreAide;
    bool m_show = false;
    // A document window is being made: its set-up asks several times for the
    // palettes and the sheet list, which are filled once, when it is up.
    bool m_fenetreEnCreation = false;
    int m_ouvertures = 0;
    TVerrousDocuments m_verrousDocuments;
    const TSchema* m_schemaListe = nullptr;
    QMdiArea* m_zone = nullptr;
    TPageAccueil* m_accueil = nullptr;
    QMenu* m_menuFenetre = nullptr;
    QMenu* m_menuZoom = nullptr;
    QMenu* m_menuAccro = nullptr;
    QMenu* m_menuFolios = nullptr;
    // The sheet names the entries of m_menuFolios were made from, in order.
    std::vector<QString> m_nomsMenuFolios;
    QToolButton* m_unite = nullptr;
    std::array<QToolButton*, 4> m_sb{};
    QList<TFenetreDocument*> m_fenetres;
    QHash<TFenetreDocument*, QMdiSubWindow*> m_cadres;
    QHash<int, QCursor> m_curseurs;
    bool m_curseursLus = false;
    QList<QAction*> m_actions;
    // The mode buttons, of which one at most is down.
    QActionGroup* m_groupeOutils = nullptr;
    QObject* m_filtreHints = nullptr;
    bool m_montree = false;
    // The layout was recorded at the close, since the last show.
    bool m_dispositionEnregistree = false;
    std::unique_ptr<THTMLJournal> m_journal;
    // The journal window, the footprint chooser, the symbol placement and the
    // symbol search dialogs are made just after the first paint and kept to
    // the end.
    bool m_formesPermanentes = false;
    std::unique_ptr<TDlg120> m_dlg120;
    std::unique_ptr<TDlg100> m_dlg100;
    std::unique_ptr<TDlg135> m_dlg135;
};
