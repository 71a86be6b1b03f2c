/*
 * Maps the main window's tool buttons and menu commands to their modes and to what a selected tool
 * shows: a label, three help texts and a cursor resource name that IndexCurseur turns into an
 * index of the window's cursor table. Lookups scan the table in order and return the first match,
 * after checking the separate CouperBloc entry; ModeFinParSouris names the modes whose operation
 * cannot be ended from a button.
 */
#include "gui/docwindow/modes.h"

#include <array>

namespace {

// Shared help texts; an empty string means no help for that part, and a tool whose three texts are
// empty shows none.
constexpr const char* Meme = "Débuter/Terminer";
constexpr const char* Annul = "Annuler";
constexpr const char* Fin = "Fin";

// The tools in the order of the main window's bars; the modes entered after a
// dialog or a menu come last, with the tag of the command that leads to them.
constexpr std::array<TOutilTable, 34> TableOutils{{
    {201, "Zoomer sur une zone", mZoomZone, "Zoomer", "", Fin, "ZOOM"},
    {205, "Se déplacer dans le schéma", mMain, "Glisser", "", Fin, ""},
    {400, "Placer un fil", mFilNew, "Nouvel angle", "Nouveau fil", Fin, ""},
    {402, "Placer une jonction", mJonctionNew, "Placer", "", Fin, ""},
    {403, "Placer un label", mLabelNew, "Placer", "", Fin, ""},
    {405, "Placer un bus", mBusNew, "Nouvel angle", "Nouveau bus", Fin, ""},
    {406, "Placer une entrée de bus", mEntreBusNew, "Placer", Annul, Fin, ""},
    {600, "Déplacer un objet", mDeplacer, "", "", "", ""},
    {601, "Effacer un objet", mSupprimer, "", "", "", ""},
    {603, "Modifier un objet", mModifier, "", "", "", ""},
    {604, "Copier la mise en forme", mCopierMiseEnForme, "Désigner le modèle", "", Fin, ""},
    {605, "Couper, scinder, simplifier un conducteur", mScinderConducteur, "Couper, scinder, ajuster et simplifier",
     "Menu : Couper, scinder ou ajuster et simplifier", Fin, ""},
    {700, "Copier un bloc", mBlockCopier, "Copier", "Tourner de 90°", Fin, "CADRE"},
    {701, "Déplacer un bloc", mBlockDeplacer, "Délimiter", "Tourner de 90°", Fin, "CADRE"},
    {702, "Supprimer un bloc", mBlockSupprimer, "Délimiter", "", Fin, "CADRE"},
    {703, "Sauver un bloc", mBlockEcrire, "Délimiter", "", Fin, "CADRE"},
    {902, "Placer une ligne", mNewDst_lign, Meme, Annul, Fin, ""},
    {903, "Placer un rectangle", mNewDst_rect, Meme, Annul, Fin, ""},
    {904, "Placer un rectangle arrondi", mNewDst_recA, Meme, Annul, Fin, ""},
    {905, "Placer un bloc fonctionnel", mNewDat_fct, Meme, Annul, Fin, ""},
    {906, "Placer une tension", mNewDat_V, Meme, Annul, Fin, ""},
    {907, "Placer un courant", mNewDat_I, Meme, Annul, Fin, ""},
    {911, "Placer un cercle", mNewDst_cerc, Meme, Annul, Fin, ""},
    {913, "Placer une courbe de Bézier", mNewDCourbe, Meme, Annul, Fin, ""},
    {1100, "Se renseigner sur un objet", mRenseigner, "", "", "", ""},
    {1102, "Changer l'origine du repère", mChangerOrigine, "Placer l'origine", "", Fin, ""},
    {0, "", mSymboleNew, "Placer", "Tourner de 90° \\ M,m:Mirroir H & V", Fin, ""},
    {901, "", mTexteNew, "Placer", "Tourner de 45°", Fin, ""},
    {910, "", mZoneTexteNew, "Placer", Fin, Fin, ""},
    {912, "", mZoneNoteNew, "", "", "", ""},
    {909, "", mLogoNew, "Placer", "", Fin, ""},
    {704, "", mBlockOuvrir, "Copier", "Tourner de 90°", Fin, ""},
    {61, "", mMenuCopierBloc, "Délimiter", "", Fin, "CADRE"},
    {62, "", mMenuCollerBloc, "Placer", "Tourner de 90°", Fin, ""},
}};
// Menu tag 63 shares the block selection with 61.
constexpr TOutilTable CouperBloc{63, "", mMenuCouperBloc, "Délimiter", "", Fin, "CADRE"};

// The main window's cursor table from index 4, by resource name.
constexpr std::array<const char*, 63> NomsCurseurs{
    "OK", "BROCHE", "JONCTION", "CADRE", "ZOOM", "LABEL", "ENTREBUS", "FIL", "FIL_ANGLE", "BUS", "BUS_ANGLE",
    "ENTREBUS_A", "SYMBOLE", "CHAMP", "TEXTE", "MAIN", "DAT_U_TE", "DAT_U_AN", "DAT_U", "DAT_I_TE", "DAT_I",
    "DAT_FCT_TE", "DAT_FCT_LI", "DAT_FCT_AN", "DAT_FCT", "BROCHE_NUM", "BROCHE_NOM", "DST_RA_LI", "DST_RA_AN",
    "DST_RA", "DST_RE", "DST_RE_AN", "DST_RE_LI", "DST_LI_AN", "DST_LI", "IMAGE", "IMAGE_COTE", "IMAGE_ANGLE",
    "ZONETEXTE", "ZONENOTE", "DST_CE", "DST_CAR_RA_LI", "DST_CAR_RA_AN", "DST_CAR_RA", "DST_CAR_RE",
    "DST_CAR_RE_AN", "DST_CAR_RE_LI", "DST_CAR_LI_AN", "DST_CAR_LI", "CAR_TEXTE", "CAR_LOGO_COTE",
    "CAR_LOGO_ANGLE", "CAR_LOGO", "DST_CAR_CE", "DEPLACER", "MODIFIER", "SUPRIMER", "COPIERMEF0", "COPIERMEF1",
    "FIL_SCINDER", "BEZIER_CBE", "BEZIER_EXT", "BEZIER_PTC"};

} // namespace

