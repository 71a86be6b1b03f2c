/*
 * Holds the state of one edited document apart from its window: the owned TSchema, its TAnnuler
 * store, the saved and changed flags, and the lists of highlighted and searched objects that point
 * into the schema. Edits open a TEtapeEdition through Sauver, SauverFeuille or SauverObjets before
 * changing Sch and call Valider after; the step's callback runs FichierSale and refreshes the undo
 * caption, which is how the host's save and undo commands follow. Changes without a step go
 * through ChangementSansEtape and FichierSale together. The lists hold bare pointers into Sch, so
 * they are pruned by OublierObjet or emptied by ViderListes before objects or the whole document
 * are freed.
 */
#include "gui/docwindow/documentedite.h"

#include "core/analysis/rech.h"
#include "core/analysis/vrefolios.h"
#include "core/foundation/files.h"
#include "core/foundation/options.h"
#include "core/foundation/optionvre.h"
#include "core/model/connectivity/connexions.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/commandesfolio.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/editing/liberationdifferee.h"
#include "core/model/libraries/block.h"
#include "core/model/objects/entrebus.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/labele.h"
#include "core/model/symbols/nomsymbole.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/messages.h"
#include "core/platform/process.h"
#include "gui/docwindow/constatsvre.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/recherche.h"

#include <QFileInfo>
#include <QUrl>

#include <utility>

namespace {

// Caption of the undo command while the store holds no valid entry.
const QString LegendeAnnulerVide = QStringLiteral("Annuler la dernière action");

} // namespace

// Sch starts null and is set by the owner; the methods that read the document dereference it
// without a check.
TDocumentEdite::TDocumentEdite(THoteMDI& AHote, int ANombreAnnuler)
    : Annuler(std::make_unique<TAnnuler>(ANombreAnnuler)), m_hoteDocument(AHote)
{
}

TDocumentEdite::~TDocumentEdite() = default;

// Besides the flags, clears ParamT.VerifOK so a rule check must run again after any change.
void TDocumentEdite::FichierSale()
{
    Dirty = true;
    SauverActif = true;
    m_hoteDocument.ActiverSauver(true);
    Sch->ParamT.VerifOK = false;
    // The symbol palette lists from the document as it is now.
    m_hoteDocument.InitTool(Sch.get(), true, false);
}

// Leaves ParamT.VerifOK as it is: saving does not invalidate the last check.
void TDocumentEdite::FichierPropre()
{
    Dirty = false;
    SauverActif = false;
    m_hoteDocument.ActiverSauver(false);
}

std::unique_ptr<TEtapeEdition> TDocumentEdite::Sauver(const QString& AOp)
{
    // The callback handed to the step marks the document changed and refreshes the undo caption;
    // this method itself changes nothing in the document.
    return std::make_unique<TEtapeEdition>(*Sch, *Annuler, AOp, [this] {
        FichierSale();
        ActualiserMenuEditionAnnuler();
    });
}

std::unique_ptr<TEtapeEdition> TDocumentEdite::SauverFeuille(const QString& AOp)
{
    // The sheet the tools work on: an index outside the sheets is brought
    // back as they bring it back, before the snapshot names it.
    Sch->FolioActif();
    // The last argument names the sheet whose objects the snapshot copies, read after FolioActif
    // has brought FActif into range.
    return std::make_unique<TEtapeEdition>(
        *Sch, *Annuler, AOp,
        [this] {
            FichierSale();
            ActualiserMenuEditionAnnuler();
        },
        Sch->Dive.FActif);
}

std::unique_ptr<TEtapeEdition> TDocumentEdite::SauverObjets(const QString& AOp, const TObjetsEtape& AObjets)
{
    return std::make_unique<TEtapeEdition>(
        *Sch, *Annuler, AOp,
        [this] {
            FichierSale();
            ActualiserMenuEditionAnnuler();
        },
        AObjets);
}

void TDocumentEdite::ChangementSansEtape()
{
    // The sheets are marked changed before the store drops its entries, then the caption follows;
    // the document is not marked dirty here, so the callers below follow with FichierSale.
    Sch->FeuillesModifiees();
    Annuler->ChangementSansEtape();
    ActualiserMenuEditionAnnuler();
}

void TDocumentEdite::ActualiserMenuEditionAnnuler()
{
    // Annuler is checked for null, so the caption can be refreshed at any time; with no valid
    // entry the command is disabled under the fixed caption.
    const bool actif = Annuler && Annuler->Valide();
    m_hoteDocument.ActualiserAnnuler(actif, actif ? Annuler->TexteAnnuler() : LegendeAnnulerVide);
}

