/*
 * Carries out the delete tool. A press looks for the object under the mouse. With Ctrl held on a
 * text, zone, note or title-block text, it follows that object's link instead of deleting;
 * otherwise Supprimer picks the list that matches the object's kind. Deletions go through
 * SupprimerObjets or ConfirmerSuppression, which open the undo step before the optional question
 * and keep that step even when the answer is No. A left press on a wire or bus deletes the segment
 * with its labels and any junctions no longer needed, a right press deletes the whole net, and any
 * other press only records a step. A left press on a symbol takes its wires and bus entries along.
 * Mouse moves set the cursor and the help line for the kind of object under the mouse.
 */
#include "gui/docwindow/tools/outilsupprimer.h"

#include "core/analysis/rech.h"
#include "core/foundation/options.h"
#include "core/foundation/policesignes.h"
#include "core/model/connectivity/connexions.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonenote.h"
#include "core/model/objects/zonetexte.h"
#include "core/platform/messages.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/recherche.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/tools/objetsouris.h"
#include "gui/docwindow/vuedocument.h"

#include <memory>

QString TexteSymboleASupprimer(const TSymbole& S)
{
    // A symbol without a name or a value is still named in words: no double
    // blank, no empty parentheses.
    const QString nom = TexteVuChamp(S.Champ[1]).trimmed();
    const QString valeur = TexteVuChamp(S.Champ[2]).trimmed();
    // For example, a name of "R1" and a value of "10k" give "Supprimer R1 (10k)", and a symbol
    // with neither gives "Supprimer le symbole".
    QString texte = QStringLiteral("Supprimer ") + (nom.isEmpty() ? QStringLiteral("le symbole") : nom);
    if (!valeur.isEmpty())
        texte += QStringLiteral(" (") + valeur + QLatin1Char(')');
    return texte;
}

namespace {

// Frees every wire record a symbol query made.
void LibererEnregistrements(TListObjet& L)
{
    // The records are TDeleteF entries built by the query. The list is cleared after they are
    // freed so it holds no freed pointers.
    for (int i = 0; i < L.Count(); ++i)
        delete L[i];
    L.Clear();
}

} // namespace

bool TOutilSupprimer::ConfirmerSuppression(const QString& ATexte, bool AFeuille)
{
    // One undo step exists after every press that found an object, even when
    // the question is answered No.
    (AFeuille ? m_hote.SauverFeuille(ATexte) : m_hote.Sauver(ATexte))->Valider();
    if (!OptionCAO.ConfirmerDelete)
        return true;
    // With confirmation turned off in the options, the answer is yes without asking.
    return AfficherMessage(ATexte + QStringLiteral(" ?"), mtConfirmation, mbYesNo) == mrYes;
}

void TOutilSupprimer::SupprimerObjets(const QString& ATexte, const TObjetsEtape& AObjets,
                                      const std::function<bool()>& ASupprimer)
{
    // A step naming its objects checks its word when validated, so it stays
    // open over the question and the deletion; it is kept even when the
    // answer is No, as the other presses' steps are.
    auto etape = m_hote.SauverObjets(ATexte, AObjets);
    const bool oui = !OptionCAO.ConfirmerDelete
                     || AfficherMessage(ATexte + QStringLiteral(" ?"), mtConfirmation, mbYesNo) == mrYes;
    // ASupprimer runs only on yes, and it may still refuse by returning false, as the net deletion
    // does for a net that spans several sheets. The refresh happens only for a deletion that took
    // place.
    const bool supprime = oui && ASupprimer();
    etape->Valider();
    if (supprime)
        m_hote.Rafraichir(false);
}

void TOutilSupprimer::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    // Supprimer dereferences the active sheet, so without one a press does nothing.
    if (!m_hote.Document().FolioActif())
        return;
    const TPoint m = m_hote.Vue().EcranVersModele(P, ga50);
    const TRecherche r(m_hote.Document(), m_hote.Vue());
    const TObjetTrouve o = ChercherObjetSouris(r, m, P, true);
    if (!o) {
        // On empty ground, only a bare right press opens the menu; any other press reports "no
        // object" in the status line.
        if (AShift == ssRight)
            m_hote.AfficherMenuContextuel(P);
        else
            m_hote.Hote().AfficherErreurEtat(TextePasObjet());
        return;
    }
    const bool lien = o.Genre == goZoneTexte || o.Genre == goTexte || o.Genre == goNote
                      || o.Genre == goTexteCartouche;
    // Ctrl with any button on an object that carries a link follows the link and deletes nothing.
    if (lien && (AShift & ssCtrl)) {
        SuivreLienObjet(o);
        return;
    }
    Supprimer(o, AShift, r);
}

