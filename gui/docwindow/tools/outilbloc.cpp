/*
 * One class serves all the block modes: copy, move, delete, write to a file, open from a file, and
 * the clipboard's copy, cut and paste. It picks its TBlock by mode: the clipboard modes share
 * BlocPressePapier and the others share BlocOutil, both static, so a block outlives the tool. A
 * left press starts a rubber rectangle (m_dep0), and the release builds the block and acts for the
 * mode. In copy, move, open and paste the block then follows the mouse (Presse), a left press
 * drops it and a right press turns it. Feedback uses the inverting pen, so drawing twice erases;
 * m_cadre and m_retour record what is on screen.
 */
#include "gui/docwindow/tools/outilbloc.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/geometry.h"
#include "core/foundation/options.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/libraries/block.h"
#include "core/model/libraries/blocklistes.h"
#include "core/platform/exceptions.h"
#include "core/platform/messages.h"
#include "gui/docwindow/blockopendialog.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/tools/outilzoomzone.h"
#include "gui/docwindow/vuedocument.h"

// A function-local static: a single block, made on first use, shared by every mode that is not a
// clipboard mode.
TBlock& BlocOutil()
{
    static TBlock bloc;
    return bloc;
}

// A separate static block, so the clipboard's content survives the use of the other block modes.
TBlock& BlocPressePapier()
{
    static TBlock bloc;
    return bloc;
}

bool CollerBlocActif = false;

// These are plain assignable objects; an empty string returned means the dialog was cancelled, and
// Activer and EcrireBloc stop on it.
TChoisirFichierBloc ChoisirFichierBlocOuvrir = [](QWidget* p, const QString& d) { return OuvrirFichierBloc(p, d); };
TChoisirFichierBloc ChoisirFichierBlocSauver = [](QWidget* p, const QString& d) {
    return EnregistrerFichierBloc(p, d);
};

namespace {

const QString TexteBlocVide = QStringLiteral("Ce bloc est vide");
const QString TexteDeplacerBloc = QStringLiteral("Déplacer un bloc");

bool ModePressePapier(TMode M)
{
    return M == mMenuCopierBloc || M == mMenuCouperBloc || M == mMenuCollerBloc;
}

} // namespace

TOutilBloc::TOutilBloc(THoteOutil& AHote, THoteBloc& ABloc, TMode AMode) : m_hote(AHote), m_bloc(ABloc), m_mode(AMode) {}

TBlock& TOutilBloc::Bloc() const
{
    // The choice depends on the mode alone, so every method of one tool works on the same block.
    return ModePressePapier(m_mode) ? BlocPressePapier() : BlocOutil();
}

bool TOutilBloc::Presse() const
{
    // The block follows the mouse: selected for copy and move, from the start
    // for an opened block and a paste.
    if (m_mode == mBlockCopier || m_mode == mBlockDeplacer)
        return m_selOK;
    if (m_mode == mBlockOuvrir || m_mode == mMenuCollerBloc)
        return m_valide;
    // Delete, write and the clipboard copy and cut act on release and never carry a block.
    return false;
}

void TOutilBloc::MontrerAide() const
{
    const QString fin = QStringLiteral("Fin");
    if (!Presse()) {
        // A right press while choosing opens the context menu: it turns nothing.
        m_hote.Hote().AfficherAideSouris(QStringLiteral("Délimiter"), QString(), fin, QString());
        return;
    }
    // What a left press does with the block in hand: a copy stays in hand,
    // a moved or pasted block is put down.
    const bool copie = m_mode == mBlockCopier || m_mode == mBlockOuvrir;
    m_hote.Hote().AfficherAideSouris(copie ? QStringLiteral("Copier") : QStringLiteral("Placer"),
                                     QStringLiteral("Tourner de 90°"), fin, QString());
}

// --- Feedback -----------------------------------------------------------------------

void TOutilBloc::DessinerCadre()
{
    // Drawing with the inverting pen flips the rectangle, so m_cadre flips with it. Drawing it
    // twice erases it.
    TracerCadreElastique(m_hote.Surface(), m_p1, m_p2);
    m_cadre = !m_cadre;
}