// Order matters: the snapshot is rebuilt against the current Sch, then every pointer into that Sch
// is dropped (the lists here, then the caller's through AOublier), and only then are the documents
// swapped.
bool TDocumentEdite::RestaurerAnnuler(const std::function<void()>& AOublier)
{
    if (!Annuler->Valide())
        return false;
    std::unique_ptr<TSchema> restaure = Annuler->Restaurer(*Sch);
    if (!restaure) {
        // The store may have been emptied as untrustworthy.
        ActualiserMenuEditionAnnuler();
        return false;
    }
    // Nothing may point into the document about to be freed.
    ViderListes();
    if (AOublier)
        AOublier();
    // Freeing a large document takes as long as copying it: the worker does
    // it while the window goes on.
    LibererPlusTard(std::exchange(Sch, std::move(restaure)));
    return true;
}

void TDocumentEdite::NettoyerSurbrillance()
{
    // Walks each list from its end so Delete(i) only shifts entries already checked; e.g. with 3
    // entries of which entry 1 is gone, i runs 2, 1 (deleted), 0.
    const auto nettoyer = [](TListObjet& l, const TListObjet& document) {
        for (int i = l.Count() - 1; i >= 0; --i)
            if (!document.IsDansListe(l[i]))
                l.Delete(i);
    };
    nettoyer(Brille.LSym, Sch->ListS);
    nettoyer(Brille.LFil, Sch->ListF);
    nettoyer(Brille.LJon, Sch->ListJ);
    nettoyer(Brille.LLab, Sch->ListLa);
    nettoyer(Brille.LEnt, Sch->ListE);
}

void TDocumentEdite::ViderSurbrillance(bool ASymboles, bool AReseaux)
{
    if (ASymboles)
        Brille.LSym.Clear();
    if (AReseaux)
        for (TListObjet* l : {&Brille.LFil, &Brille.LJon, &Brille.LLab, &Brille.LEnt})
            l->Clear();
}

bool TDocumentEdite::SurbrillerReseau(TPoint P, const TVueDocument& AVue)
{
    const TRecherche r(*Sch, AVue);
    TPositionSD position = pNul;
    TFilBus* f = r.ChercherFilAuPoint(P, position);
    if (!f)
        f = r.ChercherBus(P, position);
    // A bus entry is reached through its straight part, for the search only.
    std::unique_ptr<TFilBus> provisoire;
    if (!f) {
        if (const TEntreBus* e = r.ChercherEntreeBus(P, position)) {
            // A wire from the entry's A1 to its bend point stands in for the entry and is put in
            // ListF so the net search walks from it.
            provisoire = std::make_unique<TFilBus>(e->A1, e->PointCoude(), TTipeBusFil::fil, e->Folio());
            Sch->ListF.Add(provisoire.get());
            f = provisoire.get();
        }
    }
    if (!f)
        return false;
    LFil.Clear();
    TListSym symboles;
    TListFBu fils;
    TListEntB entrees;
    {
        TListRech rech;
        rech.Init(Sch->ListS, Sch->ListF, Sch->ListJ, Sch->ListLa, Sch->ListE, OptionVRE.Cible);
        rech.ChercherReseauFil(f, symboles, fils, entrees);
    }
    if (provisoire) {
        Sch->ListF.Remove(provisoire.get());
        fils.Remove(provisoire.get());
    }
    // LFil, LJon and LLab keep this net after return, while each highlight list only gains the
    // objects it did not already hold.
    LFil.Ajouter(fils);
    Brille.LSym.AjouterSiNouveau(symboles);
    Brille.LEnt.AjouterSiNouveau(entrees);
    LJon.Clear();
    fils.ChercherJonctionSurLesFil(Sch->ListJ, LJon);
    Brille.LJon.AjouterSiNouveau(LJon);
    LLab.Clear();
    fils.ChercherLabelSurLesFil(Sch->ListLa, LLab);
    Brille.LLab.AjouterSiNouveau(LLab);
    Brille.LFil.AjouterSiNouveau(LFil);
    return true;
}

void TDocumentEdite::SurbrillerReseauDuFilAuPoint(TPoint P, int AFolio)
{
    // Only the first wire of sheet AFolio with P on it counts; the scratch lists are emptied again
    // after use, so only the highlight lists keep the net.
    for (int i = 0; i < Sch->ListF.Count(); ++i) {
        TFilBus* f = Sch->ListF.Item<TFilBus>(i);
        TPositionSD pos;
        if (f->Folio() != AFolio || !f->PointSurHV(P, pos))
            continue;
        // The net as the delete tool sees it: its wires and junctions only.
        LFil.Clear();
        LJon.Clear();
        TListFBu fils;
        {
            TListRech rech;
            rech.Init(Sch->ListS, Sch->ListF, Sch->ListJ, Sch->ListLa, Sch->ListE, 0);
            rech.ChercherReseauFil(f, fils);
        }
        fils.ChercherJonctionSurLesFil(Sch->ListJ, LJon);
        LFil.Ajouter(fils);
        Brille.LFil.AjouterSiNouveau(LFil);
        Brille.LJon.AjouterSiNouveau(LJon);
        LFil.Clear();
        LJon.Clear();
        return;
    }
}