void TOutilSupprimer::Supprimer(const TObjetTrouve& O, TShiftState AShift, const TRecherche& ARecherche)
{
    TSchema& sch = m_hote.Document();
    // Presser calls this only when an active sheet exists.
    TFolio& folio = *sch.FolioActif();
    // One object of the active sheet, or of its title block (which goes
    // with the sheets, copied whole).
    const auto simple = [&](const QString& texte, TListObjet& liste) {
        // The step names the one object. FreeDelete takes it out of its list and frees it.
        SupprimerObjets(texte, {O.Objet}, [&] {
            liste.FreeDelete(O.Objet);
            return true;
        });
    };
    switch (O.Genre) {
    case goZoneTexte:
        simple(QStringLiteral("Supprimer la zone de texte"), sch.ListZt);
        break;
    case goTexte:
        simple(QStringLiteral("Supprimer le texte"), sch.ListT);
        break;
    case goDessinDaT:
        simple(QStringLiteral("Supprimer le dessin"), sch.ListDat);
        break;
    case goDessinDsT:
        simple(QStringLiteral("Supprimer le dessin"), sch.ListDst);
        break;
    case goCourbe:
        simple(QStringLiteral("Supprimer la courbe de Bézier"), sch.ListDcb);
        break;
    case goLabel:
        simple(QStringLiteral("Supprimer le label"), sch.ListLa);
        break;
    case goJonction:
        simple(QStringLiteral("Supprimer la jonction"), sch.ListJ);
        break;
    case goEntreeBus:
        simple(QStringLiteral("Supprimer l'entrée de bus"), sch.ListE);
        break;
    case goBus:
    case goFil:
        SupprimerFilBus(AShift, static_cast<TFilBus*>(O.Objet),
                        O.Genre == goBus ? QStringLiteral("Supprimer le bus") : QStringLiteral("Supprimer le fil"));
        break;
    case goSymbole: {
        auto* s = static_cast<TSymbole*>(O.Objet);
        // With the left button, the wires with an end on its pins and its
        // bus entries go too: named before the query that finds them turns
        // some of them, so that their undo copies keep them as they were.
        TObjetsEtape objets{s};
        // Only a bare left press takes the wires and entries along. A right press keeps them, as
        // the help line says.
        if (AShift == ssLeft) {
            for (TFilBus* f : ARecherche.FilsDuFolio())
                if (s->PointSur(f->A1) || s->PointSur(f->A2))
                    objets.push_back(f);
            TListObjet entrees;
            sch.ListE.ChercherEntreBusSurSymbole(*s, entrees);
            objets.insert(objets.end(), entrees.begin(), entrees.end());
        }
        SupprimerObjets(TexteSymboleASupprimer(*s), objets, [&] {
            SupprimerSymbole(AShift, s);
            return true;
        });
        break;
    }
    case goImage:
        simple(QStringLiteral("Supprimer l'image"), sch.ListLo);
        break;
    case goNote:
        simple(QStringLiteral("Supprimer la note"), sch.ListZn);
        break;
    case goTexteCartouche:
        simple(QStringLiteral("Supprimer le texte (cartouche)"), folio.LCartoucheTex);
        break;
    case goDessinCartouche:
        // A title-block drawing may be in the document's list as well.
        if (!ConfirmerSuppression(QStringLiteral("Supprimer le dessin (cartouche)"), false))
            break;
        // The drawing is first taken out of the document's list, then freed by the title block, so
        // no list keeps a freed pointer.
        sch.ListDst.DeleteObjet(O.Objet);
        folio.LCartoucheDst.FreeDelete(O.Objet);
        m_hote.Rafraichir(false);
        break;
    case goImageCartouche:
        simple(QStringLiteral("Supprimer l'image (cartouche)"), folio.LCartoucheLog);
        break;
    case goRien:
        break;
    }
}