void TOutilBloc::EffacerCadre()
{
    // The rectangle is drawn again only when it is on screen; an unconditional draw would leave a
    // stray rectangle behind.
    if (m_cadre)
        DessinerCadre();
}

void TOutilBloc::DessinerRetour()
{
    // The same toggle for the block's feedback, which is drawn in the inverting mode.
    DessinerBloc(mtrInverse);
    m_retour = !m_retour;
}

void TOutilBloc::EffacerRetour()
{
    if (m_retour)
        DessinerRetour();
}

bool TOutilBloc::Souleve() const
{
    // Only a move lifts objects: its block refers to the document's own objects, which are still
    // on the sheet.
    return m_mode == mBlockDeplacer && m_selOK;
}

void TOutilBloc::Soulever(TRenduEcran& R) const
{
    if (!Souleve())
        return;
    const TBlock& b = Bloc();
    std::vector<const TObjet*> objets;
    // Lists that are records are skipped, and the wires and bus entries that the records carry are
    // added instead. The repaint R then draws the sheet without every object being moved.
    for (const TListeBloc& e : ListesBloc())
        if (!e.Enregistrements)
            for (const TObjet* o : e.ListeC(b))
                objets.push_back(o);
    for (int i = 0; i < b.ListDF.Count(); ++i)
        objets.push_back(b.DeleteF(i)->F);
    for (int i = 0; i < b.ListDE.Count(); ++i)
        objets.push_back(b.DeleteE(i)->E);
    R.Omettre(objets);
}

void TOutilBloc::RedessinerRetour()
{
    // The repaint drew the sheet without the feedback, and without the
    // objects a move has lifted (Soulever): the feedback goes over it again.
    if (m_retour) {
        // The flag is cleared before redrawing because DessinerRetour flips it; after the call it
        // is true again, matching the screen.
        m_retour = false;
        DessinerRetour();
    }
    if (m_cadre) {
        m_cadre = false;
        DessinerCadre();
    }
}

void TOutilBloc::DessinerBloc(int AModeTrace)
{
    const TBlock& b = Bloc();
    const auto m = static_cast<TModeTrace>(AModeTrace);
    // The inverting pen writes no text: the feedback shows texts and text
    // zones by their frames, so that a block of texts is seen following the mouse.
    const bool cadres = m == mtrInverse;
    // The block is drawn on the active sheet through the window's view, so model points map as
    // they do for the sheet.
    TRenduEcran R(m_hote.Surface(), m_hote.Vue(), m_hote.Document().Dive.FActif, &m_hote.Document());
    R.TextesEnRetour(true);
    for (int i = 0; i < b.ListLo.Count(); ++i)
        R.AfficherImage(*b.ListLo.Item<TLogoQV>(i), m);
    for (int i = 0; i < b.ListS.Count(); ++i)
        R.AfficherSymbole(*b.ListS.Item<TSymbole>(i), m);
    for (int i = 0; i < b.ListDF.Count(); ++i)
        R.AfficherFilBus(*b.DeleteF(i)->F, m);
    for (int i = 0; i < b.ListDE.Count(); ++i)
        R.AfficherEntreeBus(*b.DeleteE(i)->E, m);
    for (int i = 0; i < b.ListZn.Count(); ++i)
        R.AfficherNote(*b.ListZn.Item<TZoneNote>(i), m);
    for (int i = 0; i < b.ListZt.Count(); ++i)
        R.AfficherZoneTexte(*b.ListZt.Item<TZoneTexte>(i), m, cadres);
    for (int i = 0; i < b.ListT.Count(); ++i)
        R.AfficherTexte(*b.ListT.Item<TTexte>(i), m, cadres);
    for (int i = 0; i < b.ListDcb.Count(); ++i)
        R.AfficherCourbeFolio(*b.ListDcb.Item<TDessinCourbe>(i), m, false);
    for (int i = 0; i < b.ListDat.Count(); ++i)
        R.AfficherDessinAvecTexte(*b.ListDat.Item<TDessinDaT>(i), m, false);
    for (int i = 0; i < b.ListDst.Count(); ++i)
        R.AfficherDessinSansTexte(*b.ListDst.Item<TDessinDsT>(i), m);
    for (int i = 0; i < b.ListLa.Count(); ++i)
        R.AfficherLabel(*b.ListLa.Item<TLabele>(i), m, false);
    for (int i = 0; i < b.ListJ.Count(); ++i)
        R.AfficherJonction(*b.ListJ.Item<TJonction>(i), m);
    // The title-block lists are drawn after the sheet lists, with the same mode.
    for (int i = 0; i < b.LCartLog.Count(); ++i)
        R.AfficherImage(*b.LCartLog.Item<TLogoQV>(i), m);
    for (int i = 0; i < b.LCartTex.Count(); ++i)
        R.AfficherTexte(*b.LCartTex.Item<TTexte>(i), m, cadres);
    for (int i = 0; i < b.LCartDst.Count(); ++i)
        R.AfficherDessinSansTexte(*b.LCartDst.Item<TDessinDsT>(i), m);
    // The surface is shown once, after every list has been drawn.
    m_hote.MontrerSurface();
}

