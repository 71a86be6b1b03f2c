/*
 * Holds the main window's command table and the rules that find, file, enable and run its rows.
 * Each row is a TCommande built by position, and its handler is a captureless lambda that converts
 * to the plain function pointer the row stores, which lets the whole table be constexpr. The main
 * window reaches the rows through TableCommandes or the two lookups, asks CommandeActive for each
 * action's enabled state and hands a triggered row to ExecuterCommande. Enabling reads
 * CommandesLibres, the global CollerBlocActif and the mode ModeSelonTag gives a tag. Running first
 * checks TAttente::TravailEnCours and, for a bar button, writes the tag into the active window's
 * tool machine.
 */
#include "gui/shell/commandes.h"

#include "gui/controls/attente.h"

#include "gui/docwindow/fenetredocument.h"
#include "gui/docwindow/documentedite.h"
#include "gui/docwindow/commandesvre.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/tools/outilbloc.h"
#include "gui/shell/mdi.h"
#include "gui/shell/programmesfamille.h"

#include <QMap>
#include <QMdiArea>

#include <array>

namespace {

// Oui and Non fill the two bool fields by position: a row's seventh value is Groupe1 and its
// eighth is Prete. Every row of the table passes Oui as Prete, so whether a row is enabled is
// settled by the rules below, not by the table; the mode buttons are the rows with Groupe1 set.
constexpr bool Oui = true;
// A row's ninth value is its SurMDI handler. A row that works on the document window puts nullptr
// there and its handler tenth. A mode button gives neither, so both stay null.
constexpr bool Non = false;

// In menu and bar order. Prete marks the rows whose work the document window
// or the main window has; the mode buttons are ready when the window has the
// mode's tool (CommandeActive asks it). A new command is a row here and the
// method its handler calls.
constexpr std::array TableDesCommandes{
    // File menu and bar.
    TCommande{1, gChildMenu, "ComFichierNouveau", "&Nouveau", "Ctrl+N", "&Fichier", Non, Oui,
              [](TMDI& m) { m.MenuFichierNouveau(); }},
    TCommande{0, gAutre, "ComFichierNouveauVierge", "Nouveau Fichier vierge", "", "Fichier", Non, Oui,
              [](TMDI& m) { m.MenuFichierNouveauVierge(); }},
    TCommande{2, gChildMenu, "ComFichierOuvrir", "&Ouvrir...", "Ctrl+O", "&Fichier", Non, Oui,
              [](TMDI& m) { m.MenuOuvrir(); }},
    TCommande{3, gChildMenu, "ComFichierSauver", "&Sauver", "Ctrl+S", "&Fichier", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuFichierSauver(true); }},
    TCommande{4, gChildMenu, "ComFichierSauverSous", "S&auver sous...", "", "&Fichier", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuFichierSauverSous(); }},
    TCommande{5, gChildMenu, "ComFichierSauverTous", "Sa&uver tous", "", "&Fichier", Non, Oui,
              [](TMDI& m) { m.MenuSauverTous(); }},
    TCommande{14, gChildMenu, "ComEnvoyerMail", "Envoyer par mail", "", "&Fichier", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuEnvoyerMail(); }},
    TCommande{6, gChildMenu, "ComFichierFermer", "&Fermer", "", "&Fichier", Non, Oui,
              [](TMDI& m) { m.MenuFermer(); }},
    TCommande{7, gChildMenu, "ComFichierFermerTous", "F&ermer tous", "", "&Fichier", Non, Oui,
              [](TMDI& m) { m.MenuFermerTous(); }},
    TCommande{901, gChildMenu, "ComCadreRepere", "Cadre repère...", "", "&Fichier", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuCadreRepere(); }},
    TCommande{10, gChildMenu, "ComMiseEnPage", "&Mise en page...", "", "&Fichier", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuMiseEnPage(); }},
    TCommande{11, gChildMenu, "ComConfigurerImprimante", "&Configurer l'imprimante...", "", "&Fichier", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_ConfigurerImprimante(); }},
    TCommande{12, gChildMenu, "ComImprimer", "&Imprimer...", "Ctrl+P", "&Fichier", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_Print(); }},
    TCommande{803, gChildMenu, "ComCartoucheEditer", "Editer...", "", "Cartouche", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuCartoucheEditer(); }},
    TCommande{802, gChildMenu, "ComCartoucheIntegrer", "Intégrer les textes et les dessins", "", "Cartouche", Non,
              Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuCartoucheIntegrer(); }},
    TCommande{801, gChildMenu, "ComCartoucheSupprimer", "Supprimer", "", "Cartouche", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuCartoucheSupprimer(); }},
    TCommande{13, gChildMenu, "ComQuitter", "&Quitter", "Ctrl+Q", "&Fichier", Non, Oui,
              [](TMDI& m) { m.close(); }},
    // Edit menu.
    TCommande{70, gChildMenu, "MAnnuler", "Annuler la dernière action", "Ctrl+Z", "&Edition", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuEditionAnnuler(true); }},
    TCommande{63, gChildMenu, "ComCouperBloc", "&Couper une partie", "Ctrl+X", "&Edition", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuCouperBlock(); }},
    TCommande{61, gChildMenu, "ComCopierBloc", "Co&pier une partie", "Ctrl+C", "&Edition", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuCopierBlock(); }},
    TCommande{62, gChildMenu, "M62", "C&oller la partie", "Ctrl+V", "&Edition", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuCollerBlock(); }},
    TCommande{64, gChildMenu, "ComCopierTout", "Copier &Tout", "Ctrl+W", "&Edition", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuCopierSchemaEntier(); }},
    // Sheet menu.
    TCommande{510, gChildMenu, "ComFolioNouveau", "Nouvelle...", "", "Feuille", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuNouveauFolio(false); }},
    TCommande{511, gChildMenu, "ComFolioRenommer", "Renommer...", "", "Feuille", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuRenommerFolio(); }},
    TCommande{516, gChildMenu, "ComFolioClasser", "Classer...", "", "Feuille", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuClasserFolio(); }},
    TCommande{512, gChildMenu, "ComFolioEffacer", "Effacer", "", "Feuille", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuEffacerFolio(); }},
    TCommande{513, gChildMenu, "ComFolioSupprimer", "Supprimer...", "", "Feuille", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuSupprimerFolio(); }},
    TCommande{514, gChildMenu, "ComFolioDupliquer", "Dupliquer...", "", "Feuille", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuDupliquerFolio(); }},
    TCommande{515, gChildMenu, "ComFolioInserer", "Insérer...", "", "Feuille", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuNouveauFolio(true); }},
    // Optimisation menu.
    TCommande{311, gChildMenu, "ComNomsAfficher", "&Afficher tous", "F1", "&Noms des symboles", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuModifierChamp(1, true); }},
    TCommande{312, gChildMenu, "ComNomsCacher", "&Cacher tous", "F2", "&Noms des symboles", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuModifierChamp(1, false); }},
    TCommande{314, gChildMenu, "ComNomsPolices", "&Modifier toutes les polices...", "", "&Noms des symboles", Non,
              Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuModifierStyleChamp(1); }},
    TCommande{313, gChildMenu, "ComNomsRenumeroter", "Re&numéroter", "", "&Noms des symboles", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuNumeroterSymbole(); }},
    TCommande{315, gChildMenu, "ComNomsRepositionner", "Repositionner tous les champs", "", "&Noms des symboles",
              Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuRepositionnerChamp(); }},
    TCommande{321, gChildMenu, "ComValeursAfficher", "Afficher toutes", "F3", "&Valeur des symboles", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuModifierChamp(2, true); }},
    TCommande{322, gChildMenu, "ComValeursCacher", "Cacher toutes", "F4", "&Valeur des symboles", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuModifierChamp(2, false); }},
    TCommande{323, gChildMenu, "ComValeursPolices", "Modifier toutes les polices...", "", "&Valeur des symboles",
              Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuModifierStyleChamp(2); }},
    TCommande{331, gChildMenu, "ComEmpreintesAfficher", "Afficher toutes", "F5", "&Empreintes des symboles", Non,
              Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuModifierChamp(3, true); }},
    TCommande{332, gChildMenu, "ComEmpreintesCacher", "Cacher toutes", "F6", "&Empreintes des symboles", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuModifierChamp(3, false); }},
    TCommande{333, gChildMenu, "ComEmpreintesPolices", "Modifier toutes les polices...", "",
              "&Empreintes des symboles", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuModifierStyleChamp(3); }},
    TCommande{334, gChildMenu, "ComBrochesAfficher", "Afficher tous les numéros", "", "Broches des symboles", Non,
              Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuModifierBrocheNum(true); }},
    TCommande{335, gChildMenu, "ComBrochesMasquer", "Masquer tous les numéros", "", "Broches des symboles", Non,
              Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuModifierBrocheNum(false); }},
    TCommande{350, gChildMenu, "ComEditerSymboles", "E&diter tous les symboles...", "", "O&ptimisation", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuEditerSymbole(); }},
    TCommande{344, gChildMenu, "ComModifierSchema", "Modifier && Exporter le schéma...", "", "O&ptimisation", Non,
              Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuModifierSchema(); }},
    TCommande{345, gChildMenu, "ComNumeroterLabels", "Numéroter le schéma...", "", "O&ptimisation", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuNumeroterLabel(); }},
    TCommande{342, gChildMenu, "ComGestionnaireLiens", "Gestionnaire de liens...", "", "O&ptimisation", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuGestionnaireDeLien(); }},
    TCommande{341, gChildMenu, "ComListeObjets", "&Liste des objets...", "F8", "O&ptimisation", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuListeC(); }},
    // Transfer menu.
    TCommande{410, gChildMenu, "ComParametresTransfert", "&Paramètres VRE && Transfert...", "", "&Transfert", Non,
              Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuParametreTransfert(); }},
    TCommande{411, gChildMenu, "ComCommandesZendral", "Commandes Zendral...", "", "&Transfert", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuCommandZendral(); }},
    TCommande{420, gChildMenu, "ComVRE", "&Vérification VRE", "", "&Transfert", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuVRE(); }},
    TCommande{430, gChildMenu, "ComEffacerVRE", "&Effacer les erreurs", "", "&Transfert", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.CommandesVRE().MenuEffacerVRE(); }},
    TCommande{450, gChildMenu, "ComNetlistTRA", "&Créer une netlist - Format TRA", "", "&Transfert", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.CommandesVRE().MenuCreerFichierTRA(); }},
    TCommande{455, gChildMenu, "ComNetlistCalay", "Créer une netlist - Format Calay", "", "&Transfert", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.CommandesVRE().MenuCreerFichierCalay(); }},
    TCommande{460, gChildMenu, "ComFichierCIR", "Créer un fichier CIR ( Simulation )", "", "&Transfert", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuCreerFichierCIR(); }},
    TCommande{440, gChildMenu, "ComTransfertPlakoran", "&Transfert vers Plakoran", "", "&Transfert", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.CommandesVRE().MenuTransfertPN(); }},
    TCommande{470, gChildMenu, "ComTransfertZendral", "Transfert vers Zendral", "", "&Transfert", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuTransfertZendral(); }},
    TCommande{950, gChildMenu, "ComOuvrirRTF", "Ouvrir le fichier RTF associé", "", "", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Doc().MenuOuvrirRTF(); }},
    // Tool buttons.
    TCommande{89, gSBClick, "dxBB89", "Afficher / cacher les règles", "", "&Affichage", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.AfficherCacherRegle(); }},
    TCommande{93, gSBClick, "dxBB93", "Effacer les surbrillances", "", "&Affichage", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.MenuEffacerSurbrillance(); }},
    TCommande{200, gSBClick, "dxBB200", "Rafraîchir l'écran", "", "Ecran", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Rafraichir(false); }},
    TCommande{201, gSBClick, "dxBB201", "Zoomer sur une zone", "", "Ecran", Oui, Oui},
    TCommande{202, gSBClick, "dxBB202", "Revenir à la vue précédente", "", "Ecran", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_VuePr(); }},
    TCommande{205, gSBClick, "dxBB205", "Se déplacer dans le schéma", "", "Ecran", Oui, Oui},
    TCommande{203, gSBClick, "dxBB203", "Vue du schéma entier", "", "Ecran", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_VueEntier(); }},
    TCommande{206, gSBClick, "dxBB206", "Vue de la feuille entière", "", "Ecran", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_VueFeu(); }},
    TCommande{700, gSBClick, "dxBB700", "Copier un bloc", "", "Bloc", Oui, Oui},
    TCommande{701, gSBClick, "dxBB701", "Déplacer un bloc", "", "Bloc", Oui, Oui},
    TCommande{702, gSBClick, "dxBB702", "Supprimer un bloc", "", "Bloc", Oui, Oui},
    TCommande{703, gSBClick, "dxBB703", "Sauver un bloc", "", "Bloc", Oui, Oui},
    TCommande{704, gSBClick, "dxBB704", "Ouvrir un bloc", "", "Bloc", Oui, Oui},
    TCommande{600, gSBClick, "dxBB600", "Déplacer un objet", "", "Action", Oui, Oui},
    TCommande{603, gSBClick, "dxBB603", "Modifier un objet", "", "Action", Oui, Oui},
    TCommande{601, gSBClick, "dxBB601", "Effacer un objet", "", "Action", Oui, Oui},
    TCommande{604, gSBClick, "MCopierMEF", "Copier la mise en forme", "", "Action", Oui, Oui},
    TCommande{605, gSBClick, "dxBB605", "Couper, scinder, simplifier un conducteur", "", "Action", Non, Oui},
    TCommande{300, gSBClick, "dxBB300", "Placer un symbole", "", "Nouveau", Oui, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_NewSymbole100(); }},
    TCommande{400, gSBClick, "dxBB400", "Placer un fil", "", "Nouveau", Oui, Oui},
    TCommande{402, gSBClick, "dxBB402", "Placer une jonction", "", "Nouveau", Oui, Oui},
    TCommande{403, gSBClick, "dxBB403", "Placer un label", "", "Nouveau", Oui, Oui},
    TCommande{405, gSBClick, "dxBB405", "Placer un bus", "", "Nouveau", Oui, Oui},
    TCommande{406, gSBClick, "dxBB406", "Placer une entrée de bus", "", "Nouveau", Oui, Oui},
    TCommande{901, gSBClick, "dxBB901", "Définir et placer un texte", "", "Dessin", Oui, Oui},
    TCommande{910, gSBClick, "dxBB910", "Placer une zone de texte", "", "Dessin", Oui, Oui},
    TCommande{902, gSBClick, "dxBB902", "Placer une ligne", "", "Dessin", Oui, Oui},
    TCommande{903, gSBClick, "dxBB903", "Placer un rectangle", "", "Dessin", Oui, Oui},
    TCommande{904, gSBClick, "dxBB904", "Placer un rectangle arrondi", "", "Dessin", Oui, Oui},
    TCommande{911, gSBClick, "dxBB911", "Placer un cercle", "", "Dessin", Oui, Oui},
    TCommande{913, gSBClick, "dxBB913", "Placer une courbe de Bézier", "", "Dessin", Oui, Oui},
    TCommande{905, gSBClick, "dxBB905", "Placer un bloc fonctionnel", "", "Dessin", Oui, Oui},
    TCommande{906, gSBClick, "dxBB906", "Placer une tension", "", "Dessin", Oui, Oui},
    TCommande{907, gSBClick, "dxBB907", "Placer un courant", "", "Dessin", Oui, Oui},
    TCommande{909, gSBClick, "dxBB909", "Placer une image", "", "Dessin", Oui, Oui},
    TCommande{912, gSBClick, "dxBB912", "Placer une note", "", "Dessin", Oui, Oui},
    TCommande{908, gSBClick, "dxBB908", "Style de trait par défaut", "", "Dessin", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_Style(); }},
    TCommande{1100, gSBClick, "dxBB1100", "Se renseigner sur un objet", "", "Divers", Oui, Oui},
    TCommande{1103, gSBClick, "dxBB1103", "Chercher un objet", "", "Divers", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_Chercher(); }},
    TCommande{1101, gSBClick, "dxBB1101", "Informations sur le schéma", "", "Divers", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Doc().Btn_Info(); }},
    TCommande{1102, gSBClick, "dxBB1102", "Changer l'origine du repère", "", "Divers", Oui, Oui},
    TCommande{340, gSBClick, "dxBB340", "Chercher un symbole", "", "Symbole", Oui, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_NewSymbole135(); }},
    // The quick-symbol buttons and the symbol size; their captions come from
    // the options once the symbol placement is there.
    TCommande{301, gSBClick, "dxBB301", "1", "", "Symbole", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_Taille(301); }},
    TCommande{302, gSBClick, "dxBB302", "2", "", "Symbole", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_Taille(302); }},
    TCommande{303, gSBClick, "dxBB303", "3", "", "Symbole", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_Taille(303); }},
    TCommande{304, gSBClick, "dxBB304", "4", "", "Symbole", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_Taille(304); }},
    TCommande{305, gSBClick, "dxBB305", "5", "", "Symbole", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_Taille(305); }},
    TCommande{306, gSBClick, "dxBB306", "6", "", "Symbole", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_Taille(306); }},
    TCommande{307, gSBClick, "dxBB307", "7", "", "Symbole", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_Taille(307); }},
    TCommande{308, gSBClick, "dxBB308", "8", "", "Symbole", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_Taille(308); }},
    TCommande{309, gSBClick, "dxBB309", "9", "", "Symbole", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_Taille(309); }},
    TCommande{310, gSBClick, "dxBB310", "10", "", "Symbole", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_Taille(310); }},
    TCommande{311, gSBClick, "dxBB311", "11", "", "Symbole", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_Taille(311); }},
    TCommande{312, gSBClick, "dxBB312", "Tai.", "", "Symbole", Non, Oui,
              nullptr, [](TFenetreDocument& c) { c.Btn_Taille(312); }},
    // Window menu.
    TCommande{4050, gFenetre, "MF4050", "&Afficher le journal", "", "Fe&nêtre", Non, Oui,
              [](TMDI& m) { m.AfficherJournal(); }},
    TCommande{4070, gFenetre, "MF4070", "Liste des feuilles", "F9", "Afficher la palette...", Non, Oui,
              [](TMDI& m) { m.BasculerPalette(m.DockFol); }},
    TCommande{4060, gFenetre, "MF4060", "Liste des symboles", "F12", "Afficher la palette...", Non, Oui,
              [](TMDI& m) { m.BasculerPalette(m.DockSym); }},
    TCommande{4000, gFenetre, "MF4000", "&Cascade", "", "Fe&nêtre", Non, Oui,
              [](TMDI& m) { m.Zone()->cascadeSubWindows(); }},
    TCommande{4100, gFenetre, "MF4100", "Mosaïque &verticale", "", "Fe&nêtre", Non, Oui,
              [](TMDI& m) { m.Mosaique(true); }},
    TCommande{4200, gFenetre, "MF4200", "Mosaïque &horizontale", "", "Fe&nêtre", Non, Oui,
              [](TMDI& m) { m.Mosaique(false); }},
    TCommande{4300, gFenetre, "MF4300", "&Réorganiser les icônes", "", "Fe&nêtre", Non, Oui,
              [](TMDI& m) { m.ReorganiserIcones(); }},
    TCommande{4400, gFenetre, "MF4400", "&Tout réduire", "", "Fe&nêtre", Non, Oui,
              [](TMDI& m) { m.MenuToutReduire(); }},
    // Tools menu.
    TCommande{5000, gOutils, "MO5000", "&Options...", "", "&Outils", Non, Oui,
              [](TMDI& m) { m.MenuOption(0); }},
    TCommande{5050, gOutils, "MO5050", "Mise à jour des librairies...", "", "&Outils", Non, Oui,
              [](TMDI& m) { m.MenuMiseAJour(); }},
    TCommande{5100, gOutils, "MO5100", "&Aide...", "", "&Outils", Non, Oui,
              [](TMDI& m) { m.MenuAide(); }},
    TCommande{5300, gOutils, "MO5300", "Ressources Internet...", "", "&Outils", Non, Oui,
              [](TMDI& m) { m.MenuInternet(); }},
    TCommande{5200, gOutils, "MO5200", "A &propos de...", "", "&Outils", Non, Oui,
              [](TMDI& m) { m.MenuAPropos(); }},
    TCommande{5700, gOutils, "MO5700", "&Glyvorin", "", "&Outils", Non, Oui,
              [](TMDI& m) { LancerProgrammeFamille(QStringLiteral("Glyvorin")); }},
    TCommande{5800, gOutils, "MO5800", "Sornavel", "", "&Outils", Non, Oui,
              [](TMDI& m) { LancerProgrammeFamille(QStringLiteral("Sornavel")); }},
    TCommande{5900, gOutils, "MO5900", "Glyvorant", "", "&Outils", Non, Oui,
              [](TMDI& m) { LancerProgrammeFamille(QStringLiteral("Glyvorant")); }},
    TCommande{5950, gOutils, "MO5950", "Tirmalek", "", "&Outils", Non, Oui,
              [](TMDI& m) { LancerProgrammeFamille(QStringLiteral("Tirmalek")); }},
    // Display menu.
    TCommande{1200, gAffichage, "MA1200", "Affi&cher toutes les palettes", "", "&Affichage", Non, Oui,
              [](TMDI& m) { m.MenuAfficherPalettes(); }},
    TCommande{1300, gAffichage, "MA1300", "&Initialiser toutes les palettes", "", "&Affichage", Non, Oui,
              [](TMDI& m) { m.MenuAffichageInitialiser(); }},
    TCommande{1400, gAffichage, "MA1400", "Personnaliser...", "", "&Affichage", Non, Oui,
              [](TMDI& m) { m.MenuPersonnaliser(); }},
};