const TOutilTable* OutilSelonTag(int Tag)
{
    // CouperBloc is checked before the tag guard and the table scan, since it is kept out of
    // TableOutils.
    if (Tag == CouperBloc.Tag)
        return &CouperBloc;
    // Tags of zero or below never match, so the symbol entry, whose tag is 0, is reached only
    // through OutilSelonMode.
    if (Tag <= 0)
        return nullptr;
    // Linear scan in bar order; the first entry with the tag wins.
    for (const TOutilTable& t : TableOutils)
        if (t.Tag == Tag)
            return &t;
    return nullptr;
}

const TOutilTable* OutilSelonMode(TMode M)
{
    // mMenuCouperBloc has no entry in TableOutils, so without this check it would find no table.
    if (M == CouperBloc.Mode)
        return &CouperBloc;
    for (const TOutilTable& t : TableOutils)
        if (t.Mode == M)
            return &t;
    return nullptr;
}

// Unknown or non-positive tags give mNul, the mode TerminerMode leaves; tag 63 gives
// mMenuCouperBloc through CouperBloc.
TMode ModeSelonTag(int Tag)
{
    const TOutilTable* t = OutilSelonTag(Tag);
    return t ? t->Mode : mNul;
}

// Names are matched exactly, case included; the position is shifted by 4 to land in the window's
// table, so "OK" gives 4 and "CADRE", fourth in the list, gives 7.
int IndexCurseur(const QString& Nom)
{
    for (size_t i = 0; i < NomsCurseurs.size(); ++i)
        if (Nom == QLatin1String(NomsCurseurs[i]))
            return static_cast<int>(i) + 4;
    // Unknown names, the empty cursor name of most tools included, give -2.
    return -2;
}

// The modes whose operation must be finished with the mouse: TerminerMode refuses to end them
// while any tool reports an operation in progress, and BtnSB then presses the tool's button back
// down.
bool ModeFinParSouris(TMode M)
{
    return M == mDeplacer || M == mJonctionNew || M == mZoomZone || M == mMenuCopierBloc;
}
