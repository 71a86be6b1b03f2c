#include "gui/docwindow/tools/outillabel.h"

#include "core/model/etapeedition.h"
#include "core/model/labele.h"
#include "core/model/schema.h"
#include "core/platform/messages.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/dialogs/objects/dlglabel.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/tools/constructionfil.h"
#include "gui/docwindow/tools/outiljonction.h"

namespace {

// The font height of a new label.
constexpr int HauteurPoliceNouveauLabel = 400;

} // namespace

TOutilLabel::TOutilLabel(TChild& AChild) : m_child(AChild)
{
    Dialogue = [this](TModeleDlgLabel& AModele) {
        TDlg103 d(AModele, [this](const QString& AOp) { return m_child.Sauver(AOp); }, &m_child);
        return d.exec() == QDialog::Accepted;
    };
}

void TOutilLabel::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    if (AShift == ssRight) {
        m_child.AfficherMenuContextuel(P);
        return;
    }
    if (AShift == ssLeft)
        PlacerLabelAuPoint(m_child.EcranVersModele(P, ga50));
}

void TOutilLabel::PlacerLabelAuPoint(TPoint P)
{
    TConstructionFil c(*m_child.Sch, m_child);
    const QString refus = c.RefusLabel(P);
    if (!refus.isEmpty()) {
        AfficherMessage(refus, mtWarning, mbOK);
        return;
    }
    P = c.PointLabel(P);
    TLabele label({0, 0}, QString(), la_sim, HauteurPoliceNouveauLabel);
    TModeleDlgLabel modele(*m_child.Sch, label, aPlacer);
    if (!Dialogue(modele))
        return;
    auto etape = m_child.Sauver(QStringLiteral("Nouveau label"));
    label.SetPos(P);
    label.SetFolio(m_child.Sch->Dive.FActif);
    TLabele* ajoute = label.Dupliquer();
    m_child.Sch->ListLa.Add(ajoute);
    etape->Valider();
    if (modele.RafraichirSchema)
        m_child.Rafraichir(false);
    else {
        TRenduEcran r(m_child.SB->Canvas(), m_child, m_child.Sch->Dive.FActif, m_child.Sch.get());
        r.AfficherLabel(*ajoute, mtrNormal, false);
    }
}

void TOutilLabel::Deplacer(TShiftState, TPoint P)
{
    CurseurJonctionLabel(m_child, P);
}