void TOutilSupprimer::SupprimerSymbole(TShiftState AShift, TSymbole* S)
{
    TSchema& sch = m_hote.Document();
    if (AShift == ssLeft) {
        TListObjet fils;
        // Each record holds a wire in F. The wires are freed through the document's list before
        // the records themselves are freed.
        sch.ListF.ChercherFilSurSymbole(*S, fils);
        for (int i = 0; i < fils.Count(); ++i)
            sch.ListF.FreeDelete(fils.Item<TDeleteF>(i)->F);
        LibererEnregistrements(fils);
        TListObjet entrees;
        sch.ListE.ChercherEntreBusSurSymbole(*S, entrees);
        for (TObjet* e : entrees)
            sch.ListE.FreeDelete(e);
    }
    // Nothing of the window may keep the symbol about to be freed.
    m_hote.OublierObjet(S);
    sch.ListS.FreeDelete(S);
    // The tools are set up again on the document after the symbol is gone.
    m_hote.Hote().InitTool(&sch, true, false);
    m_hote.Rafraichir(false);
}

void TOutilSupprimer::SupprimerFilBus(TShiftState AShift, TFilBus* F, const QString& ATexte)
{
    TSchema& sch = m_hote.Document();
    if (AShift == ssLeft) {
        // What may go with the segment: its labels, and the junctions on it
        // (those still needed by other wires stay, unchanged).
        TObjetsEtape objets{F};
        // The members are cleared before use and after the step, so they never carry pointers from
        // an earlier press.
        m_lLab.Clear();
        F->LabelSurLeFil(sch.ListLa, m_lLab);
        TListFBu seul;
        seul.Add(F);
        m_lJon.Clear();
        seul.ChercherJonctionSurLesFil(sch.ListJ, m_lJon);
        objets.insert(objets.end(), m_lLab.begin(), m_lLab.end());
        objets.insert(objets.end(), m_lJon.begin(), m_lJon.end());
        SupprimerObjets(ATexte, objets, [&] {
            // The segment leaves the wire list first, so the junction check below no longer counts
            // it, and it is freed only at the end.
            sch.ListF.DeleteObjet(F);
            for (TObjet* l : m_lLab)
                sch.ListLa.FreeDelete(l);
            for (TObjet* j : m_lJon)
                if (!sch.ListF.JonctionUtile(*static_cast<TJonction*>(j)))
                    sch.ListJ.FreeDelete(j);
            delete F;
            return true;
        });
        m_lLab.Clear();
        m_lJon.Clear();
        return;
    }
    // A middle press, or a left or right press with keys held, only leaves a step.
    if (AShift != ssRight) {
        // Only the step, as for any press that found an object.
        ConfirmerSuppression(ATexte, true);
        return;
    }
    // The whole net, over every sheet it runs on: the step names what goes.
    ChercherReseauDuFil(F, m_lFil, m_lJon);
    TListFBu reseau;
    reseau.Ajouter(m_lFil);
    m_lLab.Clear();
    reseau.ChercherLabelSurLesFil(sch.ListLa, m_lLab);
    TObjetsEtape objets(m_lFil.begin(), m_lFil.end());
    objets.insert(objets.end(), m_lJon.begin(), m_lJon.end());
    objets.insert(objets.end(), m_lLab.begin(), m_lLab.end());
    SupprimerObjets(ATexte, objets, [&] {
        // A second question guards a net that spans several sheets. A No gives false, so nothing
        // is freed and there is no refresh, although the step is kept.
        if (!reseau.FilSurMemeFeuille()
            && AfficherMessage(QStringLiteral("Cet équipotentiel s'étend sur plusieurs feuilles.\rEtes vous sûr "
                                              "de vouloir poursuivre ?"),
                               mtConfirmation, mbYesNo)
                   != mrYes)
            return false;
        // Labels and junctions are freed before the wires of the net.
        for (TObjet* l : m_lLab)
            sch.ListLa.FreeDelete(l);
        for (TObjet* j : m_lJon)
            sch.ListJ.FreeDelete(j);
        for (TObjet* f : m_lFil)
            sch.ListF.FreeDelete(f);
        return true;
    });
    // The members would otherwise keep pointers to freed objects until the next press.
    m_lFil.Clear();
    m_lJon.Clear();
    m_lLab.Clear();
}

