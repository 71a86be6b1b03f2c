/*
 * Places bus entries. A first left press on a pin snapshots the sheet and starts a line, and moves
 * keep its end horizontal or vertical from the pin. A second press fills a dialog model from the
 * line, the bus under its end and the symbol at its start, and adds the entry to the sheet on OK.
 * Each placed entry moves into m_ent1 and the one before it into m_ent2, so Repeter can work out a
 * step and a name increment from the two.
 */
#include "gui/docwindow/tools/outilentreebus.h"

#include "core/foundation/legconstraints.h"
#include "core/foundation/options.h"
#include "core/foundation/texts.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/platform/checked.h"
#include "core/platform/messages.h"
#include "gui/dialogs/objects/dlgentreebus.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/recherche.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/vuedocument.h"

#include <memory>

TOutilEntreeBus::TOutilEntreeBus(THoteOutil& AHote) : TOutilRetour(AHote)
{
    // The default answer is the modal bus entry dialog, which gets the host's Sauver as its save
    // callback; tests put their own function here.
    Dialogue = [this](TModeleDlgEntreeBus& AModele) {
        TDlg117 d(AModele, [this](const QString& AOp) { return m_hote.Sauver(AOp); }, m_hote.Fenetre());
        return d.exec() == QDialog::Accepted;
    };
}

void TOutilEntreeBus::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    if (PresserDroit(AShift, P) || AShift != ssLeft)
        return;
    if (!EnCours())
        Commencer(P);
    else
        Placer(P);
}

void TOutilEntreeBus::Commencer(TPoint P)
{
    m_valide = true;
    const TPoint nw = m_hote.Vue().EcranVersModele(P, gaAccro);
    m_nw = nw;
    const TBrocheTrouvee b = TRecherche(m_hote.Document(), m_hote.Vue()).ChercherBroche(nw, false);
    // With no pin under the press, the entry is not started and no snapshot is taken.
    if (!b) {
        m_valide = false;
        AfficherMessage(QStringLiteral("Une entrée de bus doit débuter sur une broche."), mtWarning, mbOK);
        return;
    }
    m_ind1 = b.IndexSymbole;
    // The snapshot of the entry: a cancelled dialog keeps it.
    auto etape = m_hote.SauverFeuille(QStringLiteral("Nouvelle entrée de bus"));
    etape->Valider();
    m_first = false;
    TFilBus& f = m_fil1;
    f.A1 = f.A2 = nw;
    f.Tipe = TTipeBusFil::fil;
    f.SetFolio(m_hote.Document().Dive.FActif);
    m_visible = false;
    BasculerRetour();
}

void TOutilEntreeBus::Placer(TPoint Ps)
{
    const TFilBus& f = m_fil1;
    // Whatever follows, the second press ends the entry in progress.
    m_valide = false;
    m_first = true;
    if (f.A1 == f.A2) {
        EffacerRetour();
        AfficherMessage(QStringLiteral("Une entrée de bus ne peut avoir une longueur nulle."), mtWarning, mbOK);
        return;
    }
    TSchema& sch = m_hote.Document();
    const TSymbole* symbole = sch.ListS.Symbole(m_ind1);
    // With no symbol at m_ind1 the size falls back to 4, and the font height is the size times
    // 100, so 4 gives 400.
    const int taille = symbole ? symbole->Divers.Taille : 4;
    auto e = std::make_unique<TEntreBus>(f.A1, f.A2, IncrementerNumero(m_oldNameEntreBus), taille);
    e->Police.Haut = taille * 100;
    e->Police.Color = OptionCAO.Couleur[10];
    const TRecherche r(sch, m_hote.Vue());
    TPositionSD pos = pNul;
    TModeleDlgEntreeBus modele(sch, *e, aPlacer);
    modele.A1 = f.A1;
    modele.A2 = f.A2;
    modele.FilBus = r.ChercherBus(f.A2, pos);
    modele.Symbole = r.ChercherSymbole(f.A1, Ps, false).Symbole;
    // On cancel the feedback is erased and the unique_ptr frees the new entry, while the snapshot
    // validated at the first press remains.
    if (!Dialogue(modele)) {
        EffacerRetour();
        return;
    }
    e->SetFolio(sch.Dive.FActif);
    e->Ajuster();
    e->AjusterOrientationPolice();
    // The last entry becomes m_ent2 and this one m_ent1, and the counter goes back to 0, so the
    // next Repeter works out its step again from these two.
    m_ent2.Assign(m_ent1);
    m_ent1.Assign(*e);
    m_repeatEn.Ctr = 0;
    m_oldNameEntreBus = e->Text;
    TEntreBus* ajoutee = e.get();
    sch.ListE.Add(e.release());
    if (modele.RafraichirSchema) {
        m_visible = false;
        m_hote.Rafraichir(false);
    } else {
        TRenduEcran rendu(m_hote.Surface(), m_hote.Vue(), sch.Dive.FActif, &sch);
        EffacerRetour();
        rendu.AfficherEntreeBus(*ajoutee, mtrNormal);
    }
}