void TDocumentEdite::SurbrillerSymbole(TSymbole& S, bool AVider)
{
    if (AVider)
        Brille.LSym.Clear();
    Brille.LSym.AddSiNouveau(&S);
}

void TDocumentEdite::SurbrillerLabel(const TLabele& L, bool AVider, bool AReseau)
{
    if (AVider)
        ViderSurbrillance(false, true);
    // Labels are matched on Text alone over every sheet, so same-named labels of other sheets are
    // highlighted too.
    for (int i = 0; i < Sch->ListLa.Count(); ++i)
        if (Sch->ListLa.Item<TLabele>(i)->Text == L.Text)
            Brille.LLab.AddSiNouveau(Sch->ListLa.Item<TLabele>(i));
    if (AReseau)
        SurbrillerReseauDuFilAuPoint(L.Pos(), L.Folio());
}

void TDocumentEdite::SurbrillerEntreeBus(const TEntreBus& E, bool AVider, bool AReseau)
{
    if (AVider)
        ViderSurbrillance(false, true);
    // Matched on Text over every sheet as for labels; the net is sought from the entry's bend
    // point on its own sheet.
    for (int i = 0; i < Sch->ListE.Count(); ++i)
        if (Sch->ListE.Item<TEntreBus>(i)->Text == E.Text)
            Brille.LEnt.AddSiNouveau(Sch->ListE.Item<TEntreBus>(i));
    if (AReseau)
        SurbrillerReseauDuFilAuPoint(E.PointCoude(), E.Folio());
}

// Remove is repeated until it reports no match, since a list may hold O more than once; a null O
// changes nothing.
void TDocumentEdite::OublierObjet(const TObjet* O)
{
    if (!O)
        return;
    for (TListObjet* l : {&Brille.LSym, &Brille.LFil, &Brille.LJon, &Brille.LLab, &Brille.LEnt,
                          static_cast<TListObjet*>(&ListT1), static_cast<TListObjet*>(&ListT2), &ListT3, &LFil,
                          &LJon, &LLab})
        while (l->Remove(O) >= 0) {
        }
}

void TDocumentEdite::ViderListes()
{
    // The same eleven lists as OublierObjet.
    for (TListObjet* l : {&Brille.LSym, &Brille.LFil, &Brille.LJon, &Brille.LLab, &Brille.LEnt,
                          static_cast<TListObjet*>(&ListT1), static_cast<TListObjet*>(&ListT2), &ListT3, &LFil,
                          &LJon, &LLab})
        l->Clear();
}

void TDocumentEdite::EffacerFolios(const TSetFolio& AChoix)
{
    // The undo snapshot is taken before the sheets change; Valider after the change marks the
    // document changed.
    auto etape = Sauver(QStringLiteral("Effacer une feuille"));
    ::EffacerFolios(*Sch, AChoix);
    etape->Valider();
}

void TDocumentEdite::SupprimerFolios(const TSetFolio& AChoix)
{
    auto etape = Sauver(QStringLiteral("Supprimer une feuille"));
    ::SupprimerFolios(*Sch, AChoix);
    etape->Valider();
    // The findings follow only after the step is validated, from the same choice of sheets.
    SuivreSuppressionFolios(ListVRE, AChoix);
}

void TDocumentEdite::DupliquerFolioActif(const TSetFolio& ACibles)
{
    auto etape = Sauver(QStringLiteral("Dupliquer cette feuille"));
    Sch->DupliquerTout(Sch->Dive.FActif, ACibles);
    etape->Valider();
}

std::vector<const TObjet*> TDocumentEdite::FoliosDansLOrdre() const
{
    std::vector<const TObjet*> l;
    // Sheet identities rather than indices, so SuivreFolios can find each sheet wherever it moved.
    l.reserve(static_cast<size_t>(Sch->ListFo.Count()));
    for (int k = 0; k < Sch->ListFo.Count(); ++k)
        l.push_back(Sch->ListFo.Items(k));
    return l;
}

void TDocumentEdite::SuivreFolios(const std::vector<const TObjet*>& AAvant)
{
    // Each finding's Folio indexes AAvant and becomes that sheet's index now; e.g. AAvant = [A, B,
    // C] and now [C, A, B]: a finding on 2 (C) moves to 0. A Folio outside AAvant keeps its
    // number; a negative index from IndexOf gets the finding erased below.
    for (TVRE& v : ListVRE)
        if (v.Folio >= 0 && static_cast<size_t>(v.Folio) < AAvant.size())
            v.Folio = Sch->ListFo.IndexOf(AAvant[static_cast<size_t>(v.Folio)]);
    // A finding whose sheet is no longer there has nowhere to show.
    std::erase_if(ListVRE, [](const TVRE& v) { return v.Folio < 0; });
}