// --- Mouse --------------------------------------------------------------------------

void TOutilBloc::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    // With no active sheet a press does nothing at all.
    if (!m_hote.Document().FolioActif())
        return;
    if (Presse()) {
        if (AShift == ssLeft) {
            // The block is first brought under the press point, so it is dropped exactly where it
            // is seen.
            SuivreSouris(P);
            switch (m_mode) {
            case mBlockCopier:
                DeposerBloc(QStringLiteral("Copier un bloc"));
                break;
            case mBlockOuvrir:
                DeposerBloc(QStringLiteral("Copier le bloc"));
                break;
            case mMenuCollerBloc:
                DeposerBloc(QStringLiteral("Coller la partie"));
                break;
            default:
                // A move's objects already sit in the document, so finishing means checking and
                // cleaning up rather than adding.
                TerminerDeplacement();
                break;
            }
        } else if (AShift == ssRight)
            Tourner();
        return;
    }
    if (AShift == ssLeft) {
        // Open and paste never draw a rectangle; their block comes from Activer.
        if (m_mode == mBlockOuvrir || m_mode == mMenuCollerBloc)
            return;
        if (m_mode == mBlockDeplacer) {
            // The move's snapshot is taken, under its name, before anything is selected.
            // AnnulerDeplacementBloc later looks for that name to put the objects back.
            m_hote.Sauver(TexteDeplacerBloc)->Valider();
            // The press point, snapped with the view's step, is the origin that SuivreSouris
            // measures the block's shifts from.
            m_old = m_nw = m_hote.Vue().EcranVersModele(P, gaAccro);
            m_tourne = false;
        }
        EffacerCadre();
        // Both corners start at P, and m_selOK stays false until the release has built a block.
        m_p1 = m_p2 = P;
        m_valide = true;
        m_dep0 = true;
        m_selOK = false;
        DessinerCadre();
    } else if (AShift == ssRight) {
        // While a rectangle or block is in progress a right press is refused with a status text;
        // otherwise it opens the context menu.
        if (m_valide)
            m_hote.Hote().AfficherErreurEtat(QStringLiteral("Bouton non actif actuellement"));
        else
            m_hote.AfficherMenuContextuel(P);
    }
}

void TOutilBloc::Deplacer(TShiftState AShift, TPoint P)
{
    if (m_dep0) {
        // Only a drag with the left button held moves the corner. The return keeps the block from
        // following during the drag.
        if (AShift & ssLeft) {
            EffacerCadre();
            m_p2 = P;
            DessinerCadre();
        }
        return;
    }
    if (Presse())
        SuivreSouris(P);
}