void TOutilEntreeBus::Deplacer(TShiftState, TPoint P)
{
    const TPoint nw = m_hote.Vue().EcranVersModele(P, gaAccro);
    const TRecherche r(m_hote.Document(), m_hote.Vue());
    if (!EnCours()) {
        // When idle, the cursor shows OK only where a press would find a pin, and -2 elsewhere.
        m_hote.SetCurseur(r.ChercherBroche(nw, false) ? IndexCurseur(QStringLiteral("OK")) : -2);
        return;
    }
    if (nw != m_nw) {
        EffacerRetour();
        m_fil1.A2 = ContraindrePointHV(m_fil1.A1, nw);
        BasculerRetour();
        m_nw = nw;
    }
    TPositionSD pos = pNul;
    m_hote.SetCurseur(r.ChercherBus(nw, pos) ? IndexCurseur(QStringLiteral("OK")) : -2);
}

void TOutilEntreeBus::Repeter()
{
    THoteMDI& h = m_hote.Hote();
    // A Ctr of 0 means no repeat has run since the last placement, so the step and increments are
    // derived from m_ent2 and m_ent1.
    if (m_repeatEn.Ctr == 0) {
        TRepeatEn r = m_repeatEn;
        // Two entries at the same place give nothing to repeat.
        if (!m_ent2.Repeter(m_ent1, r) || (r.IncX == 0 && r.IncY == 0)) {
            h.AfficherErreurEtat(QStringLiteral("Placement automatique impossible"));
            return;
        }
        m_repeatEn = r;
    }
    TSchema& sch = m_hote.Document();
    std::unique_ptr<TEtapeEdition> etape;
    // Only the first repeat takes a snapshot; later repeats mark the file dirty under the same
    // step.
    if (m_repeatEn.Ctr == 0)
        etape = m_hote.SauverFeuille(QStringLiteral("Répétition Entrée de bus"));
    auto e = std::make_unique<TEntreBus>(sch.Dive.FActif);
    e->A1 = m_ent1.A1;
    e->A2 = m_ent1.A2;
    ++m_repeatEn.Ctr;
    // The offset grows with the counter: with IncX 50 and Ctr 3 the copy sits 150 right of m_ent1.
    // The products go through MulChecked.
    e->Deplacer({MulChecked(m_repeatEn.Ctr, m_repeatEn.IncX), MulChecked(m_repeatEn.Ctr, m_repeatEn.IncY)});
    e->Sens = m_repeatEn.Sens;
    e->Taille = m_repeatEn.Taille;
    // With Fixe "D", IncV 1, Ini 1 and Ctr 3, the name is D plus 1*3+1, giving D4.
    e->Text = m_repeatEn.Fixe + QString::number(m_repeatEn.IncV * m_repeatEn.Ctr + m_repeatEn.Ini);
    e->Police = m_ent1.Police;
    sch.ListE.Add(e.release());
    if (etape)
        etape->Valider();
    else
        m_hote.FichierSale();
    m_hote.Rafraichir(false);
}
