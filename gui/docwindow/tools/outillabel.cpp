/*
 * Places a new label. A left press is snapped to 50 units and handed to PlacerLabelAuPoint. That
 * method asks TConstructionFil whether the point is refused and moves it onto the wire line, then
 * runs the dialog held in Dialogue. Only on OK is the undo step taken, the font given to other
 * labels and a copy added to the document. The screen is then redrawn whole, or just the new
 * label, as the dialog model asks.
 */
#include "gui/docwindow/tools/outillabel.h"

#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/labele.h"
#include "core/platform/messages.h"
#include "gui/dialogs/objects/dlglabel.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/tools/constructionfil.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/tools/outiljonction.h"
#include "gui/docwindow/vuedocument.h"

namespace {

// The font height of a new label.
constexpr int HauteurPoliceNouveauLabel = 400;

} // namespace

TOutilLabel::TOutilLabel(THoteOutil& AHote) : m_hote(AHote)
{
    Dialogue = [this](TModeleDlgLabel& AModele) {
        // The dialog saves through the host under the operation name it passes, and the window is
        // its parent.
        TDlg103 d(AModele, [this](const QString& AOp) { return m_hote.Sauver(AOp); }, m_hote.Fenetre());
        return d.exec() == QDialog::Accepted;
    };
}

void TOutilLabel::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    if (AShift == ssRight) {
        m_hote.AfficherMenuContextuel(P);
        return;
    }
    if (AShift == ssLeft)
        PlacerLabelAuPoint(m_hote.Vue().EcranVersModele(P, ga50));
}

void TOutilLabel::PlacerLabelAuPoint(TPoint P)
{
    TConstructionFil c(m_hote.Document(), m_hote.Vue());
    const QString refus = c.RefusLabel(P);
    if (!refus.isEmpty()) {
        AfficherMessage(refus, mtWarning, mbOK);
        return;
    }
    P = c.PointLabel(P);
    TLabele label({0, 0}, QString(), la_sim, HauteurPoliceNouveauLabel);
    TModeleDlgLabel modele(m_hote.Document(), label, aPlacer);
    if (!Dialogue(modele))
        return;
    // The label is all the edit adds; the labels given its font are all it changes.
    auto etape = m_hote.SauverObjets(QStringLiteral("Nouveau label"), modele.LabelsDonnesPolice());
    // The fonts are given after the snapshot is taken, so undo restores the labels they changed.
    modele.DonnerPoliceAuxLabels();
    label.SetPos(P);
    label.SetFolio(m_hote.Document().Dive.FActif);
    // The document gets a copy, which the step records as added; the local label stays on the
    // stack.
    TLabele* ajoute = label.Dupliquer();
    m_hote.Document().ListLa.Add(ajoute);
    etape->Ajoute(ajoute);
    etape->Valider();
    // The whole view is redrawn only when the dialog flags a wider change; otherwise the new label
    // is drawn over what is already shown.
    if (modele.RafraichirSchema)
        m_hote.Rafraichir(false);
    else {
        TRenduEcran r(m_hote.Surface(), m_hote.Vue(), m_hote.Document().Dive.FActif, &m_hote.Document());
        r.AfficherLabel(*ajoute, mtrNormal, false);
    }
}

void TOutilLabel::Deplacer(TShiftState, TPoint P)
{
    CurseurJonctionLabel(m_hote, P);
}
