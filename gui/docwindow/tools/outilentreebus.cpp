#include "gui/docwindow/tools/outilentreebus.h"

#include "core/foundation/legconstraints.h"
#include "core/foundation/options.h"
#include "core/foundation/texts.h"
#include "core/model/etapeedition.h"
#include "core/model/schema.h"
#include "core/platform/messages.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/dialogs/objects/dlgentreebus.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/recherche.h"
#include "gui/docwindow/renduecran.h"

#include <memory>

TOutilEntreeBus::TOutilEntreeBus(TChild& AChild) : TOutilRetour(AChild)
{
    Dialogue = [this](TModeleDlgEntreeBus& AModele) {
        TDlg117 d(AModele, [this](const QString& AOp) { return m_child.Sauver(AOp); }, &m_child);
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
    m_child.Valide = true;
    const TPoint nw = m_child.EcranVersModele(P, gaAccro);
    m_child.Nw = nw;
    const TBrocheTrouvee b = TRecherche(*m_child.Sch, m_child).ChercherBroche(nw, false);
    if (!b) {
        m_child.Valide = false;
        AfficherMessage(QStringLiteral("Une entrée de bus doit débuter sur une broche."), mtWarning, mbOK);
        return;
    }
    m_child.Ind1 = b.IndexSymbole;
    // The snapshot of the entry: a cancelled dialog keeps it.
    auto etape = m_child.Sauver(QStringLiteral("Nouvelle entrée de bus"));
    etape->Valider();
    m_child.First = false;
    TFilBus& f = *m_child.Fil1;
    f.A1 = f.A2 = nw;
    f.Tipe = TTipeBusFil::fil;
    f.SetFolio(m_child.Sch->Dive.FActif);
    m_visible = false;
    BasculerRetour();
}

void TOutilEntreeBus::Placer(TPoint Ps)
{
    const TFilBus& f = *m_child.Fil1;
    // Whatever follows, the second press ends the entry in progress.
    m_child.Valide = false;
    m_child.First = true;
    if (f.A1 == f.A2) {
        EffacerRetour();
        AfficherMessage(QStringLiteral("Une entrée de bus ne peut avoir une longueur nulle."), mtWarning, mbOK);
        return;
    }
    TSchema& sch = *m_child.Sch;
    const TSymbole* symbole = sch.ListS.Symbole(m_child.Ind1);
    const int taille = symbole ? symbole->Divers.Taille : 4;
    auto e = std::make_unique<TEntreBus>(f.A1, f.A2, IncrementerNumero(m_child.OldNameEntreBus), taille);
    e->Police.Haut = taille * 100;
    e->Police.Color = OptionCAO.Couleur[10];
    const TRecherche r(sch, m_child);
    TPositionSD pos = pNul;
    TModeleDlgEntreeBus modele(sch, *e, aPlacer);
    modele.A1 = f.A1;
    modele.A2 = f.A2;
    modele.FilBus = r.ChercherBus(f.A2, pos);
    modele.Symbole = r.ChercherSymbole(f.A1, Ps, false).Symbole;
    if (!Dialogue(modele)) {
        EffacerRetour();
        return;
    }
    e->SetFolio(sch.Dive.FActif);
    e->Ajuster();
    e->AjusterOrientationPolice();
    m_child.Ent2->Assign(*m_child.Ent1);
    m_child.Ent1->Assign(*e);
    m_child.RepeatEn.Ctr = 0;
    m_child.OldNameEntreBus = e->Text;
    TEntreBus* ajoutee = e.get();
    sch.ListE.Add(e.release());
    if (modele.RafraichirSchema) {
        m_visible = false;
        m_child.Rafraichir(false);
    } else {
        TRenduEcran rendu(m_child.SB->Canvas(), m_child, sch.Dive.FActif, &sch);
        EffacerRetour();
        rendu.AfficherEntreeBus(*ajoutee, mtrNormal);
    }
}

void TOutilEntreeBus::Deplacer(TShiftState, TPoint P)
{
    const TPoint nw = m_child.EcranVersModele(P, gaAccro);
    const TRecherche r(*m_child.Sch, m_child);
    if (!EnCours()) {
        m_child.SetCurseur(r.ChercherBroche(nw, false) ? IndexCurseur(QStringLiteral("OK")) : -2);
        return;
    }
    if (nw != m_child.Nw) {
        EffacerRetour();
        m_child.Fil1->A2 = ContraindrePointHV(m_child.Fil1->A1, nw);
        BasculerRetour();
        m_child.Nw = nw;
    }
    TPositionSD pos = pNul;
    m_child.SetCurseur(r.ChercherBus(nw, pos) ? IndexCurseur(QStringLiteral("OK")) : -2);
}