// Handler and tag of the commands that need no document window.
struct TCommandeLibre {
    // Needed together with the tag because tags repeat across families: 311 and 312 are both
    // name-field menu items and symbol-size buttons.
    TGestionnaire G;
    // Matched together with G, so {gChildMenu, 13} frees "Quitter" and no row of another family
    // with tag 13.
    int Tag;
};
// Lists the file commands New, New blank, Open and Quit, every Tools-menu row and every
// Display-menu row. The Window-menu rows, "Sauver tous" and "Fermer" also run on the main window
// but are not listed, so CommandeActive disables them while no document window is active.
constexpr std::array<TCommandeLibre, 16> CommandesLibres{{
    {gChildMenu, 1}, {gAutre, 0}, {gChildMenu, 2}, {gChildMenu, 13}, {gOutils, 5100}, {gOutils, 5000},
    {gOutils, 5200}, {gOutils, 5300}, {gOutils, 5050}, {gOutils, 5700}, {gOutils, 5800}, {gOutils, 5900},
    {gOutils, 5950}, {gAffichage, 1200}, {gAffichage, 1300}, {gAffichage, 1400},
}};

} // namespace

// The span views the namespace-scope constexpr array, which lives for the whole program, so spans
// and row pointers from this file never dangle.
std::span<const TCommande> TableCommandes()
{
    return TableDesCommandes;
}

