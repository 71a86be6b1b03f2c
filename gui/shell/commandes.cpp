#include "gui/shell/commandes.h"

#include "gui/docwindow/tools/outilbloc.h"

#include <array>

namespace {

constexpr bool Oui = true;
constexpr bool Non = false;

// In menu and bar order. Prete marks the rows whose work the document window
// or the main window has; the mode buttons are ready when the window has the
// mode's tool (CommandeActive asks it).
constexpr std::array TableDesCommandes{
    // File menu and bar.
    TCommande{1, gChildMenu, "ComFichierNouveau", "&Nouveau", "Ctrl+N", "&Fichier", Non, Oui},
    TCommande{0, gAutre, "ComFichierNouveauVierge", "Nouveau Fichier vierge", "", "Fichier", Non, Oui},
    TCommande{2, gChildMenu, "ComFichierOuvrir", "&Ouvrir...", "Ctrl+O", "&Fichier", Non, Oui},
    TCommande{3, gChildMenu, "ComFichierSauver", "&Sauver", "Ctrl+S", "&Fichier", Non, Oui},
    TCommande{4, gChildMenu, "ComFichierSauverSous", "S&auver sous...", "", "&Fichier", Non, Oui},
    TCommande{5, gChildMenu, "ComFichierSauverTous", "Sa&uver tous", "", "&Fichier", Non, Oui},
    TCommande{14, gChildMenu, "ComEnvoyerMail", "Envoyer par mail", "", "&Fichier", Non, Oui},
    TCommande{6, gChildMenu, "ComFichierFermer", "&Fermer", "", "&Fichier", Non, Oui},
    TCommande{7, gChildMenu, "ComFichierFermerTous", "F&ermer tous", "", "&Fichier", Non, Oui},
    TCommande{901, gChildMenu, "ComCadreRepere", "Cadre repère...", "", "&Fichier", Non, Oui},
    TCommande{10, gChildMenu, "ComMiseEnPage", "&Mise en page...", "", "&Fichier", Non, Oui},
    TCommande{11, gChildMenu, "ComConfigurerImprimante", "&Configurer l'imprimante...", "", "&Fichier", Non, Oui},
    TCommande{12, gChildMenu, "ComImprimer", "&Imprimer...", "Ctrl+P", "&Fichier", Non, Oui},
    TCommande{803, gChildMenu, "ComCartoucheEditer", "Editer...", "", "Cartouche", Non, Oui},
    TCommande{802, gChildMenu, "ComCartoucheIntegrer", "Intégrer les textes et les dessins", "", "Cartouche", Non,
              Oui},
    TCommande{801, gChildMenu, "ComCartoucheSupprimer", "Supprimer", "", "Cartouche", Non, Oui},
    TCommande{13, gChildMenu, "ComQuitter", "&Quitter", "Ctrl+Q", "&Fichier", Non, Oui},
    // Edit menu.
    TCommande{70, gChildMenu, "MAnnuler", "Annuler la dernière action", "Ctrl+Z", "&Edition", Non, Oui},
    TCommande{63, gChildMenu, "ComCouperBloc", "&Couper une partie", "Ctrl+X", "&Edition", Non, Oui},
    TCommande{61, gChildMenu, "ComCopierBloc", "Co&pier une partie", "Ctrl+C", "&Edition", Non, Oui},
    TCommande{62, gChildMenu, "M62", "C&oller la partie", "Ctrl+V", "&Edition", Non, Oui},
    TCommande{64, gChildMenu, "ComCopierTout", "Copier &Tout", "Ctrl+W", "&Edition", Non, Oui},
    // Sheet menu.
    TCommande{510, gChildMenu, "ComFolioNouveau", "Nouvelle...", "", "Feuille", Non, Oui},
    TCommande{511, gChildMenu, "ComFolioRenommer", "Renommer...", "", "Feuille", Non, Oui},
    TCommande{516, gChildMenu, "ComFolioClasser", "Classer...", "", "Feuille", Non, Oui},
    TCommande{512, gChildMenu, "ComFolioEffacer", "Effacer", "", "Feuille", Non, Oui},
    TCommande{513, gChildMenu, "ComFolioSupprimer", "Supprimer...", "", "Feuille", Non, Oui},
    TCommande{514, gChildMenu, "ComFolioDupliquer", "Dupliquer...", "", "Feuille", Non, Oui},
    TCommande{515, gChildMenu, "ComFolioInserer", "Insérer...", "", "Feuille", Non, Oui},
    // Optimisation menu.
    TCommande{311, gChildMenu, "ComNomsAfficher", "&Afficher tous", "F1", "&Noms des symboles", Non, Oui},
    TCommande{312, gChildMenu, "ComNomsCacher", "&Cacher tous", "F2", "&Noms des symboles", Non, Oui},
    TCommande{314, gChildMenu, "ComNomsPolices", "&Modifier toutes les polices...", "", "&Noms des symboles", Non,
              Oui},
    TCommande{313, gChildMenu, "ComNomsRenumeroter", "Re&numéroter", "", "&Noms des symboles", Non, Oui},
    TCommande{315, gChildMenu, "ComNomsRepositionner", "Repositionner tous les champs", "", "&Noms des symboles",
              Non, Oui},
    TCommande{321, gChildMenu, "ComValeursAfficher", "Afficher toutes", "F3", "&Valeur des symboles", Non, Oui},
    TCommande{322, gChildMenu, "ComValeursCacher", "Cacher toutes", "F4", "&Valeur des symboles", Non, Oui},
    TCommande{323, gChildMenu, "ComValeursPolices", "Modifier toutes les polices...", "", "&Valeur des symboles",
              Non, Oui},
    TCommande{331, gChildMenu, "ComEmpreintesAfficher", "Afficher toutes", "F5", "&Empreintes des symboles", Non,
              Oui},
    TCommande{332, gChildMenu, "ComEmpreintesCacher", "Cacher toutes", "F6", "&Empreintes des symboles", Non, Oui},
    TCommande{333, gChildMenu, "ComEmpreintesPolices", "Modifier toutes les polices...", "",
              "&Empreintes des symboles", Non, Oui},
    TCommande{334, gChildMenu, "ComBrochesAfficher", "Afficher tous les numéros", "", "Broches des symboles", Non,
              Oui},
    TCommande{335, gChildMenu, "ComBrochesMasquer", "Masquer tous les numéros", "", "Broches des symboles", Non,
              Oui},
    TCommande{350, gChildMenu, "ComEditerSymboles", "E&diter tous les symboles...", "", "O&ptimisation", Non, Oui},
    TCommande{344, gChildMenu, "ComModifierSchema", "Modifier && Exporter le schéma...", "", "O&ptimisation", Non,
              Oui},
    TCommande{345, gChildMenu, "ComNumeroterLabels", "Numéroter le schéma...", "", "O&ptimisation", Non, Oui},
    TCommande{342, gChildMenu, "ComGestionnaireLiens", "Gestionnaire de liens...", "", "O&ptimisation", Non, Oui},
    TCommande{341, gChildMenu, "ComListeObjets", "&Liste des objets...", "F8", "O&ptimisation", Non, Oui},
    // Transfer menu.
    TCommande{410, gChildMenu, "ComParametresTransfert", "&Paramètres VRE && Transfert...", "", "&Transfert", Non,
              Oui},
    TCommande{411, gChildMenu, "ComCommandesZendral", "Commandes Zendral...", "", "&Transfert", Non, Oui},
    TCommande{420, gChildMenu, "ComVRE", "&Vérification VRE", "", "&Transfert", Non, Oui},
    TCommande{430, gChildMenu, "ComEffacerVRE", "&Effacer les erreurs", "", "&Transfert", Non, Oui},
    TCommande{450, gChildMenu, "ComNetlistTRA", "&Créer une netlist - Format TRA", "", "&Transfert", Non, Oui},
    TCommande{455, gChildMenu, "ComNetlistCalay", "Créer une netlist - Format Calay", "", "&Transfert", Non, Oui},
    TCommande{460, gChildMenu, "ComFichierCIR", "Créer un fichier CIR ( Simulation )", "", "&Transfert", Non, Oui},
    TCommande{440, gChildMenu, "ComTransfertPlakoran", "&Transfert vers Plakoran", "", "&Transfert", Non, Oui},
    TCommande{470, gChildMenu, "ComTransfertZendral", "Transfert vers Zendral", "", "&Transfert", Non, Oui},
    TCommande{950, gChildMenu, "ComOuvrirRTF", "Ouvrir le fichier RTF associé", "", "", Non, Oui},
    // Tool buttons.
    TCommande{89, gSBClick, "dxBB89", "Afficher / cacher les règles", "", "&Affichage", Non, Oui},
    TCommande{93, gSBClick, "dxBB93", "Effacer les surbrillances", "", "&Affichage", Non, Oui},
    TCommande{200, gSBClick, "dxBB200", "Rafraîchir l'écran", "", "Ecran", Non, Oui},
    TCommande{201, gSBClick, "dxBB201", "Zoomer sur une zone", "", "Ecran", Oui, Oui},
    TCommande{202, gSBClick, "dxBB202", "Revenir à la vue précédente", "", "Ecran", Non, Oui},
    TCommande{205, gSBClick, "dxBB205", "Se déplacer dans le schéma", "", "Ecran", Oui, Oui},
    TCommande{203, gSBClick, "dxBB203", "Vue du schéma entier", "", "Ecran", Non, Oui},
    TCommande{206, gSBClick, "dxBB206", "Vue de la feuille entière", "", "Ecran", Non, Oui},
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
    TCommande{300, gSBClick, "dxBB300", "Placer un symbole", "", "Nouveau", Oui, Oui},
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
    TCommande{908, gSBClick, "dxBB908", "Style de trait par défaut", "", "Dessin", Non, Oui},
    TCommande{1100, gSBClick, "dxBB1100", "Se renseigner sur un objet", "", "Divers", Oui, Oui},
    TCommande{1103, gSBClick, "dxBB1103", "Chercher un objet", "", "Divers", Non, Oui},
    TCommande{1101, gSBClick, "dxBB1101", "Informations sur le schéma", "", "Divers", Non, Oui},
    TCommande{1102, gSBClick, "dxBB1102", "Changer l'origine du repère", "", "Divers", Oui, Oui},
    TCommande{340, gSBClick, "dxBB340", "Chercher un symbole", "", "Symbole", Oui, Oui},
    // The quick-symbol buttons and the symbol size; their captions come from
    // the options once the symbol placement is there.
    TCommande{301, gSBClick, "dxBB301", "1", "", "Symbole", Non, Oui},
    TCommande{302, gSBClick, "dxBB302", "2", "", "Symbole", Non, Oui},
    TCommande{303, gSBClick, "dxBB303", "3", "", "Symbole", Non, Oui},
    TCommande{304, gSBClick, "dxBB304", "4", "", "Symbole", Non, Oui},
    TCommande{305, gSBClick, "dxBB305", "5", "", "Symbole", Non, Oui},
    TCommande{306, gSBClick, "dxBB306", "6", "", "Symbole", Non, Oui},
    TCommande{307, gSBClick, "dxBB307", "7", "", "Symbole", Non, Oui},
    TCommande{308, gSBClick, "dxBB308", "8", "", "Symbole", Non, Oui},
    TCommande{309, gSBClick, "dxBB309", "9", "", "Symbole", Non, Oui},
    TCommande{310, gSBClick, "dxBB310", "10", "", "Symbole", Non, Oui},
    TCommande{311, gSBClick, "dxBB311", "11", "", "Symbole", Non, Oui},
    TCommande{312, gSBClick, "dxBB312", "Tai.", "", "Symbole", Non, Oui},
    // Window menu.
    TCommande{4050, gFenetre, "MF4050", "&Afficher le journal", "", "Fe&nêtre", Non, Oui},
    TCommande{4070, gFenetre, "MF4070", "Liste des feuilles", "F9", "Afficher la palette...", Non, Oui},
    TCommande{4060, gFenetre, "MF4060", "Liste des symboles", "F12", "Afficher la palette...", Non, Oui},
    TCommande{4000, gFenetre, "MF4000", "&Cascade", "", "Fe&nêtre", Non, Oui},
    TCommande{4100, gFenetre, "MF4100", "Mosaïque &verticale", "", "Fe&nêtre", Non, Oui},
    TCommande{4200, gFenetre, "MF4200", "Mosaïque &horizontale", "", "Fe&nêtre", Non, Oui},
    TCommande{4300, gFenetre, "MF4300", "&Réorganiser les icônes", "", "Fe&nêtre", Non, Oui},
    TCommande{4400, gFenetre, "MF4400", "&Tout réduire", "", "Fe&nêtre", Non, Oui},
    // Tools menu.
    TCommande{5000, gOutils, "MO5000", "&Options...", "", "&Outils", Non, Oui},
    TCommande{5050, gOutils, "MO5050", "Mise à jour des librairies...", "", "&Outils", Non, Oui},
    TCommande{5100, gOutils, "MO5100", "&Aide...", "", "&Outils", Non, Oui},
    TCommande{5300, gOutils, "MO5300", "Ressources Internet...", "", "&Outils", Non, Oui},
    TCommande{5200, gOutils, "MO5200", "A &propos de...", "", "&Outils", Non, Oui},
    TCommande{5700, gOutils, "MO5700", "&Glyvorin", "", "&Outils", Non, Oui},
    TCommande{5800, gOutils, "MO5800", "Sornavel", "", "&Outils", Non, Oui},
    TCommande{5900, gOutils, "MO5900", "Glyvorant", "", "&Outils", Non, Oui},
    TCommande{5950, gOutils, "MO5950", "Tirmalek", "", "&Outils", Non, Oui},
    // Display menu.
    TCommande{1200, gAffichage, "MA1200", "Affi&cher toutes les palettes", "", "&Affichage", Non, Oui},
    TCommande{1300, gAffichage, "MA1300", "&Initialiser toutes les palettes", "", "&Affichage", Non, Oui},
    TCommande{1400, gAffichage, "MA1400", "Personnaliser...", "", "&Affichage", Non, Oui},
};

// Handler and tag of the commands that need no document window.
struct TCommandeLibre {
    TGestionnaire G;
    int Tag;
};
constexpr std::array<TCommandeLibre, 16> CommandesLibres{{
    {gChildMenu, 1}, {gAutre, 0}, {gChildMenu, 2}, {gChildMenu, 13}, {gOutils, 5100}, {gOutils, 5000},
    {gOutils, 5200}, {gOutils, 5300}, {gOutils, 5050}, {gOutils, 5700}, {gOutils, 5800}, {gOutils, 5900},
    {gOutils, 5950}, {gAffichage, 1200}, {gAffichage, 1300}, {gAffichage, 1400},
}};

} // namespace