void TOutilSupprimer::ChercherReseauDuFil(TFilBus* F, TListObjet& AFils, TListObjet& AJonctions)
{
    TSchema& sch = m_hote.Document();
    AFils.Clear();
    AJonctions.Clear();
    TListFBu fils;
    {
        // The search object lives only for the query of the net from F.
        TListRech recherche;
        recherche.Init(sch.ListS, sch.ListF, sch.ListJ, sch.ListLa, sch.ListE, 0);
        recherche.ChercherReseauFil(F, fils);
    }
    // Junctions are looked for on every wire of the net, not only on F.
    fils.ChercherJonctionSurLesFil(sch.ListJ, AJonctions);
    AFils.Ajouter(fils);
}

void TOutilSupprimer::Deplacer(TShiftState, TPoint P)
{
    // The same search as a press, so the cursor and the help line describe the object that a press
    // at this point would delete.
    const TPoint m = m_hote.Vue().EcranVersModele(P, ga50);
    const TObjetTrouve o = ChercherObjetSouris(TRecherche(m_hote.Document(), m_hote.Vue()), m, P, true);
    THoteMDI& h = m_hote.Hote();
    const auto curseur = [this](const char* nom) { m_hote.SetCurseur(IndexCurseur(QString::fromUtf8(nom))); };
    const auto aide = [&h](const char* g, const char* d, const char* e, const QString& a = QString()) {
        h.AfficherAideSouris(QString::fromUtf8(g), QString::fromUtf8(d), QString::fromUtf8(e), a);
    };
    switch (o.Genre) {
    case goZoneTexte:
        curseur("ZONETEXTE");
        aide("Supprimer la zone de texte", "", "", TexteAideLien());
        break;
    case goTexte:
        curseur("TEXTE");
        aide("Supprimer le texte", "", "", TexteAideLien());
        break;
    case goDessinDaT:
        // Only these drawing types change the cursor; any other leaves it as it was.
        switch (static_cast<TDessinDaT*>(o.Objet)->Tipe) {
        case dat_fct:
            curseur("DAT_FCT");
            break;
        case dat_flI:
            curseur("DAT_I");
            break;
        case dat_flV:
        case dat_flD:
            curseur("DAT_U");
            break;
        default:
            break;
        }
        break;
    case goDessinDsT:
    case goDessinCartouche: {
        // A drawing without a matching cursor name leaves the cursor unchanged.
        if (const char* nom = CurseurDessinSansTexte(o))
            curseur(nom);
        break;
    }
    case goCourbe:
        curseur(CurseurCourbe(o));
        break;
    case goLabel:
    case goJonction:
    case goEntreeBus:
        curseur(o.Genre == goLabel ? "LABEL" : o.Genre == goJonction ? "JONCTION" : "ENTREBUS");
        aide("Supprimer", "", "Fin");
        break;
    case goBus:
        curseur("BUS");
        aide("Supprimer le segment", "Supprimer le bus entier", "Fin");
        break;
    case goFil:
        curseur("FIL");
        aide("Supprimer le segment", "Supprimer le fil entier", "Fin");
        break;
    case goSymbole:
        curseur("SYMBOLE");
        aide("Supprimer aussi les fils", "Garder les fils", "Fin");
        break;
    case goImage:
        curseur("IMAGE");
        aide("Supprimer l'image", "", "Fin");
        break;
    case goNote:
        curseur("ZONENOTE");
        aide("Supprimer la note", "", "Fin", TexteAideLien());
        break;
    case goTexteCartouche:
        curseur("CAR_TEXTE");
        aide("Supprimer le texte [ Cartouche ]", "", "", TexteAideLien());
        break;
    case goImageCartouche:
        curseur("CAR_LOGO");
        break;
    case goRien:
        // Over nothing: the delete cursor, and the status message is cleared.
        curseur("SUPRIMER");
        h.AfficherMessageEtat(QString());
        break;
    }
}