void TOutilBloc::Relacher(TMouseButton, TShiftState, TPoint P)
{
    // A release with no rectangle being drawn is ignored.
    if (!m_dep0)
        return;
    EffacerCadre();
    m_dep0 = false;
    switch (m_mode) {
    case mBlockCopier:
        // An empty rectangle ends the operation; CreerBloc has already shown the status text.
        if (!CreerBloc(false)) {
            FinOperation();
            return;
        }
        // The block becomes copies before it follows the mouse, so the selected objects stay where
        // they are.
        Bloc().Dupliquer();
        DessinerRetour();
        // The release point becomes the origin of the first shift.
        m_old = m_hote.Vue().EcranVersModele(P, gaAccro);
        m_selOK = true;
        // -2 is the arrow cursor.
        m_hote.SetCurseur(-2);
        MontrerAide();
        break;
    case mBlockDeplacer:
        if (!CreerBloc(true)) {
            FinOperation();
            return;
        }
        // Drawn again over in the ground's colour, smoothed texts would leave
        // their fringes where they were until the drop: the sheet is painted
        // again without the lifted objects, and the paint shows the feedback.
        m_selOK = true;
        m_retour = true;
        m_hote.Repeindre();
        MontrerAide();
        break;
    case mBlockSupprimer:
        // Each one-shot mode resets the flags after acting, since no block follows the mouse.
        SupprimerBloc();
        FinOperation();
        break;
    case mBlockEcrire:
        EcrireBloc();
        FinOperation();
        break;
    case mMenuCopierBloc:
        CopierPartie();
        FinOperation();
        break;
    case mMenuCouperBloc:
        CouperPartie();
        FinOperation();
        break;
    default:
        FinOperation();
        break;
    }
}

bool TOutilBloc::Activer()
{
    if (m_mode == mBlockOuvrir) {
        // The file chooser opens at the blocks folder. An empty answer means cancelled, and the
        // tool is not activated.
        const QString fichier = ChoisirFichierBlocOuvrir(m_hote.Fenetre(), DossierDepartDialogue(DossierCAO.QV_RepBlo));
        if (fichier.isEmpty())
            return false;
        TBlock& b = BlocOutil();
        b.Clear();
        try {
            b.LireFichier(fichier);
        } catch (const Exception& e) {
            // A read error must not leave a partly read block: the block is cleared before the
            // error is shown.
            b.Clear();
            AfficherMessage(e.Message(), mtError, mbOK);
            return false;
        }
        if (b.IsVide()) {
            m_hote.Hote().AfficherErreurEtat(TexteBlocVide);
            return false;
        }
    } else if (m_mode == mMenuCollerBloc) {
        // Paste cannot start with an empty clipboard.
        if (BlocPressePapier().IsVide())
            return false;
    } else {
        // Every other mode starts with nothing in hand, waiting for a rectangle.
        MontrerAide();
        return true;
    }
    m_valide = true;
    // m_first makes the first SuivreSouris place the block at the mouse instead of shifting it.
    m_first = true;
    m_retour = false;
    MontrerAide();
    return true;
}

bool TOutilBloc::Reprendre()
{
    // Only open mode differs: it reuses the block already read instead of asking for a file again.
    if (m_mode != mBlockOuvrir)
        return Activer();
    if (BlocOutil().IsVide())
        return false;
    m_valide = true;
    m_first = true;
    m_retour = false;
    MontrerAide();
    return true;
}

bool TOutilBloc::Terminer()
{
    EffacerCadre();
    // A move in progress is cancelled so its objects go back. Otherwise the feedback is erased and
    // the flags cleared; the result is true in both cases.
    if (m_mode == mBlockDeplacer && m_selOK) {
        AnnulerDeplacementBloc();
        return true;
    }
    EffacerRetour();
    m_valide = m_dep0 = m_selOK = false;
    return true;
}

void TOutilBloc::DocumentRemplace()
{
    // A block made from the old document referred to its objects; one that
    // owns its objects (a copy, a file, the clipboard) stays as it is.
    if (Bloc().Proprietaire())
        return;
    Bloc().Clear();
    // The flags are cleared without erasing, and only when the machine's current mode is this
    // tool's mode.
    if (m_hote.Machine().Mode != m_mode)
        return;
    m_cadre = m_retour = false;
    m_valide = m_dep0 = m_selOK = false;
}

// --- Operations -------------------------------------------------------------------------

bool TOutilBloc::CreerBloc(bool AGarderExt, bool AAvertirVide)
{
    // The corners are converted with ga50, not the view's step gaAccro that following uses.
    const TPoint a = m_hote.Vue().EcranVersModele(m_p1, ga50);
    const TPoint b = m_hote.Vue().EcranVersModele(m_p2, ga50);
    Bloc().Creer(m_hote.Document(), a, b, AGarderExt, m_hote.Vue().Accro);
    if (!Bloc().IsVide())
        return true;
    // EcrireBloc passes false, so an empty rectangle stays silent when writing; every other caller
    // warns.
    if (AAvertirVide)
        m_hote.Hote().AfficherErreurEtat(TexteBlocVide);
    return false;
}