std::span<const TCommande> TableCommandes()
{
    return TableDesCommandes;
}

const TCommande* CommandeSelonTag(TGestionnaire G, int Tag)
{
    for (const TCommande& c : TableDesCommandes)
        if (c.Gestionnaire == G && c.Tag == Tag)
            return &c;
    return nullptr;
}

const TCommande* CommandeSelonNom(const QString& Nom)
{
    for (const TCommande& c : TableDesCommandes)
        if (Nom == QLatin1String(c.Nom))
            return &c;
    return nullptr;
}

bool CommandeToujoursActive(const TCommande& C)
{
    // The blank-new command is the only free one without a tag.
    if (C.Gestionnaire == gAutre)
        return QLatin1String(C.Nom) == QLatin1String("ComFichierNouveauVierge");
    for (const TCommandeLibre& l : CommandesLibres)
        if (l.G == C.Gestionnaire && l.Tag == C.Tag)
            return true;
    return false;
}

bool CommandeActive(const TCommande& C, bool AShow, const TCibleDocument* AOutils)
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
        const TMode m = ModeSelonTag(C.Tag);
        if (m != mNul)
            return AOutils && AOutils->OutilPresent(m);
    }
    return true;
}

bool ExecuterChildMenu(int Tag, TCibleDocument* AActive)
{
    if (!AActive)
        return false;
    const TCommande* c = CommandeSelonTag(gChildMenu, Tag);
    if (!c || !c->Prete)
        return false;
    switch (Tag) {
    case 3:
        AActive->MenuFichierSauver(true);
        return true;
    case 4:
        AActive->MenuFichierSauverSous();
        return true;
    case 11:
        AActive->Btn_ConfigurerImprimante();
        return true;
    case 12:
        AActive->Btn_Print();
        return true;
    case 14:
        AActive->MenuEnvoyerMail();
        return true;
    case 70:
        AActive->MenuEditionAnnuler(true);
        return true;
    case 420:
        AActive->MenuVRE();
        return true;
    case 410:
        AActive->MenuParametreTransfert();
        return true;
    case 411:
        AActive->MenuCommandZendral();
        return true;
    case 430:
        AActive->MenuEffacerVRE();
        return true;
    case 460:
        AActive->MenuCreerFichierCIR();
        return true;
    case 470:
        AActive->MenuTransfertZendral();
        return true;
    case 440:
        AActive->MenuTransfertPN();
        return true;
    case 450:
        AActive->MenuCreerFichierTRA();
        return true;
    case 455:
        AActive->MenuCreerFichierCalay();
        return true;
    case 341:
        AActive->MenuListeC();
        return true;
    case 342:
        AActive->MenuGestionnaireDeLien();
        return true;
    case 313:
        AActive->MenuNumeroterSymbole();
        return true;
    case 345:
        AActive->MenuNumeroterLabel();
        return true;
    case 350:
        AActive->MenuEditerSymbole();
        return true;
    default:
        // 1, 2, 5, 6, 7 and 13 act on the main window or on every window; the
        // sheet, field, title-block and clipboard commands on the document window.
        return AActive->ExecuterCommande(Tag);
    }
}

