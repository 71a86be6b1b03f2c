// The document window's rulers: the two rulers along the drawing area, their
// menu (unit, bold labels, shown or hidden) and what they show for the view.

#include "gui/docwindow/child.h"

#include "core/model/document/schema.h"
#include "gui/controls/regle.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/reglesvue.h"

#include <QMenu>
#include <QScrollBar>

void TChild::CreerRegles()
{
    RH = new TRegleHori(this);
    RV = new TRegleVerti(this);
    for (TCustomRegle* r : {static_cast<TCustomRegle*>(RH), static_cast<TCustomRegle*>(RV)}) {
        r->SetColorCurseur(clLime);
        r->SetNbDivSec(10);
        r->setContextMenuPolicy(Qt::CustomContextMenu);
        // The lambda reads PpMenuRegle only when a menu is requested, so creating the menu further
        // below is fine; both rulers open the same menu.
        connect(r, &QWidget::customContextMenuRequested, this,
                [this, r](QPoint p) { PpMenuRegle->popup(r->mapToGlobal(p)); });
    }

    PpMenuRegle = new QMenu(this);
    // Each action passes its tag to MPopupregleClick, which switches on the same numbers 11 to 15.
    const auto item = [this](const QString& texte, int tag) {
        QAction* a = PpMenuRegle->addAction(texte);
        connect(a, &QAction::triggered, this, [this, tag] { MPopupregleClick(tag); });
        return a;
    };
    MPopupRegle11 = item(QStringLiteral("Mm"), 11);
    MPopupRegle12 = item(QStringLiteral("Cm"), 12);
    MPopupRegle13 = item(QStringLiteral("p/r repères"), 13);
    PpMenuRegle->addSeparator();
    MPopupRegle14 = item(QStringLiteral("Gras"), 14);
    PpMenuRegle->addSeparator();
    MPopupRegle15 = item(QStringLiteral("Afficher"), 15);
    // Only the three units and Gras carry a check mark; Afficher switches its own text instead.
    for (QAction* a : {MPopupRegle11, MPopupRegle12, MPopupRegle13, MPopupRegle14})
        a->setCheckable(true);
    MPopupRegle11->setChecked(true);
}

void TChild::DessinerReglesEtGrille(bool AGrille, bool DRegle)
{
    const TFolio* f = m_doc.Sch ? m_doc.Sch->FolioActif() : nullptr;
    if (!f)
        return;
    // The screen page is recomputed first so the rulers are worked out against the current view.
    CalculerPageEcran();
    // Only RH is tested because AfficherCacherRegle always shows and hides both rulers together.
    if (DRegle && !RH->isHidden()) {
        // When the vertical scrollbar shows, its width is passed to CalculerRegles as a margin.
        const int marge = SB->verticalScrollBar()->isVisible() ? SB->verticalScrollBar()->width() : 0;
        const TParamRegles p = CalculerRegles(*this, *f, m_doc.Sch->Dive.Origine, Unité, RV->width(), marge);
        const auto appliquer = [](TCustomRegle& r, const TParamRegle& q) {
            r.SetDecalage(q.Decalage);
            r.SetEcart(static_cast<float>(q.Ecart));
            r.SetNbDivSec(q.NbDivSec);
            r.SetPositionZ(q.PositionZ);
            r.Texte = q.Texte;
            r.ModeGrad = q.Centre ? mGCen : mGSur;
            r.Sens = q.Decroissant ? srDecroissant : srCroissant;
            r.Invalidate();
        };
        appliquer(*RH, p.H);
        appliquer(*RV, p.V);
        // Only the horizontal ruler has a free-zone text.
        RH->SetTexteZoneLibre(p.H.ZoneLibre);
    }
    if (AGrille)
        DessinerGrille();
}

void TChild::AfficherCacherRegle()
{
    // A ruler that is hidden now is about to be shown; the menu item then offers the opposite
    // action.
    const bool visible = RH->isHidden();
    RH->setVisible(visible);
    RV->setVisible(visible);
    MPopupRegle15->setText(visible ? QStringLiteral("Cacher") : QStringLiteral("Afficher"));
    // The rulers are refreshed on showing because DessinerReglesEtGrille skipped them while they
    // were hidden.
    if (visible)
        DessinerReglesEtGrille(false, true);
}

void TChild::AfficherMenuRegle(QPoint AEcran)
{
    PpMenuRegle->popup(AEcran);
}

void TChild::MPopupregleClick(int ATag)
{
    switch (ATag) {
    case 11:
        ChangerUnité(uMm);
        break;
    case 12:
        ChangerUnité(uCm);
        break;
    case 13:
        ChangerUnité(uRe);
        break;
    case 14: {
        // A checkable action has already toggled when triggered fires, so this reads the new
        // state.
        const bool gras = !MPopupRegle14->isChecked() ? false : true;
        const TFontStyles style = gras ? TFontStyles{fsBold} : TFontStyles{};
        RH->SetStyle(style);
        RV->SetStyle(style);
        break;
    }
    case 15:
        AfficherCacherRegle();
        break;
    default:
        break;
    }
}

void TChild::ChangerUnité(TUnite U)
{
    // The unit is stored before redrawing, since DessinerReglesEtGrille passes Unité to
    // CalculerRegles; afterwards exactly one unit item stays checked.
    Unité = U;
    DessinerReglesEtGrille(false, true);
    MPopupRegle11->setChecked(U == uMm);
    MPopupRegle12->setChecked(U == uCm);
    MPopupRegle13->setChecked(U == uRe);
}
