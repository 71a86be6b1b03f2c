#include "gui/docwindow/tools/outilbloc.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/geometry.h"
#include "core/foundation/options.h"
#include "core/model/annuler.h"
#include "core/model/block.h"
#include "core/model/etapeedition.h"
#include "core/model/folio.h"
#include "core/model/schema.h"
#include "core/platform/canvas.h"
#include "core/platform/exceptions.h"
#include "core/platform/messages.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/blockopendialog.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/renduecran.h"

TBlock& BlocOutil()
{
    static TBlock bloc;
    return bloc;
}

TBlock& BlocPressePapier()
{
    static TBlock bloc;
    return bloc;
}

bool CollerBlocActif = false;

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

TOutilBloc::TOutilBloc(TChild& AChild, TMode AMode) : m_child(AChild), m_mode(AMode) {}

TBlock& TOutilBloc::Bloc() const
{
    return ModePressePapier(m_mode) ? BlocPressePapier() : BlocOutil();
}

bool TOutilBloc::Presse() const
{
    // The block follows the mouse: selected for copy and move, from the start
    // for an opened block and a paste.
    if (m_mode == mBlockCopier || m_mode == mBlockDeplacer)
        return m_child.SelOK;
    if (m_mode == mBlockOuvrir || m_mode == mMenuCollerBloc)
        return m_child.Valide;
    return false;
}

// --- Feedback -----------------------------------------------------------------------

void TOutilBloc::DessinerCadre()
{
    Canvas& c = m_child.SB->Canvas();
    c.SetPenStyle(psDot);
    c.SetPenWidth(1);
    c.SetPenMode(pmNot);
    c.SetBrushStyle(bsClear);
    c.Rectangle(m_child.P1.X, m_child.P1.Y, m_child.P2.X, m_child.P2.Y);
    m_cadre = !m_cadre;
}

void TOutilBloc::EffacerCadre()
{
    if (m_cadre)
        DessinerCadre();
}

void TOutilBloc::DessinerRetour()
{
    DessinerBloc(mtrInverse);
    m_retour = !m_retour;
}

void TOutilBloc::EffacerRetour()
{
    if (m_retour)
        DessinerRetour();
}

void TOutilBloc::RedessinerRetour()
{
    // The repaint drew the sheet without the feedback, and with the objects a
    // move has lifted: they are erased again and the feedback shown.
    if (m_mode == mBlockDeplacer && m_child.SelOK)
        DessinerBloc(mtrEffacer);
    if (m_retour) {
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
    TRenduEcran R(m_child.SB->Canvas(), m_child, m_child.Sch->Dive.FActif, m_child.Sch.get());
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
        R.AfficherZoneTexte(*b.ListZt.Item<TZoneTexte>(i), m, false);
    for (int i = 0; i < b.ListT.Count(); ++i)
        R.AfficherTexte(*b.ListT.Item<TTexte>(i), m, false);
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
    for (int i = 0; i < b.LCartLog.Count(); ++i)
        R.AfficherImage(*b.LCartLog.Item<TLogoQV>(i), m);
    for (int i = 0; i < b.LCartTex.Count(); ++i)
        R.AfficherTexte(*b.LCartTex.Item<TTexte>(i), m, false);
    for (int i = 0; i < b.LCartDst.Count(); ++i)
        R.AfficherDessinSansTexte(*b.LCartDst.Item<TDessinDsT>(i), m);
    m_child.SB->viewport()->update();
}

// --- Mouse --------------------------------------------------------------------------

void TOutilBloc::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    TChild& c = m_child;
    if (!c.Sch->FolioActif())
        return;
    if (Presse()) {
        if (AShift == ssLeft) {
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
                TerminerDeplacement();
                break;
            }
        } else if (AShift == ssRight)
            Tourner();
        return;
    }
    if (AShift == ssLeft) {
        if (m_mode == mBlockOuvrir || m_mode == mMenuCollerBloc)
            return;
        if (m_mode == mBlockDeplacer) {
            c.Sauver(TexteDeplacerBloc)->Valider();
            c.Old = c.Nw = c.EcranVersModele(P, gaAccro);
            m_tourne = false;
        }
        EffacerCadre();
        c.P1 = c.P2 = P;
        c.Valide = true;
        c.Dep0 = true;
        c.SelOK = false;
        DessinerCadre();
    } else if (AShift == ssRight) {
        if (c.Valide)
            c.Hote().AfficherErreurEtat(QStringLiteral("Bouton non actif actuellement"));
        else
            c.AfficherMenuContextuel(P);
    }
}