void TOutilBloc::SuivreSouris(TPoint P)
{
    TBlock& b = Bloc();
    const TPoint nw = m_hote.Vue().EcranVersModele(P, gaAccro);
    if (m_first && (m_mode == mBlockOuvrir || m_mode == mMenuCollerBloc)) {
        // On the first follow the block is moved onto the active sheet and placed at the mouse,
        // then drawn there.
        b.ChangerDeFolio(m_hote.Document().Dive.FActif);
        b.Positionner(nw);
        m_old = m_nw = nw;
        m_first = false;
        DessinerRetour();
        return;
    }
    m_nw = nw;
    // An unchanged snapped point gives no erase-and-draw pair.
    if (nw == m_old)
        return;
    EffacerRetour();
    // The block shifts by the step between the two snapped points: from (10, 10) to (15, 10) it
    // moves 5 along X.
    b.Deplacer(DifferencePoints(m_old, nw));
    DessinerRetour();
    m_old = nw;
}

void TOutilBloc::Tourner()
{
    EffacerRetour();
    // The block turns about its middle point PMilieu. m_tourne records that it has been turned.
    Bloc().Tourner(Bloc().PMilieu);
    m_tourne = true;
    DessinerRetour();
}

void TOutilBloc::DeposerBloc(const QString& AOperation)
{
    TBlock& b = Bloc();
    // With the juxtaposition option on, a drop where a block symbol juxtaposes a document symbol
    // is refused and the block stays in hand.
    if (OptionCAO.Sym.Juxta && m_hote.Document().ListS.JuxtaBloc(b.ListS)) {
        m_hote.Hote().AfficherErreurEtat(QStringLiteral("Juxtaposition d'un des symboles"));
        return;
    }
    // The snapshot is taken before the block is added, so undo restores the sheet as it was before
    // the drop.
    auto etape = m_hote.Sauver(AOperation);
    // The inverted image is removed before the sheet changes under it.
    EffacerRetour();
    m_bloc.AjouterBloc(b);
    etape->Valider();
    // The block keeps following the mouse for further copies.
    DessinerRetour();
    m_hote.Rafraichir(false);
}

void TOutilBloc::FinOperation()
{
    // FinOperation erases nothing; every caller erases its feedback before calling it.
    m_valide = m_dep0 = m_selOK = false;
    m_retour = false;
}

void TOutilBloc::TerminerDeplacement()
{
    // On a refusal the move stays in progress, so the user can keep moving the block and try
    // again.
    if (OptionCAO.Sym.Juxta && m_hote.Document().ListS.JuxtaBloc(Bloc().ListS)) {
        m_hote.Hote().AfficherErreurEtat(QStringLiteral("Juxtaposition d'un des symboles"));
        return;
    }
    EffacerRetour();
    FinOperation();
    // The snapshot was taken at the press, so here the document is only marked as changed.
    m_hote.FichierSale();
    // The rectangle cursor, ready for the next selection.
    m_hote.SetCurseur(IndexCurseur(QStringLiteral("CADRE")));
    m_hote.Rafraichir(false);
    MontrerAide();
}

void TOutilBloc::AnnulerDeplacementBloc()
{
    EffacerRetour();
    FinOperation();
    TBlock& b = Bloc();
    // The snapshot taken when the move began gives the objects back exactly,
    // turned or stretched as they were; moving back is the way without it.
    if (m_bloc.AnnulerEtapeSi(TexteDeplacerBloc, [&] {
            b.Clear();
            m_tourne = false;
        }))
        return;
    // The fallback moves the block back by the step from its middle point to its starting point
    // Initial.
    b.Deplacer(DifferencePoints(b.PMilieu, b.Initial));
    m_hote.Rafraichir(false);
}