void TDocumentEdite::SupprimerCartouche()
{
    auto etape = Sauver(QStringLiteral("Supprimer le cartouche"));
    Sch->FolioActif()->EffacerCartouche();
    etape->Valider();
}

TCompteCartouche TDocumentEdite::IntegrerCartouche()
{
    auto etape = Sauver(QStringLiteral("Intégrer les textes et les dessins"));
    // The counts are computed inside the step and returned once it is validated.
    const TCompteCartouche apres = ::IntegrerCartouche(*Sch, Sch->Dive.FActif);
    etape->Valider();
    return apres;
}

void TDocumentEdite::ModifierPoliceChamp(int ACh, const TPolice& APolice)
{
    // The step takes its name from LegendeStyleChamp, so the undo caption matches the field's font
    // command.
    auto etape = Sauver(LegendeStyleChamp(ACh));
    ModifierPoliceChampTous(*Sch, ACh, APolice);
    etape->Valider();
}

void TDocumentEdite::ModifierChampFolioActif(int ACh, bool AVisible)
{
    ::ModifierChampFolioActif(*Sch, ACh, AVisible);
    ChangementSansEtape();
    FichierSale();
}

void TDocumentEdite::ModifierBrocheNum(bool AVisible)
{
    ModifierBrocheNumTous(*Sch, AVisible);
    ChangementSansEtape();
    FichierSale();
}

void TDocumentEdite::RepositionnerChamps()
{
    RepositionnerChampsTous(*Sch);
    ChangementSansEtape();
    FichierSale();
}

void TDocumentEdite::MiroirSymbole(TSymbole& S, bool AHori)
{
    auto etape = Sauver(QStringLiteral("Miroir symbole"));
    S.Miroir2D(S.Origine, AHori);
    etape->Valider();
}

QString QuestionCouleurTousSymboles()
{
    return QStringLiteral("Modifier la couleur de TOUS les symboles ( bleu ) ?");
}

void TDocumentEdite::CouleurTousSymboles()
{
    // The question text doubles as the step name.
    auto etape = Sauver(QuestionCouleurTousSymboles());
    Sch->ModifierColorSymbole(0x800000);
    etape->Valider();
}

void TDocumentEdite::EffacerVRE()
{
    EffacerConstats(ListVRE, *Sch, Sch->Dive.FActif);
}

void TDocumentEdite::EffacerVREFolio(int AFolio)
{
    EffacerConstatsFolio(ListVRE, AFolio);
}

const TVRE* TDocumentEdite::ConstatDuLien(const QString& ALien) const
{
    return ::ConstatDuLien(ListVRE, ALien);
}

void TDocumentEdite::MenuOuvrirRTF()
{
    // The RTF path keeps the document's folder and its name without the last suffix:
    // /d/plan.v2.sch gives /d/plan.v2.rtf.
    const QFileInfo doc(CheminFichierSysteme(Sch->FileName));
    const QString rtf = doc.path() + QLatin1Char('/') + doc.completeBaseName() + QStringLiteral(".rtf");
    // Nothing opens when VerifierFichierExiste gives false.
    if (!VerifierFichierExiste(rtf))
        return;
    OuvrirAvecLeBureau(QUrl::fromLocalFile(rtf));
}

void TDocumentEdite::Btn_Info()
{
    AfficherMessage(TexteStatistiques(*Sch), mtInformation, mbOK);
}

// Without BlocIncNom the block adds itself with its true argument. With it, the block is added
// with false, then each of its symbols is duplicated, renamed when IsAlim is false and the
// designator is not empty, and handed to ListS.
void TDocumentEdite::AjouterBloc(TBlock& B)
{
    if (!OptionCAO.BlocIncNom) {
        B.Ajouter(*Sch, true);
        return;
    }
    B.Ajouter(*Sch, false);
    for (int i = 0; i < B.ListS.Count(); ++i) {
        std::unique_ptr<TSymbole> s(B.ListS.Item<TSymbole>(i)->Dupliquer());
        if (!s->IsAlim() && !s->Divers.Designator.isEmpty()) {
            // The name is sought in Sch->ListS, which already holds the copies added by earlier
            // turns of this loop, so two symbols of the block do not take the same next name.
            const TNomNouveauSymbole n = ::ProchainNomSymbole(Sch->ListS, *s, true);
            s->Champ[1].Text = n.Nom;
            if (s->HasPorte() && n.Porte != -1)
                s->ChangerPorte(n.Porte);
        }
        // release hands ownership to the list only after renaming, so a throw before it frees the
        // copy.
        Sch->ListS.Add(s.release());
    }
}