void TOutilBloc::Deplacer(TShiftState AShift, TPoint P)
{
    TChild& c = m_child;
    if (c.Dep0) {
        if (AShift & ssLeft) {
            EffacerCadre();
            c.P2 = P;
            DessinerCadre();
        }
        return;
    }
    if (Presse())
        SuivreSouris(P);
}

void TOutilBloc::Relacher(TMouseButton, TShiftState, TPoint P)
{
    TChild& c = m_child;
    if (!c.Dep0)
        return;
    EffacerCadre();
    c.Dep0 = false;
    switch (m_mode) {
    case mBlockCopier:
        if (!CreerBloc(false)) {
            FinOperation();
            return;
        }
        Bloc().Dupliquer();
        DessinerRetour();
        c.Old = c.EcranVersModele(P, gaAccro);
        c.SelOK = true;
        c.SetCurseur(-2);
        break;
    case mBlockDeplacer:
        if (!CreerBloc(true)) {
            FinOperation();
            return;
        }
        DessinerBloc(mtrEffacer);
        DessinerRetour();
        c.SelOK = true;
        break;
    case mBlockSupprimer:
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
    TChild& c = m_child;
    if (m_mode == mBlockOuvrir) {
        const QString fichier = ChoisirFichierBlocOuvrir(&c, CheminFichierSysteme(DossierCAO.QV_RepBlo));
        if (fichier.isEmpty())
            return false;
        TBlock& b = BlocOutil();
        b.Clear();
        try {
            b.LireFichier(fichier);
        } catch (const Exception& e) {
            b.Clear();
            AfficherMessage(e.Message(), mtError, mbOK);
            return false;
        }
        if (b.IsVide()) {
            c.Hote().AfficherErreurEtat(TexteBlocVide);
            return false;
        }
    } else if (m_mode == mMenuCollerBloc) {
        if (BlocPressePapier().IsVide())
            return false;
    } else
        return true;
    c.Valide = true;
    c.First = true;
    m_retour = false;
    return true;
}

bool TOutilBloc::Terminer()
{
    EffacerCadre();
    if (m_mode == mBlockDeplacer && m_child.SelOK) {
        AnnulerDeplacementBloc();
        return true;
    }
    EffacerRetour();
    m_child.Valide = m_child.Dep0 = m_child.SelOK = false;
    return true;
}

void TOutilBloc::DocumentRemplace()
{
    // A block made from the old document referred to its objects; one that
    // owns its objects (a copy, a file, the clipboard) stays as it is.
    if (Bloc().Proprietaire())
        return;
    Bloc().Clear();
    if (m_child.Mode != m_mode)
        return;
    m_cadre = m_retour = false;
    m_child.Valide = m_child.Dep0 = m_child.SelOK = false;
}

// --- Operations -------------------------------------------------------------------------

bool TOutilBloc::CreerBloc(bool AGarderExt, bool AAvertirVide)
{
    TChild& c = m_child;
    const TPoint a = c.EcranVersModele(c.P1, ga50);
    const TPoint b = c.EcranVersModele(c.P2, ga50);
    Bloc().Creer(*c.Sch, a, b, AGarderExt, c.Accro);
    if (!Bloc().IsVide())
        return true;
    if (AAvertirVide)
        c.Hote().AfficherErreurEtat(TexteBlocVide);
    return false;
}

void TOutilBloc::SuivreSouris(TPoint P)
{
    TChild& c = m_child;
    TBlock& b = Bloc();
    const TPoint nw = c.EcranVersModele(P, gaAccro);
    if (c.First && (m_mode == mBlockOuvrir || m_mode == mMenuCollerBloc)) {
        b.ChangerDeFolio(c.Sch->Dive.FActif);
        b.Positionner(nw);
        c.Old = c.Nw = nw;
        c.First = false;
        DessinerRetour();
        return;
    }
    c.Nw = nw;
    if (nw == c.Old)
        return;
    EffacerRetour();
    b.Deplacer(DifferencePoints(c.Old, nw));
    DessinerRetour();
    c.Old = nw;
}

void TOutilBloc::Tourner()
{
    EffacerRetour();
    Bloc().Tourner(Bloc().PMilieu);
    m_tourne = true;
    DessinerRetour();
}

void TOutilBloc::DeposerBloc(const QString& AOperation)
{
    TChild& c = m_child;
    TBlock& b = Bloc();
    if (OptionCAO.Sym.Juxta && c.Sch->ListS.JuxtaBloc(b.ListS)) {
        c.Hote().AfficherErreurEtat(QStringLiteral("Juxtaposition d'un des symboles"));
        return;
    }
    auto etape = c.Sauver(AOperation);
    EffacerRetour();
    c.AjouterBloc(b);
    etape->Valider();
    // The block keeps following the mouse for further copies.
    DessinerRetour();
    c.Rafraichir(false);
}

void TOutilBloc::FinOperation()
{
    TChild& c = m_child;
    c.Valide = c.Dep0 = c.SelOK = false;
    m_retour = false;
}

void TOutilBloc::TerminerDeplacement()
{
    TChild& c = m_child;
    if (OptionCAO.Sym.Juxta && c.Sch->ListS.JuxtaBloc(Bloc().ListS)) {
        c.Hote().AfficherErreurEtat(QStringLiteral("Juxtaposition d'un des symboles"));
        return;
    }
    EffacerRetour();
    FinOperation();
    c.FichierSale();
    c.SetCurseur(IndexCurseur(QStringLiteral("CADRE")));
    c.Rafraichir(false);
}

void TOutilBloc::AnnulerDeplacementBloc()
{
    TChild& c = m_child;
    EffacerRetour();
    FinOperation();
    TBlock& b = Bloc();
    // The snapshot taken when the move began gives the objects back exactly,
    // turned or stretched as they were; moving back is the way without it.
    if (c.Annuler->Valide() && c.Annuler->TexteAnnuler().endsWith(TexteDeplacerBloc)) {
        b.Clear();
        m_tourne = false;
        c.MenuEditionAnnuler(false);
        return;
    }
    b.Deplacer(DifferencePoints(b.PMilieu, b.Initial));
    c.Rafraichir(false);
}

void TOutilBloc::SupprimerBloc()
{
    TChild& c = m_child;
    if (!CreerBloc(true))
        return;
    TBlock& b = Bloc();
    DessinerRetour();
    if (OptionCAO.ConfirmerDelete) {
        const QString question = QStringLiteral("Supprimer: \r\r%1 symbole(s),\r%2 fil(s) et bus,\r%3 jonction(s),\r%4 "
                                                "label(s),\r%5 entrée(s) de bus\r%6 dessin Dst\r%7 dessin Dat\r%8 "
                                                "image\r%9 zone de texte ?")
                                     .arg(b.ListS.Count())
                                     .arg(b.ListDF.Count())
                                     .arg(b.ListJ.Count())
                                     .arg(b.ListLa.Count())
                                     .arg(b.ListDE.Count())
                                     .arg(b.ListDst.Count())
                                     .arg(b.ListDat.Count())
                                     .arg(b.ListLo.Count())
                                     .arg(b.ListZt.Count());
        if (AfficherMessage(question, mtConfirmation, mbYesNo) != mrYes) {
            EffacerRetour();
            b.Clear();
            return;
        }
    }
    EffacerRetour();
    auto etape = c.Sauver(QStringLiteral("Supprimer un bloc"));
    b.Supprimer(*c.Sch);
    etape->Valider();
    c.Rafraichir(false);
}

void TOutilBloc::EcrireBloc()
{
    TChild& c = m_child;
    // An empty rectangle saves nothing and says nothing.
    if (!CreerBloc(true, false))
        return;
    const QString fichier = ChoisirFichierBlocSauver(&c, CheminFichierSysteme(DossierCAO.QV_RepBlo));
    if (!fichier.isEmpty())
        Bloc().EcrireFichier(fichier);
    Bloc().Clear();
}

void TOutilBloc::CopierPartie()
{
    TChild& c = m_child;
    TBlock& b = BlocPressePapier();
    b.Clear();
    if (!CreerBloc(false))
        return;
    c.CopierImageBloc(b, c.P1, c.P2);
    if (OptionCAO.Edition.Confirmer) {
        DessinerRetour();
        int resultat = mrOk;
        if (AfficherMessageCB_OK(QStringLiteral("Cette partie est copiée"), 0, resultat, 4, mtInformation))
            OptionCAO.Edition.Confirmer = false;
        EffacerRetour();
    }
    b.Dupliquer();
    c.ActiverCollerBloc();
}

void TOutilBloc::CouperPartie()
{
    TChild& c = m_child;
    TBlock& b = BlocPressePapier();
    if (!CreerBloc(true))
        return;
    auto etape = c.Sauver(QStringLiteral("Couper une partie"));
    c.CopierImageBloc(b, c.P1, c.P2);
    b.Supprimer(*c.Sch);
    etape->Valider();
    c.ActiverCollerBloc();
    c.Rafraichir(false);
}