void TOutilBloc::SupprimerBloc()
{
    // CreerBloc shows the empty-block text itself; in that case nothing is deleted.
    if (!CreerBloc(true))
        return;
    TBlock& b = Bloc();
    // The block is shown inverted so the user sees what will go while the question is open.
    DessinerRetour();
    if (OptionCAO.ConfirmerDelete) {
        const QString question = QStringLiteral("Supprimer: \r\r%1 symbole(s),\r%2 fil(s) et bus,\r%3 jonction(s),\r%4 "
                                                "label(s),\r%5 entrée(s) de bus,\r%6 dessin(s) Dst,\r%7 dessin(s) "
                                                "Dat,\r%8 image(s),\r%9 zone(s) de texte ?")
                                     .arg(b.ListS.Count())
                                     .arg(b.ListDF.Count())
                                     .arg(b.ListJ.Count())
                                     .arg(b.ListLa.Count())
                                     .arg(b.ListDE.Count())
                                     .arg(b.ListDst.Count())
                                     .arg(b.ListDat.Count())
                                     .arg(b.ListLo.Count())
                                     .arg(b.ListZt.Count());
        // Any answer other than Yes erases the feedback, clears the block and deletes nothing.
        if (AfficherMessage(question, mtConfirmation, mbYesNo) != mrYes) {
            EffacerRetour();
            b.Clear();
            return;
        }
    }
    EffacerRetour();
    // The step names what leaves the document: the block's objects, and the
    // wires and bus entries its records carry.
    TObjetsEtape objets;
    // Only the lists marked as document lists are named, together with the wires and bus entries
    // carried by the records.
    for (const TListeBloc& e : ListesBloc())
        if (e.Document)
            objets.insert(objets.end(), e.Liste(b).begin(), e.Liste(b).end());
    for (int i = 0; i < b.ListDF.Count(); ++i)
        objets.push_back(b.DeleteF(i)->F);
    for (int i = 0; i < b.ListDE.Count(); ++i)
        objets.push_back(b.DeleteE(i)->E);
    // The snapshot copies just the named objects, taken before Supprimer removes them.
    auto etape = m_hote.SauverObjets(QStringLiteral("Supprimer un bloc"), objets);
    b.Supprimer(m_hote.Document());
    etape->Valider();
    m_hote.Rafraichir(false);
}

void TOutilBloc::EcrireBloc()
{
    // An empty rectangle saves nothing and says nothing.
    if (!CreerBloc(true, false))
        return;
    // A new account has no blocks folder yet: it is made rather than letting the
    // dialog fall back on whatever folder the program was started from.
    const QString fichier = ChoisirFichierBlocSauver(m_hote.Fenetre(), DossierDepartDialogue(DossierCAO.QV_RepBlo));
    // A cancelled dialog writes nothing. The block is cleared either way, since it referred to the
    // document's objects.
    if (!fichier.isEmpty())
        Bloc().EcrireFichier(fichier);
    Bloc().Clear();
}

void TOutilBloc::CopierPartie()
{
    TBlock& b = BlocPressePapier();
    // The clipboard is cleared first, so an empty rectangle leaves it empty and a later paste is
    // refused.
    b.Clear();
    if (!CreerBloc(false))
        return;
    m_bloc.CopierImageBloc(b, m_p1, m_p2);
    if (OptionCAO.Edition.Confirmer) {
        DessinerRetour();
        int resultat = mrOk;
        // One line more than the text, so that the check box stands apart from it.
        if (AfficherMessageCB_OK(QStringLiteral("Cette partie est copiée"), 1, resultat, 4, mtInformation))
            OptionCAO.Edition.Confirmer = false;
        EffacerRetour();
    }
    // The clipboard block becomes copies, so the later paste does not refer to the document's
    // objects.
    b.Dupliquer();
    m_bloc.ActiverCollerBloc();
}

void TOutilBloc::CouperPartie()
{
    TBlock& b = BlocPressePapier();
    if (!CreerBloc(true))
        return;
    // The snapshot comes before the cut removes anything, so undo brings the cut part back.
    auto etape = m_hote.Sauver(QStringLiteral("Couper une partie"));
    m_bloc.CopierImageBloc(b, m_p1, m_p2);
    b.Supprimer(m_hote.Document());
    etape->Valider();
    m_bloc.ActiverCollerBloc();
    m_hote.Rafraichir(false);
}