bool ExecuterSBClick(int Tag, bool ADown, TCibleDocument* AActive)
{
    if (!AActive)
        return false;
    const TCommande* c = CommandeSelonTag(gSBClick, Tag);
    // Every button stores its tag, even one that only runs an action.
    AActive->EtatMDI().Tag = Tag;
    if (!c) {
        // A button without a row ends the tool in use.
        AActive->BtnSB(-1, true, mNul);
        return false;
    }
    if (!c->Prete)
        return false;
    switch (Tag) {
    case 89:
        AActive->AfficherCacherRegle();
        return true;
    case 93:
        AActive->MenuEffacerSurbrillance();
        return true;
    case 200:
        AActive->Rafraichir(false);
        return true;
    case 202:
        AActive->Btn_VuePr();
        return true;
    case 203:
        AActive->Btn_VueEntier();
        return true;
    case 206:
        AActive->Btn_VueFeu();
        return true;
    case 300:
        AActive->Btn_NewSymbole100();
        return true;
    case 908:
        AActive->Btn_Style();
        return true;
    case 1101:
        return AActive->ExecuterCommande(Tag);
    case 340:
        AActive->Btn_NewSymbole135();
        return true;
    case 1103:
        AActive->Btn_Chercher();
        return true;
    default:
        if (Tag >= 301 && Tag <= 312) {
            AActive->Btn_Taille(Tag);
            return true;
        }
        break;
    }
    const TMode m = ModeSelonTag(Tag);
    if (m == mNul || !AActive->OutilPresent(m))
        return false;
    AActive->BtnSB(Tag, ADown, m);
    return true;
}