// Scans in table order and returns the first row that has both the family and the tag. Tag 311
// under gSBClick gives the size button "11"; under gChildMenu it gives "Afficher tous".
const TCommande* CommandeSelonTag(TGestionnaire G, int Tag)
{
    for (const TCommande& c : TableDesCommandes)
        if (c.Gestionnaire == G && c.Tag == Tag)
            return &c;
    return nullptr;
}

// Linear search by object name. The names are plain ASCII, so comparing them as Latin-1 matches
// them exactly. Returns the first row in table order, or nullptr when no row has the name.
const TCommande* CommandeSelonNom(const QString& Nom)
{
    for (const TCommande& c : TableDesCommandes)
        if (Nom == QLatin1String(c.Nom))
            return &c;
    return nullptr;
}

// Looks the place up in a map built once, on the first call. Keys keep the ampersand as written in
// Place, so "&Fichier" and the blank-new row's "Fichier" each need their own key. Example: buttons
// 89 and 93 sit on "&Affichage" and so are filed under "Menu Affichage" beside the Display menu.
QString CategorieSelonPlace(const QString& APlace)
{
    // The submenus are filed with the menu that holds them, and the file bar
    // carries the file menu's commands.
    static const QMap<QString, QString> categories{
        {QStringLiteral("&Fichier"), QStringLiteral("Menu Fichier")},
        {QStringLiteral("Fichier"), QStringLiteral("Menu Fichier")},
        {QStringLiteral("Cartouche"), QStringLiteral("Menu Fichier")},
        {QStringLiteral("&Edition"), QStringLiteral("Menu Edition")},
        {QStringLiteral("Feuille"), QStringLiteral("Menu Feuille")},
        {QStringLiteral("O&ptimisation"), QStringLiteral("Menu Optimisation")},
        {QStringLiteral("&Noms des symboles"), QStringLiteral("Menu Optimisation")},
        {QStringLiteral("&Valeur des symboles"), QStringLiteral("Menu Optimisation")},
        {QStringLiteral("&Empreintes des symboles"), QStringLiteral("Menu Optimisation")},
        {QStringLiteral("Broches des symboles"), QStringLiteral("Menu Optimisation")},
        {QStringLiteral("Fe&nêtre"), QStringLiteral("Menu Fenêtre")},
        {QStringLiteral("Afficher la palette..."), QStringLiteral("Menu Fenêtre")},
        {QStringLiteral("&Transfert"), QStringLiteral("Menu Transfert")},
        {QStringLiteral("&Affichage"), QStringLiteral("Menu Affichage")},
        {QStringLiteral("&Outils"), QStringLiteral("Menu Outils")},
        {QStringLiteral("Ecran"), QStringLiteral("Palette Ecran")},
        {QStringLiteral("Accrochage"), QStringLiteral("Palette Accrochage")},
        {QStringLiteral("Bloc"), QStringLiteral("Palette Bloc")},
        {QStringLiteral("Action"), QStringLiteral("Palette Action")},
        {QStringLiteral("Nouveau"), QStringLiteral("Palette Nouveau")},
        {QStringLiteral("Dessin"), QStringLiteral("Palette Dessin")},
        {QStringLiteral("Divers"), QStringLiteral("Palette Divers")},
        {QStringLiteral("Symbole"), QStringLiteral("Palette Symbole")},
    };
    // A place that is missing from the map falls back to "Confort"; ComOuvrirRTF, with an empty
    // Place, ends up there.
    return categories.value(APlace, QStringLiteral("Confort"));
}

QString CategorieCommande(const TCommande& C)
{
    // Place is decoded as UTF-8 so that a place with an accented letter, such as "Fe&nêtre",
    // equals its QStringLiteral key.
    return CategorieSelonPlace(QString::fromUtf8(C.Place));
}

// Mode buttons are the gSBClick rows with Groupe1 set; 605 is added by its tag because its row
// leaves Groupe1 unset. Rows 300 and 340 count as well even though they carry a handler, and
// ExecuterCommande runs that handler on every press instead of raising them.
bool BoutonOutil(const TCommande& C)
{
    return C.Gestionnaire == gSBClick && (C.Groupe1 || C.Tag == 605);
}

bool CommandeToujoursActive(const TCommande& C)
{
    // The blank-new command is the only free one without a tag.
    if (C.Gestionnaire == gAutre)
        return QLatin1String(C.Nom) == QLatin1String("ComFichierNouveauVierge");
    // Every other family is free only when its family and tag pair is listed, for example
    // {gOutils, 5000} for Options. Row {gChildMenu, 3}, "Sauver", is not listed, so it needs a
    // window.
    for (const TCommandeLibre& l : CommandesLibres)
        if (l.G == C.Gestionnaire && l.Tag == C.Tag)
            return true;
    return false;
}

// The checks run in a fixed order. A row that is not Prete is off; a free row is on even with no
// window; any other row is off without a window; then the paste and tool-button rules apply, and
// anything left is on. Example: "Sauver" (gChildMenu 3) with a window active passes every test and
// ends at true; with no window it stops at the AShow test.
bool CommandeActive(const TCommande& C, bool AShow, const std::function<bool(TMode)>& AOutilPresent)
{
    if (!C.Prete)
        return false;
    if (CommandeToujoursActive(C))
        return true;
    if (!AShow)
        return false;
    // "Coller la partie" waits for a part copied or cut.
    if (C.Gestionnaire == gChildMenu && C.Tag == 62)
        return CollerBlocActif;
    // A tool button leads nowhere while the window has no tool for its mode.
    if (C.Gestionnaire == gSBClick) {
        // Only a button whose tag has a mode waits for the tool. When AOutilPresent is empty, that
        // button stays disabled.
        const TMode m = ModeSelonTag(C.Tag);
        if (m != mNul)
            return AOutilPresent && AOutilPresent(m);
    }
    // Reached by menu items and action buttons with a window active, and by bar buttons whose tag
    // gives mNul.
    return true;
}

// Returns true once a handler has run or the window has switched tools. A main-window row runs
// without a document window and ignores ADown; every other row needs AActive.
bool ExecuterCommande(const TCommande& C, bool ADown, TMDI& AMDI, TFenetreDocument* AActive)
{
    // No command runs inside a long operation: it would work on a document
    // the operation holds, or start a second one within it.
    if (TAttente::TravailEnCours())
        return false;
    // A row with SurMDI is settled here whatever its family, so Window-menu and Tools rows never
    // touch AActive.
    if (C.SurMDI) {
        if (!C.Prete)
            return false;
        C.SurMDI(AMDI);
        return true;
    }
    // Document rows, mode buttons included, do nothing and report false when no window is active.
    if (!AActive)
        return false;
    // Every button stores its tag, even one that only runs an action.
    if (C.Gestionnaire == gSBClick)
        AActive->Machine().MDIState.Tag = C.Tag;
    // Prete is checked after the tag is stored, so the tag is recorded even for a row that stops
    // here.
    if (!C.Prete)
        return false;
    // The button of the tool in use, pressed again, comes up and ends the
    // tool. A button that runs an action runs it whenever it is pressed: it
    // stays down while what the action chose is placed (the symbol found by
    // the search), and a press that only raised it would seem lost.
    if (BoutonOutil(C) && !ADown && !C.SurFenetre) {
        // Raising a tool button ends its tool with the mode taken from its tag, without asking
        // whether the window has that tool. Example: clicking "Placer un fil" (400) while it is
        // down arrives with ADown false and calls BtnSB(400, false, its mode).
        AActive->Machine().BtnSB(C.Tag, false, ModeSelonTag(C.Tag));
        return true;
    }
    // Menu items and action buttons end here, as do 300 and 340 whether down or up; their handler
    // gets the active window.
    if (C.SurFenetre) {
        C.SurFenetre(*AActive);
        return true;
    }
    // What is left is a tool button being pressed down. Its tag must map to a mode whose tool the
    // window's machine has; otherwise nothing runs and false comes back, though the tag has
    // already been stored.
    const TMode m = ModeSelonTag(C.Tag);
    if (m == mNul || !AActive->Machine().Outil(m))
        return false;
    // For a tool button ADown is true here, because raising one returned earlier.
    AActive->Machine().BtnSB(C.Tag, ADown, m);
    return true;
}
